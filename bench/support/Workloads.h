#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The settings every whole-chain measurement runs under, shared by the
// processor benchmark and the side-by-side comparison so both measure the
// same thing. Plain values, as the parameter tree stores them.
namespace bench
{
constexpr double kSampleRate = 48000.0;
constexpr int kBlockSize = 512;
// What low-latency hosts run: the per-block overhead has to stay small next to it.
constexpr int kSmallBlockSize = 16;

constexpr std::array<const char*, 4> kModeNames{"DeepSpace", "Nebula", "Aurora", "Void"};

enum class Workload
{
    defaults,       // every parameter at its default, Clouds 0
    everyStage,     // every stage at work, the noise layer in its processor form
    everyStageSelf, // the same with the self-oscillating noise generator
};

constexpr std::array<Workload, 3> kWorkloads{Workload::defaults, Workload::everyStage,
                                             Workload::everyStageSelf};

inline const char* nameOf (Workload w)
{
    switch (w)
    {
        case Workload::everyStage:
            return "every_stage";
        case Workload::everyStageSelf:
            return "every_stage_selfosc";
        default:
            return "default";
    }
}

struct Setting
{
    const char* id;
    float value;
};

// Parameter values for one reverb mode (0..3) and workload.
inline std::vector<Setting> settingsFor (int mode, Workload w)
{
    std::vector<Setting> settings{{"reverbmode", static_cast<float> (mode)}};
    if (w == Workload::defaults)
        return settings;
    const std::vector<Setting> atWork{
        {"derez", 0.3f},          // 600 ms pre-delay
        {"crush", 0.5f},          //
        {"noise", 0.5f},          //
        {"wobble", 1.0f},         // pulse fully in
        {"wobble_mode", 1.0f},    // swept low-pass (VCF)
        {"duck", 0.5f},           //
        {"duck_lookahead", 0.5f}, //
        {"drywet", 0.5f},         //
    };
    settings.insert (settings.end(), atWork.begin(), atWork.end());
    settings.push_back ({"noise_selfosc", w == Workload::everyStageSelf ? 1.0f : 0.0f});
    return settings;
}

// "Clouds" (0..100). The texture mix is clouds / 100 x dry/wet, so 100 at a
// dry/wet of 0.5 gives a texture mix of 0.5.
inline float cloudsFor (Workload w)
{
    return w == Workload::defaults ? 0.0f : 100.0f;
}

// Uniform stereo noise in -amplitude..amplitude from a fixed seed, channel by channel.
inline std::array<std::vector<float>, 2> stereoNoise (int frames, float amplitude,
                                                      uint32_t seed = 0x9e3779b9u)
{
    std::array<std::vector<float>, 2> channels;
    for (auto& channel : channels)
    {
        channel.resize (static_cast<size_t> (frames));
        for (auto& sample : channel)
        {
            seed ^= seed << 13;
            seed ^= seed >> 17;
            seed ^= seed << 5;
            sample = amplitude * static_cast<float> (static_cast<double> (seed) / 2147483647.5 - 1.0);
        }
    }
    return channels;
}
} // namespace bench
