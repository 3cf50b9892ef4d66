#include "plugin/PluginProcessor.h"
#include "support/ParameterAccess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Write
{
    const char* id;
    float raw;                // stored straight into the parameter's raw atomic
    float equivalent;         // the plain value the chain must treat it as
    bool throughHost = false; // `raw` is instead a normalised value the host sends
};

// Same seed, same noise seeds: two such instances process identically.
std::unique_ptr<VelmoraAudioProcessor> makeProcessor()
{
    std::srand (99);
    auto processor = std::make_unique<VelmoraAudioProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    // Everything that depends on the parameters under test is switched on.
    for (const auto& [id, value] : {std::pair{"wobble", 0.7f},
                                    {"wobble_sync", 1.0f},
                                    {"predelay_sync", 1.0f},
                                    {"noise", 0.3f},
                                    {"duck", 0.5f},
                                    {"drywet", 0.7f}})
        setPlain (*processor, id, value);
    return processor;
}

template <typename Sample>
std::vector<Sample> process (VelmoraAudioProcessor& processor, int blocks)
{
    std::mt19937 generator (3);
    std::uniform_real_distribution<double> distribution (-0.5, 0.5);
    juce::AudioBuffer<Sample> buffer (2, blockSize);
    juce::MidiBuffer midi;
    std::vector<Sample> output;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (c, i, static_cast<Sample> (distribution (generator)));
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            output.insert (output.end(), buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize);
    }
    return output;
}

template <typename Sample>
void expectSameAsEquivalents (const std::vector<Write>& writes)
{
    auto raw = makeProcessor();
    auto reference = makeProcessor();
    for (const auto& w : writes)
    {
        if (w.throughHost)
            raw->parameters.getParameter (w.id)->setValueNotifyingHost (w.raw);
        else
            raw->parameters.getRawParameterValue (w.id)->store (w.raw);
        setPlain (*reference, w.id, w.equivalent);
    }
    const auto actual = process<Sample> (*raw, 40);
    const auto expected = process<Sample> (*reference, 40);
    for (size_t i = 0; i < actual.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (actual[i])) << "sample " << i;
        ASSERT_EQ (actual[i], expected[i]) << "sample " << i;
    }
}

constexpr auto inf = std::numeric_limits<float>::infinity();
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

// The raw atomics are open to whoever holds the tree. Whatever lands there,
// the chain reads a value its parameter could take: values out of range as
// the nearest end of the range, NaN and infinities as the default.
TEST (RawParameterValues, OutOfRangeValuesActLikeTheNearestEndOfTheRange)
{
    const std::vector<Write> high{
        {"outputgain", 1.0e30f, 12.0f},  {"highcut", 3.0e38f, 20000.0f},
        {"lowcut", 1.0e9f, 2000.0f},     {"reverbmode", 1.0e20f, 3.0f},
        {"derez", 1.0e9f, 1.0f},         {"crush", 5.0f, 1.0f},
        {"wobble_speed", 1.0e6f, 30.0f}, {"wobble_syncrate", 1.0e10f, 5.0f},
        {"wobble_bias", 8.0f, 1.0f},     {"predelay_syncrate", 1.0e12f, 20.0f},
        {"duck_lookahead", 40.0f, 1.0f}, {"replace", 2.0f, 1.0f},
        {"wobble_wave", 9.0e9f, 3.0f},   {"wobble_mode", 2.0e9f, 1.0f},
        {"drywet", 1.5f, 1.0f},
    };
    const std::vector<Write> low{
        {"outputgain", -1.0e30f, -36.0f}, {"highcut", -5.0f, 1000.0f},
        {"lowcut", -3.0e38f, 20.0f},      {"reverbmode", -1.0e20f, 0.0f},
        {"derez", -1.0f, 0.0f},           {"wobble_speed", -4.0f, 0.05f},
        {"wobble_bias", -8.0f, -1.0f},    {"wobble_syncrate", -2.0e9f, 0.0f},
        {"drywet", -0.5f, 0.0f},          {"bigness", -3.0f, 0.0f},
    };
    for (const auto* writes : {&high, &low})
    {
        SCOPED_TRACE (writes == &high ? "above the range" : "below the range");
        expectSameAsEquivalents<float> (*writes);
        expectSameAsEquivalents<double> (*writes);
    }
}

TEST (RawParameterValues, NonFiniteValuesActLikeTheDefault)
{
    const std::vector<Write> writes{
        {"outputgain", inf, 0.0f},
        {"highcut", -inf, 20000.0f},
        {"lowcut", notANumber, 20.0f},
        {"reverbmode", inf, 0.0f},
        {"derez", notANumber, 0.0f},
        {"wobble_speed", -inf, 2.0f},
        {"wobble_syncrate", notANumber, 2.0f},
        {"predelay_syncrate", -inf, 10.0f},
        {"drywet", notANumber, 1.0f},
        {"replace", inf, 0.7f},
        {"wobble", notANumber, 0.0f},
        {"bypass", notANumber, 0.0f},
    };
    expectSameAsEquivalents<float> (writes);
    expectSameAsEquivalents<double> (writes);
}

// Hosts send normalised values; the framework clamps those outside 0..1 but
// lets NaN through to the raw value.
TEST (RawParameterValues, HostValuesOutsideZeroToOneOrNaNAreTamedToo)
{
    const std::vector<Write> writes{
        {"replace", notANumber, 0.7f, true},        {"reverbmode", notANumber, 0.0f, true},
        {"duck_sidechain", notANumber, 0.0f, true}, {"outputgain", 7.5f, 12.0f, true},
        {"highcut", -3.0f, 1000.0f, true},          {"wobble_syncrate", inf, 5.0f, true},
    };
    expectSameAsEquivalents<float> (writes);
    expectSameAsEquivalents<double> (writes);
}

// The block's one-pass read must give every parameter, whatever its raw value,
// the very bits the single read gives (signed zeros included).
TEST (RawParameterValues, TheBlockReadAgreesWithTheSingleRead)
{
    auto processor = makeProcessor();
    ParameterReader reader (processor->parameters);
    const float denormal = std::numeric_limits<float>::denorm_min();
    const std::vector<float> raws{notANumber, inf,     -inf,     0.0f,    -0.0f, denormal, -denormal, 0.5f,
                                  -0.5f,      1.0e30f, -1.0e30f, 3.0e38f, 2.0f,  19999.0f, 0.05f};
    for (size_t shift = 0; shift < raws.size(); ++shift)
    {
        // Each parameter gets a different raw value in each round, so every
        // value lands in every place of a group of four.
        for (int p = 0; p < numParams; ++p)
            processor->parameters.getRawParameterValue (parameterTable[p].id)
                ->store (raws[(static_cast<size_t> (p) + shift) % raws.size()]);
        const auto values = reader.readAll();
        for (int p = 0; p < numParams; ++p)
        {
            const auto param = static_cast<Param> (p);
            const float expected = reader.get (param);
            const float actual = values.get (param);
            EXPECT_EQ (std::memcmp (&expected, &actual, sizeof actual), 0)
                << parameterTable[p].id << ": " << actual << " instead of " << expected;
        }
    }
}
