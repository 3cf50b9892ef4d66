#pragma once

#include "dsp/common/StageContract.h"
#include "dsp/engines/AuroraProcessor.h"
#include "dsp/engines/DeepSpaceState.h"
#include "dsp/engines/NebulaEngine.h"
#include "dsp/engines/VoidProcessor.h"
#include "state/ParameterTable.h"
#include "state/ReverbMode.h"

#include <cstddef>
#include <iterator>
#include <tuple>
#include <utility>

// The four reverb controls as the parameters hold them, each 0..1.
struct ReverbControls
{
    float replace;    // "Decay"
    float brightness; // "Brightness"
    float detune;     // "Modulation"
    float bigness;    // "Size"
};

// One row of the engine table: the engine a mode runs and how the reverb
// controls map to that engine's settings. The row forwards the engine's own
// prepare, reset and process; leaving a mode resets its engine, so that a
// return to it starts from silence.
template <typename EngineType, typename EngineType::Params (*mapControls) (const ReverbControls&) noexcept>
class EngineRow
{
public:
    using Engine = EngineType;

    explicit EngineRow (Engine& engineToRun) noexcept
        : engine (engineToRun)
    {
    }

    void prepare (double sampleRate, int maxBlock) { engine.prepare (sampleRate, maxBlock); }
    void reset() { engine.reset(); }
    void setControls (const ReverbControls& controls) { engine.setParams (mapControls (controls)); }

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples)
    {
        engine.process (left, right, numSamples);
    }

private:
    Engine& engine;
};

// The engines' rows in the order of ReverbMode; the mode picks its row at run
// time, and the call into the row is then resolved at compile time.
template <typename... Rows>
class EngineTable
{
public:
    static_assert (sizeof...(Rows) == numReverbModes, "one row per reverb mode, in its order");
    static_assert ((isStage<typename Rows::Engine> && ...), "every engine has the stage shape");
    static_assert (std::size (ParameterChoices::reverbModes) == numReverbModes, "one choice per reverb mode");

    explicit EngineTable (typename Rows::Engine&... engines) noexcept
        : rows (Rows (engines)...)
    {
    }

    // Calls visit with the row of this mode.
    template <typename Visit>
    void visit (ReverbMode mode, Visit&& visitRow)
    {
        visitAt (indexOf (mode), visitRow, std::index_sequence_for<Rows...>{});
    }

    template <typename Visit>
    void visitAll (Visit&& visitRow)
    {
        std::apply ([&visitRow] (auto&... row) { (visitRow (row), ...); }, rows);
    }

    template <ReverbMode mode>
    auto& row() noexcept
    {
        return std::get<indexOf (mode)> (rows);
    }

private:
    template <typename Visit, std::size_t... index>
    void visitAt (std::size_t wanted, Visit& visitRow, std::index_sequence<index...>)
    {
        static_cast<void> (((wanted == index ? (visitRow (std::get<index> (rows)), true) : false) || ...));
    }

    std::tuple<Rows...> rows;
};

// How each engine reads the four controls.
inline DeepSpaceParams deepSpaceSettings (const ReverbControls& c) noexcept
{
    return {static_cast<double> (c.replace), static_cast<double> (c.brightness),
            static_cast<double> (c.detune), static_cast<double> (c.bigness)};
}

inline NebulaEngine::Params nebulaSettings (const ReverbControls& c) noexcept
{
    return {c.replace, c.brightness, c.bigness, c.detune};
}

// Aurora and Void darken as brightness falls.
template <typename FdnParams>
FdnParams darkeningSettings (const ReverbControls& c) noexcept
{
    return {c.replace, 1.0f - c.brightness, c.bigness, c.detune};
}

// The table the chain runs its engine through. A fifth engine is one new file
// (the engine, with the shape of dsp/common/StageContract.h), its mode in
// ReverbMode and its name in the mode's choice list, and one row here with
// the function that maps the controls to its settings.
using ReverbEngines =
    EngineTable<EngineRow<DeepSpaceState, deepSpaceSettings>, EngineRow<NebulaEngine, nebulaSettings>,
                EngineRow<AuroraProcessor, darkeningSettings<AuroraProcessor::Params>>,
                EngineRow<VoidProcessor, darkeningSettings<VoidProcessor::Params>>>;
