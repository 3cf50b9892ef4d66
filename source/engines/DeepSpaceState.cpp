/*
 * Holds and runs a stereo reverb: each channel passes through a short vibrato delay, a one-pole
 * lowpass and an integrator, and that integral feeds three cascaded stages of four delay lines
 * that mix and cross-feed between the channels. processDeepSpace drives everything per sample: it
 * moves the vibrato phase, writes and reads the vibrato ring, accumulates the integral, calls
 * runNetworkStep once stepPhase passes 1, then interpolates the last three network outputs and
 * lowpasses them. Both channels share the line counters and lengths. prepare supplies the sample
 * rate before processing, and lengths are refreshed at the start of each block.
 */
#include "engines/DeepSpaceState.h"

#include "common/NearSilence.h"
#include "common/Xorshift.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace
{
// The vibrato delay holds 257 values (positions 0..256); its taps read 1 to 256 samples back.
constexpr int kModulationLength = 256;
constexpr int kModulationSize = kModulationLength + 1;

// Prefix sums of the capacities give where each line starts in a channel's single lines vector:
// capacities 3, 5, 2 would give offsets 0, 3, 8, so line k owns positions offset[k] through
// offset[k] + capacity[k] - 1.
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
// The last line's start plus its capacity is the length each channel's lines vector is given.
constexpr int kTotalLineCapacity = kLineOffsets.back() + kDeepSpaceLineCapacities.back();

constexpr double kTwoPi = 6.283185307179586;
constexpr double kQuarterTurn = 1.5707963267948966;

// Every line of a stage receives its own value minus the other three: twice a Householder
// reflection, so each stage has a gain of 2 on every mode.
std::array<double, 4> mixStage (const std::array<double, 4>& v) noexcept
{
    const double a = v[0], b = v[1], c = v[2], d = v[3];
    // For example, (1, 0, 0, 0) becomes (1, -1, -1, -1), and four equal inputs of 1 each become
    // -2.
    return {a - (b + c + d), b - (a + c + d), c - (a + b + d), d - (a + b + c)};
}

// Adds the 32-bit output noise, scaled to the output's binary exponent so it sits near the
// float's last bit whatever the level.
float withOutputNoise (double value, uint32_t& noise) noexcept
{
    // frexp yields e with value = m * 2^e and 0.5 <= |m| < 1, and 0 for a zero value; the state
    // then advances once per call before it is used.
    int exponent = 0;
    std::frexp (static_cast<float> (value), &exponent);
    noise = xorshift32 (noise);
    // Subtracting 2147483647 centres the unsigned noise, so the term lies within about plus or
    // minus 2^31 before the exponent-based scaling.
    return static_cast<float> (value + (static_cast<double> (noise) - 2147483647.0) * 5.5e-36 *
                                           std::ldexp (1.0, exponent + 62));
}
} // namespace

// With phase 0, sin 0 + 1 = 1 gives posL = 127 (offset 127, fraction 0), and sin(pi/2) + 1 = 2
// gives posR = 254 (offset 254, fraction 0).
DeepSpaceState::VibratoTaps DeepSpaceState::tapsAt (double phase) noexcept
{
    // Taps swing over positions 0..254, the right a quarter turn ahead of the left.
    const double posL = (std::sin (phase) + 1.0) * 127.0;
    const double posR = (std::sin (phase + kQuarterTurn) + 1.0) * 127.0;
    VibratoTaps t;
    t.phase = phase;
    // Positions are never negative, so the cast truncates exactly as floor does and both fractions
    // lie in 0..1.
    t.offL = static_cast<int> (posL);
    t.offR = static_cast<int> (posR);
    t.fracL = posL - std::floor (posL);
    t.fracR = posR - std::floor (posR);
    return t;
}

// Gives each channel a vibrato ring of 257 zeros and a lines vector of the total capacity; the
// sample rate comes later from prepare.
DeepSpaceState::DeepSpaceState()
{
    for (Channel* channel : {&channelL, &channelR})
    {
        channel->modulation.assign (static_cast<size_t> (kModulationSize), 0.0);
        channel->lines.assign (static_cast<size_t> (kTotalLineCapacity), 0.0);
    }
}

