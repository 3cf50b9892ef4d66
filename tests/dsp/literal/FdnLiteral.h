/*
 * Constants for two feedback-delay-network engines, Aurora and Void, restated as model structs,
 * plus a step-by-step transcription of their shared algorithm to compare against. Each model gives
 * its delays, gains, corners, output mix, a run hook into its engine, and ArrivalCase rows with
 * the expected first line length, gain and corner for given settings. LiteralNetwork<M> runs per
 * sample an optional one-sample input delay, four all-passes in series, eight modulated and
 * low-passed delay lines mixed by subtracting a quarter of their sum, the feedback plus diffused
 * input written back, then the model's output mix plus a tiny noise. Settings are read at each run
 * call, while lines, indices, phase and noise persist between calls.
 */
#pragma once

#include "dsp/engines/AuroraProcessor.h"
#include "dsp/engines/ModulatedFdn.h"
#include "dsp/engines/VoidProcessor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// The Aurora and Void engines' constants restated from their descriptions as
// models, and the shared algorithm transcribed step by step over a model.
namespace fdn_literal
{
struct ArrivalCase
{
    double rate;
    float size, decay, darkness;
    int firstLineLen; // round(h * base_0 * rate / 44100), worked out by hand
    double gain;      // feedback gain G
    double cornerHz;  // line lowpass corner
};

struct AuroraModel
{
    using Engine = AuroraProcessor;
    static constexpr std::array<int, 4> apLen{349, 461, 571, 683};
    static constexpr int apSize = 4096;
    static constexpr double apGain = 0.5;
    static constexpr std::array<int, 8> lineBase{2999, 3457, 3931, 4363, 4831, 5303, 5849, 6379};
    static constexpr int lineSize = 16384;
    static constexpr double sizeFloor = 0.7, sizeSpan = 0.3, gainFloor = 0.75, gainSpan = 0.22;
    // Corners are given as natural logs: darkness 0 uses exp(logOpen) Hz and darkness 1
    // exp(logDark) Hz, with values between interpolated linearly in the log, which is why the
    // darkness 0.5 rows list the geometric mean.
    static constexpr double logOpen = 9.798127036878302, logDark = 6.802394763324311;
    static constexpr double lfoRadPerSec = 2.199114857512855, depthAtFull = 14.0;
    static constexpr uint32_t seedL = 17, seedR = 23;
    // 0 feeds the current input to the network; 1 feeds the input from one sample earlier, taken
    // from the history ring.
    static constexpr int inputDelay = 0;
    // Output sums of the first arrival, when only line 0 carries signal: u_0 = 0.75 G lp, the others
    // -0.25 G lp. Left (u0 + u2 - u4 + u6) / 2 = +0.25 G lp, right (u1 - u3 + u5 + u7) / 2 = -0.25 G lp.
    static constexpr double firstLeft = 0.25, firstRight = -0.25;

    // The left and right outputs draw on disjoint halves of the eight lines, with one sign flipped
    // in each sum.
    static void mix (const std::array<double, 8>& u, double& l, double& r)
    {
        l = (u[0] + u[2] - u[4] + u[6]) * 0.5;
        r = (u[1] - u[3] + u[5] + u[7]) * 0.5;
    }
    template <typename S>
    static void run (Engine& e, S* l, S* r, int n)
    {
        // Aurora is driven through process, while Void is driven through processImpl.
        e.process (l, r, n);
    }
    static std::vector<ArrivalCase> arrivals()
    {
        // Row 1: size 0 gives h = 0.7 and round(0.7 × 2999) = 2099; decay 0 gives G = 0.75. Row 3:
        // 0.86 = 0.75 + 0.22 × sqrt(0.25). Row 4: size -1 falls back to 0.7 and round(0.7 × 2999 ×
        // 0.5) = 1050, and decay 2 clamps to 1.
        return {{44100.0, 0.0f, 0.0f, 0.0f, 2099, 0.75, 18000.0},
                {48000.0, 1.0f, 1.0f, 1.0f, 3264, 0.97, 900.0},
                {96000.0, 0.5f, 0.25f, 0.5f, 5549, 0.86, 4024.922359499621}, // sqrt(18000 * 900)
                {22050.0, -1.0f, 2.0f, -1.0f, 1050, 0.97, 18000.0},
                {88200.0, 2.0f, -1.0f, 2.0f, 5998, 0.75, 900.0}};
    }
};

struct VoidModel
{
    using Engine = VoidProcessor;
    static constexpr std::array<int, 4> apLen{743, 919, 1103, 1301};
    static constexpr int apSize = 8192;
    static constexpr double apGain = 0.6;
    static constexpr std::array<int, 8> lineBase{6367, 7573, 8779, 10007, 11213, 12437, 13649, 14867};
    static constexpr int lineSize = 40960;
    static constexpr double sizeFloor = 0.75, sizeSpan = 0.25, gainFloor = 0.85, gainSpan = 0.14;
    static constexpr double logOpen = 9.104979856318357, logDark = 5.521460917862246;
    static constexpr double lfoRadPerSec = 0.9424777960769379, depthAtFull = 28.0;
    static constexpr uint32_t seedL = 29, seedR = 31;
    static constexpr int inputDelay = 1;
    // Left (u0 - u3 + u4 + u7) * 0.55 = +0.275 G lp, right (u1 + u2 - u5 + u6) * 0.55 = -0.275 G lp.
    static constexpr double firstLeft = 0.275, firstRight = -0.275;

