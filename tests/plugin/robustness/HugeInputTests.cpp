#include "plugin/robustness/InputRobustness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Finite input of any size is read with at most the input limit's magnitude,
// so nothing in the chain can overflow and the last-line guard never has to
// silence the output. Input within the limit is processed exactly as before.
namespace
{
using namespace robustness;

constexpr double limit = VelmoraAudioProcessor::inputMagnitudeLimit;

// Samples beyond the limit, as large as each sample type holds.
template <typename Sample>
std::vector<double> hugeValues()
{
    const auto largest = static_cast<double> (std::numeric_limits<Sample>::max());
    return {1.0e38, -1.0e38, largest, -largest, 2.0 * limit, -std::nextafter (limit, 2.0 * limit)};
}

template <typename Sample>
void expectHugeSamplesActExactlyLikeTheLimit (int mode, bool sidechain)
{
    const auto channels = sidechain ? 4 : 2;
    auto clipped = noise (channels, 16 * blockSize, 31);
    auto huge = clipped;
    const auto values = hugeValues<Sample>();
    for (size_t c = 0; c < static_cast<size_t> (channels); ++c)
        for (size_t i = 0; i < values.size() * 60; ++i)
        {
            const auto at = 200 + i + 5 * c;
            huge[c][at] = values[i % values.size()];
            clipped[c][at] = std::copysign (limit, huge[c][at]);
        }

    expectActsExactlyLike<Sample> (mode, sidechain, huge, clipped);
}
} // namespace

TEST (HugeInput, BeyondTheLimitActsExactlyLikeTheLimitOnMainAndSidechain)
{
    forEveryModeAndSidechain (
        [] (int mode, bool sidechain, auto zero)
        { expectHugeSamplesActExactlyLikeTheLimit<decltype (zero)> (mode, sidechain); });
}

// At Dry / Wet 0 the output is the input 255 samples late, times the output
// gain: every sample within the limit, the limit itself included, comes
// through to the bit.
TEST (HugeInput, InputWithinTheLimitPassesBitForBit)
{
    const double within[] = {
        limit,   -limit, std::nextafter (static_cast<double> (static_cast<float> (limit)), 0.0),
        0.5,     -0.25,  123456.789,
        1.0e-30, 0.0,    -999999.5};
    const auto check = [&] (auto zero, float outputDb)
    {
        using Sample = decltype (zero);
        auto harness = makeHarness (0, false);
        auto& processor = harness.processor();
        harness.set ("drywet", 0.0f);
        harness.set ("outputgain", outputDb);
        const auto gain = static_cast<Sample> (std::pow (10.0f, outputDb * 0.05f));

        Signal input (2, std::vector<double> (8 * blockSize, 0.0));
        for (size_t i = 0; i < 4 * blockSize; ++i)
            for (size_t c = 0; c < 2; ++c)
                input[c][i] = within[(i + 3 * c) % std::size (within)];
        const auto output = run<Sample> (processor, input);

        const auto delay = static_cast<size_t> (VelmoraAudioProcessor::latencySamples);
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i + delay < output[c].size(); ++i)
            {
                const auto sent = static_cast<Sample> (input[c][i]);
                const auto expected = outputDb == 0.0f ? sent : sent * gain;
                ASSERT_EQ (output[c][i + delay], expected) << "channel " << c << " sample " << i;
            }
        EXPECT_EQ (processor.getNumGuardResets(), 0u);
    };
    for (const float outputDb : {0.0f, 12.0f})
    {
        SCOPED_TRACE (testing::Message() << "output " << outputDb << " dB");
        check (0.0f, outputDb);
        check (0.0, outputDb);
    }
}

// +-1e38 on every sample, fully dry at +12 dB (where the dry path alone used
// to overflow a float) and at the defaults in every mode: the output stays
// finite and audible, and the guard never fires.
TEST (HugeInput, KeepsTheOutputFiniteAndAudibleWithoutTheGuard)
{
    struct Setting
    {
        const char* name;
        float dryWet;
        float outputDb;
    };
    const Setting settings[] = {{"dry, +12 dB", 0.0f, 12.0f}, {"defaults", -1.0f, 0.0f}};
    const auto check = [] (auto zero, int mode, const Setting& setting)
    {
        using Sample = decltype (zero);
        auto harness = makeHarness (mode, false);
        auto& processor = harness.processor();
        if (setting.dryWet >= 0.0f)
        {
            harness.set ("drywet", setting.dryWet);
            harness.set ("outputgain", setting.outputDb);
        }
        else
        {
            for (auto* parameter : processor.getParameters())
                parameter->setValueNotifyingHost (parameter->getDefaultValue());
            harness.set ("reverbmode", static_cast<float> (mode));
        }
        // A 375 Hz square wave of +-1e38, long enough for every engine's tail
        // to build up (about a second).
        Signal input (2, std::vector<double> (200 * blockSize));
        for (auto& channel : input)
            for (size_t i = 0; i < channel.size(); ++i)
                channel[i] = (i / 64) % 2 == 0 ? 1.0e38 : -1.0e38;

        const auto output = run<Sample> (processor, input);
        double lateEnergy = 0.0;
        for (const auto& channel : output)
            for (size_t i = 0; i < channel.size(); ++i)
            {
                ASSERT_TRUE (std::isfinite (channel[i])) << "sample " << i;
                if (i >= 100 * blockSize)
                    lateEnergy += static_cast<double> (channel[i]) * static_cast<double> (channel[i]);
            }
        EXPECT_GT (lateEnergy, 1.0);
        EXPECT_EQ (processor.getNumGuardResets(), 0u);
    };
    for (const auto& setting : settings)
        for (int mode = 0; mode < 4; ++mode)
        {
            SCOPED_TRACE (testing::Message() << setting.name << ", mode " << mode);
            check (0.0f, mode, setting);
            check (0.0, mode, setting);
        }
}

// The count the tests above read does move when the guard fires: here a NaN
// written straight into the texture stage's own parameter, which nothing
// between it and the output catches.
TEST (HugeInput, TheGuardCountRisesWhenTheGuardFires)
{
    auto harness = makeHarness (0, false);
    auto& processor = harness.processor();
    processor.getTexturizer().parameters.getRawParameterValue ("BrightM")->store (
        std::numeric_limits<float>::quiet_NaN());
    const auto output = run<float> (processor, noise (2, 2 * blockSize, 3));
    EXPECT_GT (processor.getNumGuardResets(), 0u);
    for (const auto& channel : output)
        for (const auto sample : channel)
            ASSERT_EQ (sample, 0.0f);
}
