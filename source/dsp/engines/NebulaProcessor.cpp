#include "dsp/engines/NebulaProcessor.h"

#include "dsp/common/LaneSelect.h"
#include "dsp/common/Lanes.h"
#include "dsp/common/NearSilence.h"
#include "dsp/engines/ExponentDither.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

#include <emmintrin.h>

using lanes::Pair;

namespace
{
constexpr int spareEntries = 5; // every line holds base + 5 entries

constexpr std::size_t idx (int i) noexcept
{
    return static_cast<std::size_t> (i);
}

// Stage s, position n of each channel's crossing, as the line it visits.
// Left: row s, column n. Right: column 4 - s, row n.
constexpr std::array<std::array<int, 5>, 5> crossingOrder (bool byColumns) noexcept
{
    std::array<std::array<int, 5>, 5> order{};
    for (int s = 0; s < 5; ++s)
        for (int n = 0; n < 5; ++n)
            order[idx (s)][idx (n)] = byColumns ? 5 * n + 4 - s : 5 * s + n;
    return order;
}
constexpr auto leftOrder = crossingOrder (false);
constexpr auto rightOrder = crossingOrder (true);
static_assert (rightOrder[0][1] == 9 && rightOrder[4][0] == 0,
               "right crosses column by column, from the last");

// Bezier-style rebuild between the last three step outputs, both channels at
// once; x runs from 0 right after a step to 1 just before the next.
Pair rebuild (Pair h0, Pair h1, Pair h2, double x) noexcept
{
    const Pair to = lanes::both (x);
    const Pair from = lanes::both (1.0 - x);
    const Pair cb = h2 * from + h1 * to;
    const Pair ba = h1 * from + h0 * to;
    return (h1 + cb * from + ba * to) * lanes::both (0.125);
}

// Folds the steps into the counters and finds the next wrap.
template <typename Channel>
void settle (Channel& channel) noexcept
{
    int32_t wrapAt = std::numeric_limits<int32_t>::max();
    for (std::size_t k = 0; k < channel.counters.size(); ++k)
    {
        channel.counters[k] += channel.steps;
        channel.starts[k] = 2 * (channel.offsets[k] + channel.counters[k]);
        // The counter wraps in the step that takes it past the length; a
        // counter already past a shortened length wraps in the next step.
        wrapAt = std::min (wrapAt, channel.lengths[k] - channel.counters[k]);
    }
    channel.steps = 0;
    channel.wrapAt = wrapAt;
}

// Five lines' values worked on in two lanes: in the grid a line's [input
// layer, feedback layer] pair, after it both channels' feedback layers. Each
// lane does exactly what the formulas do for one value.
using StagePairs = std::array<Pair, 5>;

// Each output is its own input plus the difference from the other four:
// 3 v_n - 2 (S - v_n). The matrix is five times an orthogonal one, so every
// mode of a stage gains exactly 5.
StagePairs mix (const StagePairs& v) noexcept
{
    const Pair s = v[0] + v[1] + v[2] + v[3] + v[4];
    StagePairs out{};
    for (std::size_t n = 0; n < 5; ++n)
        out[n] = lanes::both (3.0) * v[n] - lanes::both (2.0) * (s - v[n]);
    return out;
}

void store (double* to, lanes::Pair v) noexcept
{
    std::memcpy (to, &v, sizeof v);
}

// Where one line is written and then read in a step.
struct LinePlaces
{
    double* write;
    const double* read;
};

// Crosses one channel's grid: writes the entry stage, then stage by stage
// reads the pairs after the ones written and writes their mix into the next
// stage. `placesOf` gives line k's places (in crossing order); both are worked
// out before the write, so that the write cannot make the compiler read the
// line tables again. Returns the values read from the last stage.
template <typename PlacesOf>
StagePairs crossStages (const StagePairs& entry, PlacesOf&& placesOf) noexcept
{
    StagePairs v;
    for (std::size_t n = 0; n < 5; ++n)
    {
        const LinePlaces line = placesOf (n);
        store (line.write, entry[n]);
        v[n] = lanes::load (line.read);
    }
    for (std::size_t s = 1; s < 5; ++s)
    {
        const auto next = mix (v);
        for (std::size_t n = 0; n < 5; ++n)
        {
            const LinePlaces line = placesOf (5 * s + n);
            store (line.write, next[n]);
            v[n] = lanes::load (line.read);
        }
    }
    return v;
}

// One step of a channel's grid from the entry stage's values: every line is
// written at its counter, which then moves on, and read at the new counter.
template <typename Channel>
StagePairs crossGrid (Channel& channel, const StagePairs& entry) noexcept
{
    double* const data = channel.lines.data();
    // Each line's pair at its counter, where the step writes, lies this far
    // past its start.
    double* const at = data + 2 * idx (channel.steps);
    const int32_t* const starts = channel.starts.data();

    if (channel.steps < channel.wrapAt)
    {
        // No counter wraps in this step: every line is read one pair after
        // the one written at its counter. Two bases, so that the write and
        // the read each address the line by its start alone.
        const double* const ahead = at + 2;
        const auto v = crossStages (entry,
                                    [at, ahead, starts] (std::size_t k)
                                    {
                                        const std::ptrdiff_t start = starts[k];
                                        return LinePlaces{at + start, ahead + start};
                                    });
        ++channel.steps;
        return v;
    }

    // Some line wraps: count + 1, and 0 past the line's length, line by line.
    // The new counters are where this step reads and the next one writes.
    // Written without branches, on copies, so that the compiler can take four
    // lines at a time.
    const int32_t moved = channel.steps + 1;
    std::array<int32_t, 25> counts, reads;
    int32_t wrapAt = std::numeric_limits<int32_t>::max();
    for (std::size_t k = 0; k < 25; ++k)
    {
        const int32_t count = channel.counters[k] + moved;
        const bool wraps = (count > channel.lengths[k]) | (count < 0);
        counts[k] = wraps ? 0 : count;
        reads[k] = 2 * (channel.offsets[k] + counts[k]);
        wrapAt = std::min (wrapAt, channel.lengths[k] - counts[k]);
    }
    channel.counters = counts;
    const auto v = crossStages (entry,
                                [at, starts, data, &reads] (std::size_t k) {
                                    return LinePlaces{at + starts[k], data + reads[k]};
                                });
    channel.starts = reads;
    channel.steps = 0;
    channel.wrapAt = wrapAt;
    return v;
}
} // namespace

