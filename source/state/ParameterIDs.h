#pragma once

// Host-visible parameter identifiers. They are the keys of every saved project
// and preset file: display names may change, these never do.
namespace ParamID
{
inline constexpr const char* Bypass = "bypass";
inline constexpr const char* Replace = "replace";
inline constexpr const char* Brightns = "brightness";
inline constexpr const char* Detune = "detune";
inline constexpr const char* Derez = "derez";
inline constexpr const char* Bigness = "bigness";
inline constexpr const char* DryWet = "drywet";
inline constexpr const char* HighCut = "highcut";
inline constexpr const char* LowCut = "lowcut";
inline constexpr const char* ReverbMode = "reverbmode";
inline constexpr const char* Grit = "crush";
inline constexpr const char* Noise = "noise";
inline constexpr const char* NoiseHC = "noise_hc";
inline constexpr const char* NoiseLC = "noise_lc";
inline constexpr const char* NoiseDec = "noise_decay";
inline constexpr const char* NoiseDist = "noise_dist";
inline constexpr const char* NoiseSelfOsc = "noise_selfosc";
inline constexpr const char* OutputGain = "outputgain";
inline constexpr const char* Wobble = "wobble";
inline constexpr const char* WobbleDepth = "wobble_depth";
inline constexpr const char* WobbleSpeed = "wobble_speed";
inline constexpr const char* WobbleSync = "wobble_sync";
inline constexpr const char* WobbleSyncRate = "wobble_syncrate";
inline constexpr const char* WobbleShape = "wobble_shape";
inline constexpr const char* WobbleWave = "wobble_wave";
inline constexpr const char* WobbleMode = "wobble_mode";
inline constexpr const char* WobbleBias = "wobble_bias";
inline constexpr const char* WobbleSpread = "wobble_spread";
inline constexpr const char* Duck = "duck";
inline constexpr const char* DuckAttack = "duck_attack";
inline constexpr const char* DuckRelease = "duck_release";
inline constexpr const char* DuckLookahead = "duck_lookahead";
inline constexpr const char* DuckSidechain = "duck_sidechain";
inline constexpr const char* PreDelaySync = "predelay_sync";
inline constexpr const char* PreDelaySyncRate = "predelay_syncrate";
} // namespace ParamID

// Position of each parameter in the registration order the host sees; the
// audio thread indexes its cached raw values by it.
enum class Param
{
    Bypass,
    Replace,
    Brightness,
    Detune,
    Derez,
    Bigness,
    DryWet,
    HighCut,
    LowCut,
    ReverbMode,
    Crush,
    Noise,
    NoiseHC,
    NoiseLC,
    NoiseDecay,
    NoiseDist,
    NoiseSelfOsc,
    OutputGain,
    Wobble,
    WobbleDepth,
    WobbleSpeed,
    WobbleSync,
    WobbleSyncRate,
    WobbleShape,
    WobbleWave,
    WobbleMode,
    WobbleBias,
    WobbleSpread,
    Duck,
    DuckAttack,
    DuckRelease,
    DuckLookahead,
    DuckSidechain,
    PreDelaySync,
    PreDelaySyncRate,
};

inline constexpr int numParams = 35;

// Identifiers in registration order, indexed by Param.
inline constexpr const char* paramIdInOrder[numParams] = {
    ParamID::Bypass,
    ParamID::Replace,
    ParamID::Brightns,
    ParamID::Detune,
    ParamID::Derez,
    ParamID::Bigness,
    ParamID::DryWet,
    ParamID::HighCut,
    ParamID::LowCut,
    ParamID::ReverbMode,
    ParamID::Grit,
    ParamID::Noise,
    ParamID::NoiseHC,
    ParamID::NoiseLC,
    ParamID::NoiseDec,
    ParamID::NoiseDist,
    ParamID::NoiseSelfOsc,
    ParamID::OutputGain,
    ParamID::Wobble,
    ParamID::WobbleDepth,
    ParamID::WobbleSpeed,
    ParamID::WobbleSync,
    ParamID::WobbleSyncRate,
    ParamID::WobbleShape,
    ParamID::WobbleWave,
    ParamID::WobbleMode,
    ParamID::WobbleBias,
    ParamID::WobbleSpread,
    ParamID::Duck,
    ParamID::DuckAttack,
    ParamID::DuckRelease,
    ParamID::DuckLookahead,
    ParamID::DuckSidechain,
    ParamID::PreDelaySync,
    ParamID::PreDelaySyncRate,
};