// Each channel keeps its own state for the near-silence substitution and the output noise.
void DeepSpaceState::seedNoise (uint32_t left, uint32_t right)
{
    noiseL = left;
    noiseR = right;
}

// Starting the step phase at 1 makes the first processed sample push it past 1 for any positive
// step size, so the network runs at once; reset starts it at 0 and waits a whole step.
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
        // Clears the cross-feed, both lowpass states, the integral and the three outputs the
        // interpolation draws on, so no tail survives.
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

// Moves the stage's four shared counters one place each; a counter runs 0..lengths[i] and wraps to
// 0, so length 4 gives 1, 2, 3, 4, 0. The negative test catches an overflowed counter. Indices
// stay inside line i only while lengths[i] is below that line's capacity.
void DeepSpaceState::advanceStage (int stage)
{
    for (int k = stage * 4; k < stage * 4 + 4; ++k)
    {
        const size_t i = static_cast<size_t> (k);
        int next = counters[i] + 1;
        if (next > lengths[i] || next < 0)
            next = 0;
        counters[i] = next;
    }
}

// Reads each line of the stage at the counter position both channels share; writeStage stores at
// that same place.
std::array<double, 4> DeepSpaceState::readStage (const Channel& channel, int stage) const
{
    std::array<double, 4> values{};
    for (size_t j = 0; j < 4; ++j)
    {
        const size_t k = static_cast<size_t> (stage * 4) + j;
        values[j] = channel.lines[static_cast<size_t> (kLineOffsets[k] + counters[k])];
    }
    return values;
}

void DeepSpaceState::writeStage (Channel& channel, int stage, const std::array<double, 4>& values)
{
    for (size_t j = 0; j < 4; ++j)
    {
        const size_t k = static_cast<size_t> (stage * 4) + j;
        channel.lines[static_cast<size_t> (kLineOffsets[k] + counters[k])] = values[j];
    }
}

// One network step: the integral of the last two periods (sum plus prevSum) enters every
// first-stage line together with the other channel's feedback, and the last stage's reading
// becomes the new feedback and the newest of three outputs.
void DeepSpaceState::runNetworkStep (double feedbackGain)
{
    const double revL = channelL.sum + channelL.prevSum;
    channelL.prevSum = channelL.sum;
    const double revR = channelR.sum + channelR.prevSum;
    channelR.prevSum = channelR.sum;
    stepPhase = 0.0;

    // Both first stages are written before either channel's feedback is replaced.
    std::array<double, 4> intoL{}, intoR{};
    for (size_t j = 0; j < 4; ++j)
    {
        intoL[j] = channelR.feedback[j] * feedbackGain + revL;
        intoR[j] = channelL.feedback[j] * feedbackGain + revR;
    }
    writeStage (channelL, 0, intoL);
    writeStage (channelR, 0, intoR);

    // Each stage is written at its current positions and only then advanced and read, so a read
    // finds the value written lengths + 1 steps earlier. advanceStage runs once per stage outside
    // the channel loop; inside it, the shared counters would move twice.
    for (int stage = 0; stage < 3; ++stage)
    {
        advanceStage (stage);
        for (Channel* channel : {&channelL, &channelR})
        {
            const auto read = readStage (*channel, stage);
            if (stage < 2)
            {
                writeStage (*channel, stage + 1, mixStage (read));
            }
            else
            {
                channel->feedback = mixStage (read);
                channel->h2 = channel->h1;
                channel->h1 = channel->h0;
                // The history shifts h0 to h1 to h2; the new output is the four readings' sum over
                // 8, and clearing sum starts the next integration period.
                channel->h0 = (read[0] + read[1] + read[2] + read[3]) * 0.125;
                channel->sum = 0.0;
            }
        }
    }
}

// counterM already points past the newest sample, at the oldest, so offset 0 reads 256 samples
// back and larger offsets read newer ones; second is one sample newer than first. For example,
// counterM 250 and offset 10 give j = 260, read from m[3] and m[4].
double DeepSpaceState::readModulationTap (const Channel& channel, int offset, double frac) const
{
    // Positions are taken modulo 257; offset is at most 254, so j stays below 2 * 257.
    const auto& m = channel.modulation;
    const int j = counterM + offset;
    double first = 0.0, second = 0.0;
    if (j > kModulationLength)
    {
        first = m[static_cast<size_t> (j - kModulationSize)];
        second = m[static_cast<size_t> (j - kModulationLength)];
    }
    else
    {
        first = m[static_cast<size_t> (j)];
        // At j = 256 the following position wraps to 0.
        second = j == kModulationLength ? m[0] : m[static_cast<size_t> (j + 1)];
    }
    return first * (1.0 - frac) + second * frac;
}

