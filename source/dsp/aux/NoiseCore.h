#pragma once

#include "dsp/common/ChangeCache.h"
#include "dsp/common/Lanes.h"

#include <array>
#include <cstddef>
#include <cstdint>

// Raw values of the noise processor's own parameters ("HighCut", "LowCut", "LShape", "Decay", "Distnc",
// "NoiseDryWet"), each 0..1.
struct NoiseCoreParams
{
    double highCut = 0.5;
    double lowCut = 0.5;
    double lShape = 0.5;
    double decay = 1.0;
    double distance = 0.0;
    double dryWet = 1.0;
};

// Input-following noise texture: two random walks (left, right) scaled by a fast envelope of their own
// channel, shaped by alternating one-pole filters, mixed in at up to 1 % and then smoothed by a short
// variable-length moving average. Independent of the sample rate.
class NoiseCore
{
public:
    static constexpr int kHistory = 10;

    struct Channel
    {
        double walk = 0.0;
        // Two one-pole noise smoothers and two slow low-cut references, updated on alternate samples.
        double smA = 0.0, smB = 0.0, slowA = 0.0, slowB = 0.0;
        double env = 0.0;
        bool dir = false;
        std::array<double, kHistory> hist{}; // newest first
        uint32_t noise = 1u;
    };

    struct State
    {
        Channel left, right;
        // The event counter is held unsigned so the square below wraps modulo 2^32 by definition.
        uint32_t seq = 99999999u;
        int countdown = 0;
        bool flip = false;
    };

    NoiseCore();

    void seedNoise (uint32_t left, uint32_t right);

    // Clears everything except the noise states, which keep running.
    void reset();

    void processBlockRaw (double* left, double* right, int numSamples, const NoiseCoreParams& params);

    // The state channel by channel, as the formulas name it.
    State getState() const;

    // Modulus of the walk-event arithmetic, indexed by floor(lShape × 38): below 2 → 3, 38 and above → 1151.
    static int directionFor (double lShape);

    // Envelope fall rate per sample: 0 at Decay 1 (the envelope holds its peak), about 0.001 just above
    // Decay 0, and 0.1 where the formula lands exactly on 0.001 (Decay 0).
    static double releaseFor (double decay);

    // Samples until the next walk event, from the event's sequence number: every product is taken modulo
    // 2^32 as unsigned arithmetic.
    static int countdownForEvent (uint32_t seq, int k, int lcDiv);

private:
    // What a block works out from the parameters before its first sample;
    // kept while they stay put. The noise share is left out: the noise layer
    // moves it on every block.
    struct BlockConstants
    {
        double u = 0.0;  // envelope-to-gain scale
        double u2 = 0.0; // slow (low-cut reference) filter coefficient
        double release = 0.0;
        int direction = 3;
        int lcDiv = 1;
        // The averaging weights and how many of them are not 0.
        std::array<double, kHistory> taps{};
        std::size_t tapCount = 1;
    };

    static BlockConstants constantsFor (const NoiseCoreParams& params);

    // The running state, left and right side by side in the lanes of a
    // vector, as the per-sample loop works on it: kept so between blocks, so
    // that a short block does not pay for taking it apart and putting it
    // together again.
    struct Running
    {
        lanes::Pair env{}, walk{}, smA{}, smB{}, slowA{}, slowB{};
        lanes::Mask up{}; // walk directions
        // The averaging history as a ring, newest at `newest`.
        std::array<lanes::Pair, 16> history{};
        std::size_t newest = 0;
        uint32_t noiseL = 1u, noiseR = 1u;
        uint32_t seq = 99999999u;
        int countdown = 0;
        bool flip = false;
    };
    static constexpr std::size_t ringMask = 15;

    Running running;
    ChangeCache<double, 5, BlockConstants> constants;
};
