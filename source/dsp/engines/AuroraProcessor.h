#pragma once

#include "dsp/engines/ModulatedFdn.h"

#include <array>
#include <cstdint>

// The "Aurora" reverb: a bright, moderately long modulated eight-line network. Lengths scale with the
// sample rate so the room sounds the same at every rate. The output is fully wet.
class AuroraProcessor
{
public:
    // Already-mapped values: decay 0..1, darkness = 1 - brightness, size 0..1, depthAmount = detune.
    struct Params
    {
        float decay = 0.5f;
        float darkness = 0.4f;
        float size = 0.7f;
        float depthAmount = 0.25f;
    };

    // All-pass diffuser lengths in samples at 44.1 kHz.
    static constexpr std::array<int, 4> kAPLen{349, 461, 571, 683};

    AuroraProcessor() = default;

    void prepare (double sampleRate) noexcept;
    // The lines hold fixed capacities: the block size changes nothing.
    void prepare (double sampleRate, int /*maxBlock*/) noexcept { prepare (sampleRate); }
    // The same clearing at the rate already prepared.
    void reset() noexcept { prepare (network.getSampleRate()); }
    void setParams (const Params& newParams) noexcept { params = newParams; }

    // In place on a stereo pair; the input is summed to mono.
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept;

private:
    struct Constants
    {
        static constexpr std::array<int, 4> allPassBase = kAPLen;
        static constexpr int allPassSize = 4096;
        static constexpr double allPassGain = 0.5;
        // Mutually prime-ish lengths, 68 ms to 145 ms at 44.1 kHz.
        static constexpr std::array<int, 8> lineBase{2999, 3457, 3931, 4363, 4831, 5303, 5849, 6379};
        static constexpr int lineSize = 16384;
        static constexpr double sizeFloor = 0.7;
        static constexpr double sizeSpan = 0.3;
        static constexpr double gainFloor = 0.75;
        static constexpr double gainSpan = 0.22;
        static constexpr double logCornerOpen = 9.798127036878302;       // ln 18000 Hz
        static constexpr double logCornerDark = 6.802394763324311;       // ln 900 Hz
        static constexpr double lfoRadiansPerSecond = 2.199114857512855; // 0.35 Hz
        static constexpr double depthAtFull = 14.0;                      // samples at 44.1 kHz
        static constexpr uint32_t seedLeft = 17;
        static constexpr uint32_t seedRight = 23;

        static void mixOutputs (const std::array<double, 8>& u, double& left, double& right) noexcept
        {
            left = (u[0] + u[2] - u[4] + u[6]) * 0.5;
            right = (u[1] - u[3] + u[5] + u[7]) * 0.5;
        }
    };

    Params params;
    fdn::ModulatedFdn<Constants> network;
};
