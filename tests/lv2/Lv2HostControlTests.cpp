#include "Lv2Instance.h"
#include "dsp/common/ChainLatency.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

// What an LV2 host controls besides the parameters: its enable switch next to
// the plug-in's own Bypass, sidechain ports it may leave unconnected, and
// deactivating and activating an instance again.
namespace
{
constexpr int block = 256;
constexpr int latency = chainLatencySamples;

// Reproducible noise at half scale.
std::vector<float> noise (size_t length, uint32_t seed)
{
    return lcgNoise<float> (length, seed, 0.5f);
}

// The reverb and every stage around it busy, so that only a bypass can make
// the output the input delayed by the latency.
void busy (Lv2Instance& plugin)
{
    plugin.setParameter ("reverbmode", 1.0f);
    plugin.setParameter ("noise", 0.5f);
    plugin.setParameter ("crush", 0.3f);
    plugin.setParameter ("wobble", 0.8f);
    plugin.setParameter ("duck", 0.6f);
    plugin.setParameter ("drywet", 0.7f);
}

struct Stereo
{
    std::vector<float> left, right;
};

Stereo noiseInput (size_t length)
{
    return {noise (length, 3), noise (length, 4)};
}

bool isDelayedInput (const Stereo& output, const Stereo& input, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (output.left[i] != input.left[i - latency] || output.right[i] != input.right[i - latency])
            return false;
    return true;
}

double energy (const Stereo& signal, size_t from, size_t to)
{
    double sum = 0.0;
    for (size_t i = from; i < to; ++i)
        sum += static_cast<double> (signal.left[i]) * signal.left[i] +
               static_cast<double> (signal.right[i]) * signal.right[i];
    return sum;
}

struct Window
{
    int from = 0, to = 0; // blocks; empty when equal
    bool contains (int b) const { return b >= from && b < to; }
};
} // namespace

// The Bypass control is the user's: the host's enable switch no longer
// overwrites it, and either one bypasses. Bypassed blocks carry the input
// delayed by exactly the reported latency, from the first bypassed sample.
TEST (Lv2HostControls, EitherBypassPassesTheInputThroughWithTheReportedLatency)
{
    struct Case
    {
        const char* name;
        Window ownBypass, hostDisabled;
    };
    const Case cases[] = {
        {"Bypass control", {4, 10}, {}},
        {"enable switch", {}, {4, 10}},
        {"both, overlapping", {4, 9}, {7, 12}},
        {"enable switch toggled during Bypass", {3, 14}, {6, 9}},
    };

    Lv2World world;
    ASSERT_NE (world.plugin(), nullptr);
    constexpr int blocks = 20;
    const auto input = noiseInput (blocks * block);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Lv2Instance plugin (world, 48000.0, block);
        ASSERT_TRUE (plugin.valid());
        busy (plugin);
        auto output = input;
        for (int b = 0; b < blocks; ++b)
        {
            // Each switch changes only at the edges of its window: the Bypass
            // control gets one message, the enable port keeps its value.
            if (b == c.ownBypass.from && c.ownBypass.to > c.ownBypass.from)
                plugin.setParameter ("bypass", 1.0f);
            if (b == c.ownBypass.to && c.ownBypass.to > c.ownBypass.from)
                plugin.setParameter ("bypass", 0.0f);
            plugin.setEnabled (!c.hostDisabled.contains (b));
            plugin.run (output.left, output.right, b * block, block);
        }

        for (int b = 1; b < blocks; ++b)
        {
            const bool bypassed = c.ownBypass.contains (b) || c.hostDisabled.contains (b);
            EXPECT_EQ (isDelayedInput (output, input, static_cast<size_t> (b * block),
                                       static_cast<size_t> ((b + 1) * block)),
                       bypassed)
                << "block " << b;
        }
    }
}

