/*
 * Hosts one lilv instance of the plug-in for tests. The constructor hands it three features: URID
 * mapping, an options list giving the maximum block length, and bounded block length. It gives
 * each audio port its own buffer and connects the atom ports "in" and "out" and the scalar ports
 * by their symbols. Parameter changes queued by setParameter, and the tempo when one is set, are
 * forged into the input atom sequence on each run. run copies one slice of the caller's stereo
 * signal, and of the sidechain if given, into the input buffers, runs the instance and writes the
 * first two outputs back in place.
 */
#include "Lv2Instance.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/patch/patch.h>
#include <lv2/time/time.h>

#include <algorithm>

namespace
{
// Capacity of each atom buffer. The vectors hold uint64_t, so 16384 bytes is 2048 elements, which
// keeps the sequence 8-byte aligned.
constexpr size_t sequenceBytes = 16384;

bool portIs (Lv2World& world, const LilvPlugin* plugin, const LilvPort* port, const std::string& classUri)
{
    // Each call adds a node that the world keeps until it is destroyed.
    return lilv_port_is_a (plugin, port, world.uri (classUri));
}
} // namespace

Lv2Instance::Lv2Instance (Lv2World& world, double sampleRate, int maxBlock, bool sidechainConnected)
    : maxBlockLength (maxBlock)
{
    const auto* plugin = world.plugin();
    if (plugin == nullptr)
        return;

    // The list ends with an all-zero entry. The option's value points at the member
    // maxBlockLength, which lives as long as the instance.
    options = {
        {LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t),
         urids.map (LV2_ATOM__Int), &maxBlockLength},
        {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr},
    };
    mapFeature = {LV2_URID__map, urids.feature()};
    optionsFeature = {LV2_OPTIONS__options, options.data()};
    boundedBlockFeature = {LV2_BUF_SIZE__boundedBlockLength, nullptr};
    // The feature array must end with a null pointer; boundedBlockLength carries no data.
    features = {&mapFeature, &optionsFeature, &boundedBlockFeature, nullptr};

    // On failure instance stays null, valid() reports false and the destructor skips the lilv
    // calls.
    instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());
    if (instance == nullptr)
        return;

    controlIn.assign (sequenceBytes / sizeof (uint64_t), 0);
    controlOut.assign (sequenceBytes / sizeof (uint64_t), 0);

    for (uint32_t index = 0; index < lilv_plugin_get_num_ports (plugin); ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        const std::string symbol = lilv_node_as_string (lilv_port_get_symbol (plugin, port));
        const bool input = portIs (world, plugin, port, lv2uri::core + "InputPort");
        if (portIs (world, plugin, port, lv2uri::core + "AudioPort"))
        {
            // Audio buffer i belongs to port audioInPorts[i] or audioOutPorts[i]. Inputs 0 and 1
            // are the main pair, and any later inputs are the sidechain.
            auto& buffers = input ? audioIn : audioOut;
            buffers.emplace_back (static_cast<size_t> (maxBlock), 0.0f);
            (input ? audioInPorts : audioOutPorts).push_back (index);
            lilv_instance_connect_port (instance, index, buffers.back().data());
        }
        else if (symbol == "in")
            lilv_instance_connect_port (instance, index, controlIn.data());
        else if (symbol == "out")
            lilv_instance_connect_port (instance, index, controlOut.data());
        else if (symbol == "latency")
            lilv_instance_connect_port (instance, index, &latencyValue);
        else if (symbol == "freeWheeling")
            lilv_instance_connect_port (instance, index, &freeWheelingValue);
        else if (symbol == "enabled")
            lilv_instance_connect_port (instance, index, &enabledValue);
    }
    // Buffers were connected while the vectors still grew: connect them again
    // now that their storage is final.
    for (size_t i = 0; i < 2; ++i)
        lilv_instance_connect_port (instance, audioInPorts[i], audioIn[i].data());
    connectSidechain (sidechainConnected);
    for (size_t i = 0; i < audioOut.size(); ++i)
        lilv_instance_connect_port (instance, audioOutPorts[i], audioOut[i].data());

    // Activation comes only after every port is connected.
    lilv_instance_activate (instance);
}

