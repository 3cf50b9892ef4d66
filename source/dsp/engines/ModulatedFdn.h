#pragma once

#include "dsp/common/ChangeCache.h"
#include "dsp/common/Xorshift.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// Eight-line modulated feedback delay network at the full sample rate, shared by the Aurora and Void
// engines. Mono input -> four series all-passes -> eight delay lines read through taps that one slow
// sine LFO swings, the eight taps 45 degrees apart -> one-pole lowpass per line -> eight-way Householder
// mix scaled by the feedback gain -> written back with the diffused input. Two signed sums of the mixed
// line outputs give left and right, so a mono input comes out decorrelated.
//
// Each engine supplies its own constant set `C` and output mix and keeps its own instance; see
// AuroraProcessor and VoidProcessor for the values.
namespace fdn
{
constexpr int kLines = 8;
constexpr int kAllPasses = 4;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfSqrt2 = 0.7071067811865476;
// The LFO's sine/cosine pair is evaluated afresh every this many samples (a power of two) and rotated
// by the per-sample increment in between.
constexpr int kLfoAnchor = 16;
// Inputs quieter than this are treated as silence.
constexpr double kSilence = 1e-25;
// The additive output noise (about +-2.1e-10) keeps the recursive state clear of subnormal numbers.
constexpr double kNoiseScale = 1e-19;
// Lines and all-pass buffers are powers of two long (or multiples of large ones), so back to back
// their samples at one index would all fall into the same set of the processor's first-level cache,
// and every sample writes all of them at one index. A few cache lines of padding between buffers
// spread them over different sets.
constexpr int kBufferPadding = 40;

// Line length in samples for one block: the size-scaled base length at this sample rate, rounded with
// halves away from zero. The upper limit keeps room for the tap swing of `depth` samples, so the
// modulated read never reaches further back than lineSize - 1 samples and therefore never crosses the
// write head into samples written moments ago. Rounding and limiting happen in double so an absurd
// sample rate cannot overflow the int conversion.
inline int lineLength (double sizeFactor, int base, double ratio, int lineSize, double depth) noexcept
{
    const double longest = std::max (2.0, static_cast<double> (lineSize - 1) - std::ceil (depth));
    return static_cast<int> (std::clamp (std::round (sizeFactor * base * ratio), 2.0, longest));
}

inline int allPassLength (int base, double ratio, int bufferSize) noexcept
{
    return static_cast<int> (
        std::clamp (std::round (base * ratio), 1.0, static_cast<double> (bufferSize - 1)));
}

// The eight tap swings sin(n * 45 degrees + phase), n = 0..7, by angle addition from sin and cos of the
// phase.
inline std::array<double, kLines> tapSwing (double s, double c) noexcept
{
    const double sum = kHalfSqrt2 * (s + c);
    const double diff = kHalfSqrt2 * (c - s);
    return {s, sum, c, diff, -s, -sum, -c, -diff};
}

inline double noiseValue (uint32_t state) noexcept
{
    return (static_cast<double> (state) - 2147483647.0) * kNoiseScale;
}

// What makes one engine's network its own, besides the way it mixes its lines to left and right.
// Lengths are in samples at 44.1 kHz.
struct Constants
{
    std::array<int, kAllPasses> allPassBase;
    int allPassSize; // entries per all-pass buffer, a power of two
    double allPassGain;
    std::array<int, kLines> lineBase;
    int lineSize;                        // entries per line: the longest line plus the tap swing
    double sizeFloor, sizeSpan;          // length factor = floor + span x size
    double gainFloor, gainSpan;          // feedback gain = floor + span x sqrt (decay)
    double logCornerOpen, logCornerDark; // ln of the lowpass corner in Hz at brightness 1 and 0
    double lfoRadiansPerSecond;
    double depthAtFull; // tap swing at full detune
    uint32_t seedLeft, seedRight;
};

// The eight mixed line outputs to the left and right output.
using OutputMix = void (*) (const std::array<double, kLines>& mixed, double& left, double& right) noexcept;

template <const Constants& C, OutputMix mixOutputs>
class ModulatedFdn
{
public:
    static_assert ((C.allPassSize & (C.allPassSize - 1)) == 0, "all-pass indices wrap by mask");

    ModulatedFdn()
        : lines (static_cast<size_t> (kLines * lineStride), 0.0)
        , allPass (static_cast<size_t> (kAllPasses * allPassStride), 0.0)
    {
        for (int n = 0; n < kAllPasses; ++n)
            allPassLen[idx (n)] = allPassLength (C.allPassBase[idx (n)], ratio, C.allPassSize);
    }

