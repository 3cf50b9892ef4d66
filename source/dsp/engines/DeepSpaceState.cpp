#include "dsp/engines/DeepSpaceState.h"

#include "dsp/common/FastSine.h"
#include "dsp/common/NearSilence.h"
#include "dsp/engines/ExponentDither.h"

#include <algorithm>
#include <cmath>

namespace
{
// The vibrato delay holds 257 values (positions 0..256); its taps read 1 to 256 samples back.
constexpr int kModulationLength = 256;
constexpr int kModulationSize = kModulationLength + 1;

constexpr std::array<int, kDeepSpaceLineCount> lineOffsets()
{
    std::array<int, kDeepSpaceLineCount> offsets{};
    int offset = 0;
    for (size_t k = 0; k < offsets.size(); ++k)
    {
        offsets[k] = offset;
        offset += kDeepSpaceLineCapacities[k];
    }
    return offsets;
}
constexpr auto kLineOffsets = lineOffsets();
constexpr int kTotalLineCapacity = kLineOffsets.back() + kDeepSpaceLineCapacities.back();

constexpr double kTwoPi = 6.283185307179586;

// Every line of a stage receives its own value minus the other three: twice a Householder
// reflection, so each stage has a gain of 2 on every mode.
std::array<double, 4> mixStage (const std::array<double, 4>& v) noexcept
{
    const double a = v[0], b = v[1], c = v[2], d = v[3];
    return {a - (b + c + d), b - (a + c + d), c - (a + b + d), d - (a + b + c)};
}

// Reads the vibrato delay with linear interpolation; positions are taken modulo 257. The offset is at
// most 254, so j stays below 2 x 257.
double readModulationTap (const double* m, int counter, int offset, double frac) noexcept
{
    const int j = counter + offset;
    double first = 0.0, second = 0.0;
    if (j > kModulationLength)
    {
        first = m[j - kModulationSize];
        second = m[j - kModulationLength];
    }
    else
    {
        first = m[j];
        second = j == kModulationLength ? m[0] : m[j + 1];
    }
    return first * (1.0 - frac) + second * frac;
}

// Advances the counters of one stage of four (count + 1, back to 0 past the length) and returns the
// four positions in the back-to-back line storage.
std::array<size_t, 4> advanceStage (int stage, std::array<int, kDeepSpaceLineCount>& counters,
                                    const std::array<int, kDeepSpaceLineCount>& lengths) noexcept
{
    std::array<size_t, 4> positions{};
    for (size_t j = 0; j < 4; ++j)
    {
        const size_t k = static_cast<size_t> (stage * 4) + j;
        int next = counters[k] + 1;
        if (next > lengths[k] || next < 0)
            next = 0;
        counters[k] = next;
        positions[j] = static_cast<size_t> (kLineOffsets[k] + next);
    }
    return positions;
}

// Positions of one stage's counters as they stand.
std::array<size_t, 4> currentPositions (int stage,
                                        const std::array<int, kDeepSpaceLineCount>& counters) noexcept
{
    std::array<size_t, 4> positions{};
    for (size_t j = 0; j < 4; ++j)
    {
        const size_t k = static_cast<size_t> (stage * 4) + j;
        positions[j] = static_cast<size_t> (kLineOffsets[k] + counters[k]);
    }
    return positions;
}
} // namespace

DeepSpaceState::VibratoTaps DeepSpaceState::tapsAt (double phase) noexcept
{
    // Taps swing over positions 0..254, the right a quarter turn ahead of the left: its
    // sin(phase + pi/2) is the cosine of the same phase, so one sine/cosine pair serves both.
    double sine = 0.0, cosine = 1.0;
    fastsine::sinCos (phase, sine, cosine);
    const double posL = (sine + 1.0) * 127.0;
    const double posR = (cosine + 1.0) * 127.0;
    VibratoTaps t;
    t.phase = phase;
    t.offL = static_cast<int> (posL);
    t.offR = static_cast<int> (posR);
    // Positions are never negative, so the truncated offsets are their floors.
    t.fracL = posL - static_cast<double> (t.offL);
    t.fracR = posR - static_cast<double> (t.offR);
    return t;
}

DeepSpaceState::DeepSpaceState()
{
    for (Channel* channel : {&channelL, &channelR})
    {
        channel->modulation.assign (static_cast<size_t> (kModulationSize), 0.0);
        channel->lines.assign (static_cast<size_t> (kTotalLineCapacity), 0.0);
    }
}

void DeepSpaceState::seedNoise (uint32_t left, uint32_t right)
{
    noiseL = left;
    noiseR = right;
}

void DeepSpaceState::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    clear (1.0);
}

void DeepSpaceState::reset()
{
    clear (0.0);
}

void DeepSpaceState::clear (double initialStepPhase)
{
    for (Channel* channel : {&channelL, &channelR})
    {
        std::fill (channel->modulation.begin(), channel->modulation.end(), 0.0);
        std::fill (channel->lines.begin(), channel->lines.end(), 0.0);
        channel->feedback = {};
        channel->inLP = channel->outLP = 0.0;
        channel->sum = channel->prevSum = 0.0;
        channel->h0 = channel->h1 = channel->h2 = 0.0;
    }
    counters.fill (1);
    counterM = 1;
    stepPhase = initialStepPhase;
    // A huge speed makes the first moving sample overshoot 2 pi and draw a fresh random speed.
    vibPhase = 3.0;
    vibSpeed = 429496.7295;
}

