#include "update/UpdateFeed.h"
#include "update/WebAddress.h"

#include <cstdlib>

namespace UpdateFeed
{
namespace
{
juce::String readText (const juce::var& value)
{
    if (value.isString() || value.isInt() || value.isInt64() || value.isDouble())
        return value.toString();
    return {};
}
} // namespace

std::optional<juce::URL> resolveAddress (const char* environmentValue)
{
    const auto value = juce::String (juce::CharPointer_UTF8 (environmentValue)).trim();
    if (value.isEmpty())
        return juce::URL (defaultAddress);
    if (value.equalsIgnoreCase ("off") || !WebAddress::hasWebScheme (value))
        return std::nullopt;
    return juce::URL (value);
}

std::optional<juce::URL> addressFromEnvironment()
{
    return resolveAddress (std::getenv (environmentVariable));
}

std::optional<UpdateInfo> parse (const juce::String& body)
{
    const auto json = juce::JSON::parse (body);
    const auto* object = json.getDynamicObject();
    if (object == nullptr)
        return std::nullopt;

    UpdateInfo info{readText (object->getProperty ("version")), readText (object->getProperty ("url")),
                    readText (object->getProperty ("notes"))};
    if (info.version.isEmpty() || info.downloadAddress.isEmpty())
        return std::nullopt;
    return info;
}
} // namespace UpdateFeed
