/*
 * Defines the fixed list of reference situations. Each is a named list of parameter values, plus
 * an optional input kind, tempo, sample rate, length, block pattern, sidechain mode, precision and
 * timed events. The list is built once, on the first call to situations(), and shared after that.
 * blocks() cuts a situation's length into host block sizes by cycling its pattern, and inputFor
 * synthesises the main and sidechain signals a host feeds in. Double-precision copies of five
 * situations come last, and these are the ones expressibleInLv2 rejects.
 */
#include "support/ReferenceSituations.h"

#include "support/TestSignals.h"

#include <algorithm>
#include <cmath>

namespace reference
{
namespace
{
using Settings = std::vector<std::pair<std::string, float>>;
using Kind = Event::Kind;

// Appends without merging, so one id can appear twice. In sidechain_signal_duck_keyed_by_input,
// for example, duck_sidechain 1 is followed by duck_sidechain 0.
Settings operator+ (Settings first, const Settings& second)
{
    first.insert (first.end(), second.begin(), second.end());
    return first;
}

// The index is the plain reverbmode value, 0 to 3, in the same order as modeNames below.
Settings mode (int index)
{
    return {{"reverbmode", static_cast<float> (index)}};
}

// Every stage of the chain doing something audible at once.
const Settings everyStage{
    {"noise", 0.5f},         {"derez", 0.02f},         {"crush", 0.3f},        {"detune", 0.4f},
    {"wobble", 0.8f},        {"wobble_mode", 1.0f},    {"wobble_speed", 3.5f}, {"wobble_depth", 0.9f},
    {"wobble_spread", 0.5f}, {"wobble_bias", 0.25f},   {"highcut", 9000.0f},   {"lowcut", 150.0f},
    {"duck", 0.6f},          {"duck_lookahead", 0.5f}, {"drywet", 0.7f},       {"outputgain", -3.0f},
};

// The ducker at full depth with a quick attack, keyed from the sidechain if there is one.
const Settings duckFromSidechain{{"duck", 1.0f}, {"duck_attack", 0.1f}, {"duck_sidechain", 1.0f}};

// One of the factory bank's rooms, value for value: Aurora, synced VCF pulse, ducking.
const Settings presetLikeRoom{
    {"bigness", 0.3157969f},
    {"brightness", 0.5f},
    {"detune", 0.0f},
    {"drywet", 0.2892813f},
    {"duck", 0.7342656f},
    {"duck_lookahead", 0.0556563f},
    {"highcut", 12663.0f},
    {"lowcut", 80.0f},
    {"noise", 0.2664688f},
    {"replace", 0.0f},
    {"reverbmode", 2.0f},
    {"wobble_mode", 1.0f},
    {"wobble_speed", 8.4902678f},
    {"wobble_spread", 1.0f},
    {"wobble_sync", 1.0f},
    {"wobble_syncrate", 2.0f},
};

// Only the name and settings are set; every other field keeps the default the struct gives it.
Situation named (std::string name, Settings settings)
{
    Situation situation;
    situation.name = std::move (name);
    situation.settings = std::move (settings);
    return situation;
}

// Events are placed by block index, not by sample, with the fields in the order block, kind, id,
// value.
Event set (int block, const char* id, float value)
{
    return {block, Kind::Parameter, id, value};
}

Event hostBypass (int block, bool on)
{
    // A host bypass carries no id; its value is 1 for on and 0 for off.
    return {block, Kind::HostBypass, {}, on ? 1.0f : 0.0f};
}

Event reactivate (int block)
{
    // A reactivation carries neither an id nor a meaningful value.
    return {block, Kind::Reactivate, {}, 0.0f};
}

std::vector<Situation> buildSituations()
{
    std::vector<Situation> all;
    const auto add = [&all] (Situation s) { all.push_back (std::move (s)); };
    const char* const modeNames[] = {"deep_space", "nebula", "aurora", "void"};

    // Each of the four modes gets a defaults situation and an every-stage one, making the first
    // eight entries.
    for (int m = 0; m < 4; ++m)
    {
        add (named (std::string (modeNames[m]) + "_defaults", mode (m)));
        // The everyStage values follow the mode value and so never touch reverbmode.
        add (named (std::string (modeNames[m]) + "_every_stage", mode (m) + everyStage));
    }

    add (named ("noise_self_oscillating", mode (2) + Settings{{"noise", 0.6f},
                                                              {"noise_selfosc", 1.0f},
                                                              {"noise_decay", 0.5f},
                                                              {"noise_dist", 0.7f}}));
    {
        auto s = named ("pulse_synced_square", Settings{{"wobble", 1.0f},
                                                        {"wobble_sync", 1.0f},
                                                        {"wobble_syncrate", 3.0f},
                                                        {"wobble_wave", 1.0f},
                                                        {"wobble_shape", 0.3f}});
        s.input = Input::Sine;
        s.tempo = 97.0;
        add (s);
    }
    {
        auto s = named ("pulse_saw_filter", mode (1) + Settings{{"wobble", 0.9f},
                                                                {"wobble_wave", 2.0f},
                                                                {"wobble_mode", 1.0f},
                                                                {"wobble_speed", 7.5f}});
        s.input = Input::Sine;
        add (s);
    }
    {
        // A synced pre-delay at 140 BPM, fed a single impulse.
        auto s = named ("predelay_synced", Settings{{"predelay_sync", 1.0f}, {"predelay_syncrate", 16.0f}});
        s.input = Input::Impulse;
        s.tempo = 140.0;
        add (s);
    }
    add (named ("crush_heavy", mode (1) + Settings{{"crush", 0.9f}}));
    add (named ("filters_narrow", Settings{{"highcut", 2000.0f}, {"lowcut", 900.0f}}));
    {
        auto s = named ("impulse_long_decay", mode (1) + Settings{{"replace", 0.95f}, {"bigness", 1.0f}});
        s.input = Input::Impulse;
        add (s);
    }

    // Block sizes a host may choose, odd ones and changing ones included.
    {
        // With a pattern of {1} and 24000 samples, the processor is called 24000 times, one sample
        // per call.
        auto s = named ("single_sample_blocks", everyStage);
        s.blockPattern = {1};
        s.length = 24000;
        add (s);
    }
    {
        auto s = named ("blocks_of_7", mode (3) + everyStage);
        s.blockPattern = {7};
        add (s);
    }
    {
        auto s = named ("blocks_changing", mode (1) + everyStage);
        // The pattern cycles 17, 256, 3, 511, 64, 1, 17 and so on, so maximumBlock is 511.
        s.blockPattern = {17, 256, 3, 511, 64, 1};
        add (s);
    }
    {
        auto s = named ("blocks_of_1000_at_44k1", mode (2) + everyStage);
        s.sampleRate = 44100.0;
        s.blockPattern = {1000};
        add (s);
    }
    {
        auto s = named ("blocks_of_333_at_96k", mode (3) + everyStage);
        s.sampleRate = 96000.0;
        s.blockPattern = {333};
        // 96000 samples at 96 kHz is one second, cut into blocks of 333 with a short last block.
        s.length = 96000;
        add (s);
    }

    // The sidechain: none given, connected but silent, carrying a signal.
    {
        // One Situation is edited step by step, and each add stores a copy, so later edits leave
        // the earlier entries as they were. The fourth keeps the signal sidechain but keys the
        // ducker from the input through an appended duck_sidechain of 0.
        auto s = named ("sidechain_absent_duck_keyed_by_sidechain", duckFromSidechain);
        add (s);
        s.name = "sidechain_silent_duck_keyed_by_sidechain";
        s.sidechain = Sidechain::Silent;
        add (s);
        s.name = "sidechain_signal_duck_keyed_by_sidechain";
        s.sidechain = Sidechain::Signal;
        add (s);
        s.name = "sidechain_signal_duck_keyed_by_input";
        s.settings = duckFromSidechain + Settings{{"duck_sidechain", 0.0f}};
        add (s);
    }

    // Bypass by the plug-in's own switch, by the host's, and by both at once.
    {
        auto s = named ("bypass_toggle", everyStage);
        // The plug-in's own bypass is on from block 6 and off from block 14.
        s.events = {set (6, "bypass", 1.0f), set (14, "bypass", 0.0f)};
        add (s);
    }
    {
        auto s = named ("host_bypass_toggle", everyStage);
        s.events = {hostBypass (6, true), hostBypass (14, false)};
        add (s);
    }
    {
        auto s = named ("bypass_and_host_bypass_overlapping", mode (1) + everyStage);
        // The plug-in bypass covers blocks 5 to 12 and the host bypass 9 to 20, so they overlap
        // from 9 to 12. A second plug-in bypass then runs from 25 to 27.
        s.events = {set (5, "bypass", 1.0f), hostBypass (9, true),     set (12, "bypass", 0.0f),
                    hostBypass (20, false),  set (25, "bypass", 1.0f), set (27, "bypass", 0.0f)};
        add (s);
    }

    // Changes while audio runs.
    {
        auto s = named ("mode_switches", everyStage);
        s.events = {set (5, "reverbmode", 1.0f), set (9, "reverbmode", 3.0f), set (13, "reverbmode", 0.0f),
                    set (20, "reverbmode", 2.0f)};
        add (s);
    }
    {
        auto s = named ("automation_steps", mode (3) + everyStage);
        s.events = {set (4, "drywet", 0.2f),  set (8, "outputgain", -12.0f),
                    set (10, "wobble", 1.0f), set (12, "highcut", 3000.0f),
                    set (16, "duck", 0.8f),   set (18, "noise_selfosc", 1.0f)};
        add (s);
    }
    {
        auto s =
            named ("reactivation", mode (1) + Settings{{"replace", 0.9f}, {"wobble", 0.6f}, {"duck", 0.5f}});
        s.input = Input::Sine;
        s.events = {reactivate (40)};
        add (s);
    }
    {
        auto s = named ("reactivation_while_bypassed", mode (2) + everyStage);
        // The reactivation at block 10 falls while the plug-in's own bypass, on from 8 to 14, is
        // engaged.
        s.events = {set (8, "bypass", 1.0f), reactivate (10), set (14, "bypass", 0.0f)};
        add (s);
    }

    add (named ("preset_like_room", presetLikeRoom));

    // 64-bit audio: VST3 only.
    for (const auto* name : {"deep_space_every_stage", "nebula_defaults", "bypass_toggle",
                             "sidechain_signal_duck_keyed_by_sidechain", "blocks_changing"})
    {
        // The dereference requires each listed name to exist earlier in the list, which holds for
        // all five. The copy is taken before add, so push_back reallocating cannot affect it.
        auto s =
            *std::find_if (all.begin(), all.end(), [name] (const Situation& x) { return x.name == name; });
        s.name += "_double";
        // The copies differ only in their "_double" name and double precision.
        s.precision = Precision::Double;
        add (s);
    }
    return all;
}

constexpr double pi = 3.14159265358979323846;
} // namespace

int Situation::maximumBlock() const
{
    // The block pattern must not be empty.
    return *std::max_element (blockPattern.begin(), blockPattern.end());
}

std::vector<int> Situation::blocks() const
{
    std::vector<int> lengths;
    // With 1000 samples and the pattern {17, 256, 3, 511, 64, 1}, the blocks are 17, 256, 3, 511,
    // 64, 1, 17 and then 131, where the min trims the last 256 to what is left. A length of 0
    // gives no blocks.
    for (int done = 0, k = 0; done < length; ++k)
    {
        const auto next =
            std::min (blockPattern[static_cast<size_t> (k) % blockPattern.size()], length - done);
        lengths.push_back (next);
        done += next;
    }
    return lengths;
}

const std::vector<Situation>& situations()
{
    static const std::vector<Situation> all = buildSituations();
    return all;
}

bool expressibleInLv2 (const Situation& situation)
{
    // Only float-precision situations qualify, which excludes every "_double" copy.
    return situation.precision == Precision::Float;
}

Signals inputFor (const Situation& situation)
{
    const auto length = static_cast<size_t> (situation.length);
    Signals signals;
    // Both main and sidechain channels are zeroed to the full length, so a sidechain is always
    // present and stays silent unless the mode is Signal.
    for (auto* channels : {&signals.main, &signals.sidechain})
        for (auto& channel : *channels)
            channel.assign (length, 0.0);

    switch (situation.input)
    {
        case Input::NoiseBurst:
        {
            // The burst lasts a tenth of a second, 4800 samples at 48 kHz, capped at the length.
            // The two channels use seeds 1 and 2, so they differ, and both are scaled by 0.5.
            const auto burst = std::min (length, static_cast<size_t> (situation.sampleRate / 10.0));
            for (size_t c = 0; c < 2; ++c)
            {
                const auto source = lcgNoise<double> (burst, static_cast<uint32_t> (c + 1));
                for (size_t i = 0; i < burst; ++i)
                    signals.main[c][i] = 0.5 * source[i];
            }
            break;
        }
        case Input::Impulse:
            for (auto& channel : signals.main)
                channel[std::min<size_t> (64, length - 1)] = 1.0;
            break;
        case Input::Sine:
            for (size_t i = 0; i < length; ++i)
            {
                // A 220 Hz sine at amplitude 0.5, with the right channel inverted against the
                // left.
                const auto value =
                    0.5 * std::sin (2.0 * pi * 220.0 * static_cast<double> (i) / situation.sampleRate);
                signals.main[0][i] = value;
                signals.main[1][i] = -value;
            }
            break;
    }

    if (situation.sidechain == Sidechain::Signal)
    {
        // Noise fills the span from 5/16 to 10/16 of the length, for example samples 15000 to
        // 29999 of 48000. It uses seeds 11 and 12 and a scale of 0.75, and leaves silence on
        // either side.
        const auto from = length * 5 / 16, to = length * 10 / 16;
        for (size_t c = 0; c < 2; ++c)
        {
            const auto source = lcgNoise<double> (to - from, static_cast<uint32_t> (c + 11));
            for (size_t i = from; i < to; ++i)
                signals.sidechain[c][i] = 0.75 * source[i - from];
        }
    }
    return signals;
}
} // namespace reference