template <typename Sample>
void DeepSpaceState::processDeepSpace (Sample* left, Sample* right, int numSamples,
                                       const DeepSpaceParams& params)
{
    // The block's line lengths are copied into the member the network steps read.
    const DeepSpaceBlockValues v = computeDeepSpaceBlockValues (params, sampleRate);
    lengths = v.lengths;
    const double toneKeep = 1.0 - v.toneCoef;

    for (int i = 0; i < numSamples; ++i)
    {
        const double rawL = substituteNearSilence (static_cast<double> (left[i]), noiseL);
        const double rawR = substituteNearSilence (static_cast<double> (right[i]), noiseR);

        // When the phase would pass 2 pi it restarts at 0 with a speed drawn from noiseL's current
        // state, between 0.4294967295 and about 0.695.
        const double nextPhase = vibPhase + v.vibRate * vibSpeed;
        if (nextPhase > kTwoPi)
        {
            vibPhase = 0.0;
            vibSpeed = 0.4294967295 + static_cast<double> (noiseL) * 6.18e-11;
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

        // The input is stored before counterM moves, so the taps read a ring that already holds
        // this sample.
        channelL.modulation[static_cast<size_t> (counterM)] = rawL * v.inputGain;
        channelR.modulation[static_cast<size_t> (counterM)] = rawR * v.inputGain;
        ++counterM;
        if (counterM > kModulationLength || counterM < 0)
            counterM = 0;
        const double inL = readModulationTap (channelL, offL, fracL);
        const double inR = readModulationTap (channelR, offR, fracR);

        stepPhase += v.stepSize;

        // The integral uses the trapezoid of the previous and the new lowpass value.
        const double newLPL = channelL.inLP * toneKeep + inL * v.toneCoef;
        const double newLPR = channelR.inLP * toneKeep + inR * v.toneCoef;
        channelL.sum += (channelL.inLP + newLPL) * v.stepSize;
        channelR.sum += (channelR.inLP + newLPR) * v.stepSize;
        channelL.inLP = newLPL;
        channelR.inLP = newLPR;

        // runNetworkStep sets stepPhase back to 0, so x below always lies in 0..1.
        if (stepPhase > 1.0)
            runNetworkStep (v.feedbackGain);

        const double x = stepPhase;
        for (Channel* channel : {&channelL, &channelR})
        {
            // cb and ba blend neighbouring outputs and are blended again, a quadratic curve across
            // the step: at x = 0 the wet value is (h1 + h2) / 8, and at x = 1 it is (h1 + h0) / 8.
            const double cb = channel->h2 * (1.0 - x) + channel->h1 * x;
            const double ba = channel->h1 * (1.0 - x) + channel->h0 * x;
            const double wet = (channel->h1 + cb * (1.0 - x) + ba * x) * 0.125;
            // One-pole lowpass on the output with the same coefficient as the input lowpass.
            channel->outLP = channel->outLP * toneKeep + wet * v.toneCoef;
        }

        if constexpr (std::is_same_v<Sample, float>)
        {
            left[i] = withOutputNoise (channelL.outLP, noiseL);
            right[i] = withOutputNoise (channelR.outLP, noiseR);
        }
        else
        {
            // The noise runs on in 64-bit too, so both sample types see the same sequence.
            noiseL = xorshift32 (noiseL);
            noiseR = xorshift32 (noiseR);
            left[i] = channelL.outLP;
            right[i] = channelR.outLP;
        }
    }
}

// The template body lives in this file, so both buffer types are instantiated here.
template void DeepSpaceState::processDeepSpace<float> (float*, float*, int, const DeepSpaceParams&);
template void DeepSpaceState::processDeepSpace<double> (double*, double*, int, const DeepSpaceParams&);
