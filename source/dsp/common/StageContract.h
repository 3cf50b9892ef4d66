#pragma once

#include <type_traits>
#include <utility>

// The one shape every reverb engine and every wet-path stage has, so that the
// chain can treat them alike and a new one slots in without a special case:
//
//   prepare (sampleRate, maxBlock)  sizes and clears; the only place that may allocate
//   reset()                         clears the signal state, keeps the sizes; never allocates
//   setParams (const Params&)       the block's already-mapped settings, once per block
//   process (left, right, n)        in place on a stereo pair, for float and double buffers
//
// A stage that needs more than settings per block (the ducker's dry copy and
// sidechain) takes them as a second argument of process, in a struct of its
// own named BlockInputs.
namespace stage_contract
{
template <typename Stage>
using PrepareCall = decltype (std::declval<Stage&>().prepare (double{}, int{}));

template <typename Stage>
using ResetCall = decltype (std::declval<Stage&>().reset());

template <typename Stage>
using SetParamsCall =
    decltype (std::declval<Stage&>().setParams (std::declval<const typename Stage::Params&>()));

template <typename Stage, typename Sample>
using ProcessCall =
    decltype (std::declval<Stage&>().process (std::declval<Sample*>(), std::declval<Sample*>(), int{}));

template <typename Stage, typename Sample>
using ProcessWithInputsCall = decltype (std::declval<Stage&>().process (
    std::declval<Sample*>(), std::declval<Sample*>(), int{},
    std::declval<const typename Stage::template BlockInputs<Sample>&>()));

template <typename Stage, typename = void>
struct HasLifecycle : std::false_type
{
};

template <typename Stage>
struct HasLifecycle<Stage, std::void_t<PrepareCall<Stage>, ResetCall<Stage>, SetParamsCall<Stage>>>
    : std::true_type
{
};

template <typename Stage, typename Sample, typename = void>
struct ProcessesInPlace : std::false_type
{
};

template <typename Stage, typename Sample>
struct ProcessesInPlace<Stage, Sample, std::void_t<ProcessCall<Stage, Sample>>> : std::true_type
{
};

template <typename Stage, typename Sample, typename = void>
struct ProcessesWithInputs : std::false_type
{
};

template <typename Stage, typename Sample>
struct ProcessesWithInputs<Stage, Sample, std::void_t<ProcessWithInputsCall<Stage, Sample>>> : std::true_type
{
};
} // namespace stage_contract

// True when Stage has the whole shape above for 32-bit and 64-bit buffers.
template <typename Stage>
inline constexpr bool isStage =
    stage_contract::HasLifecycle<Stage>::value&& stage_contract::ProcessesInPlace<Stage, float>::value&&
        stage_contract::ProcessesInPlace<Stage, double>::value;

// The same, for a stage whose process also takes its BlockInputs.
template <typename Stage>
inline constexpr bool isStageWithBlockInputs =
    stage_contract::HasLifecycle<Stage>::value&& stage_contract::ProcessesWithInputs<Stage, float>::value&&
        stage_contract::ProcessesWithInputs<Stage, double>::value;
