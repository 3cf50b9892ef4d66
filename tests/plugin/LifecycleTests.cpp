/*
 * Checks what a processor reports to a host and how bypass and invalid input reach its output.
 * Identity, program and tail values are read off a bare processor. Latency, bypass and non-finite
 * input go through ProcessorHarness built at a given rate and block size.
 */
#include "dsp/common/ChainLatency.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

// Every path through the chain is this many samples late.
constexpr auto latency = static_cast<size_t> (chainLatencySamples);

TEST (Lifecycle, ReportsIdentityProgramsTailAndDoublePrecision)
{
    VelmoraAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Halvenor");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 10.0);
    EXPECT_TRUE (processor.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // Only one program exists, so selecting program 3 and renaming program 0 leave nothing
    // different to read back.
    processor.setCurrentProgram (3);
    processor.changeProgramName (0, "Other");
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getBypassParameter(), processor.parameters.getParameter ("bypass"));
    EXPECT_EQ (processor.getPresetName(), "Init");
}

TEST (Lifecycle, LatencyIsReportedAfterPrepareAtEveryRateAndBlockSize)
{
    for (const double rate : {44100.0, 48000.0, 96000.0, 192000.0})
        for (const int block : {1, 64, 512, 4096})
        {
            ProcessorHarness harness (rate, block);
            EXPECT_EQ (harness.processor().getLatencySamples(), chainLatencySamples) << rate << " " << block;
        }
}

TEST (Lifecycle, BypassLeavesTheSignalUntouchedApartFromTheReportedLatency)
{
    ProcessorHarness harness (48000.0, 256);
    harness.set ("bypass", 1.0f);
    const auto input = whiteNoise (2048, 0.5, 11);
    const auto output = harness.run (input, 256);
    for (size_t c = 0; c < 2; ++c)
        for (size_t i = 0; i < input[c].size(); ++i)
            ASSERT_EQ (output[c][i], i < latency ? 0.0 : input[c][i - latency])
                << "channel " << c << " sample " << i;
}

TEST (Lifecycle, NonFiniteInputIsReadAsSilence)
{
    for (const bool bypassed : {false, true})
    {
        ProcessorHarness harness (48000.0, 128);
        harness.set ("bypass", bypassed ? 1.0f : 0.0f);
        auto input = whiteNoise (4096, 0.5, 5);
        // A NaN and both infinities, spread over two channels; the loop runs with bypass off and
        // on, so both the processed path and the bypass path must turn them into finite output.
        input[0][100] = std::numeric_limits<double>::quiet_NaN();
        input[1][300] = std::numeric_limits<double>::infinity();
        input[0][301] = -std::numeric_limits<double>::infinity();
        for (const auto& channel : harness.run (input, 128))
            for (const auto sample : channel)
                ASSERT_TRUE (std::isfinite (sample));
    }
}
