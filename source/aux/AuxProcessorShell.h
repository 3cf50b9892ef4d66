#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>

// What the two auxiliary processors share: six continuous 0..1 parameters in
// a tree of their own, state as that tree in the framework's binary XML
// wrapper (accepted only under the tree's own tag, compared without regard to
// case), no editor, no MIDI, no tail, one nameless program. The owning
// processor drives them through `processBlockRaw` on 64-bit channel copies and
// writes their parameters as raw atomic values.
class AuxProcessorShell : public juce::AudioProcessor
{
public:
    // The six parameters' identifiers, display names and defaults, each in
    // declaration order.
    struct ParameterTable
    {
        std::array<const char*, 6> ids;
        std::array<const char*, 6> names;
        std::array<float, 6> defaults;
    };

    // `processorName` is what getName() reports, `stateType` the tag of the
    // state tree.
    AuxProcessorShell (const juce::String& processorName, const juce::Identifier& stateType,
                       const ParameterTable& table);

    juce::AudioProcessorValueTreeState parameters;

    // Raw value of parameter `index` (in declaration order), for the audio
    // thread; inline, as the owning processor reads and writes several every
    // block.
    float raw (int index) const noexcept
    {
        return rawValues[static_cast<size_t> (index)]->load (std::memory_order_relaxed);
    }

    // The main processor writes some of these on every block it runs the
    // processor, mostly with the value already there: the write is skipped
    // then. Bits, not values, are compared, so that -0 still replaces 0. A
    // relaxed store is a plain write, where an exchange or an ordered store
    // would be a locked instruction.
    void setRaw (int index, float value) noexcept
    {
        auto& stored = *rawValues[static_cast<size_t> (index)];
        const float current = stored.load (std::memory_order_relaxed);
        if (std::memcmp (&current, &value, sizeof value) != 0)
            stored.store (value, std::memory_order_relaxed);
    }

    virtual void processBlockRaw (double* left, double* right, int numSamples) = 0;

    //==========================================================================
    const juce::String getName() const override { return name; }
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
    const juce::String name;
    std::array<std::atomic<float>*, 6> rawValues{};
};

// An auxiliary processor around one signal core. `Core` offers seedNoise,
// reset and processBlockRaw (left, right, numSamples, Params); `Params` holds
// the six parameters as doubles, in the order the processor declares them.
template <typename Core, typename Params>
class AuxProcessorOn : public AuxProcessorShell
{
public:
    using AuxProcessorShell::AuxProcessorShell;

    void seedNoise (uint32_t left, uint32_t right) { core.seedNoise (left, right); }

    void reset() override { core.reset(); }

    void processBlockRaw (double* left, double* right, int numSamples) override
    {
        const auto value = [this] (int index) { return static_cast<double> (raw (index)); };
        core.processBlockRaw (left, right, numSamples,
                              Params{value (0), value (1), value (2), value (3), value (4), value (5)});
    }

protected:
    Core core;
};
