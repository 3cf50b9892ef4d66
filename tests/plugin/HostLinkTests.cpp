#include "dsp/common/ChainLatency.h"
#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

// What the processor offers hosts beyond parameters and audio: the bypass a
// host applies by itself, sidechain ports an LV2 host leaves unconnected, and
// a restart when an LV2 host activates an instance again.
namespace
{
// Every path through the chain is this many samples late.
constexpr auto latency = static_cast<size_t> (chainLatencySamples);

using Type = juce::AudioProcessor::WrapperType;

std::unique_ptr<VelmoraAudioProcessor> createFor (Type type)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (type);
    auto processor = std::make_unique<VelmoraAudioProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

void busy (ProcessorHarness& harness)
{
    harness.set ("noise", 0.5f);
    harness.set ("derez", 0.02f);
    harness.set ("crush", 0.3f);
    harness.set ("wobble", 0.8f);
    harness.set ("duck", 0.6f);
    harness.set ("drywet", 0.7f);
}

// Runs two-channel `input` in blocks through a processor whose buffers carry
// `channels` channels (the sidechain, when there is one, gets `sidechain`),
// calling `beforeBlock` with each block's index first. `beforeBlock` returns
// whether the host bypasses that block itself.
template <typename Sample, typename BeforeBlock>
std::vector<std::vector<Sample>>
render (VelmoraAudioProcessor& processor, const std::vector<std::vector<double>>& input,
        const std::vector<std::vector<double>>& sidechain, int channels, int block, BeforeBlock&& beforeBlock)
{
    const auto length = static_cast<int> (input[0].size());
    std::vector<std::vector<Sample>> output (2, std::vector<Sample> (input[0].size()));
    juce::AudioBuffer<Sample> buffer (channels, block);
    juce::MidiBuffer midi;
    for (int start = 0, b = 0; start < length; start += block, ++b)
    {
        for (int c = 0; c < channels; ++c)
        {
            const auto& source =
                c < 2 ? input[static_cast<size_t> (c)] : sidechain[static_cast<size_t> (c - 2)];
            for (int i = 0; i < block; ++i)
                buffer.setSample (c, i, static_cast<Sample> (source[static_cast<size_t> (start + i)]));
        }
        if (beforeBlock (b))
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        for (size_t c = 0; c < 2; ++c)
            std::copy_n (buffer.getReadPointer (static_cast<int> (c)), block, output[c].begin() + start);
    }
    return output;
}
} // namespace

// The framework's LV2 wrapper overwrites a bypass parameter with the host's
// enable switch before every block; an LV2 instance therefore names none and
// is bypassed through processBlockBypassed instead. Every other format keeps
// "bypass" as the host's bypass.
TEST (HostLink, OnlyAnLv2InstanceKeepsItsBypassParameterToItself)
{
    for (const auto type :
         {juce::AudioProcessor::wrapperType_Undefined, juce::AudioProcessor::wrapperType_VST3,
          juce::AudioProcessor::wrapperType_Standalone})
    {
        const auto processor = createFor (type);
        EXPECT_EQ (processor->getBypassParameter(), processor->parameters.getParameter ("bypass")) << type;
        EXPECT_EQ (HostLink::take(), nullptr) << type;
    }

    const auto lv2 = createFor (juce::AudioProcessor::wrapperType_LV2);
    EXPECT_EQ (lv2->getBypassParameter(), nullptr);
    EXPECT_EQ (HostLink::take(), static_cast<HostLink*> (lv2.get()));
    // An offer nobody took goes with its processor.
    createFor (juce::AudioProcessor::wrapperType_LV2).reset();
    EXPECT_EQ (HostLink::take(), nullptr);
}

// The host's bypass and "Bypass" are one and the same bypass: the input
// delayed by the reported latency while it lasts, every stage frozen and
// resuming as with the parameter.
TEST (HostLink, TheHostsBypassActsExactlyAsTheBypassParameter)
{
    constexpr int block = 256, from = 4, to = 10;
    const auto input = whiteNoise (24 * block, 0.5, 17);
    const auto check = [&] (auto sampleType, int mode)
    {
        using Sample = decltype (sampleType);
        const auto run = [&] (bool byHost)
        {
            std::srand (3);
            ProcessorHarness harness (48000.0, block);
            busy (harness);
            harness.set ("reverbmode", static_cast<float> (mode));
            return render<Sample> (harness.processor(), input, {}, 2, block,
                                   [&] (int b)
                                   {
                                       const bool bypassed = b >= from && b < to;
                                       if (!byHost)
                                           harness.set ("bypass", bypassed ? 1.0f : 0.0f);
                                       return byHost && bypassed;
                                   });
        };
        const auto byParameter = run (false);
        const auto byHost = run (true);
        EXPECT_EQ (byHost, byParameter) << "mode " << mode;
        for (size_t i = from * block; i < to * block; ++i)
            ASSERT_EQ (byHost[0][i], static_cast<Sample> (input[0][i - latency]))
                << "mode " << mode << ", sample " << i;
    };
    for (const int mode : {0, 3})
    {
        check (0.0f, mode);
        check (0.0, mode);
    }
}

// With neither sidechain port connected the sidechain channels are ignored,
// exactly as if the host had no sidechain bus; one connected port is enough
// to make them count.
TEST (HostLink, UnconnectedSidechainPortsCountAsNoSidechainBus)
{
    constexpr int block = 128;
    const auto input = whiteNoise (64 * block, 0.5, 5);
    const auto sidechain = whiteNoise (64 * block, 0.9, 6);
    const auto run = [&] (bool sidechainBus, std::initializer_list<int> unconnectedPorts)
    {
        std::srand (9);
        ProcessorHarness harness (48000.0, block, sidechainBus);
        harness.set ("duck", 1.0f);
        harness.set ("duck_sidechain", 1.0f);
        harness.set ("duck_lookahead", 0.3f);
        for (const auto port : unconnectedPorts)
            harness.processor().setSidechainPortConnected (port, false);
        return render<float> (harness.processor(), input, sidechain, sidechainBus ? 4 : 2, block,
                              [] (int) { return false; });
    };
    const auto withoutBus = run (false, {});
    const auto withBus = run (true, {});
    EXPECT_EQ (run (true, {0, 1}), withoutBus);
    EXPECT_EQ (run (true, {1}), withBus);
    EXPECT_NE (withBus, withoutBus);
}

// Activating an LV2 instance again clears it as the host's prepare does, but
// keeps every buffer: nothing is allocated.
TEST (HostLink, ARestartClearsAsThePrepareDoesWithoutAllocating)
{
    constexpr int block = 256;
    const auto first = whiteNoise (40 * block, 0.5, 7);
    const auto second = whiteNoise (20 * block, 0.5, 8);
    const auto check = [&] (auto sampleType)
    {
        using Sample = decltype (sampleType);
        const auto run = [&] (bool restart)
        {
            std::srand (4);
            ProcessorHarness harness (48000.0, block);
            busy (harness);
            harness.set ("reverbmode", 1.0f);
            harness.set ("replace", 1.0f);
            harness.run (convert<Sample> (first), block);
            if (restart)
            {
                const ScopedAllocationCounter allocations;
                harness.processor().restartFromSilence();
                EXPECT_TRUE (!ScopedAllocationCounter::isAvailable() || allocations.count() == 0)
                    << allocations.count() << " allocations";
            }
            else
            {
                harness.processor().prepareToPlay (48000.0, block);
            }
            return harness.run (convert<Sample> (second), block);
        };
        EXPECT_EQ (run (true), run (false));
    };
    check (0.0f);
    check (0.0);
}
