// The plug-in's LV2 entry point. It hands out the framework's LV2 descriptor
// with some entries wrapped, for what the framework's wrapper leaves out:
// - an audio input a host leaves unconnected reads as silence instead of a
//   null pointer (LV2 lets hosts leave optional ports, the sidechain,
//   unconnected, and the wrapper would read through the null pointer);
// - the processor learns which sidechain ports are connected: with none,
//   there is no sidechain, as with the VST3's inactive sidechain bus;
// - activating the instance again after deactivating it starts it from
//   silence, as LV2 requires (the wrapper ignores both calls).
// The host's enable switch needs nothing here: see the processor's
// getBypassParameter.
//
// The framework's own entry point is renamed at compile time for the LV2
// target (see source/CMakeLists.txt), which is why the name is undefined here.
#undef lv2_descriptor

#include "plugin/formats/Lv2InstanceLinks.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

extern "C" const LV2_Descriptor* halvenor_framework_lv2_descriptor (uint32_t index);

namespace
{
// The first ports are the audio inputs: the main pair, then the sidechain pair.
constexpr uint32_t mainInputPorts = 2;
constexpr uint32_t audioInputPorts = 4;

// One block of zeros, shared read-only by every instance. It only ever grows,
// at instantiation, and a grown copy never replaces storage still in use.
class SharedSilence
{
public:
    const float* atLeast (size_t length)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (blocks.empty() || blocks.back()->size() < length)
        {
            blocks.push_back (std::make_unique<std::vector<float>> (length, 0.0f));
            current = blocks.back()->data();
        }
        return current.load();
    }

    const float* get() const noexcept { return current.load(); }

private:
    std::mutex mutex;
    std::vector<std::unique_ptr<std::vector<float>>> blocks;
    std::atomic<const float*> current{nullptr};
};

SharedSilence& silence()
{
    static SharedSilence instance;
    return instance;
}

Lv2InstanceLinks& links()
{
    static Lv2InstanceLinks instance;
    return instance;
}

const void* findFeature (const LV2_Feature* const* features, const char* uri)
{
    for (auto* const* feature = features; feature != nullptr && *feature != nullptr; ++feature)
        if (std::strcmp ((*feature)->URI, uri) == 0)
            return (*feature)->data;
    return nullptr;
}

// The host's maximum block length from the options feature, 0 when absent.
size_t maxBlockLength (const LV2_Feature* const* features)
{
    const auto* map = static_cast<const LV2_URID_Map*> (findFeature (features, LV2_URID__map));
    const auto* options =
        static_cast<const LV2_Options_Option*> (findFeature (features, LV2_OPTIONS__options));
    if (map == nullptr || options == nullptr)
        return 0;
    const auto key = map->map (map->handle, LV2_BUF_SIZE__maxBlockLength);
    const auto intType = map->map (map->handle, LV2_ATOM__Int);
    const auto longType = map->map (map->handle, LV2_ATOM__Long);
    for (auto* option = options; option->key != 0 || option->value != nullptr; ++option)
    {
        if (option->key != key || option->value == nullptr)
            continue;
        if (option->type == intType)
            return static_cast<size_t> (std::max<int32_t> (0, *static_cast<const int32_t*> (option->value)));
        if (option->type == longType)
            return static_cast<size_t> (std::max<int64_t> (0, *static_cast<const int64_t*> (option->value)));
    }
    return 0;
}

const LV2_Descriptor& framework()
{
    return *halvenor_framework_lv2_descriptor (0);
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char* bundlePath,
                        const LV2_Feature* const* features)
{
    // A host that states no maximum block length still gets a usable block.
    constexpr size_t fallbackLength = 8192;
    const auto declared = maxBlockLength (features);
    const auto* zeros = silence().atLeast (declared > 0 ? declared : fallbackLength);
    HostLink::take(); // whatever an earlier creation on this thread left behind
    auto* handle = framework().instantiate (&framework(), sampleRate, bundlePath, features);
    auto* link = HostLink::take();
    if (handle == nullptr)
        return handle;
    if (zeros != nullptr)
        for (uint32_t port = 0; port < audioInputPorts; ++port)
            framework().connect_port (handle, port, const_cast<float*> (zeros));
    if (link != nullptr)
    {
        // Nothing is connected yet.
        link->setSidechainPortConnected (0, false);
        link->setSidechainPortConnected (1, false);
        links().add (handle, link);
    }
    return handle;
}

void connectPort (LV2_Handle handle, uint32_t port, void* data)
{
    if (port >= mainInputPorts && port < audioInputPorts)
        if (auto* link = links().find (handle))
            link->setSidechainPortConnected (static_cast<int> (port - mainInputPorts), data != nullptr);
    if (data == nullptr && port < audioInputPorts)
        data = const_cast<float*> (silence().get());
    framework().connect_port (handle, port, data);
}

// LV2 asks an instance activated again to drop all history. Activation is
// never concurrent with run(), so the processor clears itself right here
// rather than at the next block: parameter changes arriving with that block
// then take effect from the cleared state, as they do after a VST3 host's
// reactivation.
void activate (LV2_Handle handle)
{
    if (framework().activate != nullptr)
        framework().activate (handle);
    if (auto* link = links().find (handle))
        link->restartFromSilence();
}

void cleanup (LV2_Handle handle)
{
    links().remove (handle);
    framework().cleanup (handle);
}

const LV2_Descriptor* wrappedDescriptor()
{
    static const LV2_Descriptor descriptor = []
    {
        LV2_Descriptor d = framework();
        d.instantiate = instantiate;
        d.connect_port = connectPort;
        d.activate = activate;
        d.cleanup = cleanup;
        return d;
    }();
    return &descriptor;
}
} // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor (uint32_t index)
{
    if (halvenor_framework_lv2_descriptor (index) == nullptr)
        return nullptr;
    return wrappedDescriptor();
}