NebulaProcessor::Params NebulaProcessor::makeParams (float replace, float brightness, float bigness)
{
    Params p;
    p.replace = replace;
    p.brightness = brightness;

    // Written so that a non-number size also lands on the smallest grid.
    const double c = !(bigness >= 0.5f) ? 0.5 : (bigness > 1.0f ? 1.0 : static_cast<double> (bigness));
    for (std::size_t k = 0; k < idx (numLines); ++k)
    {
        const long scaled = std::lround (c * baseLengths[k]);
        p.lengths[k] = static_cast<int> (std::clamp (scaled, 8L, static_cast<long> (baseLengths[k])));
    }
    return p;
}

void NebulaProcessor::initialiseChannel (Channel& channel, const std::array<std::array<int, 5>, 5>& order)
{
    // Lines sit one after the other in line order, each base + 5 pairs long.
    std::array<int32_t, numLines> lineOffsets{};
    int32_t total = 0;
    for (std::size_t k = 0; k < idx (numLines); ++k)
    {
        lineOffsets[k] = total;
        total += baseLengths[k] + spareEntries;
    }
    channel.lines.assign (2 * idx (total), 0.0);
    for (std::size_t s = 0; s < 5; ++s)
        for (std::size_t n = 0; n < 5; ++n)
            channel.offsets[5 * s + n] = lineOffsets[idx (order[s][n])];
    channel.counters.fill (1);
    channel.steps = 0;
    settle (channel);
}

