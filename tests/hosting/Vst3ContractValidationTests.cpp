#include "HostedPlugin.h"
#include "TestSignals.h"
#include "dsp/common/ChainLatency.h"
#include "support/MessagePump.h"
#include "support/TestSeed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

// The promises the VST3 makes to a host: the reported latency is the real
// delay, bypass keeps the same delay and stays continuous, one program named
// "Default", and a state that survives any round trip byte for byte.
namespace
{
// Runs `input` through the plug-in in host blocks of `block` samples;
// `bypassAt` says for each block whether the host has the plug-in bypassed.
juce::AudioBuffer<float> runThrough (juce::AudioPluginInstance& plugin, const juce::AudioBuffer<float>& input,
                                     int block, const std::function<bool (int)>& bypassAt)
{
    juce::AudioBuffer<float> output (2, input.getNumSamples());
    juce::MidiBuffer midi;
    auto* bypass = plugin.getBypassParameter();
    for (int start = 0, b = 0; start < input.getNumSamples(); start += block, ++b)
    {
        const auto length = std::min (block, input.getNumSamples() - start);
        juce::AudioBuffer<float> buffer (2, length);
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input, c, start, length);
        bypass->setValueNotifyingHost (bypassAt (b) ? 1.0f : 0.0f);
        plugin.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, buffer, c, 0, length);
    }
    return output;
}

// Number of samples where output[n] differs from input[n - delay] (zero
// before the delay has passed).
int mismatchesAgainstDelayedInput (const juce::AudioBuffer<float>& input,
                                   const juce::AudioBuffer<float>& output, int delay)
{
    int mismatches = 0;
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < output.getNumSamples(); ++i)
            if (output.getSample (c, i) != (i < delay ? 0.0f : input.getSample (c, i - delay)))
                ++mismatches;
    return mismatches;
}

juce::AudioBuffer<float> impulse (int length, int at)
{
    juce::AudioBuffer<float> buffer (2, length);
    buffer.clear();
    buffer.setSample (0, at, 1.0f);
    buffer.setSample (1, at, -0.5f);
    return buffer;
}
} // namespace

// At "Dry/Wet" 0 and under bypass an impulse comes out exactly the reported
// latency later, whatever the rate and block size.
TEST (Vst3Validation, ReportedLatencyIsTheMeasuredDelayWhenDryAndWhenBypassed)
{
    struct Case
    {
        double rate;
        int block;
    };
    const Case cases[] = {{44100.0, 32}, {48000.0, 512}, {96000.0, 100}, {192000.0, 4096}};
    for (const auto& [rate, block] : cases)
        for (const bool bypassed : {false, true})
        {
            auto plugin = HostedPlugin::load (rate, block);
            ASSERT_NE (plugin, nullptr);
            if (!bypassed)
                setHostedParameter (*plugin, "Dry/Wet", 0.0f);
            plugin->prepareToPlay (rate, block);
            const auto latency = plugin->getLatencySamples();
            EXPECT_EQ (latency, chainLatencySamples) << rate << " Hz, block " << block;
            const auto input = impulse (std::max (2 * block, 1024), 37);
            const auto output = runThrough (*plugin, input, block, [=] (int) { return bypassed; });
            EXPECT_EQ (mismatchesAgainstDelayedInput (input, output, latency), 0)
                << rate << " Hz, block " << block << (bypassed ? ", bypassed" : ", dry");
        }
}

// Switching bypass on and off while a sine runs through at "Dry/Wet" 0: no
// jump in time, the output is the input delayed by the latency throughout.
TEST (Vst3Validation, TogglingBypassWhenDryKeepsTheSignalContinuous)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    setHostedParameter (*plugin, "Dry/Wet", 0.0f);
    plugin->prepareToPlay (48000.0, 256);
    juce::AudioBuffer<float> sine (2, 256 * 40);
    for (int i = 0; i < sine.getNumSamples(); ++i)
        for (int c = 0; c < 2; ++c)
            sine.setSample (c, i, static_cast<float> (0.5 * std::sin (0.01 * (c + 1) * i)));
    const auto output = runThrough (*plugin, sine, 256, [] (int b) { return (b / 3) % 2 == 1; });
    EXPECT_EQ (mismatchesAgainstDelayedInput (sine, output, plugin->getLatencySamples()), 0);
}