    static void mix (const std::array<double, 8>& u, double& l, double& r)
    {
        l = (u[0] - u[3] + u[4] + u[7]) * 0.55;
        r = (u[1] + u[2] - u[5] + u[6]) * 0.55;
    }
    template <typename S>
    static void run (Engine& e, S* l, S* r, int n)
    {
        e.processImpl (l, r, n);
    }
    static std::vector<ArrivalCase> arrivals()
    {
        // Row 1: round(0.75 × 6367) = 4775 and G = 0.85; row 3: 0.92 = 0.85 + 0.14 × sqrt(0.25).
        return {{44100.0, 0.0f, 0.0f, 0.0f, 4775, 0.85, 9000.0},
                {48000.0, 1.0f, 1.0f, 1.0f, 6930, 0.99, 250.0},
                {96000.0, 0.5f, 0.25f, 0.5f, 12128, 0.92, 1500.0}, // sqrt(9000 * 250)
                {22050.0, -1.0f, 2.0f, -1.0f, 2388, 0.99, 9000.0},
                {88200.0, 2.0f, -1.0f, 2.0f, 12734, 0.85, 250.0}};
    }
};

inline uint32_t stepNoise (uint32_t& x)
{
    // Updates the state in place with the 13, 17, 5 shifts; a zero state stays zero.
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
}

inline double noiseOf (uint32_t x)
{
    // Centres the state on zero and scales it down to at most about 2.1e-10 in magnitude.
    return (static_cast<double> (x) - 2147483647.0) * 1e-19;
}

struct Settings
{
    double decay = 1.0, darkness = 0.0, size = 1.0, depth = 0.0;
};

template <typename M>
typename M::Engine::Params toParams (const Settings& s)
{
    typename M::Engine::Params p;
    p.decay = (float)s.decay;
    p.darkness = (float)s.darkness;
    p.size = (float)s.size;
    p.depthAmount = (float)s.depth;
    return p;
}

// The algorithm transcribed step by step as described: eight sine calls per sample, one write index
// per line and per all-pass. `roomForSwing` selects the line limit lineSize - 1 - ceil(D) over the
// plain lineSize - 1, whose modulated read can overtake the write head at high rates.
template <typename M>
class LiteralNetwork
{
public:
    LiteralNetwork (double rate, bool roomForSwing_)
        : sampleRate (rate)
        , ratio (rate / 44100.0)
        , roomForSwing (roomForSwing_)
    {
        for (auto& line : lines)
            line.assign (M::lineSize, 0.0);
        for (int n = 0; n < 4; ++n)
        {
            ap[n].assign (M::apSize, 0.0);
            // All-pass lengths follow the rate and stay inside the ring: 349 at 96000 Hz is
            // round(759.7) = 760.
            apLen[n] = (int)std::clamp (std::round (M::apLen[n] * ratio), 1.0, M::apSize - 1.0);
        }
    }

