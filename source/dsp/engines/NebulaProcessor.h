#pragma once

#include "dsp/common/Lanes.h"
#include "dsp/engines/NebulaSinc.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The "Nebula" reverb: per channel a 5 x 5 grid of delay lines crossed stage by
// stage through a five-way mixing matrix, in two layers. The input layer carries
// the sound once through the grid; its output, lowpassed by a windowless sinc
// filter, feeds the feedback layer, which recirculates. The left channel crosses
// its grid row by row, the right channel column by column, and the two trade one
// feedback line each. The grid runs at a reduced internal rate (one step per two
// samples at 44.1/48 kHz): the input is integrated between steps and the output
// is rebuilt between steps by a quadratic blend of the last three step outputs.
// Output is 100 % wet and overwrites the buffer.
class NebulaProcessor
{
public:
    static constexpr int numLines = 25;

    // Line lengths at full size, row by row (line = 5 x row + column), in
    // internal steps.
    static constexpr std::array<int, numLines> baseLengths = {
        857, 1433, 1597, 1789, 1987, //
        373, 883,  1471, 1601, 1973, //
        191, 397,  941,  1483, 1663, //
        149, 227,  593,  1061, 1549, //
        137, 167,  313,  641,  1153,
    };

    // Written before every block. The four fixed record values are always
    // 1.0, 0.5, 0.0 and 1.0; the engine's arithmetic has them folded in, so
    // they are carried for the record's sake and never read.
    struct Params
    {
        float replace = 0.7f;    // "Decay", 0..1
        float brightness = 0.8f; // 0..1
        std::array<int, numLines> lengths = baseLengths;
        float fixed0 = 1.0f;
        float fixed1 = 0.5f;
        float fixed2 = 0.0f;
        float fixed3 = 1.0f;
    };

    // Decay and brightness copied; line lengths scaled by the size, which acts
    // from 0.5 to 1 (below 0.5 as 0.5), each length kept within 8..base.
    static Params makeParams (float replace, float brightness, float bigness);

    NebulaProcessor();

    // Per-channel noise states (dither and near-silence substitution); the
    // owner seeds them once after construction, prepare leaves them alone. A
    // zero state would stall the generator, so zero is replaced by 1.
    void seedNoise (uint32_t left, uint32_t right);

    // Clears every line over its full capacity, the sinc histories and all
    // step state; the step size glides up from 0 over the next block.
    void prepare (double sampleRate);
    // The lines hold fixed capacities: the block size changes nothing.
    void prepare (double newSampleRate, int /*maxBlock*/) { prepare (newSampleRate); }

    // The same clearing at the rate already prepared.
    void reset() { prepare (sampleRate); }

    void setParams (const Params& newParams);

    // Runs the grid over one block in place. 32-bit buffers receive a dither
    // just under one float step of the value; 64-bit buffers receive the wet
    // value exactly, while the noise states advance the same way.
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples);

private:
    // One channel's 25 lines in the order its crossing visits them: stage s,
    // position n at index 5 s + n (left: row s; right: column 4 - s). Every
    // line holds [input layer, feedback layer] pairs; one counter per line
    // serves both layers.
    //
    // Every counter moves on by one per internal step and wraps on its own
    // line's length. Line k's counter is counters[k] + steps: between two
    // wraps of any line only `steps` moves, so all 25 current pairs lie the
    // same 2 x steps doubles past their starts[k]: one shared offset for the
    // whole grid. The step in which some line wraps (steps reaching wrapAt)
    // advances the counters one by one and starts counting afresh.
    struct Channel
    {
        std::vector<double> lines;
        std::array<int32_t, numLines> offsets{}; // first pair of each line
        std::array<int32_t, numLines> lengths{};
        std::array<int32_t, numLines> counters{};
        // 2 (offsets + counters): where each line's pair at steps 0 begins, in doubles.
        std::array<int32_t, numLines> starts{};
        int32_t steps = 0;
        int32_t wrapAt = 0; // fewest steps before some line's counter wraps
        uint32_t noise = 1u;
    };

    static void initialiseChannel (Channel& channel, const std::array<std::array<int, 5>, 5>& order);
    // One step of the grid from the input integrated since the last one;
    // leaves the new step output in h0.
    void internalStep (lanes::Pair integrated, double feedbackGain, bool averageFeedback) noexcept;

    Params params;
    Channel leftChannel, rightChannel;
    // Both channels side by side from here on: lane 0 left, lane 1 right.
    // The feedback into each channel's five entry lines, and the one before.
    std::array<lanes::Pair, 5> fb{}, prev{};
    lanes::Pair prevIn{}, sum{};  // last input; input integrated since the last step
    lanes::Pair h0{}, h1{}, h2{}; // step outputs, newest first
    NebulaSinc sinc;
    double lnet = 0.0, rnet = 0.0; // latest input-layer outputs, filtered at the next step
    double stepPhase = 1.0;
    double stepSize = 0.0, stepPrev = 0.0;
    // Sum of |fb| at the latest step. It carries over from block to block: were
    // it restarted per block, blocks of one or two samples would never see it,
    // and the longest decay would then grow without bound.
    double loopLevel = 0.0;
    double sampleRate = 44100.0;
};