// The host's bypass call and the bypass parameter are the same thing.
TEST (Vst3Validation, BypassIsTheHostBypassParameterAndKeepsTheLatency)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    auto* bypass = plugin->getBypassParameter();
    ASSERT_NE (bypass, nullptr);
    EXPECT_EQ (bypass->getName (100), "Bypass");
    EXPECT_EQ (bypass->getNumSteps(), 2);
    EXPECT_EQ (bypass->getDefaultValue(), 0.0f);

    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> input (2, 2048);
    testsignals::fillNoise (input, 5);
    juce::AudioBuffer<float> output (2, 2048);
    juce::MidiBuffer midi;
    for (int start = 0; start < 2048; start += 512)
    {
        juce::AudioBuffer<float> block (2, 512);
        for (int c = 0; c < 2; ++c)
            block.copyFrom (c, 0, input, c, start, 512);
        plugin->processBlockBypassed (block, midi);
        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, start, block, c, 0, 512);
    }
    EXPECT_EQ (mismatchesAgainstDelayedInput (input, output, plugin->getLatencySamples()), 0);
}

// The plug-in has one program, "Default". The VST3 wrapper publishes a
// program list only for more than one program, so the host sees none, and a
// program change from the host changes nothing.
TEST (Vst3Validation, NoProgramListAndProgramCallsChangeNothing)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getNumPrograms(), 0);
    setHostedParameter (*plugin, "Decay", 0.3f);
    juce::MemoryBlock before, after;
    plugin->getStateInformation (before);
    plugin->setCurrentProgram (0);
    plugin->getStateInformation (after);
    EXPECT_EQ (after, before);
}

// Random values in every parameter; the state survives a round trip through
// the same instance and through a fresh one, byte for byte.
TEST (Vst3Validation, StateRoundTripsReturnTheSameBytes)
{
    auto first = HostedPlugin::load();
    auto second = HostedPlugin::load();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    juce::Random random (static_cast<juce::int64> (testSeed ("HALVENOR_TEST_SEED", 20240611u)));
    for (int round = 0; round < 3; ++round)
    {
        for (auto* parameter : first->getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());
        juce::MemoryBlock state;
        first->getStateInformation (state);

        first->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        juce::MemoryBlock again;
        first->getStateInformation (again);
        EXPECT_EQ (again, state) << "same instance, round " << round;

        second->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        juce::MemoryBlock copied;
        second->getStateInformation (copied);
        EXPECT_EQ (copied, state) << "fresh instance, round " << round;
    }
}

// A host may save and restore the state on another thread while the audio
// thread runs: nothing breaks, the output stays clean, and the last state
// restored is the one the plug-in ends with.
TEST (Vst3Validation, StateSavedAndRestoredFromAnotherThreadWhileProcessing)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    juce::MemoryBlock states[2];
    setHostedParameter (*plugin, "Reverb Mode", 1.0f / 3.0f);
    plugin->getStateInformation (states[0]);
    setHostedParameter (*plugin, "Reverb Mode", 1.0f);
    setHostedParameter (*plugin, "Decay", 0.2f);
    plugin->getStateInformation (states[1]);

    plugin->prepareToPlay (48000.0, 128);
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0}, badSamples{0};
    std::thread audio (
        [&]
        {
            juce::AudioBuffer<float> buffer (2, 128);
            juce::MidiBuffer midi;
            while (!stop.load())
            {
                testsignals::fillNoise (buffer, static_cast<uint32_t> (blocks.load()), 0.25f);
                plugin->processBlock (buffer, midi);
                const auto report = testsignals::inspect (buffer, 2);
                badSamples += report.nonFinite + report.subnormal;
                ++blocks;
            }
        });
    std::atomic<bool> hostDone{false};
    std::thread host (
        [&]
        {
            for (int i = 0; i < 40; ++i)
            {
                juce::MemoryBlock saved;
                plugin->getStateInformation (saved);
                const auto& next = states[i % 2];
                plugin->setStateInformation (next.getData(), static_cast<int> (next.getSize()));
            }
            hostDone = true;
        });
    // The hosting side hands parts of these calls to the message thread: keep
    // it running, as a host's would be.
    EXPECT_TRUE (dispatchMessagesUntil ([&] { return hostDone.load(); }, 300000));
    host.join();
    // Let the audio thread run on a little after the last restore.
    const auto target = blocks.load() + 20;
    while (blocks.load() < target)
        std::this_thread::yield();
    stop = true;
    audio.join();

    EXPECT_EQ (badSamples.load(), 0);
    juce::MemoryBlock last;
    plugin->getStateInformation (last);
    EXPECT_EQ (last, states[1]);
}
