#include "plugin/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

// The texts hosts show for every parameter, pinned across a sweep of its
// range, together with the values typed texts set. How the parameters are
// built may change; what a host shows and accepts must not. A failing
// parameter prints its line as it is now; replace a line only for a change
// that is meant to change what hosts show.
namespace
{
struct PinnedTexts
{
    const char* id;
    std::uint64_t hash;
};

const PinnedTexts pinnedTexts[] = {
    {"bypass", 0x1e7e947a3c2304f0ull},
    {"replace", 0x80016a1ddd5c8171ull},
    {"brightness", 0x823310da38993a52ull},
    {"detune", 0xc9811df0b832a84cull},
    {"derez", 0xd78173d184cf1082ull},
    {"bigness", 0x823310da38993a52ull},
    {"drywet", 0x7cae6cf0b6dfe8c2ull},
    {"highcut", 0x41e7afed38bf33e4ull},
    {"lowcut", 0xba228fbce76854beull},
    {"reverbmode", 0x40a967ee1409464dull},
    {"crush", 0xc9811df0b832a84cull},
    {"noise", 0xc9811df0b832a84cull},
    {"noise_hc", 0x6b2e23f10e69a671ull},
    {"noise_lc", 0x6a369f1cd8c11a79ull},
    {"noise_decay", 0x566d0eccbb8fd37eull},
    {"noise_dist", 0xfb07894cb3fe61d7ull},
    {"noise_selfosc", 0x1e7e947a3c2304f0ull},
    {"outputgain", 0x6400fb6a05c1db1full},
    {"wobble", 0xc9811df0b832a84cull},
    {"wobble_depth", 0x7cae6cf0b6dfe8c2ull},
    {"wobble_speed", 0x70fedf07c50e7a63ull},
    {"wobble_sync", 0x1e7e947a3c2304f0ull},
    {"wobble_syncrate", 0x478c22d78ba98702ull},
    {"wobble_shape", 0x00364356cfa33aedull},
    {"wobble_wave", 0x793f1fdc09e164e7ull},
    {"wobble_mode", 0x8b5da978821bff8aull},
    {"wobble_bias", 0x41ba4b2fed509a53ull},
    {"wobble_spread", 0xc9811df0b832a84cull},
    {"duck", 0xc9811df0b832a84cull},
    {"duck_attack", 0x24ab7e5515be1c0bull},
    {"duck_release", 0xfb07894cb3fe61d7ull},
    {"duck_lookahead", 0xc9811df0b832a84cull},
    {"duck_sidechain", 0x1e7e947a3c2304f0ull},
    {"predelay_sync", 0x1e7e947a3c2304f0ull},
    {"predelay_syncrate", 0x5c7d3c7dd28a87c5ull},
};

// 64-bit FNV-1a.
struct Fnv1a
{
    std::uint64_t value = 0xcbf29ce484222325ull;

    void add (const std::string& text)
    {
        for (const auto c : text)
        {
            value ^= static_cast<unsigned char> (c);
            value *= 0x100000001b3ull;
        }
        value ^= 0xffu; // separates consecutive texts
        value *= 0x100000001b3ull;
    }
};

// The exact bits of a normalised value.
std::string exactly (float value)
{
    char text[32];
    std::snprintf (text, sizeof (text), "%a", static_cast<double> (value));
    return text;
}

// Texts a user might type: plain numbers, numbers with units and signs,
// choice items, switch words, non-numbers.
const char* const typedTexts[] = {
    "0",       "1",     "0.5",   "-0.25", "0.7",  "2",   "12.5",     "-12.5 dB", "500", "500 ms",
    "2000 ms", "3000",  "20000", "14120", "999",  "1e3", "2.5e-1",   "  42",     "+7",  "70%",
    "2.00 Hz", "30 Hz", "0.05",  "100",   "on",   "off", "On",       "true",     "yes", "Nebula",
    "void",    "Void",  "1/4",   "1/32T", "2/1.", "VCF", "Saw Down", "abc",      "",    " ",
    "nan",     "inf",   "-inf",  "1,5",   ".5",   "-0",  "0x10",     "5e",       "e5",  "--3",
};

std::uint64_t sweepHash (juce::RangedAudioParameter& parameter)
{
    Fnv1a hash;
    constexpr int steps = 2000;
    for (int i = 0; i <= steps; ++i)
    {
        const auto normalised = static_cast<float> (i) / static_cast<float> (steps);
        const auto text = parameter.getText (normalised, 1024);
        hash.add (text.toStdString());
        // What the shown text sets when typed back.
        hash.add (exactly (parameter.getValueForText (text)));
    }
    for (const auto* typed : typedTexts)
        hash.add (exactly (parameter.getValueForText (typed)));
    // The text a short display asks for.
    hash.add (parameter.getText (parameter.getDefaultValue(), 4).toStdString());
    return hash.value;
}
} // namespace

TEST (ParameterTextSweep, EveryParameterShowsAndReadsTheSameTextsAsPinned)
{
    VelmoraAudioProcessor processor;
    const auto& all = processor.getParameters();
    ASSERT_EQ (static_cast<size_t> (all.size()), std::size (pinnedTexts));
    for (int i = 0; i < all.size(); ++i)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (all[i]);
        ASSERT_NE (parameter, nullptr);
        const auto& pinned = pinnedTexts[i];
        const auto id = parameter->getParameterID();
        const auto hash = sweepHash (*parameter);
        char line[96];
        std::snprintf (line, sizeof (line), "{\"%s\", 0x%016llxull},", id.toRawUTF8(),
                       static_cast<unsigned long long> (hash));
        EXPECT_EQ (id, pinned.id) << line;
        EXPECT_EQ (hash, pinned.hash) << line;
    }
}