void Lv2Instance::connectSidechain (bool connected)
{
    // Sidechain inputs start at index 2; with two or fewer audio inputs nothing happens.
    for (size_t i = 2; i < audioIn.size(); ++i)
        lilv_instance_connect_port (instance, audioInPorts[i], connected ? audioIn[i].data() : nullptr);
}

void Lv2Instance::reactivate()
{
    // Port connections stay as they were across the deactivate and activate.
    lilv_instance_deactivate (instance);
    lilv_instance_activate (instance);
}

Lv2Instance::~Lv2Instance()
{
    if (instance == nullptr)
        return;
    lilv_instance_deactivate (instance);
    lilv_instance_free (instance);
}

void Lv2Instance::setParameter (const std::string& id, float plainValue)
{
    pendingParameters.emplace_back (id, plainValue);
}

void Lv2Instance::writeControlSequence()
{
    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, urids.feature());
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (controlIn.data()), sequenceBytes);
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);
    for (const auto& [id, value] : pendingParameters)
    {
        // Every event is stamped at frame 0, the start of the block.
        lv2_atom_forge_frame_time (&forge, 0);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
        // The property URID is the plug-in URI, a colon and the id; for example "drywet" maps
        // "<plug-in URI>:drywet".
        lv2_atom_forge_urid (&forge, urids.map ((std::string (Lv2World::pluginUri()) + ":" + id).c_str()));
        lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        lv2_atom_forge_pop (&forge, &object);
    }
    // Unlike parameters, the tempo is sent again with every block for as long as it is set.
    if (tempo)
    {
        lv2_atom_forge_frame_time (&forge, 0);
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_TIME__Position));
        lv2_atom_forge_key (&forge, urids.map (LV2_TIME__beatsPerMinute));
        lv2_atom_forge_float (&forge, static_cast<float> (*tempo));
        lv2_atom_forge_pop (&forge, &object);
    }
    lv2_atom_forge_pop (&forge, &sequence);
    // Queued parameters go out with one block only.
    pendingParameters.clear();

    // The output sequence tells the plug-in how much room it has.
    auto* out = reinterpret_cast<LV2_Atom_Sequence*> (controlOut.data());
    out->atom.type = urids.map (LV2_ATOM__Chunk);
    // Capacity minus the 8-byte atom header: 16384 − 8 = 16376 bytes.
    out->atom.size = static_cast<uint32_t> (sequenceBytes - sizeof (LV2_Atom));
}

void Lv2Instance::run (std::vector<float>& left, std::vector<float>& right, int start, int length,
                       const std::array<std::vector<float>, 2>* sidechain)
{
    const auto from = static_cast<std::ptrdiff_t> (start);
    const auto count = static_cast<size_t> (length);
    // Zeroing first makes every sample beyond length, and every sidechain input without data, read
    // as silence.
    for (auto& channel : audioIn)
        std::fill (channel.begin(), channel.end(), 0.0f);
    std::copy_n (left.begin() + from, count, audioIn[0].begin());
    std::copy_n (right.begin() + from, count, audioIn[1].begin());
    // At most two sidechain channels are copied, and only when sidechain buffers exist.
    for (size_t c = 0; sidechain != nullptr && c < 2 && c + 2 < audioIn.size(); ++c)
        std::copy_n ((*sidechain)[c].begin() + from, count, audioIn[c + 2].begin());

    writeControlSequence();
    lilv_instance_run (instance, static_cast<uint32_t> (length));

    // Only the first two outputs are copied back. length must not exceed maxBlock.
    std::copy_n (audioOut[0].begin(), count, left.begin() + from);
    std::copy_n (audioOut[1].begin(), count, right.begin() + from);
}
