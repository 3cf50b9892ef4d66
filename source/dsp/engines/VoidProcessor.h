#pragma once

#include "dsp/engines/ModulatedFdn.h"

#include <array>
#include <cstdint>
#include <vector>

// The "Void" reverb: the Aurora network scaled up to longer lines, higher feedback, a darker lowpass
// range, slower and deeper modulation and stronger diffusion. The network hears the input one sample
// late. The output is fully wet.
class VoidProcessor
{
public:
    // Already-mapped values: decay 0..1, darkness = 1 - brightness, size 0..1, depthAmount = detune.
    struct Params
    {
        float decay = 0.7f;
        float darkness = 0.6f;
        float size = 0.9f;
        float depthAmount = 0.35f;
    };

    // All-pass diffuser lengths in samples at 44.1 kHz.
    static constexpr std::array<int, 4> kAPLen{743, 919, 1103, 1301};

    VoidProcessor();

    void prepare (double sampleRate) noexcept;
    // The lines hold fixed capacities: the block size changes nothing.
    void prepare (double sampleRate, int /*maxBlock*/) noexcept { prepare (sampleRate); }
    // The same clearing at the rate already prepared.
    void reset() noexcept { prepare (network.getSampleRate()); }
    void setParams (const Params& newParams) noexcept { params = newParams; }

    // In place on a stereo pair; the input is summed to mono.
    template <typename Sample>
    void processImpl (Sample* left, Sample* right, int numSamples) noexcept;

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept
    {
        processImpl (left, right, numSamples);
    }

private:
    struct Constants
    {
        static constexpr std::array<int, 4> allPassBase = kAPLen;
        static constexpr int allPassSize = 8192;
        static constexpr double allPassGain = 0.6;
        // 144 ms to 337 ms at 44.1 kHz.
        static constexpr std::array<int, 8> lineBase{6367, 7573, 8779, 10007, 11213, 12437, 13649, 14867};
        static constexpr int lineSize = 40960;
        static constexpr double sizeFloor = 0.75;
        static constexpr double sizeSpan = 0.25;
        static constexpr double gainFloor = 0.85;
        static constexpr double gainSpan = 0.14;
        static constexpr double logCornerOpen = 9.104979856318357;        // ln 9000 Hz
        static constexpr double logCornerDark = 5.521460917862246;        // ln 250 Hz
        static constexpr double lfoRadiansPerSecond = 0.9424777960769379; // 0.15 Hz
        static constexpr double depthAtFull = 28.0;                       // samples at 44.1 kHz
        static constexpr uint32_t seedLeft = 29;
        static constexpr uint32_t seedRight = 31;

        static void mixOutputs (const std::array<double, 8>& u, double& left, double& right) noexcept
        {
            left = (u[0] - u[3] + u[4] + u[7]) * 0.55;
            right = (u[1] + u[2] - u[5] + u[6]) * 0.55;
        }
    };

    // Stereo input delay in front of the network: the network hears the previous sample.
    static constexpr int kInputDelaySize = 16384;
    static constexpr int kInputDelayLen = 1;

    Params params;
    fdn::ModulatedFdn<Constants> network;
    std::vector<double> inputDelayL;
    std::vector<double> inputDelayR;
    int inputDelayIndex = 0;
};
