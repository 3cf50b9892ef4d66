/*
 * Runs the whole processor through ProcessorHarness and checks the chain end to end. It covers the
 * dry path's fixed alignment, bypass continuity and freezing, and the equal-power dry/wet
 * crossfade. It also covers mode re-entry, reset requests, pre-delay line sizing and host tempo
 * fallback. The per-block handoff of texture and noise settings and long-run stability are checked
 * too. Most tests either compare two runs that differ in a single step or compare the output with
 * the input shifted by chainLatencySamples.
 */
#include "dsp/common/ChainLatency.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

// Every path through the chain is this many samples late.
constexpr auto latency = static_cast<size_t> (chainLatencySamples);

namespace
{
// Every wet-path stage busy, so that only the alignment of the dry path can
// explain a perfect delayed copy of the input.
void busyWetPath (ProcessorHarness& harness)
{
    harness.set ("noise", 0.6f);
    harness.set ("derez", 0.01f);
    harness.set ("crush", 0.4f);
    harness.set ("wobble", 1.0f);
    harness.set ("duck", 1.0f);
    harness.set ("detune", 0.4f);
}

// Sum of squares over the half-open range [from, to); the tests use it as a tail loudness measure,
// so zero means exact silence.
double energy (const std::vector<double>& samples, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += samples[i] * samples[i];
    return sum;
}

// Play head that reports only a tempo, or no tempo when built with nullopt, so hostTempo can be
// fed each case in turn.
class FakePlayHead : public juce::AudioPlayHead
{
public:
    explicit FakePlayHead (std::optional<double> tempo)
        : bpm (tempo)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        // Without a tempo the returned position carries no BPM at all, which is the "missing"
        // case.
        if (bpm)
            info.setBpm (*bpm);
        return info;
    }

private:
    std::optional<double> bpm;
};
} // namespace

TEST (Chain, FullyDryOutputIsTheInputExactly255SamplesLateInEveryModeAndSampleType)
{
    // Four reverb modes times two sample types, each with a fresh harness so no state carries over
    // between iterations.
    for (int mode = 0; mode < 4; ++mode)
        for (const bool doublePrecision : {false, true})
        {
            ProcessorHarness harness (48000.0, 256);
            busyWetPath (harness);
            harness.set ("reverbmode", static_cast<float> (mode));
            harness.set ("drywet", 0.0f);
            const auto input = whiteNoise (3000, 0.8, 21);
            const auto check = [&] (const auto& output)
            {
                for (size_t c = 0; c < 2; ++c)
                    for (size_t i = 0; i < input[c].size(); ++i)
                    {
                        // The first latency samples are the alignment line's initial zeros; with a
                        // latency of 255, output sample 300 must equal input sample 45.
                        const auto expected = i < latency ? 0.0 : input[c][i - latency];
                        // Exact equality, not a tolerance: in float runs the expected value is the
                        // double input rounded to float, which is what convert<float> fed in.
                        ASSERT_EQ (static_cast<double> (output[c][i]),
                                   doublePrecision ? expected
                                                   : static_cast<double> (static_cast<float> (expected)))
                            << "mode " << mode << " channel " << c << " sample " << i;
                    }
            };
            if (doublePrecision)
                check (harness.run (input, 256));
            else
                check (harness.run (convert<float> (input), 256));
        }
}

TEST (Chain, TogglingBypassWhileDryKeepsTheSignalContinuous)
{
    ProcessorHarness harness (48000.0, 128);
    harness.set ("drywet", 0.0f);
    // Forty blocks of 128 samples; bypass is on for blocks 5 to 9, 15 to 19, 25 to 29 and 35 to
    // 39.
    const auto input = whiteNoise (128 * 40, 0.5, 9);
    std::vector<std::vector<double>> output (2, std::vector<double> (input[0].size()));
    auto& processor = harness.processor();
    // Blocks are driven by hand rather than through harness.run so the bypass parameter can change
    // between individual blocks.
    juce::AudioBuffer<double> buffer (2, 128);
    juce::MidiBuffer midi;
    for (int b = 0; b < 40; ++b)
    {
        harness.set ("bypass", (b / 5) % 2 == 1 ? 1.0f : 0.0f);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input[static_cast<size_t> (c)].data() + b * 128, 128);
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            std::copy_n (buffer.getReadPointer (c), 128, output[static_cast<size_t> (c)].begin() + b * 128);
    }
    // Starting at latency skips the initial zeros; every later sample, across every toggle, must
    // be the input exactly, so bypass and the dry path share one delay.
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = latency; i < input[c].size(); ++i)
            ASSERT_EQ (output[c][i], input[c][i - latency]) << "channel " << c << " sample " << i;
}

