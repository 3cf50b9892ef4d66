#pragma once

#include "dsp/common/ChangeCache.h"
#include "dsp/stages/LinearSmoother.h"
#include "dsp/stages/TussockEngine.h"

#include <vector>

struct PulseParams
{
    float amount;   // 0..1, share of the modulated signal (ramped)
    float speedHz;  // free-running rate
    bool sync;      // rate follows the host tempo
    float syncRate; // raw choice value, an index into divisions
    float depth;
    float shape;
    float bias;
    float wave; // raw choice value, truncated
    float mode; // raw choice value, truncated
    float spread;
    double bpm; // host tempo, already sanitised
};

// Runs the pulse engine on a single-precision copy of the wet signal and
// blends it back with an equal-power crossfade whose amount is ramped over
// 50 ms. While the amount rests at zero the engine does not run at all.
class PulseStage
{
public:
    // Below this both the amount and its target count as off.
    static constexpr float offThreshold = 0.0001f;

    // Blocks passed to process never exceed maxBlockSize; the amount starts at
    // currentAmount without a ramp.
    void prepare (double sampleRate, int maxBlockSize, float currentAmount);

    // In place on channels 0 and 1.
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples, const PulseParams& params) noexcept;

    // Takes the block's amount; while it rests at zero the block is passed over
    // (its ramp time still counts) and true is returned: then the rest of the
    // settings need not even be read. Otherwise process follows.
    bool passOverWhileResting (float newAmount, int numSamples) noexcept;

    // Oscillator rate for one block: free, or the note value at the tempo.
    static float rateHz (const PulseParams& params) noexcept;

    static tussock::Params engineParams (const PulseParams& params) noexcept;

    // The shape every stage has: settings once per block, then process. A
    // prepare of this shape starts the amount at the last settings' amount.
    using Params = PulseParams;
    void prepare (double sampleRate, int maxBlockSize)
    {
        preparedRate = sampleRate;
        preparedBlock = maxBlockSize;
        prepare (sampleRate, maxBlockSize, blockParams.amount);
    }
    void reset() { prepare (preparedRate, preparedBlock); }
    void setParams (const Params& newParams) noexcept { blockParams = newParams; }
    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples) noexcept
    {
        process (left, right, numSamples, blockParams);
    }

    const TussockEngine& getEngine() const noexcept { return engine; }
    const LinearSmoother& getAmount() const noexcept { return amount; }

private:
    template <typename Sample>
    void processChunk (Sample* left, Sample* right, int numSamples, const tussock::Params& params) noexcept;

    // The equal-power gains once the ramp is done, for the amount they are of.
    struct Gains
    {
        float wet = 0.0f;
        float dry = 1.0f;
    };

    TussockEngine engine;
    LinearSmoother amount;
    ChangeCache<float, 1, Gains> restingGains;
    std::vector<float> scratchLeft, scratchRight;
    PulseParams blockParams{}; // the settings process runs with
    double preparedRate = 44100.0;
    int preparedBlock = 1;
};