// Defined inline: it runs every other sample, and as a call it would make the sample loop keep its
// state in memory.
inline void DeepSpaceState::runNetworkStep (double feedbackGain)
{
    const double revL = channelL.sum + channelL.prevSum;
    channelL.prevSum = channelL.sum;
    const double revR = channelR.sum + channelR.prevSum;
    channelR.prevSum = channelR.sum;
    stepPhase = 0.0;

    double* const linesL = channelL.lines.data();
    double* const linesR = channelR.lines.data();

    // Both first stages are written before either channel's feedback is replaced.
    const auto entry = currentPositions (0, counters);
    for (size_t j = 0; j < 4; ++j)
    {
        linesL[entry[j]] = channelR.feedback[j] * feedbackGain + revL;
        linesR[entry[j]] = channelL.feedback[j] * feedbackGain + revR;
    }

    for (int stage = 0; stage < 3; ++stage)
    {
        const auto read = advanceStage (stage, counters, lengths);
        const std::array<double, 4> valuesL{linesL[read[0]], linesL[read[1]], linesL[read[2]],
                                            linesL[read[3]]};
        const std::array<double, 4> valuesR{linesR[read[0]], linesR[read[1]], linesR[read[2]],
                                            linesR[read[3]]};
        const auto mixedL = mixStage (valuesL);
        const auto mixedR = mixStage (valuesR);
        if (stage < 2)
        {
            const auto write = currentPositions (stage + 1, counters);
            for (size_t j = 0; j < 4; ++j)
            {
                linesL[write[j]] = mixedL[j];
                linesR[write[j]] = mixedR[j];
            }
        }
        else
        {
            channelL.feedback = mixedL;
            channelR.feedback = mixedR;
            channelL.h2 = channelL.h1;
            channelL.h1 = channelL.h0;
            channelL.h0 = (valuesL[0] + valuesL[1] + valuesL[2] + valuesL[3]) * 0.125;
            channelR.h2 = channelR.h1;
            channelR.h1 = channelR.h0;
            channelR.h0 = (valuesR[0] + valuesR[1] + valuesR[2] + valuesR[3]) * 0.125;
            channelL.sum = channelR.sum = 0.0;
        }
    }
}

template <typename Sample>
void DeepSpaceState::processDeepSpace (Sample* left, Sample* right, int numSamples,
                                       const DeepSpaceParams& params)
{
    const DeepSpaceBlockValues v =
        blockValues.get ({params.replace, params.brightness, params.detune, params.bigness, sampleRate},
                         [&] { return computeDeepSpaceBlockValues (params, sampleRate); });
    lengths = v.lengths;
    const double toneKeep = 1.0 - v.toneCoef;

    // The noise states as doubles: converted once per sample, where the
    // output's dither advances them, and read by the next sample's input.
    double noiseValueL = static_cast<double> (noiseL), noiseValueR = static_cast<double> (noiseR);
    for (int i = 0; i < numSamples; ++i)
    {
        const lanes::Pair raw = lanes::substituteNearSilence (
            lanes::Pair{static_cast<double> (left[i]), static_cast<double> (right[i])},
            lanes::Pair{noiseValueL, noiseValueR});
        const double rawL = raw[0], rawR = raw[1];

        const double nextPhase = vibPhase + v.vibRate * vibSpeed;
        if (nextPhase > kTwoPi)
        {
            vibPhase = 0.0;
            vibSpeed = 0.4294967295 + noiseValueL * 6.18e-11;
        }
        else
        {
            vibPhase = nextPhase;
        }

        // Without modulation the phase stands still: the taps are worked out again only when it moves.
        if (!(vibPhase == taps.phase))
            taps = tapsAt (vibPhase);
        const int offL = taps.offL, offR = taps.offR;
        const double fracL = taps.fracL, fracR = taps.fracR;

        channelL.modulation[static_cast<size_t> (counterM)] = rawL * v.inputGain;
        channelR.modulation[static_cast<size_t> (counterM)] = rawR * v.inputGain;
        ++counterM;
        if (counterM > kModulationLength || counterM < 0)
            counterM = 0;
        const double inL = readModulationTap (channelL.modulation.data(), counterM, offL, fracL);
        const double inR = readModulationTap (channelR.modulation.data(), counterM, offR, fracR);

        stepPhase += v.stepSize;

        // The integral uses the trapezoid of the previous and the new lowpass value.
        const double newLPL = channelL.inLP * toneKeep + inL * v.toneCoef;
        const double newLPR = channelR.inLP * toneKeep + inR * v.toneCoef;
        channelL.sum += (channelL.inLP + newLPL) * v.stepSize;
        channelR.sum += (channelR.inLP + newLPR) * v.stepSize;
        channelL.inLP = newLPL;
        channelR.inLP = newLPR;

        if (stepPhase > 1.0)
            runNetworkStep (v.feedbackGain);

        const double x = stepPhase;
        for (Channel* channel : {&channelL, &channelR})
        {
            const double cb = channel->h2 * (1.0 - x) + channel->h1 * x;
            const double ba = channel->h1 * (1.0 - x) + channel->h0 * x;
            const double wet = (channel->h1 + cb * (1.0 - x) + ba * x) * 0.125;
            channel->outLP = channel->outLP * toneKeep + wet * v.toneCoef;
        }

        left[i] = dither::finishSample<Sample> (channelL.outLP, noiseL, noiseValueL);
        right[i] = dither::finishSample<Sample> (channelR.outLP, noiseR, noiseValueR);
    }
}

template void DeepSpaceState::processDeepSpace<float> (float*, float*, int, const DeepSpaceParams&);
template void DeepSpaceState::processDeepSpace<double> (double*, double*, int, const DeepSpaceParams&);