    // Empties the network (the tail is cut) and rescales the all-passes. The noise states take their
    // seeds only while they are still at or below 16385, i.e. on the first call; later calls let the
    // running noise continue.
    void prepare (double newSampleRate) noexcept
    {
        sampleRate = newSampleRate;
        ratio = newSampleRate / 44100.0;
        std::fill (lines.begin(), lines.end(), 0.0);
        std::fill (allPass.begin(), allPass.end(), 0.0);
        lowpass.fill (0.0);
        writeIndex = 0;
        allPassIndex = 0;
        for (int n = 0; n < kAllPasses; ++n)
            allPassLen[idx (n)] = allPassLength (C.allPassBase[idx (n)], ratio, C.allPassSize);
        phase = 0.0;
        if (noiseL <= 16385u)
            noiseL = C.seedLeft;
        if (noiseR <= 16385u)
            noiseR = C.seedRight;
    }

    double getSampleRate() const noexcept { return sampleRate; }

    // Maps the block's parameters to gains, lengths and the tap depth. Out-of-range values are limited.
    void beginBlock (double decay, double darkness, double size, double depthAmount) noexcept
    {
        const auto& mapped = blockValues.get ({decay, darkness, size, depthAmount, sampleRate},
                                              [&] { return map (decay, darkness, size, depthAmount); });
        depth = mapped.depth;
        lineLen = mapped.lineLen;
        feedback = mapped.feedback;
        lowpassCoeff = mapped.lowpassCoeff;
        lfoIncrement = mapped.lfoIncrement;
        rotateSin = mapped.rotateSin;
        rotateCos = mapped.rotateCos;
    }

private:
    // What one set of block parameters maps to. The rotation of the LFO pair by one sample's increment
    // belongs here too: its sine and cosine change only with the rate.
    struct BlockValues
    {
        double depth = 0.0;
        std::array<int, kLines> lineLen{};
        double feedback = 0.0;
        double lowpassCoeff = 0.0;
        double lfoIncrement = 0.0;
        double rotateSin = 0.0;
        double rotateCos = 1.0;
    };

    BlockValues map (double decay, double darkness, double size, double depthAmount) const noexcept
    {
        BlockValues v;
        const double h = size < 0.0 ? C.sizeFloor : size > 1.0 ? 1.0 : C.sizeFloor + C.sizeSpan * size;
        v.depth = std::clamp (depthAmount, 0.0, 1.0) * C.depthAtFull * ratio;
        for (int n = 0; n < kLines; ++n)
            v.lineLen[idx (n)] = lineLength (h, C.lineBase[idx (n)], ratio, C.lineSize, v.depth);
        v.feedback = C.gainFloor + C.gainSpan * std::sqrt (std::clamp (decay, 0.0, 1.0));
        // Corner frequency interpolated on a log scale between the open and the dark end.
        const double logCorner = darkness < 0.0 ? C.logCornerOpen
                                 : darkness > 1.0
                                     ? C.logCornerDark
                                     : C.logCornerDark * darkness + (1.0 - darkness) * C.logCornerOpen;
        v.lowpassCoeff = 1.0 - std::exp (-kTwoPi * std::exp (logCorner) / sampleRate);
        v.lfoIncrement = C.lfoRadiansPerSecond / sampleRate;
        v.rotateSin = std::sin (v.lfoIncrement);
        v.rotateCos = std::cos (v.lfoIncrement);
        return v;
    }

public:
    // Runs one block in place. `input(i)` yields the mono network input for sample i; it is called after
    // the noise step and before sample i is overwritten.
    template <typename Sample, typename Input>
    void process (Sample* left, Sample* right, int numSamples, Input&& input) noexcept
    {
        // Without modulation depth the taps stand at whole samples: the sines are not needed (the LFO phase
        // still moves on), and the interpolation's second weight is 0.
        if (depth == 0.0)
            run<false> (left, right, numSamples, input);
        else
            run<true> (left, right, numSamples, input);
    }

private:
    static constexpr size_t idx (int i) noexcept { return static_cast<size_t> (i); }

