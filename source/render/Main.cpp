#include "render/AudioOutput.h"
#include "render/RenderApp.h"
#include "render/StopSignal.h"

#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    StopSignal::install();
    rememberFileMode();

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    // The processor's parameter tree wants the framework's message system; it
    // needs no display, and the editor is never created.
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto status = runRenderer (arguments);
    juce::DeletedAtShutdown::deleteAll();
    return status;
}