// While bypassed nothing advances: a run that was bypassed for a while, then
// resumed, continues exactly like a run that never saw those blocks. Every
// wet-path stage is busy; the input is silent around the bypass, so only
// frozen state (tails, pre-delay, crush hold, pulse phase, ducker envelope and
// rings, noise layer, texturizer) can make the two tails differ.
TEST (Chain, BypassFreezesEveryStageUntilItEnds)
{
    constexpr int block = 256;
    const auto burst = whiteNoise (block * 30, 0.5, 21);
    const std::vector<std::vector<double>> silence (2, std::vector<double> (block * 40, 0.0));
    // Material fed only while bypassed: any stage that kept listening during bypass would leave
    // traces of it in the resumed tail.
    const std::vector<std::vector<double>> bypassed = whiteNoise (block * 12, 0.5, 22);

    for (int mode = 0; mode < 4; ++mode)
        for (const bool doublePrecision : {true, false})
        {
            // Returns the output of the final silent stretch; the two calls run the same sequence
            // except for the bypassed section.
            const auto tailAfter = [&] (bool bypassInBetween)
            {
                std::srand (5); // the same noise seeds in both runs
                ProcessorHarness harness (48000.0, block);
                harness.set ("reverbmode", static_cast<float> (mode));
                busyWetPath (harness);
                // Clouds is written straight to the processor member rather than through
                // harness.set, so the texturizer is busy too.
                harness.processor().clouds = 60.0f;
                const auto run = [&] (const std::vector<std::vector<double>>& input)
                {
                    // Float runs are widened back to double so both branches return one type, as
                    // the lambda's deduced return type requires.
                    if (doublePrecision)
                        return harness.run (input, block);
                    std::vector<std::vector<double>> widened;
                    for (const auto& channel : harness.run (convert<float> (input), block))
                        widened.emplace_back (channel.begin(), channel.end());
                    return widened;
                };
                run (burst);
                run (silence); // the dry path falls silent before the bypass
                if (bypassInBetween)
                {
                    harness.set ("bypass", 1.0f);
                    run (bypassed);
                    run (silence); // and the bypassed input before it ends
                    harness.set ("bypass", 0.0f);
                }
                return run (silence);
            };
            const auto resumed = tailAfter (true);
            const auto uninterrupted = tailAfter (false);
            for (size_t c = 0; c < 2; ++c)
                for (size_t i = 0; i < resumed[c].size(); ++i)
                    ASSERT_EQ (resumed[c][i], uninterrupted[c][i])
                        << "mode " << mode << (doublePrecision ? " double" : " float") << " channel " << c
                        << " sample " << i;
            // Guards against a vacuous pass: if the tail were already silent, identical outputs
            // would prove nothing about frozen state.
            EXPECT_GT (energy (uninterrupted[0], 0, uninterrupted[0].size()), 1.0e-6) << "mode " << mode;
        }
}

TEST (Chain, EqualPowerMidpointCarriesBothPathsAtSinQuarterPi)
{
    // At 0.5 the output is dry × sin(π/4) + wet × sin(π/4): compare with a
    // fully dry and a fully wet run of the same input.
    const auto input = whiteNoise (4096, 0.5, 4);
    const auto runAt = [&] (float dryWet)
    {
        ProcessorHarness harness (48000.0, 512);
        harness.set ("drywet", dryWet);
        return harness.run (input, 512);
    };
    const auto dry = runAt (0.0f);
    const auto wet = runAt (1.0f);
    const auto half = runAt (0.5f);
    // sin(π/4) ≈ 0.7071, so g² + g² = 1: each path sits about 3 dB down at the midpoint.
    const auto g = std::sin (juce::MathConstants<double>::pi / 4.0);
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < input[c].size(); ++i)
            // Each instance seeds its near-silence noise differently: allow for it.
            ASSERT_NEAR (half[c][i], dry[c][i] * g + wet[c][i] * g, 1.0e-7) << i;
}

