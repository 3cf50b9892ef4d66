#include "Lv2Instance.h"
#include "dsp/common/ChainLatency.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
// Reproducible full-scale noise, different on the two channels.
std::vector<float> noise (size_t length, uint32_t seed)
{
    return lcgNoise<float> (length, seed);
}

struct RateAndBlock
{
    double sampleRate;
    int maxBlock;
};

const RateAndBlock rateAndBlockCases[] = {{44100.0, 64}, {48000.0, 512}, {96000.0, 1024}, {192000.0, 4096}};
} // namespace

TEST (Lv2Render, TheLatencyPortReports255AtEveryRateAndBlockSize)
{
    Lv2World lv2;
    ASSERT_NE (lv2.plugin(), nullptr);
    for (const auto& [sampleRate, maxBlock] : rateAndBlockCases)
    {
        Lv2Instance plugin (lv2, sampleRate, maxBlock);
        ASSERT_TRUE (plugin.valid()) << sampleRate;
        std::vector<float> left (static_cast<size_t> (maxBlock)), right (left);
        plugin.run (left, right, 0, maxBlock);
        EXPECT_EQ (plugin.latency(), static_cast<float> (chainLatencySamples))
            << sampleRate << " Hz, " << maxBlock;
    }
}

// Compensating by the reported latency gives the input back, sample for
// sample, when the plug-in is fully dry, when the host disables it, and when
// the host switches it on and off while a signal runs through it dry.
TEST (Lv2Render, CompensatedOutputEqualsTheInputWhenDryAndWhenDisabled)
{
    struct Case
    {
        const char* name;
        bool dry;
        int enabledPeriod; // blocks between toggles of the enable switch, 0: never off
        bool startEnabled;
    };
    const Case cases[] = {
        {"Dry/Wet 0", true, 0, true},
        {"disabled", false, 0, false},
        {"Dry/Wet 0, toggled", true, 3, true},
    };

    Lv2World lv2;
    ASSERT_NE (lv2.plugin(), nullptr);
    constexpr int block = 384;
    constexpr size_t length = 24 * block;
    for (const auto& c : cases)
    {
        Lv2Instance plugin (lv2, 48000.0, block);
        ASSERT_TRUE (plugin.valid());
        if (c.dry)
            plugin.setParameter ("drywet", 0.0f);
        const auto inLeft = noise (length, 1), inRight = noise (length, 2);
        auto left = inLeft, right = inRight;
        bool enabled = c.startEnabled;
        for (int b = 0; b * block < static_cast<int> (length); ++b)
        {
            if (c.enabledPeriod > 0 && b > 0 && b % c.enabledPeriod == 0)
                enabled = !enabled;
            plugin.setEnabled (enabled);
            plugin.run (left, right, b * block, block);
        }

        const auto latency = static_cast<size_t> (plugin.latency());
        ASSERT_EQ (latency, static_cast<size_t> (chainLatencySamples)) << c.name;
        size_t mismatches = 0;
        for (size_t i = 0; i < length; ++i)
        {
            const float wantLeft = i < latency ? 0.0f : inLeft[i - latency];
            const float wantRight = i < latency ? 0.0f : inRight[i - latency];
            if (left[i] != wantLeft || right[i] != wantRight)
                ++mismatches;
        }
        EXPECT_EQ (mismatches, 0u) << c.name;
    }
}

// LV2 hosts may leave the optional sidechain inputs unconnected (JUCE's own
// host does while the sidechain bus is off): the plug-in must read them as
// silence, keep running and stay exact on the dry path.
TEST (Lv2Render, UnconnectedSidechainInputsReadAsSilence)
{
    Lv2World lv2;
    ASSERT_NE (lv2.plugin(), nullptr);
    constexpr int block = 256;
    constexpr size_t length = 16 * block;
    Lv2Instance plugin (lv2, 48000.0, block, false);
    ASSERT_TRUE (plugin.valid());
    plugin.setParameter ("drywet", 0.0f);
    plugin.setParameter ("duck_sidechain", 1.0f);
    plugin.setParameter ("duck", 1.0f);
    const auto inLeft = noise (length, 5), inRight = noise (length, 6);
    auto left = inLeft, right = inRight;
    for (int b = 0; b * block < static_cast<int> (length); ++b)
        plugin.run (left, right, b * block, block);
    constexpr auto latency = static_cast<size_t> (chainLatencySamples);
    for (size_t i = latency; i < length; ++i)
    {
        ASSERT_EQ (left[i], inLeft[i - latency]) << i;
        ASSERT_EQ (right[i], inRight[i - latency]) << i;
    }
}
