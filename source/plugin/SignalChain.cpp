#include "dsp/common/SampleScan.h"
#include "dsp/stages/DryWetMix.h"
#include "dsp/stages/HostTempo.h"
#include "dsp/stages/OutputGain.h"
#include "plugin/PluginProcessor.h"
#include "plugin/StageSettings.h"

#include <algorithm>
#include <cmath>

namespace
{
// One stage of the wet path: its settings for this block, then its signal.
template <typename Stage, typename Sample>
void runStage (Stage& stage, const typename Stage::Params& settings, Sample* left, Sample* right,
               int numSamples) noexcept
{
    stage.setParams (settings);
    stage.process (left, right, numSamples);
}

// What the chain reads from its inputs (main and sidechain). A broken plug-in
// upstream can hand us NaN or infinity: such samples count as silence, so one
// bad sample can never poison a reverb tail. Finite samples beyond
// inputMagnitudeLimit are held at it, so that no finite input can overflow the
// chain (the dry path alone gains up to +12 dB, and a float buffer ends at
// about 3.4e38). Samples within the limit are left exactly as they are.
//
// Nearly every block is entirely within the limit: a first pass that only
// asks whether it is runs without a branch per sample; the pass that changes
// samples runs only on a channel that needs it.
template <typename Sample>
void readInputSafely (Sample* const* channels, int numChannels, int numSamples) noexcept
{
    constexpr auto limit = static_cast<Sample> (VelmoraAudioProcessor::inputMagnitudeLimit);
    for (int c = 0; c < numChannels; ++c)
    {
        if (samplescan::allWithin (channels[c], numSamples, limit))
            continue;
        for (int i = 0; i < numSamples; ++i)
        {
            auto& sample = channels[c][i];
            if (std::abs (sample) <= limit)
                continue;
            sample = std::isfinite (sample) ? std::copysign (limit, sample) : Sample (0);
        }
    }
}

// The framework's buffer gain rule: unity leaves the samples untouched, zero
// clears them, anything else multiplies.
template <typename Sample>
void applyGain (Sample* data, int numSamples, float gain) noexcept
{
    if (gain == 1.0f)
        return;
    const auto g = static_cast<Sample> (gain);
    for (int i = 0; i < numSamples; ++i)
        data[i] = gain == 0.0f ? Sample (0) : data[i] * g;
}
} // namespace

double VelmoraAudioProcessor::hostTempo() const
{
    std::optional<double> bpm;
    if (auto* currentPlayHead = getPlayHead())
        if (const auto position = currentPlayHead->getPosition())
            if (const auto tempo = position->getBpm())
                bpm = *tempo;
    return sanitiseHostTempo (bpm);
}

// The host is asked for its tempo at most once per block, and only by a stage
// that follows it: asking is a call through the host's play head every block.
double VelmoraAudioProcessor::blockTempo (std::optional<double>& known) const
{
    if (!known)
        known = hostTempo();
    return *known;
}

template <typename Sample>
void VelmoraAudioProcessor::processBlockImpl (juce::AudioBuffer<Sample>& buffer, bool hostBypassed)
{
    // Recursive filters decaying into subnormal numbers would cost many times
    // their usual time; the whole block runs with them flushed to zero.
    const juce::ScopedNoDenormals noDenormals;
    // A plain read first: the exchange is a locked operation, paid only in
    // the block after a reset was asked for.
    if (resetRequested.load (std::memory_order_relaxed) && resetRequested.exchange (false))
        resetProcessingState();

    // Sidechain channels whose ports the host left unconnected are no sidechain at all.
    const auto sidechainPresent = connectedSidechainPorts.load (std::memory_order_relaxed) != 0;
    const auto numChannels = std::min (buffer.getNumChannels(), sidechainPresent ? 4 : 2);
    const auto numSamples = buffer.getNumSamples();
    if (numChannels < 2 || numSamples <= 0)
        return;

    const bool hostMarkedSilent = buffer.hasBeenCleared();
    auto* const* channels = buffer.getArrayOfWritePointers();
    readInputSafely (channels, numChannels, numSamples);
    std::optional<double> bpm;

    // Blocks up to the capacity reserved at prepare are processed whole; a
    // longer one is processed in pieces rather than by allocating here.
    for (int start = 0; start < numSamples; start += blockCapacity)
    {
        const auto length = std::min (blockCapacity, numSamples - start);
        Sample* chunk[4] = {};
        for (int c = 0; c < numChannels; ++c)
            chunk[c] = channels[c] + start;
        processChunk (chunk, numChannels, length, hostMarkedSilent, bpm, hostBypassed);
    }
}