TEST (Chain, ReenteringAModeStartsFromSilence)
{
    const int second = 48000;
    const auto burst = whiteNoise (second / 2, 0.9, 2);
    const std::vector<std::vector<double>> silence (2,
                                                    std::vector<double> (static_cast<size_t> (second), 0.0));
    const std::vector<std::vector<double>> oneBlock (2, std::vector<double> (512, 0.0));
    for (const int mode : {0, 1, 2, 3})
    {
        // Measures energy in the second half of a one-second silent stretch after a burst. The
        // burst either stays in the mode for one extra block, or switches away for that block and
        // back.
        const auto tailEnergy = [&] (bool leaveAndReturn)
        {
            ProcessorHarness harness (48000.0, 512);
            harness.set ("reverbmode", static_cast<float> (mode));
            harness.set ("replace", 0.95f);
            harness.run (burst, 512);
            if (leaveAndReturn)
                harness.set ("reverbmode", static_cast<float> ((mode + 1) % 4));
            harness.run (oneBlock, 512);
            harness.set ("reverbmode", static_cast<float> (mode));
            return energy (harness.run (silence, 512)[0], static_cast<size_t> (second / 2),
                           static_cast<size_t> (second));
        };
        const auto stillRinging = tailEnergy (false);
        ASSERT_GT (stillRinging, 1.0e-3) << mode;
        // Re-entry must drop the tail by nine orders of magnitude, which shows that leaving a mode
        // discards its state rather than pausing it.
        EXPECT_LT (tailEnergy (true), stillRinging * 1.0e-9) << mode;
    }
}

TEST (Chain, AResetRequestSilencesTailsWithoutTheHost)
{
    const auto runWithReset = [] (bool reset)
    {
        ProcessorHarness harness (48000.0, 512);
        harness.set ("replace", 0.9f);
        harness.run (whiteNoise (48000, 0.9, 8), 512);
        // With decay at 1.0 only the reset can end the tail, so the energy gap between the two
        // runs comes from the request alone.
        harness.set ("replace", 1.0f); // Deep Space freezes: the tail would ring forever
        harness.processor().resetRequested = reset;
        const std::vector<std::vector<double>> silence (2, std::vector<double> (24000, 0.0));
        const auto output = harness.run (silence, 512);
        // The processor clears the flag once it has acted on it, so one request resets once.
        EXPECT_FALSE (harness.processor().resetRequested.load());
        return energy (output[0], 0, 24000);
    };
    const auto ringing = runWithReset (false);
    ASSERT_GT (ringing, 1.0);
    EXPECT_LT (runWithReset (true), ringing * 1.0e-12);
}

TEST (Chain, PreDelayLinesHoldEightSecondsCappedAtTheLimit)
{
    struct Case
    {
        double rate;
        int length;
    };
    // Eight seconds at each rate: 44100 × 8 = 352800 and 48000 × 8 = 384000, while 200000 × 8 =
    // 1600000 reaches the limit and 384000 × 8 = 3072000 is capped to it.
    for (const auto& c :
         {Case{44100.0, 352800}, Case{48000.0, 384000}, Case{200000.0, 1600000}, Case{384000.0, 1600000}})
    {
        ProcessorHarness harness (c.rate, 512);
        EXPECT_EQ (harness.processor().getPreDelay().getLineLength(), c.length) << c.rate;
    }
}

TEST (Chain, HostTempoFallsBackTo120WhenMissingOrUnusable)
{
    VelmoraAudioProcessor processor;
    // With no play head set at all, the fallback applies as well.
    EXPECT_EQ (processor.hostTempo(), 120.0);
    struct Case
    {
        std::optional<double> bpm;
        double expected;
    };
    // Only a positive finite tempo is taken; zero, negative, NaN and infinity all fall back to
    // 120.
    const Case cases[] = {{90.0, 90.0},
                          {std::nullopt, 120.0},
                          {0.0, 120.0},
                          {-40.0, 120.0},
                          {std::numeric_limits<double>::quiet_NaN(), 120.0},
                          {std::numeric_limits<double>::infinity(), 120.0}};
    for (const auto& c : cases)
    {
        FakePlayHead playHead (c.bpm);
        processor.setPlayHead (&playHead);
        EXPECT_EQ (processor.hostTempo(), c.expected);
        // Detached before playHead goes out of scope at the end of the iteration, so the processor
        // is left holding no dangling pointer.
        processor.setPlayHead (nullptr);
    }
}

