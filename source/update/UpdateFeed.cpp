/*
 * Turns an environment value into the feed address, and a fetched body into an UpdateInfo by
 * handing its UTF-8 bytes to FeedObjectReader and converting the fields back.
 */
#include "update/UpdateFeed.h"
#include "update/FeedObjectReader.h"
#include "update/WebAddress.h"

#include <cstdlib>

namespace UpdateFeed
{
namespace
{
juce::String fromUtf8 (const std::string& text)
{
    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}
} // namespace

std::optional<juce::URL> resolveAddress (const char* environmentValue)
{
    const auto value = juce::String (juce::CharPointer_UTF8 (environmentValue)).trim();
    if (value.isEmpty())
        return juce::URL (defaultAddress);
    // Tested after trimming, so " OFF " also switches the check off.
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
    const auto fields =
        FeedObjectReader::read (std::string_view (body.toRawUTF8(), body.getNumBytesAsUTF8()));
    if (!fields.has_value())
        return std::nullopt;

    UpdateInfo info{fromUtf8 (fields->version), fromUtf8 (fields->url), fromUtf8 (fields->notes)};
    // Notes may stay empty; a missing version or url reads as empty and rejects the whole feed.
    if (info.version.isEmpty() || info.downloadAddress.isEmpty())
        return std::nullopt;
    return info;
}
} // namespace UpdateFeed