// A host may leave the optional sidechain unconnected. That is no sidechain
// at all, so "Duck Sidechain" keys from the main input as with the VST3's
// inactive sidechain bus; a connected input, even a silent one, is used as
// connected.
TEST (Lv2HostControls, AnUnconnectedSidechainIsNoSidechain)
{
    Lv2World world;
    ASSERT_NE (world.plugin(), nullptr);
    constexpr int blocks = 48, connectedFrom = 12;
    const auto input = noiseInput (blocks * block);
    enum class Sidechain
    {
        Unconnected,
        Silent,
        ConnectedLater,
    };
    const std::array<std::vector<float>, 2> silence{std::vector<float> (input.left.size()),
                                                    std::vector<float> (input.left.size())};
    const auto configure = [] (Lv2Instance& plugin, bool keyFromSidechain)
    {
        plugin.setParameter ("duck", 1.0f);
        plugin.setParameter ("duck_attack", 0.0f);
        plugin.setParameter ("duck_release", 0.0f); // 50 ms
        plugin.setParameter ("reverbmode", 2.0f);
        plugin.setParameter ("duck_sidechain", keyFromSidechain ? 1.0f : 0.0f);
    };
    const auto render = [&] (Sidechain sidechain, bool keyFromSidechain)
    {
        std::srand (1);
        Lv2Instance plugin (world, 48000.0, block, sidechain == Sidechain::Silent);
        configure (plugin, keyFromSidechain);
        auto output = input;
        for (int b = 0; b < blocks; ++b)
        {
            if (sidechain == Sidechain::ConnectedLater && b == connectedFrom)
                plugin.connectSidechain (true);
            plugin.run (output.left, output.right, b * block, block, &silence);
        }
        return output;
    };

    const auto unconnected = render (Sidechain::Unconnected, true);
    const auto fromInput = render (Sidechain::Unconnected, false);
    const auto silent = render (Sidechain::Silent, true);
    const auto connectedLater = render (Sidechain::ConnectedLater, true);

    const size_t end = blocks * block, switchAt = connectedFrom * block;
    EXPECT_EQ (unconnected.left, fromInput.left);
    EXPECT_EQ (unconnected.right, fromInput.right);
    // Keyed by the loud input, the wet signal is ducked away; a silent
    // sidechain never ducks.
    EXPECT_GT (energy (silent, latency, end), 10.0 * energy (unconnected, latency, end));
    // Connecting the sidechain while running takes effect from that block on:
    // the ducker lets go of the wet signal within a few release times.
    const size_t released = end - 12 * block;
    EXPECT_TRUE (std::equal (connectedLater.left.begin(), connectedLater.left.begin() + switchAt,
                             unconnected.left.begin()));
    EXPECT_GT (energy (connectedLater, released, end), 10.0 * energy (unconnected, released, end));

    // Two instances at once keep their own connections.
    std::array<Stereo, 2> sideBySide{input, input};
    {
        std::srand (1);
        Lv2Instance first (world, 48000.0, block, false);
        std::srand (1);
        Lv2Instance second (world, 48000.0, block, true);
        configure (first, true);
        configure (second, true);
        for (int b = 0; b < blocks; ++b)
        {
            first.run (sideBySide[0].left, sideBySide[0].right, b * block, block, &silence);
            second.run (sideBySide[1].left, sideBySide[1].right, b * block, block, &silence);
        }
    }
    EXPECT_EQ (sideBySide[0].left, unconnected.left);
    EXPECT_EQ (sideBySide[1].left, silent.left);
}

// Deactivating and activating again drops everything the instance heard
// before: a frozen reverb tail stops at once, and the instance then sounds as
// a fresh one. Only the plug-in's noise generators run on (as through a VST3
// host's deactivation), so the 32-bit output noise differs from a fresh
// instance's; the frozen network piles it up, still 100 dB below the signal.
TEST (Lv2HostControls, ActivatingAgainStartsFromSilence)
{
    Lv2World world;
    ASSERT_NE (world.plugin(), nullptr);
    constexpr int blocks = 48, halfway = 24;
    auto input = noiseInput (blocks * block);
    std::fill (input.left.begin() + halfway * block / 2, input.left.begin() + halfway * block, 0.0f);
    std::fill (input.right.begin() + halfway * block / 2, input.right.begin() + halfway * block, 0.0f);

    const auto render = [&] (bool reactivate)
    {
        std::srand (1);
        Lv2Instance plugin (world, 48000.0, block);
        plugin.setParameter ("reverbmode", 1.0f);
        plugin.setParameter ("replace", 1.0f); // the tail would ring for ever
        plugin.setParameter ("wobble", 0.6f);
        plugin.setParameter ("duck", 0.5f);
        auto output = input;
        for (int b = 0; b < blocks; ++b)
        {
            if (b == halfway && reactivate)
                plugin.reactivate();
            plugin.run (output.left, output.right, b * block, block);
        }
        return output;
    };
    const auto freshInput = [&]
    {
        Stereo second;
        second.left.assign (input.left.begin() + halfway * block, input.left.end());
        second.right.assign (input.right.begin() + halfway * block, input.right.end());
        return second;
    }();
    const auto fresh = [&]
    {
        std::srand (1);
        Lv2Instance plugin (world, 48000.0, block);
        plugin.setParameter ("reverbmode", 1.0f);
        plugin.setParameter ("replace", 1.0f);
        plugin.setParameter ("wobble", 0.6f);
        plugin.setParameter ("duck", 0.5f);
        auto output = freshInput;
        for (int b = 0; b < blocks - halfway; ++b)
            plugin.run (output.left, output.right, b * block, block);
        return output;
    }();

    const auto ringing = render (false);
    const auto restarted = render (true);
    const size_t start = halfway * block;
    double largest = 0.0, peak = 0.0;
    for (size_t i = 0; i < fresh.left.size(); ++i)
    {
        largest =
            std::max ({largest, std::abs (static_cast<double> (restarted.left[start + i] - fresh.left[i])),
                       std::abs (static_cast<double> (restarted.right[start + i] - fresh.right[i]))});
        peak = std::max (peak, std::abs (static_cast<double> (fresh.left[i])));
    }
    EXPECT_GT (peak, 0.01);
    EXPECT_LE (largest, 1.0e-5 * peak);
    // Without it the old tail plays on under the new input.
    double tailLeftOver = 0.0;
    for (size_t i = 0; i < fresh.left.size(); ++i)
        tailLeftOver =
            std::max (tailLeftOver, std::abs (static_cast<double> (ringing.left[start + i] - fresh.left[i])));
    EXPECT_GT (tailLeftOver, 0.01);
}
