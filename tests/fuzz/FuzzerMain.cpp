#include "fuzz/FuzzTargets.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

// One fuzz executable per target, chosen at compile time (HALVENOR_FUZZ_TARGET).
// The framework runs initialised, with its configuration folder (where the
// processor writes the factory presets) in a fresh temporary folder.
namespace
{
juce::File& configHome()
{
    static juce::File folder = juce::File::createTempFile ("halvenor-fuzz");
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    configHome().createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome().getFullPathName().toRawUTF8(), 1);
    std::atexit ([] { configHome().deleteRecursively(); });
    // Kept to the end of the process: shutting the framework down among the
    // other static destructors would free its lists twice.
    static const auto* framework = new juce::ScopedJuceInitialiser_GUI();
    (void)framework;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzTargets::HALVENOR_FUZZ_TARGET (data, size);
    // Registered after the first input made the processors, so that they go
    // before the framework's leak counters do.
    static const bool endsWithTheProcess = std::atexit (FuzzTargets::endSession) == 0;
    (void)endsWithTheProcess;
    return 0;
}