TEST (Chain, CloudsAndDryWetSetTheTextureMixOnTheAudioThread)
{
    struct Case
    {
        float clouds;
        float dryWet;
        float storedMix;
    };
    // Consistent with a stored mix of (clouds / 100 × dry/wet) raised to 0.2: 50 and 1.0 give
    // 0.5^0.2 ≈ 0.871, 100 and 0.25 give 0.25^0.2 ≈ 0.758, and zero on either side gives 0.
    for (const auto& c : {Case{50.0f, 1.0f, std::pow (0.5f, 0.2f)}, Case{0.0f, 1.0f, 0.0f},
                          Case{100.0f, 0.0f, 0.0f}, Case{100.0f, 0.25f, std::pow (0.25f, 0.2f)}})
    {
        ProcessorHarness harness (48000.0, 64);
        harness.processor().clouds = c.clouds;
        harness.set ("drywet", c.dryWet);
        // A single block is run because the values are copied during processing, not when the
        // parameters change.
        harness.run (whiteNoise (64, 0.1, 1), 64);
        auto& texture = harness.processor().getTexturizer();
        EXPECT_FLOAT_EQ (texture.raw (MidSideTexturizer::DryWetM), c.storedMix);
        EXPECT_FLOAT_EQ (texture.raw (MidSideTexturizer::DryWetS), c.storedMix);
    }
}

TEST (Chain, TheNoiseLayerDrivesTheNoiseProcessorOncePerBlock)
{
    ProcessorHarness harness (48000.0, 512);
    harness.set ("noise", 0.5f);
    harness.set ("noise_dist", 0.0f);
    harness.set ("noise_hc", 0.25f);
    harness.set ("noise_lc", 0.75f);
    harness.set ("noise_decay", 0.4f);
    harness.run (whiteNoise (1024, 0.3, 6), 512);
    auto& noise = harness.processor().getNoiseProcessor();
    // Each noise parameter's value arrives unchanged in the noise processor once the run has gone
    // through it.
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::NoiseDryWet), 0.5f);
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::HighCut), 0.25f);
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::LowCut), 0.75f);
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::Decay), 0.4f);
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::Distnc), 0.0f);
    EXPECT_FLOAT_EQ (noise.raw (NoiseProcessor::LShape), 0.5f);
}

TEST (Chain, OneMinuteOfFullScaleNoiseStaysFiniteAndBoundedInEveryMode)
{
    for (int mode = 0; mode < 4; ++mode)
        for (const bool doublePrecision : {false, true})
        {
            ProcessorHarness harness (48000.0, 1024);
            harness.set ("reverbmode", static_cast<float> (mode));
            harness.set ("replace", 1.0f);
            harness.set ("detune", 1.0f);
            harness.set ("bigness", 1.0f);
            double peak = 0.0;
            // One second of full-scale noise replayed sixty times, with a different seed for each
            // mode.
            const auto noise = whiteNoise (48000, 1.0, static_cast<unsigned> (mode + 1));
            for (int second = 0; second < 60; ++second)
            {
                const auto check = [&] (const auto& output)
                {
                    for (const auto& channel : output)
                        for (const auto sample : channel)
                        {
                            ASSERT_TRUE (std::isfinite (sample));
                            peak = std::max (peak, std::abs (static_cast<double> (sample)));
                        }
                };
                if (doublePrecision)
                    check (harness.run (noise, 1024));
                else
                    check (harness.run (convert<float> (noise), 1024));
            }
            // A peak below 20, about 26 dB over full scale, shows feedback at maximum decay, size
            // and modulation stays bounded.
            EXPECT_LT (peak, 20.0) << "mode " << mode;
        }
}
