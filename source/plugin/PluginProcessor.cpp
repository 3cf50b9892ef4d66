#include "plugin/PluginProcessor.h"

#include "dsp/common/NoiseSeed.h"
#include "presets/PresetManager.h"

juce::AudioProcessor::BusesProperties VelmoraAudioProcessor::halvenorBuses()
{
    return juce::AudioProcessor::BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

namespace
{
// Larger host blocks are processed in pieces of this many samples; below it a
// block is processed whole, exactly as the host sent it.
int blockCapacityFor (int maximumBlockSize)
{
    return std::max (4 * std::max (maximumBlockSize, 1), 8192);
}
} // namespace

VelmoraAudioProcessor::VelmoraAudioProcessor()
    : juce::AudioProcessor (halvenorBuses())
    , parameters (*this, nullptr, "STATE", createParameterLayout())
    , texturizer (std::make_unique<MidSideTexturizer>())
    , noiseProcessor (std::make_unique<NoiseProcessor>())
    , bypassParameter (parameters.getParameter (ParamID::Bypass))
{
    // Noise seeds are drawn in a fixed order so that a fresh instance in a
    // fresh process always starts with the same noise.
    // Each pair is drawn left then right, one engine after the other.
    const auto deepSpaceSeeds = drawNoiseSeedPair();
    deepSpace.seedNoise (deepSpaceSeeds.left, deepSpaceSeeds.right);
    const auto texturizerSeeds = drawNoiseSeedPair();
    texturizer->seedNoise (texturizerSeeds.left, texturizerSeeds.right);
    const auto noiseSeeds = drawNoiseSeedPair();
    noiseProcessor->seedNoise (noiseSeeds.left, noiseSeeds.right);
    const auto nebulaSeeds = drawNoiseSeedPair();
    nebula.seedNoise (nebulaSeeds.left, nebulaSeeds.right);

    // The texturizer starts transparent: mild shaping, both mixes at 0.
    auto& textureParameters = texturizer->parameters;
    for (const auto& [id, value] : {std::pair{"BrightM", 0.5f},
                                    {"PunchyM", 0.5f},
                                    {"BrightS", 0.5f},
                                    {"PunchyS", 0.5f},
                                    {"DryWetM", 0.0f},
                                    {"DryWetS", 0.0f}})
        textureParameters.getParameter (id)->setValueNotifyingHost (value);

    allocateFor (44100.0, 512);
    // The latency never changes; reporting it from the start means a host that
    // reads it before activating the plug-in already sees the right value.
    setLatencySamples (latencySamples);

    // Writes the factory bank the first time (and completes a pending move of
    // old loose presets); fails silently without touching any existing file.
    PresetManager::installFactoryPresetsIfNeeded();

    if (wrapperType == wrapperType_LV2)
        HostLink::offer (this);
}

VelmoraAudioProcessor::~VelmoraAudioProcessor()
{
    HostLink::withdraw (this);
}

juce::String VelmoraAudioProcessor::getPresetName() const
{
    const juce::ScopedLock lock (presetNameLock);
    return presetName;
}

void VelmoraAudioProcessor::setPresetName (const juce::String& newName)
{
    const juce::ScopedLock lock (presetNameLock);
    presetName = newName;
}

// The framework's LV2 wrapper writes the host's enable switch into the bypass
// parameter before every block, which would overwrite the user's own "Bypass"
// (and its automation) for good. Without a bypass parameter it calls
// processBlockBypassed while the host disables the plug-in instead, so both
// switches work and either one bypasses.
juce::AudioProcessorParameter* VelmoraAudioProcessor::getBypassParameter() const
{
    // Asked by the VST3 wrapper before every block: the look-up by name (a
    // search with text comparisons) was made once, at construction.
    if (wrapperType == wrapperType_LV2)
        return nullptr;
    return bypassParameter;
}

bool VelmoraAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto stereo = juce::AudioChannelSet::stereo();
    if (layouts.outputBuses.size() < 1 || layouts.getMainOutputChannelSet() != stereo)
        return false;
    if (layouts.inputBuses.size() < 1 || layouts.getMainInputChannelSet() != stereo)
        return false;
    if (layouts.inputBuses.size() > 1)
    {
        const auto& sidechain = layouts.getChannelSet (true, 1);
        if (!sidechain.isDisabled() && sidechain != stereo)
            return false;
    }
    return true;
}

void VelmoraAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    allocateFor (sampleRate, maximumExpectedSamplesPerBlock);
    resetProcessingState();
    setLatencySamples (latencySamples);
}

// Everything that can allocate happens here, and only when a size changes, so
// that the reset path (PANIC, on the audio thread) never allocates.
void VelmoraAudioProcessor::allocateFor (double sampleRate, int maximumBlock)
{
    currentSampleRate = sampleRate > 0.0 ? sampleRate : 44100.0;
    maximumBlockSize = std::max (maximumBlock, 1);
    blockCapacity = blockCapacityFor (maximumBlockSize);
    const auto capacity = static_cast<size_t> (blockCapacity);
    for (auto* buffer : {&dryLeft, &dryRight, &scratchLeft, &scratchRight})
        buffer->resize (capacity);
}

// Clears every signal state without allocating: the host's prepare and the
// audio thread's reset request both end up here.
void VelmoraAudioProcessor::resetProcessingState()
{
    reverbEngines.visitAll ([this] (auto& row) { row.prepare (currentSampleRate, blockCapacity); });
    wetFilters.prepare (currentSampleRate, blockCapacity);
    currentReverbMode.reset();

    // The auxiliary processors are told the host's block size; the chain's
    // blocks never exceed the capacity the copy buffers hold.
    textureStage.prepare (currentSampleRate, maximumBlockSize);
    noiseLayerStage.prepare (currentSampleRate, maximumBlockSize);

    preDelay.prepare (currentSampleRate, blockCapacity);
    crush.prepare (currentSampleRate, blockCapacity);
    pulse.prepare (currentSampleRate, blockCapacity, params.get (Param::Wobble));
    ducker.prepare (currentSampleRate, blockCapacity);
    bypassDelay.clear();
    wasBypassed = false;
}

void VelmoraAudioProcessor::resetDeepSpaceState()
{
    deepSpace.reset();
}

ReverbControls VelmoraAudioProcessor::reverbControls() const noexcept
{
    return reverbControlsFrom (params.readAll());
}

ReverbControls VelmoraAudioProcessor::reverbControlsFrom (const ParameterValues& values) noexcept
{
    return {values.get (Param::Replace), values.get (Param::Brightness), values.get (Param::Detune),
            values.get (Param::Bigness)};
}

void VelmoraAudioProcessor::pushParamsToNebula()
{
    reverbEngines.row<ReverbMode::Nebula>().setControls (reverbControls());
}

void VelmoraAudioProcessor::pushParamsToAurora()
{
    reverbEngines.row<ReverbMode::Aurora>().setControls (reverbControls());
}

void VelmoraAudioProcessor::pushParamsToVoid()
{
    reverbEngines.row<ReverbMode::Void>().setControls (reverbControls());
}

// Denormals are turned off inside processBlockImpl, for the whole block.
void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processBlockImpl (buffer, false);
}

void VelmoraAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processBlockImpl (buffer, false);
}

void VelmoraAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    processBlockImpl (buffer, true);
}

void VelmoraAudioProcessor::processBlockBypassed (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    processBlockImpl (buffer, true);
}

void VelmoraAudioProcessor::setSidechainPortConnected (int port, bool connected) noexcept
{
    if (port < 0 || port > 1)
        return;
    const auto bit = 1u << static_cast<unsigned> (port);
    if (connected)
        connectedSidechainPorts.fetch_or (bit, std::memory_order_relaxed);
    else
        connectedSidechainPorts.fetch_and (~bit, std::memory_order_relaxed);
}

// The same clearing as the host's prepare, without resizing: the sizes are
// those the instance was prepared with.
void VelmoraAudioProcessor::restartFromSilence() noexcept
{
    resetProcessingState();
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VelmoraAudioProcessor();
}
