#pragma once

#include "dsp/common/ChainLatency.h"
#include "dsp/common/ChangeCache.h"

#include <algorithm>
#include <array>
#include <vector>

struct DuckerParams
{
    float amount;    // 0..1, depth of the reduction
    float attack;    // 0..1 -> 1..50 ms
    float release;   // 0..1 -> 50..800 ms
    float lookahead; // 0..1 -> 0..255 samples
    bool sidechain;  // key from the sidechain input when the host provides one
};

// Lowers the wet signal while the dry input (or the sidechain) is loud. It
// also holds the chain's alignment delay: wet and dry both pass through
// 256-sample rings and leave 255 samples late, which lets the detector look up
// to 255 samples ahead of what is heard.
class Ducker
{
public:
    using Params = DuckerParams;

    // What the ducker takes besides the wet signal, per block. dry: the dry
    // copy, delayed in place like the wet. sideLeft/sideRight: sidechain
    // channels, or nullptr when the host has no sidechain; then the dry input keys.
    template <typename Sample>
    struct BlockInputs
    {
        double* dryLeft;
        double* dryRight;
        const Sample* sideLeft;
        const Sample* sideRight;
    };

    static constexpr int ringLength = chainLatencySamples + 1;

    // Keeps the sidechain pointers out of template deduction, so nullptr can be passed.
    template <typename T>
    struct NonDeduced
    {
        using type = T;
    };

    struct Settings
    {
        float depth;        // D
        float attackCoeff;  // ca
        float releaseCoeff; // cr
        int lookahead;      // samples, 0..ringLength - 1
    };

    static Settings settingsFor (const DuckerParams& params, double sampleRate) noexcept;

    // Wet gain for a detector envelope: full reduction from an envelope of a third.
    static float gainForEnvelope (float envelope, float depth) noexcept;

    // Rings sized (only when their size differs) and silenced, envelope at rest.
    void prepare (double sampleRate);
    void prepare (double newSampleRate, int /*maxBlock*/) { prepare (newSampleRate); }

    // The same silencing at the rate already prepared; the rings keep their size.
    void reset() { prepare (sampleRate); }

    void setParams (const Params& newParams) noexcept { blockParams = newParams; }

    template <typename Sample>
    void process (Sample* wetLeft, Sample* wetRight, int numSamples,
                  const BlockInputs<Sample>& inputs) noexcept
    {
        process (wetLeft, wetRight, inputs.dryLeft, inputs.dryRight, inputs.sideLeft, inputs.sideRight,
                 numSamples, blockParams);
    }

    // wet: channels 0/1 of the host buffer, in place. dry: the dry copy, in
    // place, delayed like the wet. sideLeft/sideRight: sidechain channels, or
    // nullptr when the host has no sidechain; then the dry input keys.
    template <typename Sample>
    void process (Sample* wetLeft, Sample* wetRight, double* dryLeft, double* dryRight,
                  const typename NonDeduced<Sample>::type* sideLeft,
                  const typename NonDeduced<Sample>::type* sideRight, int numSamples,
                  const DuckerParams& params) noexcept;

    float getEnvelope() const noexcept { return envelope; }

    // Replaces the dry history with the given last ringLength - 1 input samples
    // (oldest first), so that the next ringLength - 1 dry outputs are exactly
    // those samples. Used when processing resumes after bypass, which kept
    // its own copy of the recent input: the dry path then carries on without
    // replaying audio from before the bypass.
    void loadDryHistory (const double* oldestFirstLeft, const double* oldestFirstRight) noexcept;

private:
    // How the envelope moves through a block. live: the key is heard sample by
    // sample. keySilent: every key sample of the block is zero, so the envelope
    // only releases. settled: the key is silent and the envelope has stopped
    // where releasing no longer changes it, so the gain holds for the block.
    enum class EnvelopePath
    {
        live,
        keySilent,
        settled
    };

    template <EnvelopePath path, typename Sample>
    void run (Sample* wetLeft, Sample* wetRight, double* dryLeft, double* dryRight, const Sample* sideLeft,
              const Sample* sideRight, bool keyFromSidechain, int numSamples, const Settings& s) noexcept;

    double sampleRate = 44100.0;
    std::array<std::vector<double>, 2> dryRing, wetRing;
    int writeIndex = 0;
    float envelope = 0.0f;
    // Dry input samples in a row, up to the latest, that were zero on both
    // channels; held at ringLength, which covers everything the detector reads.
    int silentDryRun = ringLength;
    ChangeCache<double, 5, Settings> settings;
    Params blockParams{};
};
