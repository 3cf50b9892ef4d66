#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Situations in which the plug-in must sound the same however it is hosted.
// Each format's test host renders them by its own means (parameters, bypass,
// sidechain and reactivation the way that format's hosts express them) and
// the renders are compared sample for sample. Plain C++ without framework
// types, so that every test binary can use it, the LV2 one (which links no
// framework code) included.
namespace reference
{
enum class Precision
{
    Float,
    Double,
};

enum class Input
{
    NoiseBurst, // 0.1 s of noise at half scale, then silence for the tail
    Impulse,    // one full-scale sample at 64
    Sine,       // 220 Hz at half scale throughout
};

// What the sidechain input receives. Absent: the host gives none (a VST3
// host leaves the bus inactive, an LV2 host leaves the ports unconnected).
// Silent: connected, carrying silence. Signal: connected, carrying a noise
// burst that starts while the main input's tail rings.
enum class Sidechain
{
    Absent,
    Silent,
    Signal,
};

struct Event
{
    enum class Kind
    {
        Parameter,  // `id` set to `value`, a plain value
        HostBypass, // the host's own bypass: `value` 1 bypasses, 0 ends it
        Reactivate, // the host deactivates the instance and activates it again
    };

    int block; // takes effect from the start of this block
    Kind kind;
    std::string id;
    float value = 0.0f;
};

struct Situation
{
    std::string name;
    // Plain parameter values (identifier to value), set after the instance
    // is prepared and taking effect with the first block.
    std::vector<std::pair<std::string, float>> settings;
    double sampleRate = 48000.0;
    std::vector<int> blockPattern{512}; // block lengths, repeated to the end
    int length = 48000;                 // samples
    Precision precision = Precision::Float;
    Input input = Input::NoiseBurst;
    Sidechain sidechain = Sidechain::Absent;
    std::optional<double> tempo; // what the host states; without one the plug-in assumes 120
    std::vector<Event> events;

    int maximumBlock() const;
    // The lengths of the blocks a host hands over, in order, adding up to `length`.
    std::vector<int> blocks() const;
};

// Test names and failure messages show the situation's name.
inline void PrintTo (const Situation& situation, std::ostream* out)
{
    *out << situation.name;
}

const std::vector<Situation>& situations();

// LV2 hosts process 32-bit audio only.
bool expressibleInLv2 (const Situation& situation);

// The input every host feeds in, in double precision (a 32-bit host converts
// it). The noise is built on a 2^-24 grid, so it is exact in either type.
struct Signals
{
    std::array<std::vector<double>, 2> main;
    std::array<std::vector<double>, 2> sidechain; // silence unless the situation asks for a signal
};

Signals inputFor (const Situation& situation);

// Walks a situation's blocks as a host hands them over: the events due at
// each block first, then the block itself as (first sample, length).
template <typename OnEvent, typename OnBlock>
void forEachBlock (const Situation& situation, OnEvent&& onEvent, OnBlock&& onBlock)
{
    const auto blocks = situation.blocks();
    size_t start = 0;
    for (size_t b = 0; b < blocks.size(); ++b)
    {
        for (const auto& event : situation.events)
            if (event.block == static_cast<int> (b))
                onEvent (event);
        onBlock (start, blocks[b]);
        start += static_cast<size_t> (blocks[b]);
    }
}

// The ranges the plug-in declares, for hosts that speak normalised values
// (VST3): a plain value maps to 0..1 exactly as the plug-in maps it, so both
// kinds of host end up setting the same value.
struct Range
{
    std::string id;
    std::string name; // display name, as a host lists it
    float start, end, interval, skew;
};

const std::vector<Range>& parameterRanges();
const Range* findRange (const std::string& id);

// Each plug-in instance draws its noise seeds from the C library's generator
// when it is created; a test host seeds it with this right before creating
// one, so that instances in different hosts start from the same noise.
constexpr unsigned instanceSeed = 1;
} // namespace reference
