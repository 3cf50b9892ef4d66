/*
 * Table tests for reading the feed, choosing its address from the environment and deciding which
 * download addresses may be opened. Each table row pairs an input with the expected outcome, and
 * rejected rows leave their expected fields empty because those fields are never compared.
 * UpdateFeed::parse must accept only a JSON object with a non-empty version and url, reading
 * number versions as their text. UpdateFeed::resolveAddress must turn an unset or blank value into
 * the default feed, a trimmed "off" in any case into no address, and accept only http and https
 * addresses. WebAddress::isOpenableDownloadAddress must refuse other schemes, empty hosts, spaces,
 * shell characters, backslashes, control characters and non-ASCII bytes.
 */
#include "support/ScopedEnvironmentVariable.h"
#include "update/UpdateFeed.h"
#include "update/WebAddress.h"

#include <gtest/gtest.h>

namespace
{
struct FeedCase
{
    const char* body;
    bool accepted;
    const char* version;
    const char* url;
    const char* notes;
};

// Accepted rows give the expected version, download address and notes; a missing notes field must
// read as empty.
const FeedCase feedCases[] = {
    {R"({"version":"1.0.1","url":"https://trnw.example/get","notes":"Fixes."})", true, "1.0.1",
     "https://trnw.example/get", "Fixes."},
    {R"({"version":"1.0.1","url":"https://trnw.example/get"})", true, "1.0.1", "https://trnw.example/get",
     ""},
    {R"({"url":"https://a.example","version":"2","size":12,"notes":""})", true, "2", "https://a.example", ""},
    // Numbers are read as their text.
    {R"({"version":2,"url":"https://a.example"})", true, "2", "https://a.example", ""},
    {R"({"version":1.5,"url":"https://a.example"})", true, "1.5", "https://a.example", ""},
    {"  \n{\"version\":\"3\",\"url\":\"u\"}", true, "3", "u", ""},
    // Empty or missing fields, and values that are not text.
    {R"({"version":"","url":"https://a.example"})", false, "", "", ""},
    {R"({"url":"https://a.example"})", false, "", "", ""},
    {R"({"version":"2.0.0"})", false, "", "", ""},
    {R"({"version":"2.0.0","url":""})", false, "", "", ""},
    {R"({"version":true,"url":"https://a.example"})", false, "", "", ""},
    {R"({"version":{"major":2},"url":"https://a.example"})", false, "", "", ""},
    // Not an object.
    {R"([{"version":"2.0.0","url":"https://a.example"}])", false, "", "", ""},
    {R"("2.0.0")", false, "", "", ""},
    {"42", false, "", "", ""},
    {"<html><body>2.0.0</body></html>", false, "", "", ""},
    {R"({"version":"2.0.0","url":)", false, "", "", ""},
    {"", false, "", "", ""},
};
} // namespace

TEST (UpdateFeed, ReadsVersionUrlAndNotesFromAnObject)
{
    for (const auto& c : feedCases)
    {
        const auto info = UpdateFeed::parse (c.body);
        // ASSERT stops at the first row whose acceptance is wrong, so fields are never read from
        // an absent value.
        ASSERT_EQ (info.has_value(), c.accepted) << c.body;
        if (info.has_value())
        {
            EXPECT_EQ (info->version, c.version) << c.body;
            EXPECT_EQ (info->downloadAddress, c.url) << c.body;
            EXPECT_EQ (info->notes, c.notes) << c.body;
        }
    }
}

TEST (UpdateFeed, AddressComesFromTheEnvironmentOrTheDefault)
{
    // This default is expected when the variable is unset, empty or only spaces.
    const std::string defaultAddress = "https://trnw.example/halvenor/latest.json";
    const struct
    {
        const char* value;
        const char* expected; // nullptr: the check is off
    } cases[] = {
        {nullptr, defaultAddress.c_str()},
        {"", defaultAddress.c_str()},
        {"  ", defaultAddress.c_str()},
        {"off", nullptr},
        {" OFF ", nullptr},
        {"http://127.0.0.1:8123/feed.json", "http://127.0.0.1:8123/feed.json"},
        {"HTTPS://mirror.example/halvenor/latest.json", "HTTPS://mirror.example/halvenor/latest.json"},
        {"file:///tmp/latest.json", nullptr},
        {"ftp://mirror.example/latest.json", nullptr},
        {"mirror.example/latest.json", nullptr},
        {"of", nullptr},
    };
    for (const auto& c : cases)
    {
        // The raw variable value is passed in, with nullptr standing for an unset variable.
        const auto address = UpdateFeed::resolveAddress (c.value);
        const auto shown = c.value == nullptr ? "(unset)" : c.value;
        // "of" is neither "off" nor a web address, so it is refused like "ftp" and a missing
        // scheme.
        ASSERT_EQ (address.has_value(), c.expected != nullptr) << shown;
        if (address.has_value())
        {
            // The scheme's case is kept as given, as the uppercase HTTPS row expects.
            EXPECT_EQ (address->toString (true), c.expected) << shown;
        }
    }
}

TEST (UpdateFeed, EnvironmentVariableIsRead)
{
    {
        const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED", "http://127.0.0.1:9/x.json");
        ASSERT_TRUE (UpdateFeed::addressFromEnvironment().has_value());
        EXPECT_EQ (UpdateFeed::addressFromEnvironment()->toString (true), "http://127.0.0.1:9/x.json");
    }
    {
        const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED", "off");
        EXPECT_FALSE (UpdateFeed::addressFromEnvironment().has_value());
    }
    {
        // std::nullopt unsets the variable, which must give the default feed.
        const ScopedEnvironmentVariable feed ("HALVENOR_UPDATE_FEED", std::nullopt);
        ASSERT_TRUE (UpdateFeed::addressFromEnvironment().has_value());
        EXPECT_EQ (UpdateFeed::addressFromEnvironment()->toString (true),
                   "https://trnw.example/halvenor/latest.json");
    }
}

TEST (WebAddress, OnlyPlainWebAddressesMayBeOpened)
{
    const struct
    {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://trnw.example/halvenor/download", true},
        {"http://trnw.example", true},
        {"HTTPS://trnw.example/get?os=linux&v=1.0.1#top", true},
        {"https://trnw.example/a%20b/(beta)/x_y~z", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"trnw.example/download", false},
        {"ftp://trnw.example/halvenor.zip", false},
        {"mailto:support@trnw.example", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:/trnw.example", false},
        {" https://trnw.example", false},
        {"https://trnw.example/a b", false},
        {"https://trnw.example/$(touch /tmp/x)", false},
        {"https://trnw.example/`id`", false},
        {"https://trnw.example/\"; xterm; \"", false},
        {"https://trnw.example/\\", false},
        {"https://trnw.example/\n", false},
        {"https://trnw.example/caf\xc3\xa9", false},
    };
    // Each address is read as UTF-8, so the last row reaches the check as non-ASCII characters.
    for (const auto& c : cases)
        EXPECT_EQ (WebAddress::isOpenableDownloadAddress (juce::String::fromUTF8 (c.address)), c.openable)
            << c.address;
}
