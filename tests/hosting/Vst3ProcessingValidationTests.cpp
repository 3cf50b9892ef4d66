#include "HostedPlugin.h"
#include "TestSignals.h"
#include "dsp/common/ChainLatency.h"
#include "support/TestSeed.h"

#include <gtest/gtest.h>

#include <vector>

// What a strict host validator does to the processing of the VST3: every bus
// layout it offers, rates and block sizes across the range, random
// automation, and hostile input. (Blocks larger than prepared are outside the
// VST3 contract and break the framework's wrapper before the plug-in sees
// them; the processor's own tests cover its splitting of such blocks.)
namespace
{
using Set = juce::AudioChannelSet;

// Processes `total` samples of noise in host blocks of `block` samples and
// reports on everything that came out.
template <typename Sample>
testsignals::OutputReport runNoise (juce::AudioPluginInstance& plugin, int block, int total, uint32_t seed,
                                    Sample level = Sample (0.25))
{
    testsignals::OutputReport overall;
    juce::AudioBuffer<Sample> buffer (
        std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()), block);
    juce::MidiBuffer midi;
    for (int done = 0; done < total; done += block)
    {
        testsignals::fillNoise (buffer, seed++, level);
        plugin.processBlock (buffer, midi);
        const auto report = testsignals::inspect (buffer, plugin.getTotalNumOutputChannels());
        overall.nonFinite += report.nonFinite;
        overall.subnormal += report.subnormal;
        overall.peak = std::max (overall.peak, report.peak);
    }
    return overall;
}

void expectClean (const testsignals::OutputReport& report, const std::string& where)
{
    EXPECT_EQ (report.nonFinite, 0) << where;
    EXPECT_EQ (report.subnormal, 0) << where;
    EXPECT_LT (report.peak, 100.0) << where;
    EXPECT_GT (report.peak, 0.0) << where;
}
} // namespace

TEST (Vst3Validation, AcceptsExactlyStereoWithOrWithoutAStereoSidechainAndProcessesEach)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    // Main buses switched off go through the host's bus activation, which this
    // host does not check against the plug-in: only channel sets are offered.
    const Set mains[] = {Set::mono(), Set::stereo(), Set::create5point1()};
    const Set sidechains[] = {Set::disabled(), Set::mono(), Set::stereo()};
    int accepted = 0;
    for (const auto& input : mains)
        for (const auto& output : mains)
            for (const auto& sidechain : sidechains)
            {
                juce::AudioProcessor::BusesLayout layout;
                layout.inputBuses.add (input);
                layout.inputBuses.add (sidechain);
                layout.outputBuses.add (output);
                const auto name = input.getDescription() + " / " + sidechain.getDescription() + " -> " +
                                  output.getDescription();
                const bool expected =
                    input == Set::stereo() && output == Set::stereo() && sidechain != Set::mono();
                EXPECT_EQ (plugin->checkBusesLayoutSupported (layout), expected) << name;
                if (!expected)
                    continue;
                ++accepted;
                ASSERT_TRUE (plugin->setBusesLayout (layout)) << name;
                plugin->prepareToPlay (48000.0, 256);
                EXPECT_EQ (plugin->getTotalNumInputChannels(), sidechain == Set::stereo() ? 4 : 2);
                expectClean (runNoise<float> (*plugin, 256, 4096, 1), name.toStdString());
                plugin->releaseResources();
            }
    EXPECT_EQ (accepted, 2);
}

// Prepared once per rate and size, then fed blocks of exactly that size, in
// both sample types.
TEST (Vst3Validation, ProcessesEveryRateAndBlockSizeCleanly)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    for (const double rate : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0})
        for (const int block : {1, 17, 512, 8192})
            for (const bool doublePrecision : {false, true})
            {
                plugin->setProcessingPrecision (doublePrecision ? juce::AudioProcessor::doublePrecision
                                                                : juce::AudioProcessor::singlePrecision);
                plugin->prepareToPlay (rate, block);
                const auto total = std::max (block * 2, 2048);
                const auto where = std::to_string (rate) + " Hz, block " + std::to_string (block) +
                                   (doublePrecision ? ", double" : ", float");
                if (doublePrecision)
                    expectClean (runNoise<double> (*plugin, block, total, 7), where);
                else
                    expectClean (runNoise<float> (*plugin, block, total, 7), where);
                EXPECT_EQ (plugin->getLatencySamples(), chainLatencySamples) << where;
                plugin->releaseResources();
            }
}

// Every 32 samples a few parameters jump to random values, mode switches and
// all; the output stays finite, free of subnormals and bounded.
TEST (Vst3Validation, RandomAutomationInSmallBlocksKeepsTheOutputClean)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    juce::Random random (static_cast<juce::int64> (testSeed ("HALVENOR_TEST_SEED", 20240611u)));
    const auto& parameters = plugin->getParameters();
    plugin->prepareToPlay (48000.0, 512);
    testsignals::OutputReport overall;
    juce::AudioBuffer<float> buffer (2, 32);
    juce::MidiBuffer midi;
    for (int b = 0; b < 3000; ++b)
    {
        for (int changes = random.nextInt (4); changes > 0; --changes)
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            // Bypass stays off half the time so that the chain itself runs.
            if (parameter == plugin->getBypassParameter() && random.nextBool())
                continue;
            parameter->setValueNotifyingHost (random.nextFloat());
        }
        testsignals::fillNoise (buffer, static_cast<uint32_t> (b), 0.25f);
        plugin->processBlock (buffer, midi);
        const auto report = testsignals::inspect (buffer, 2);
        overall.nonFinite += report.nonFinite;
        overall.subnormal += report.subnormal;
        overall.peak = std::max (overall.peak, report.peak);
    }
    expectClean (overall, "random automation");
}

// NaN, infinity and subnormal input: the output stays finite and free of
// subnormals, and the reverb is not poisoned for the audio that follows.
TEST (Vst3Validation, NonFiniteAndSubnormalInputNeverReachTheOutput)
{
    const float hostile[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::denorm_min(), -1.0e-39f};
    for (const float value : hostile)
        for (const float dryWet : {1.0f, 0.0f})
        {
            auto plugin = HostedPlugin::load();
            ASSERT_NE (plugin, nullptr);
            setHostedParameter (*plugin, "Dry/Wet", dryWet);
            plugin->prepareToPlay (48000.0, 512);
            juce::MidiBuffer midi;
            juce::AudioBuffer<float> buffer (2, 512);
            const auto where = "input " + std::to_string (value) + ", Dry/Wet " + std::to_string (dryWet);
            for (int b = 0; b < 4; ++b)
            {
                testsignals::fillNoise (buffer, static_cast<uint32_t> (b), 0.25f);
                // Every 7th sample hostile, on one channel or the other.
                for (int i = b % 2; i < 512; i += 7)
                    buffer.setSample (i % 2, i, value);
                plugin->processBlock (buffer, midi);
                const auto report = testsignals::inspect (buffer, 2);
                EXPECT_EQ (report.nonFinite, 0) << where;
                EXPECT_EQ (report.subnormal, 0) << where;
            }
            expectClean (runNoise<float> (*plugin, 512, 8192, 11), where + ", afterwards");
        }
}
