#pragma once

#include "Lv2World.h"
#include "UridMap.h"

#include <lv2/options/options.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One running instance of the plug-in, hosted with lilv and nothing else: the
// features it requires, every port connected, parameter changes sent as
// patch:Set messages on the control input, the way an LV2 host drives it.
class Lv2Instance
{
public:
    // With `sidechainConnected` false the optional sidechain inputs are left
    // unconnected (null), as hosts may do.
    Lv2Instance (Lv2World& world, double sampleRate, int maxBlock, bool sidechainConnected = true);
    ~Lv2Instance();
    Lv2Instance (const Lv2Instance&) = delete;
    Lv2Instance& operator= (const Lv2Instance&) = delete;

    bool valid() const { return instance != nullptr; }

    // Sent with the next block; the value is in the parameter's own units.
    void setParameter (const std::string& id, float plainValue);
    // The host's enable switch (the port designated lv2:enabled).
    void setEnabled (bool enabled) { enabledValue = enabled ? 1.0f : 0.0f; }
    // The tempo stated with every following block (time:Position), or none.
    void setTempo (std::optional<double> beatsPerMinute) { tempo = beatsPerMinute; }
    // Connects the sidechain inputs to buffers of their own, or to null.
    void connectSidechain (bool connected);
    // The host deactivates the instance and activates it again.
    void reactivate();

    // Runs one block in place on a stereo signal. A connected sidechain gets
    // `sidechain` (left, right) at the same positions, or silence without one.
    void run (std::vector<float>& left, std::vector<float>& right, int start, int length,
              const std::array<std::vector<float>, 2>* sidechain = nullptr);

    float latency() const { return latencyValue; }

private:
    void writeControlSequence();

    LilvInstance* instance = nullptr;
    UridMap urids;
    int32_t maxBlockLength;
    std::vector<LV2_Options_Option> options;
    std::vector<const LV2_Feature*> features;
    LV2_Feature mapFeature{};
    LV2_Feature optionsFeature{};
    LV2_Feature boundedBlockFeature{};

    std::vector<std::vector<float>> audioIn, audioOut;
    std::vector<uint32_t> audioInPorts, audioOutPorts;
    std::vector<uint64_t> controlIn, controlOut; // atom sequences, 8-byte aligned
    float latencyValue = -1.0f;
    float freeWheelingValue = 0.0f;
    float enabledValue = 1.0f;
    std::optional<double> tempo;
    std::vector<std::pair<std::string, float>> pendingParameters;
};
