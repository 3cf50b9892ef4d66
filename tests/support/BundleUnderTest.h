#pragma once

#include <cstdlib>
#include <string>

// Which built plug-in bundle a test loads, for the hosts of both formats.

// The plug-in's LV2 URI: how an LV2 host finds it in whatever bundle.
inline constexpr const char* lv2PluginUri = "https://trnw.example/plugins/halvenor";

// The bundle the environment variable `variable` names when it is set (a
// packaged or installed copy to check), else the one this build made.
inline std::string bundleUnderTest (const char* variable, const char* built)
{
    const char* chosen = std::getenv (variable);
    return chosen != nullptr && *chosen != '\0' ? chosen : built;
}
