#include "plugin/PluginProcessor.h"
#include "render/TailPolicy.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
constexpr float loud = 0.01f;    // -40 dBFS
constexpr float quiet = 3.0e-5f; // just under -90 dBFS

// Offers `signal` in blocks and returns how many frames the tracker kept.
juce::int64 keptFrames (TailTracker& tracker, const std::vector<float>& signal, int block)
{
    juce::int64 kept = 0;
    for (size_t start = 0; start < signal.size() && !tracker.finished(); start += static_cast<size_t> (block))
    {
        const auto n = static_cast<int> (std::min (signal.size() - start, static_cast<size_t> (block)));
        kept += tracker.offer (signal.data() + start, signal.data() + start, n);
    }
    return kept;
}

TailPlan automaticPlan()
{
    TailPlan plan;
    plan.quietCountStart = 50;
    plan.quietFrames = 100;
    plan.capFrames = 1000;
    return plan;
}
} // namespace

TEST (TailTracker, AFixedTailKeepsExactlyInputPlusTail)
{
    for (const int block : {1, 7, 512})
    {
        TailPlan plan;
        plan.automatic = false;
        plan.fixedFrames = 300;
        TailTracker tracker (1000, plan);
        EXPECT_EQ (keptFrames (tracker, std::vector<float> (5000, loud), block), 1300) << block;
        EXPECT_TRUE (tracker.finished());
        EXPECT_FALSE (tracker.stoppedAtCap());
    }
    TailPlan none;
    none.automatic = false;
    TailTracker tracker (10, none);
    EXPECT_EQ (keptFrames (tracker, std::vector<float> (64, loud), 16), 10);
}

TEST (TailTracker, AutomaticEndsAfterTheQuietRunThatFollowsTheLastLoudFrame)
{
    // Input of 200 frames; the tail sounds until frame 600, then stays quiet.
    std::vector<float> signal (5000, quiet);
    std::fill (signal.begin(), signal.begin() + 600, loud);
    for (const int block : {1, 64, 4096})
    {
        TailTracker tracker (200, automaticPlan());
        EXPECT_EQ (keptFrames (tracker, signal, block), 700) << block;
        EXPECT_FALSE (tracker.stoppedAtCap());
    }
}

TEST (TailTracker, QuietBeforeTheCountStartsDoesNotEndTheTail)
{
    // Quiet right after the input (a pre-delay), then the wet signal arrives.
    std::vector<float> signal (5000, quiet);
    std::fill (signal.begin(), signal.begin() + 200, loud);
    std::fill (signal.begin() + 240, signal.begin() + 260, loud);
    TailTracker tracker (200, automaticPlan());
    EXPECT_EQ (keptFrames (tracker, signal, 32), 360);

    // Silence from the start: the count starts 50 frames after the input.
    TailTracker silent (200, automaticPlan());
    EXPECT_EQ (keptFrames (silent, std::vector<float> (5000, 0.0f), 32), 350);
}

TEST (TailTracker, AnEndlessTailStopsAtTheCapAndSaysSo)
{
    TailTracker tracker (200, automaticPlan());
    EXPECT_EQ (keptFrames (tracker, std::vector<float> (5000, loud), 100), 1200);
    EXPECT_TRUE (tracker.stoppedAtCap());

    // A frame at -90 dBFS or above counts as sounding; just below as quiet.
    std::vector<float> atThreshold (5000, static_cast<float> (TailPlan::quietThreshold) * 1.001f);
    TailTracker edge (0, automaticPlan());
    EXPECT_EQ (keptFrames (edge, atThreshold, 100), 1000);
    EXPECT_TRUE (edge.stoppedAtCap());
}

TEST (TailPlan, WaitsForThePreDelayAPulseCycleAndTheDuckRelease)
{
    const double rate = 48000.0;
    VelmoraAudioProcessor processor;
    processor.prepareToPlay (rate, 512);
    const auto set = [&processor] (const char* id, float plain)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (plain));
    };
    const TailSetting automatic;
    const auto base = planTail (automatic, processor, rate, 120.0);
    EXPECT_EQ (base.quietFrames, 4800);      // 100 ms
    EXPECT_EQ (base.quietCountStart, 24000); // build-up only
    EXPECT_EQ (base.capFrames, 60 * 48000);

    set ("derez", 0.5f); // 1000 ms
    EXPECT_EQ (planTail (automatic, processor, rate, 120.0).quietCountStart, 48000 + 24000);
    set ("predelay_sync", 1.0f); // 1/4 at 60 BPM: one second
    EXPECT_EQ (planTail (automatic, processor, rate, 60.0).quietCountStart, 48000 + 24000);

    set ("wobble", 1.0f);
    set ("wobble_speed", 0.5f); // a two-second cycle
    EXPECT_EQ (planTail (automatic, processor, rate, 120.0).quietFrames, 96000);
    set ("wobble", 0.0f);

    set ("duck", 1.0f);
    set ("duck_release", 1.0f); // 800 ms time constant, four of them (the coefficient is a float)
    EXPECT_NEAR (static_cast<double> (planTail (automatic, processor, rate, 120.0).quietFrames), 3.2 * rate,
                 0.001 * 3.2 * rate);

    const auto fixed = planTail (TailSetting{false, 2.5}, processor, rate, 120.0);
    EXPECT_FALSE (fixed.automatic);
    EXPECT_EQ (fixed.fixedFrames, 120000);
}
