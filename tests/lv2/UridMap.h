#pragma once

#include <lv2/urid/urid.h>

#include <mutex>
#include <string>
#include <vector>

// The host side of the URID feature: URIs numbered from 1 in the order they
// are first asked for.
class UridMap
{
public:
    LV2_URID map (const char* uri)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri)
                return static_cast<LV2_URID> (i + 1);
        uris.emplace_back (uri);
        return static_cast<LV2_URID> (uris.size());
    }

    LV2_URID_Map* feature() { return &mapFeature; }

private:
    static LV2_URID mapCallback (LV2_URID_Map_Handle handle, const char* uri)
    {
        return static_cast<UridMap*> (handle)->map (uri);
    }

    std::mutex mutex;
    std::vector<std::string> uris;
    LV2_URID_Map mapFeature{this, &mapCallback};
};
