#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// What the two auxiliary processors share: six continuous 0..1 parameters in
// a tree of their own, state as that tree in the framework's binary XML
// wrapper (accepted only under the tree's own tag, compared without regard to
// case), no editor, no MIDI, no tail, one nameless program. The owning
// processor drives them through `processBlockRaw` on 64-bit channel copies and
// writes their parameters as raw atomic values.
class AuxProcessorShell : public juce::AudioProcessor
{
public:
    struct ParameterInfo
    {
        const char* id;
        const char* name;
        float defaultValue;
    };

    AuxProcessorShell (const juce::Identifier& stateType, const std::array<ParameterInfo, 6>& parameterInfo);

    juce::AudioProcessorValueTreeState parameters;

    // Raw value of parameter `index` (in declaration order), for the audio thread.
    float raw (int index) const noexcept;
    void setRaw (int index, float value) noexcept;

    virtual void processBlockRaw (double* left, double* right, int numSamples) = 0;

    //==========================================================================
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void releaseResources() override {}
    bool supportsDoublePrecisionProcessing() const override { return true; }

    // Channels 0 and 1 in place; buffers with fewer than two channels are left alone.
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&) override;
    // Converts through a temporary 64-bit buffer: allocates, so it is for
    // stand-alone use only; the owning processor calls processBlockRaw.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

private:
    std::array<std::atomic<float>*, 6> rawValues{};
};