template <typename Sample>
void VelmoraAudioProcessor::processChunk (Sample* const* channels, int numChannels, int numSamples,
                                          bool hostMarkedSilent, std::optional<double>& bpm,
                                          bool hostBypassed)
{
    Sample* const left = channels[0];
    Sample* const right = channels[1];
    // Every parameter read once, in one pass, for the whole chunk.
    const auto values = params.readAll();

    // The user's "Bypass" and the host's own bypass act alike; either one bypasses.
    const bool bypassed = hostBypassed || values.isOn (Param::Bypass);
    if (wasBypassed && !bypassed)
        resumeDryAlignmentFromBypass();
    wasBypassed = bypassed;
    bypassDelay.process (left, right, numSamples, bypassed);
    if (bypassed)
        return;

    switchReverbMode (reverbModeFrom (static_cast<double> (values.get (Param::ReverbMode))));

    const auto count = static_cast<size_t> (numSamples);
    if (hostMarkedSilent)
    {
        std::fill_n (dryLeft.begin(), count, 0.0);
        std::fill_n (dryRight.begin(), count, 0.0);
    }
    else
    {
        std::copy_n (left, count, dryLeft.begin());
        std::copy_n (right, count, dryRight.begin());
    }

    runStage (noiseLayerStage,
              {{values.get (Param::Noise), values.get (Param::NoiseHC), values.get (Param::NoiseLC),
                values.get (Param::NoiseDecay), values.get (Param::NoiseDist)},
               values.isOn (Param::NoiseSelfOsc)},
              left, right, numSamples);

    const auto preDelaySync = values.isOn (Param::PreDelaySync);
    runStage (preDelay,
              {values.get (Param::Derez), preDelaySync, values.get (Param::PreDelaySyncRate),
               preDelaySync ? blockTempo (bpm) : sanitiseHostTempo (std::nullopt)},
              left, right, numSamples);
    runStage (crush, {values.get (Param::Crush)}, left, right, numSamples);
    runEngine (left, right, numSamples, values);
    runPulse (left, right, numSamples, values, bpm);
    const auto dryWet = values.get (Param::DryWet);
    runStage (textureStage, {textureMix (dryWet)}, left, right, numSamples);
    runStage (
        wetFilters,
        {static_cast<double> (values.get (Param::HighCut)), static_cast<double> (values.get (Param::LowCut))},
        left, right, numSamples);
    runDucker (channels, numChannels, numSamples, values);
    mixDryWet (left, right, dryLeft.data(), dryRight.data(), numSamples,
               dryWetGains.get ({dryWet}, [dryWet] { return dryWetGainsFor (dryWet); }));

    const auto gainDb = values.get (Param::OutputGain);
    const auto gain = outputGains.get ({gainDb}, [gainDb] { return outputGainFactor (gainDb); });
    for (int c = 0; c < numChannels; ++c)
        applyGain (channels[c], numSamples, gain);

    // Last line of defence: should anything still turn non-finite, the block
    // is silenced and the chain starts afresh instead of emitting it.
    if (!samplescan::allFinite (left, numSamples) || !samplescan::allFinite (right, numSamples))
    {
        for (int c = 0; c < numChannels; ++c)
            std::fill_n (channels[c], count, Sample (0));
        resetProcessingState();
        guardResets.fetch_add (1, std::memory_order_relaxed);
    }
}

// Everything but the dry alignment resumes from where bypass froze it. The dry
// alignment instead continues from the input bypass has been passing on (the
// 255 samples before this block), so the dry signal neither jumps back in time
// nor replays audio from before the bypass.
void VelmoraAudioProcessor::resumeDryAlignmentFromBypass()
{
    std::array<double, BypassDelay::delaySamples> historyLeft{}, historyRight{};
    bypassDelay.copyHistory (historyLeft.data(), historyRight.data());
    ducker.loadDryHistory (historyLeft.data(), historyRight.data());
}

// A change of mode cuts the tail of the engine being left by resetting it; the
// engine entered was reset when it was last left, so it starts from silence.
void VelmoraAudioProcessor::switchReverbMode (ReverbMode mode)
{
    if (currentReverbMode == mode)
        return;
    if (currentReverbMode)
        reverbEngines.visit (*currentReverbMode, [] (auto& row) { row.reset(); });
    currentReverbMode = mode;
}

template <typename Sample>
void VelmoraAudioProcessor::runEngine (Sample* left, Sample* right, int numSamples,
                                       const ParameterValues& values)
{
    const auto controls = reverbControlsFrom (values);
    reverbEngines.visit (*currentReverbMode,
                         [&] (auto& row)
                         {
                             row.setControls (controls);
                             row.process (left, right, numSamples);
                         });
}

template <typename Sample>
void VelmoraAudioProcessor::runPulse (Sample* left, Sample* right, int numSamples,
                                      const ParameterValues& values, std::optional<double>& bpm)
{
    const auto amount = values.get (Param::Wobble);
    if (pulse.passOverWhileResting (amount, numSamples))
        return;
    const auto tempo = values.isOn (Param::WobbleSync) ? blockTempo (bpm) : sanitiseHostTempo (std::nullopt);
    runStage (pulse, pulseSettings (values, tempo), left, right, numSamples);
}

template <typename Sample>
void VelmoraAudioProcessor::runDucker (Sample* const* channels, int numChannels, int numSamples,
                                       const ParameterValues& values)
{
    // The sidechain bus exists only when the host enabled it (four channels).
    const Ducker::BlockInputs<Sample> inputs{dryLeft.data(), dryRight.data(),
                                             numChannels > 3 ? channels[2] : nullptr,
                                             numChannels > 3 ? channels[3] : nullptr};
    ducker.setParams (duckerSettings (values));
    ducker.process (channels[0], channels[1], numSamples, inputs);
}

// The texture mix follows "Clouds" and the dry/wet amount: x = clouds/100 × drywet.
// The power is worked out again only when the texture share moved.
float VelmoraAudioProcessor::textureMix (float dryWet) noexcept
{
    const auto cloudsAmount = finiteClamped (clouds.load (std::memory_order_relaxed), 0.0f, 100.0f, 0.0f);
    const auto share = cloudsAmount / 100.0f * dryWet;
    return textureMixes.get ({share}, [share] { return TextureStage::mixFor (share); });
}

template void VelmoraAudioProcessor::processBlockImpl (juce::AudioBuffer<float>&, bool);
template void VelmoraAudioProcessor::processBlockImpl (juce::AudioBuffer<double>&, bool);
