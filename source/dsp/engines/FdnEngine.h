#pragma once

#include "dsp/engines/ModulatedFdn.h"

#include <array>

namespace fdn
{
// What the Aurora and Void engines share around their network: the parameter
// record written before every block, the stage shape and the network. Each
// engine (`Derived`) adds its per-block processing and may clear state of its own (clearInputs).
template <typename Derived, const Constants& C, OutputMix mixOutputs>
class Engine
{
public:
    // Already-mapped values: decay 0..1, darkness = 1 - brightness, size 0..1, depthAmount = detune.
    struct Params
    {
        float decay;
        float darkness;
        float size;
        float depthAmount;
    };

    // All-pass diffuser lengths in samples at 44.1 kHz.
    static constexpr std::array<int, kAllPasses> kAPLen = C.allPassBase;

    // Empties the network and whatever the engine keeps in front of it; the tail is cut.
    void prepare (double sampleRate) noexcept
    {
        network.prepare (sampleRate);
        derived().clearInputs();
    }
    // The lines hold fixed capacities: the block size changes nothing.
    void prepare (double sampleRate, int /*maxBlock*/) noexcept { prepare (sampleRate); }
    // The same clearing at the rate already prepared.
    void reset() noexcept { prepare (network.getSampleRate()); }
    void setParams (const Params& newParams) noexcept { params = newParams; }

protected:
    explicit Engine (const Params& initialParams) noexcept
        : params (initialParams)
    {
    }

    // An engine without state of its own in front of the network has nothing more to clear.
    void clearInputs() noexcept {}

    // Maps the current record for the block about to run.
    void beginBlock() noexcept
    {
        network.beginBlock (static_cast<double> (params.decay), static_cast<double> (params.darkness),
                            static_cast<double> (params.size), static_cast<double> (params.depthAmount));
    }

    Params params;
    ModulatedFdn<C, mixOutputs> network;

private:
    Derived& derived() noexcept { return static_cast<Derived&> (*this); }
};
} // namespace fdn