    template <bool Moving, typename Sample, typename Input>
    void run (Sample* left, Sample* right, int numSamples, Input& input) noexcept
    {
        // Re-anchoring the rotated pair to the phase itself keeps rounding from drifting (well below 1e-12
        // in the output against a sine call per tap).
        double lfoSin = 0.0;
        double lfoCos = 1.0;
        for (int i = 0; i < numSamples; ++i)
        {
            noiseL = xorshift32 (noiseL);
            noiseR = xorshift32 (noiseR);

            double x = input (i);
            if (std::fabs (x) < kSilence)
                x = 0.0;
            const double diffused = diffuse (x);

            phase += lfoIncrement;
            if (phase > kTwoPi)
                phase -= kTwoPi;

            if constexpr (Moving)
            {
                if ((i & (kLfoAnchor - 1)) == 0)
                {
                    lfoSin = std::sin (phase);
                    lfoCos = std::cos (phase);
                }
                else
                {
                    const double rotatedSin = lfoSin * rotateCos + lfoCos * rotateSin;
                    lfoCos = lfoCos * rotateCos - lfoSin * rotateSin;
                    lfoSin = rotatedSin;
                }
                const std::array<double, kLines> swing = tapSwing (lfoSin, lfoCos);
                for (int n = 0; n < kLines; ++n)
                {
                    const double tap = readTap (n, static_cast<double> (writeIndex - lineLen[idx (n)]) -
                                                       swing[idx (n)] * depth);
                    lowpass[idx (n)] += (tap - lowpass[idx (n)]) * lowpassCoeff;
                }
            }
            else
            {
                for (int n = 0; n < kLines; ++n)
                {
                    int j = writeIndex - lineLen[idx (n)];
                    if (j < 0)
                        j += C.lineSize;
                    const double tap = lines[idx (n * lineStride + j)];
                    lowpass[idx (n)] += (tap - lowpass[idx (n)]) * lowpassCoeff;
                }
            }

            // Householder reflection I - (2/8) * ones: lossless, so the decay comes from the gain and the
            // lowpass alone.
            double sum = 0.0;
            for (const double lp : lowpass)
                sum += lp;
            const double mean = 0.25 * sum;
            std::array<double, kLines> mixed{};
            for (int n = 0; n < kLines; ++n)
            {
                mixed[idx (n)] = (lowpass[idx (n)] - mean) * feedback;
                lines[idx (n * lineStride + writeIndex)] = diffused + mixed[idx (n)];
            }
            writeIndex = writeIndex + 1 == C.lineSize ? 0 : writeIndex + 1;

            double outL = 0.0;
            double outR = 0.0;
            mixOutputs (mixed, outL, outR);
            left[i] = static_cast<Sample> (outL + noiseValue (noiseL));
            right[i] = static_cast<Sample> (outR + noiseValue (noiseR));
        }
    }
    static constexpr int lineStride = C.lineSize + kBufferPadding;
    static constexpr int allPassStride = C.allPassSize + kBufferPadding;

    double diffuse (double x) noexcept
    {
        constexpr int mask = C.allPassSize - 1;
        for (int n = 0; n < kAllPasses; ++n)
        {
            double* buffer = allPass.data() + n * allPassStride;
            const double y = -C.allPassGain * x + buffer[(allPassIndex - allPassLen[idx (n)]) & mask];
            buffer[allPassIndex] = x + C.allPassGain * y;
            x = y;
        }
        allPassIndex = (allPassIndex + 1) & mask;
        return x;
    }

    // Linear interpolation at a fractional read position, wrapped into the buffer first.
    double readTap (int n, double position) const noexcept
    {
        constexpr double size = C.lineSize;
        while (position < 0.0)
            position += size;
        while (position >= size)
            position -= size;
        const int j = static_cast<int> (position);
        const double frac = position - j;
        const int next = j + 1 == C.lineSize ? 0 : j + 1;
        const double* line = lines.data() + n * lineStride;
        return line[j] * (1.0 - frac) + line[next] * frac;
    }

    std::vector<double> lines;   // kLines x lineSize, one line after the other
    std::vector<double> allPass; // kAllPasses x allPassSize
    std::array<int, kLines> lineLen{};
    std::array<double, kLines> lowpass{};
    std::array<int, kAllPasses> allPassLen{};
    int writeIndex = 0;   // all lines advance together
    int allPassIndex = 0; // all all-passes advance together
    double phase = 0.0;   // LFO phase in radians, 0 .. 2 pi
    double sampleRate = 44100.0;
    double ratio = 1.0; // sampleRate / 44100: lengths scale with it so times in seconds stay fixed
    uint32_t noiseL = 1;
    uint32_t noiseR = 1;

    double depth = 0.0; // tap swing in samples
    double feedback = 0.0;
    double lowpassCoeff = 0.0;
    double lfoIncrement = 0.0;
    double rotateSin = 0.0; // sin and cos of lfoIncrement
    double rotateCos = 1.0;
    ChangeCache<double, 5, BlockValues> blockValues;
};
} // namespace fdn
