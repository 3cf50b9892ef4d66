/*
 * Checks that processing never allocates on the heap. With every stage active, noise blocks are
 * processed under a ScopedAllocationCounter, the counts are summed and the total must be zero. The
 * sweep covers both sample types, several block sizes, with and without a sidechain, and with
 * self-oscillating noise on and off. A second test shows that the counter does see allocations. A
 * third counts changes to the host bypass and the sidechain port. Every test skips when counting
 * is unavailable.
 */
#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
// Every stage at work, so the count covers all of the chain.
void setEveryStageToWork (ProcessorHarness& harness)
{
    harness.set ("derez", 0.3f);
    harness.set ("crush", 0.5f);
    harness.set ("noise", 0.5f);
    harness.set ("wobble", 1.0f);
    harness.set ("wobble_mode", 1.0f);
    harness.set ("duck", 0.5f);
    harness.set ("duck_lookahead", 0.5f);
    harness.set ("duck_sidechain", 1.0f);
    harness.set ("drywet", 0.5f);
    harness.set ("detune", 0.5f);
}

// Fills even channels from noise[0] and odd channels from noise[1]. reverbmode cycles through 0 to
// 3, and a reset is requested once at the middle block (block 6 of 12).
template <typename Sample>
std::size_t allocationsWhileProcessing (ProcessorHarness& harness, int blockSize, int blocks)
{
    auto& processor = harness.processor();
    juce::AudioBuffer<Sample> buffer (processor.getTotalNumInputChannels(), blockSize);
    juce::MidiBuffer midi;
    // Generated before the loop, so its own allocation is never counted.
    const auto noise = whiteNoise (blockSize, 0.5, 3);
    std::size_t total = 0;
    for (int b = 0; b < blocks; ++b)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (
                    c, i, static_cast<Sample> (noise[static_cast<size_t> (c % 2)][static_cast<size_t> (i)]));
        // Mode switches and a reset request exercise the paths that clear state.
        harness.set ("reverbmode", static_cast<float> (b % 4));
        if (b == blocks / 2)
            processor.resetRequested = true;
        // Created after the parameter change and the reset request, so only processBlock is
        // measured.
        const ScopedAllocationCounter counter;
        processor.processBlock (buffer, midi);
        total += counter.count();
    }
    return total;
}
} // namespace

TEST (RealTime, ProcessingAllocatesNothingInEitherSampleTypeAtAnyBlockSize)
{
    if (!ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    for (const bool sidechain : {false, true})
        for (const int blockSize : {1, 64, 512, 2048})
        {
            ProcessorHarness harness (48000.0, 512, sidechain);
            setEveryStageToWork (harness);
            // Both settings run on the same harness, one after the other.
            for (const bool selfOscillating : {false, true})
            {
                harness.set ("noise_selfosc", selfOscillating ? 1.0f : 0.0f);
                EXPECT_EQ (allocationsWhileProcessing<float> (harness, blockSize, 12), 0u)
                    << "float, block " << blockSize << ", sidechain " << sidechain;
                EXPECT_EQ (allocationsWhileProcessing<double> (harness, blockSize, 12), 0u)
                    << "double, block " << blockSize << ", sidechain " << sidechain;
            }
        }
}

TEST (RealTime, TheCounterSeesAllocations)
{
    if (!ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    const ScopedAllocationCounter counter;
    auto* data = new std::vector<int> (100);
    juce::HeapBlock<float> block (1000);
    delete data;
    // The vector, its 100 ints and the HeapBlock add up to at least two allocations.
    EXPECT_GE (counter.count(), 2u);
}

// The host's own bypass and sidechain ports coming and going (an LV2 host
// connects ports from its audio thread) allocate nothing either.
TEST (RealTime, HostBypassAndSidechainPortChangesAllocateNothing)
{
    if (!ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    ProcessorHarness harness (48000.0, 512, true);
    setEveryStageToWork (harness);
    auto& processor = harness.processor();
    juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels(), 512);
    juce::MidiBuffer midi;
    const auto noise = whiteNoise (512, 0.5, 4);
    std::size_t total = 0;
    for (int b = 0; b < 24; ++b)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < 512; ++i)
                buffer.setSample (
                    c, i, static_cast<float> (noise[static_cast<size_t> (c % 2)][static_cast<size_t> (i)]));
        // This counter also covers the port change, not only the processing.
        const ScopedAllocationCounter counter;
        // The port index alternates 0, 1. It is disconnected whenever b/2 is a multiple of 3: b =
        // 0 and 1 off, 2 to 5 on, 6 and 7 off.
        processor.setSidechainPortConnected (b % 2, (b / 2) % 3 != 0);
        // Blocks 0, 1, 5, 6, 10, 11 and so on take the bypassed path.
        if (b % 5 < 2)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        total += counter.count();
    }
    EXPECT_EQ (total, 0u);
}