NebulaProcessor::NebulaProcessor()
{
    initialiseChannel (leftChannel, leftOrder);
    initialiseChannel (rightChannel, rightOrder);
    setParams (params);
    // Any non-zero start; the owner normally draws the seeds.
    leftChannel.noise = 2463534242u;
    rightChannel.noise = 1013904223u;
}

void NebulaProcessor::seedNoise (uint32_t left, uint32_t right)
{
    leftChannel.noise = left != 0u ? left : 1u;
    rightChannel.noise = right != 0u ? right : 1u;
}

void NebulaProcessor::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;

    // Every entry, not only those of the current lengths: a later, larger size
    // must not bring back a tail from before the reset.
    for (Channel* ch : {&leftChannel, &rightChannel})
    {
        std::fill (ch->lines.begin(), ch->lines.end(), 0.0);
        ch->counters.fill (1);
        ch->steps = 0;
        settle (*ch);
    }
    sinc.clear();
    fb.fill (Pair{0.0, 0.0});
    prev.fill (Pair{0.0, 0.0});
    prevIn = sum = h0 = h1 = h2 = Pair{0.0, 0.0};
    lnet = rnet = 0.0;
    stepSize = stepPrev = 0.0;
    stepPhase = 1.0;
    loopLevel = 0.0;
}

void NebulaProcessor::setParams (const Params& newParams)
{
    params = newParams;
    // Lengths beyond the capacity would write outside the lines.
    for (std::size_t k = 0; k < idx (numLines); ++k)
        params.lengths[k] = std::clamp (params.lengths[k], 1, baseLengths[k]);
    for (std::size_t s = 0; s < 5; ++s)
        for (std::size_t n = 0; n < 5; ++n)
        {
            leftChannel.lengths[5 * s + n] = params.lengths[idx (leftOrder[s][n])];
            rightChannel.lengths[5 * s + n] = params.lengths[idx (rightOrder[s][n])];
        }
    settle (leftChannel);
    settle (rightChannel);
}

void NebulaProcessor::internalStep (Pair integrated, double feedbackGain, bool averageFeedback) noexcept
{
    double yL = 0.0, yR = 0.0;
    sinc.filter (lnet, rnet, yL, yR);

    // The louder the loop, the less feedback: this keeps even the longest decay,
    // whose loop gain is slightly above 1, from growing without bound.
    const double feedbackEff =
        std::max (feedbackGain - 3e-5 * (std::fabs (yL) + std::fabs (yR) + 1e-5 * loopLevel), 0.0);

    // The entry stage (the left row 0 and the right column 4): the integrated
    // input into the input layer, the feedback plus the filtered input layer
    // into the feedback layer. Lane 0 is left, lane 1 right.
    const Pair effective = lanes::both (feedbackEff);
    const Pair filtered = {yL, yR};
    StagePairs leftEntry, rightEntry;
    for (std::size_t n = 0; n < 5; ++n)
    {
        const Pair feedback =
            averageFeedback ? (prev[n] + fb[n]) * lanes::both (0.5) * effective : fb[n] * effective;
        const Pair entry = feedback + filtered;
        leftEntry[n] = Pair{integrated[0], entry[0]};
        rightEntry[n] = Pair{integrated[1], entry[1]};
    }
    prev = fb;

    const auto left = crossGrid (leftChannel, leftEntry);
    const auto right = crossGrid (rightChannel, rightEntry);

    // Per channel the sums of both layers of the last stage: [input, feedback].
    const Pair leftSums = left[0] + left[1] + left[2] + left[3] + left[4];
    const Pair rightSums = right[0] + right[1] + right[2] + right[3] + right[4];
    lnet = 0.0008 * leftSums[0];
    rnet = 0.0008 * rightSums[0];

    // Both channels' feedback layers mixed side by side.
    StagePairs feedbackLayers{};
    for (std::size_t n = 0; n < 5; ++n)
        feedbackLayers[n] = Pair{left[n][1], right[n][1]};
    fb = mix (feedbackLayers);
    // The first feedback line of each channel is fed from the other channel.
    fb[0] = Pair{fb[0][1], fb[0][0]};

    // Left lines first, then right, as the level has always been summed.
    loopLevel = 0.0;
    for (std::size_t lane = 0; lane < 2; ++lane)
        for (std::size_t n = 0; n < 5; ++n)
            loopLevel += std::fabs (fb[n][lane]);

    const Pair out =
        lanes::both (0.0008) * Pair{leftSums[1], rightSums[1]} + lanes::both (0.5) * Pair{lnet, rnet};
    h2 = h1;
    h1 = h0;
    h0 = out;
}

