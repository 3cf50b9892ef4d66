#include "editor/PluginEditor.h"
#include "plugin/PluginProcessor.h"

// Defined beside the editor rather than with the processor, so that the
// processor's own files need no editor header: the shell stays below the
// editor, and only this one function reaches up to it.
juce::AudioProcessorEditor* VelmoraAudioProcessor::createEditor()
{
    return new VelmoraAudioProcessorEditor (*this);
}
