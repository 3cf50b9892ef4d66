#pragma once

#include "dsp/common/ChainLatency.h"
#include "dsp/common/ChangeCache.h"
#include "dsp/engines/NebulaModulation.h"
#include "dsp/engines/NebulaProcessor.h"
#include "dsp/stages/BypassDelay.h"
#include "dsp/stages/Crush.h"
#include "dsp/stages/DryWetMix.h"
#include "dsp/stages/Ducker.h"
#include "dsp/stages/NoiseLayer.h"
#include "dsp/stages/PreDelay.h"
#include "dsp/stages/PulseStage.h"
#include "dsp/stages/WetFilters.h"
#include "plugin/AuxStages.h"
#include "plugin/ReverbEngines.h"
#include "plugin/formats/HostLink.h"
#include "state/ParameterReader.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// The plug-in's audio processor: owns the parameters, every piece of signal
// state, the A/B slots and the current preset name. The per-block chain lives
// in SignalChain.cpp, state persistence in ProcessorState.cpp.
class VelmoraAudioProcessor : public juce::AudioProcessor, public HostLink
{
public:
    VelmoraAudioProcessor();
    ~VelmoraAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==========================================================================
    const juce::String getName() const override { return "Halvenor"; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    double getTailLengthSeconds() const override { return 10.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    bool supportsDoublePrecisionProcessing() const override { return true; }
    bool hasEditor() const override { return true; }
    juce::AudioProcessorEditor* createEditor() override;
    juce::AudioProcessorParameter* getBypassParameter() const override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    // A host that bypasses the plug-in by itself (the LV2 host's enable
    // switch) gets the same latency-aligned bypass as "Bypass" gives.
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    // HostLink, for the LV2 entry point.
    void setSidechainPortConnected (int port, bool connected) noexcept override;
    void restartFromSilence() noexcept override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==========================================================================
    // The processed path and the bypassed path are both this many samples late.
    static constexpr int latencySamples = chainLatencySamples;

    juce::AudioProcessorValueTreeState parameters;

    // Name of the current preset; read and written on the message thread and by
    // the host's state calls, never by the audio thread.
    juce::String getPresetName() const;
    void setPresetName (const juce::String& newName);

    // Set from any thread (the editor's PANIC); the audio thread consumes it at
    // the start of its next block and clears every signal state.
    std::atomic<bool> resetRequested{false};

    // A/B compare slots, used by the editor on the message thread only.
    std::array<juce::ValueTree, 2> abSnapshots;
    int activeAbSlot = 0;

    // "Clouds", 0..100: the texture amount the editor sets. Not a host
    // parameter, but kept here (and in the session) so the sound does not
    // depend on whether the window is open.
    std::atomic<float> clouds{0.0f};

    MidSideTexturizer& getTexturizer() noexcept { return *texturizer; }
    NoiseProcessor& getNoiseProcessor() noexcept { return *noiseProcessor; }

    // Largest block the chain processes in one go; longer host blocks are split.
    int getBlockCapacity() const noexcept { return blockCapacity; }

    // The host's tempo in beats per minute, 120 when it gives none or an
    // unusable one (zero, negative, non-finite).
    double hostTempo() const;

    // Read-only views of stage state, for tests and benchmarks.
    const PreDelay& getPreDelay() const noexcept { return preDelay; }

    // Input samples are read with at most this magnitude (+120 dBFS); larger
    // finite ones are held at it, non-finite ones read as silence.
    static constexpr double inputMagnitudeLimit = 1.0e6;

    // How often the last-line guard found non-finite output, silenced the
    // block and reset the chain since construction. Any thread may read it.
    std::uint32_t getNumGuardResets() const noexcept { return guardResets.load (std::memory_order_relaxed); }

    // Discards the Deep Space tail (the mode is being left).
    void resetDeepSpaceState();

    // Hand the current reverb controls to one engine. The chain does the same
    // for the engine of the current mode, through its row of the engine table.
    void pushParamsToNebula();
    void pushParamsToAurora();
    void pushParamsToVoid();

private:
    static BusesProperties halvenorBuses();

    template <typename Sample>
    void processBlockImpl (juce::AudioBuffer<Sample>& buffer, bool hostBypassed);

    template <typename Sample>
    void processChunk (Sample* const* channels, int numChannels, int numSamples, bool hostMarkedSilent,
                       std::optional<double>& bpm, bool hostBypassed);
    double blockTempo (std::optional<double>& known) const;

    void allocateFor (double sampleRate, int maximumBlock);
    void resetProcessingState();

    mutable juce::CriticalSection presetNameLock;
    juce::String presetName{"Init"};

    ParameterReader params{parameters};
    std::optional<ReverbMode> currentReverbMode; // none after a prepare

    double currentSampleRate = 44100.0;
    int maximumBlockSize = 512;
    int blockCapacity = 0;
    std::vector<double> dryLeft, dryRight;
    std::vector<double> scratchLeft, scratchRight; // 64-bit copies for the auxiliary processors
    BypassDelay bypassDelay;
    bool wasBypassed = false;
    // One bit per sidechain input (left, right) the host connected. Hosts
    // with sidechain buses leave both set; an LV2 host may connect none, and
    // then there is no sidechain, as with an inactive bus.
    std::atomic<unsigned> connectedSidechainPorts{0b11u};
    std::atomic<std::uint32_t> guardResets{0};

    DeepSpaceState deepSpace;
    WetFilters wetFilters;
    PreDelay preDelay;
    NebulaModulation nebulaModulation;
    Crush crush;
    NoiseLayer noiseLayer;
    std::unique_ptr<MidSideTexturizer> texturizer;
    std::unique_ptr<NoiseProcessor> noiseProcessor;
    juce::AudioProcessorParameter* const bypassParameter; // owned by the parameter tree
    NebulaProcessor nebula;
    ChangeCache<float, 1, DryWetGains> dryWetGains;
    ChangeCache<float, 1, float> outputGains;  // linear, from decibels
    ChangeCache<float, 1, float> textureMixes; // the texturizer's mix parameters, from the texture share
    AuroraProcessor aurora;
    VoidProcessor voidEngine;
    PulseStage pulse;
    Ducker ducker;
    NebulaEngine nebulaEngine{nebula, nebulaModulation};
    NoiseLayerStage noiseLayerStage{noiseLayer, *noiseProcessor, {scratchLeft, scratchRight}};
    TextureStage textureStage{*texturizer, {scratchLeft, scratchRight}};
    ReverbEngines reverbEngines{deepSpace, nebulaEngine, aurora, voidEngine};

    ReverbControls reverbControls() const noexcept;
    static ReverbControls reverbControlsFrom (const ParameterValues& values) noexcept;
    void switchReverbMode (ReverbMode mode);
    void resumeDryAlignmentFromBypass();
    template <typename Sample>
    void runEngine (Sample* left, Sample* right, int numSamples, const ParameterValues& values);
    template <typename Sample>
    void runPulse (Sample* left, Sample* right, int numSamples, const ParameterValues& values,
                   std::optional<double>& bpm);
    template <typename Sample>
    void runDucker (Sample* const* channels, int numChannels, int numSamples, const ParameterValues& values);

    float textureMix (float dryWet) noexcept;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessor)
};