    void run (const typename M::Engine::Params& params, double* left, double* right, int count)
    {
        const Settings s{params.decay, params.darkness, params.size, params.depthAmount};
        // Size below 0 takes the floor, above 1 takes 1, and in between it rises linearly from the
        // floor.
        const double h = s.size < 0 ? M::sizeFloor : s.size > 1 ? 1.0 : M::sizeFloor + M::sizeSpan * s.size;
        const double D = std::clamp (s.depth, 0.0, 1.0) * M::depthAtFull * ratio;
        // With depth 1 at 96000 Hz for Aurora, D = 14 × 2.177 = 30.5, so the limit drops from
        // 16383 to 16383 - 31 = 16352.
        const double top = roomForSwing ? M::lineSize - 1 - std::ceil (D) : M::lineSize - 1.0;
        std::array<int, 8> len{};
        for (int n = 0; n < 8; ++n)
            len[n] = (int)std::clamp (std::round (h * M::lineBase[n] * ratio), 2.0, top);
        const double G = M::gainFloor + M::gainSpan * std::sqrt (std::clamp (s.decay, 0.0, 1.0));
        const double d = s.darkness;
        const double L = d < 0 ? M::logOpen : d > 1 ? M::logDark : M::logDark * d + (1 - d) * M::logOpen;
        // One-pole coefficient for the corner exp(L) Hz at this rate.
        const double a = 1 - std::exp (-6.283185307179586 * std::exp (L) / sampleRate);
        const double inc = M::lfoRadPerSec / sampleRate;
        for (int i = 0; i < count; ++i)
        {
            // Noise advances before it is added, so the first output carries the first stepped
            // value rather than the seed.
            stepNoise (noiseL);
            stepNoise (noiseR);
            double x = (left[i] + right[i]) * 0.5;
            if (M::inputDelay == 1)
            {
                // Slot back holds the previous sample's input; on the very first sample it holds
                // zero from the zero-filled ring.
                const int back = (inK + 16383) % 16384;
                x = (inL[back] + inR[back]) * 0.5;
                inL[inK] = left[i];
                inR[inK] = right[i];
                inK = (inK + 1) % 16384;
            }
            // Inputs below 1e-25 in magnitude become exactly zero before the all-passes.
            if (std::fabs (x) < 1e-25)
                x = 0;
            for (int n = 0; n < 4; ++n)
            {
                const double y =
                    -M::apGain * x + ap[n][((apK[n] - apLen[n]) % M::apSize + M::apSize) % M::apSize];
                ap[n][apK[n]] = x + M::apGain * y;
                apK[n] = (apK[n] + 1) % M::apSize;
                x = y;
            }
            phase += inc;
            // The phase is wrapped by one period so it stays small, keeping the sine's argument
            // accurate.
            if (phase > 6.283185307179586)
                phase -= 6.283185307179586;
            for (int n = 0; n < 8; ++n)
            {
                // Each line reads len[n] behind its write head, swung by up to D along a sine
                // offset by n × π/4, so the eight lines are modulated at spread phases; the loops
                // fold p into [0, lineSize).
                double p = w[n] - len[n] - std::sin (n * 0.7853981633974483 + phase) * D;
                while (p < 0)
                    p += M::lineSize;
                while (p >= M::lineSize)
                    p -= M::lineSize;
                const int j = (int)p;
                const double f = p - j;
                // Linear interpolation between neighbouring slots, with the second slot wrapping
                // to 0 at the end of the line.
                const double tap = lines[n][j] * (1 - f) + lines[n][(j + 1) % M::lineSize] * f;
                lp[n] = lp[n] + (tap - lp[n]) * a;
            }
            const double m = 0.25 * (lp[0] + lp[1] + lp[2] + lp[3] + lp[4] + lp[5] + lp[6] + lp[7]);
            std::array<double, 8> u{};
            for (int n = 0; n < 8; ++n)
            {
                u[n] = (lp[n] - m) * G;
                // Each line takes the diffused input plus its own feedback, after which its write
                // head moves on.
                lines[n][w[n]] = x + u[n];
                w[n] = (w[n] + 1) % M::lineSize;
            }
            // The mix overwrites the buffers, so no dry signal remains in the output.
            M::mix (u, left[i], right[i]);
            left[i] += noiseOf (noiseL);
            right[i] += noiseOf (noiseR);
        }
    }

private:
    double sampleRate, ratio;
    bool roomForSwing;
    std::array<std::vector<double>, 8> lines;
    std::array<std::vector<double>, 4> ap;
    std::array<int, 4> apLen{}, apK{};
    std::array<int, 8> w{};
    std::array<double, 8> lp{};
    // Input history used only by models with inputDelay 1.
    std::vector<double> inL = std::vector<double> (16384), inR = std::vector<double> (16384);
    int inK = 0;
    double phase = 0;
    uint32_t noiseL = M::seedL, noiseR = M::seedR;
};
} // namespace fdn_literal