template <typename Sample>
void NebulaProcessor::process (Sample* left, Sample* right, int numSamples)
{
    if (numSamples <= 0)
        return;

    const double rateRatio = sampleRate / 44100.0;
    const double keep = 1.0 - static_cast<double> (params.replace);
    const double feedbackGain = (1.0 - keep * keep * keep) * 0.000321;

    // One internal step per 1 / stepSize samples (whole numbers of samples);
    // below 44.1 kHz every sample.
    stepPrev = stepSize;
    const double wholeRatio = std::trunc (rateRatio);
    stepSize = wholeRatio < 1.0 ? 1.0 : std::clamp (1.0 / wholeRatio, 0.0005, 1.0);

    sinc.setOmega (std::max (static_cast<double> (params.brightness) * 1.5707963267948966, 0.5));
    const bool averageFeedback = params.brightness < 1.0f;

    // The step size glides across the block from the previous block's value
    // (a fraction, not a whole-number quotient). At rest on a power of two the
    // glide gives that very value at every sample, to the bit: the two
    // weights sum to exactly 1, and scaling by a power of two is exact.
    int exponent = 0;
    const bool glides = !(stepSize == stepPrev && std::frexp (stepSize, &exponent) == 0.5);

    const double n = static_cast<double> (numSamples);
    // The running state in locals through the loop (the buffers' writes cannot
    // touch them), and both channels' noise states side by side.
    double phase = stepPhase;
    Pair integrated = sum;
    Pair last = prevIn;
    Pair y0 = h0, y1 = h1, y2 = h2;
    __m128i noise = lanes::statesOf (leftChannel.noise, rightChannel.noise);
    Pair noiseValues = lanes::exactStates (noise);
    for (int i = 0; i < numSamples; ++i)
    {
        double stepS = stepSize;
        if (glides)
        {
            const double remaining = static_cast<double> (numSamples - 1 - i) / n;
            stepS = (1.0 - remaining) * stepSize + remaining * stepPrev;
        }

        const Pair in = lanes::substituteNearSilence (
            Pair{static_cast<double> (left[i]), static_cast<double> (right[i])}, noiseValues);

        phase += stepS;
        integrated += (last + in) * lanes::both (stepS);
        last = in;

        if (phase > 1.0)
        {
            internalStep (integrated, feedbackGain, averageFeedback);
            integrated = Pair{0.0, 0.0};
            phase = 0.0;
            y2 = h2;
            y1 = h1;
            y0 = h0;
        }

        const Pair out = rebuild (y0, y1, y2, phase);
        noise = lanes::xorshiftStates (noise);
        noiseValues = lanes::exactStates (noise);
        if constexpr (std::is_same_v<Sample, float>)
            dither::exponentScaledPair (out, noiseValues, left[i], right[i]);
        else
        {
            left[i] = out[0];
            right[i] = out[1];
        }
    }
    stepPhase = phase;
    sum = integrated;
    prevIn = last;
    leftChannel.noise = static_cast<uint32_t> (_mm_cvtsi128_si32 (noise));
    rightChannel.noise = static_cast<uint32_t> (_mm_cvtsi128_si32 (_mm_shuffle_epi32 (noise, 1)));
}

template void NebulaProcessor::process<float> (float*, float*, int);
template void NebulaProcessor::process<double> (double*, double*, int);
