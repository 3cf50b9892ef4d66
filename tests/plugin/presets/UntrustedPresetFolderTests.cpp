#include "presets/PresetActions.h"
#include "presets/PresetLoader.h"
#include "presets/PresetManager.h"
#include "presets/PresetSummary.h"

#include "plugin/PluginProcessor.h"
#include "plugin/presets/PresetTestFiles.h"
#include "state/RegularFile.h"
#include "state/SafeXmlReader.h"
#include "support/AttackTexts.h"
#include "support/HangGuard.h"
#include "support/ParameterAccess.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace PresetTestFiles;

// The user preset folder is shared with whatever a user downloads or a
// program drops there. Listing it, reading its rows and loading from it
// must neither hang nor crash, whatever it holds.
namespace
{
void makePipe (const juce::File& at)
{
    ASSERT_EQ (::mkfifo (at.getFullPathName().toRawUTF8(), 0644), 0) << at.getFullPathName();
}

void makeLink (const juce::String& target, const juce::File& at)
{
    ASSERT_EQ (::symlink (target.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0) << at.getFullPathName();
}

// A Unix socket bound to the path; the entry stays after the socket closes.
void makeSocket (const juce::File& at)
{
    const int fd = ::socket (AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE (fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto path = at.getFullPathName().toStdString();
    ASSERT_LT (path.size(), sizeof (address.sun_path));
    path.copy (address.sun_path, path.size());
    EXPECT_EQ (::bind (fd, reinterpret_cast<const sockaddr*> (&address), sizeof (address)), 0) << path;
    ::close (fd);
}

std::vector<std::string> userNames()
{
    std::vector<std::string> names;
    for (const auto& entry : PresetManager::listAllPresets())
        if (!entry.isFactory)
            names.push_back (entry.name.toStdString());
    return names;
}

struct UntrustedPresetFolder : ::testing::Test
{
    ScopedConfigHome home;
    VelmoraAudioProcessor processor; // writes the factory bank
    juce::File user = PresetManager::getUserPresetsFolder();
    juce::File factory = PresetManager::getFactoryPresetsFolder();
};
} // namespace

// Rows 4 to 6 of the attacks: the three session attacks as preset files, a
// named pipe "Pipe.xml" (its open blocked for ever) and a link "Zero.xml" to
// /dev/zero (read until memory ran out). Listing leaves out the pipe and the
// device unopened; the attack files are listed but read as unreadable rows;
// loading any of them changes nothing. A link to a regular preset still works.
TEST_F (UntrustedPresetFolder, AttacksPipesAndDevicesNeitherHangNorLoad)
{
    for (const auto& [name, text] : AttackTexts::all())
        writeBytes (user.getChildFile (name + ".xml"), text);
    makePipe (user.getChildFile ("Pipe.xml"));
    makeLink ("/dev/zero", user.getChildFile ("Zero.xml"));
    makeLink (factory.getChildFile ("Deep Cavern.xml").getFullPathName(), user.getChildFile ("Linked.xml"));
    setPlain (processor, "reverbmode", 2.0f);
    ASSERT_TRUE (PresetActions::writePreset (processor.parameters, user.getChildFile ("Mine.xml")));

    const HangGuard guard ("listing, reading and loading the user folder", std::chrono::seconds (30));
    EXPECT_EQ (userNames(),
               (std::vector<std::string>{"entity-bomb", "Linked", "Mine", "ninety-thousand-attributes",
                                         "self-referencing-entity"}));
    const std::pair<const char*, const char*> rows[] = {{"entity-bomb", ""},
                                                        {"ninety-thousand-attributes", ""},
                                                        {"self-referencing-entity", ""},
                                                        {"Pipe", ""},
                                                        {"Zero", ""},
                                                        {"Linked", "Void"},
                                                        {"Mine", "Aurora"}};
    for (const auto& [name, reverb] : rows)
        EXPECT_EQ (readPresetSummary (user.getChildFile (juce::String (name) + ".xml")).reverb, reverb)
            << name;

    processor.setPresetName ("Before");
    const auto before = allValues (processor);
    for (const auto* name :
         {"entity-bomb", "ninety-thousand-attributes", "self-referencing-entity", "Pipe", "Zero"})
    {
        EXPECT_FALSE (PresetLoader::loadPresetFile (user.getChildFile (juce::String (name) + ".xml"),
                                                    processor.parameters))
            << name;
        EXPECT_EQ (allValues (processor), before) << name;
    }
    EXPECT_TRUE (PresetLoader::loadPresetFile (user.getChildFile ("Linked.xml"), processor.parameters));
    EXPECT_EQ (plain (processor, "reverbmode"), 3.0f);
}

// Ten thousand entries of every kind under ".xml" names: only the regular
// files are listed, and the listing (and the rows read from it) finish in
// bounded time.
TEST_F (UntrustedPresetFolder, TenThousandEntriesOfAnyKindListPromptly)
{
    constexpr int entries = 10000;
    std::vector<std::string> expected;
    for (int i = 0; i < entries; ++i)
    {
        const auto name = "e" + juce::String (i).paddedLeft ('0', 5);
        const auto file = user.getChildFile (name + ".xml");
        switch (i % 5)
        {
            case 0:
                // Not through the framework's stream, which syncs every file to disk.
                std::ofstream (file.getFullPathName().toStdString()) << "<STATE/>";
                expected.push_back (name.toStdString());
                break;
            case 1:
                makePipe (file);
                break;
            case 2:
                makeLink ("/dev/zero", file);
                break;
            case 3:
                file.createDirectory();
                break;
            default:
                makeLink ("missing.xml", file);
                break;
        }
    }
    for (const auto* name : {"s1.xml", "s2.xml", "s3.xml"})
        makeSocket (user.getChildFile (name));

    const HangGuard guard ("listing ten thousand entries", std::chrono::seconds (60));
    EXPECT_EQ (userNames(), expected);
    for (const auto& entry : PresetManager::listAllPresets())
        EXPECT_EQ (readPresetSummary (entry.file).reverb.isEmpty(), !entry.isFactory) << entry.name;
}

// Only regular files are read, each once from one descriptor, never beyond
// one byte more than the limit: a file of exactly the limit is read whole.
TEST_F (UntrustedPresetFolder, OnlyRegularFilesUpToTheLimitAreRead)
{
    const auto limit = SafeXmlReader::maxTextBytes;
    writeBytes (user.getChildFile ("AtLimit.xml"), std::string (limit, 'a'));
    writeBytes (user.getChildFile ("Beyond.xml"), std::string (limit + 1, 'b'));
    writeBytes (user.getChildFile ("Empty.xml"), "");
    makePipe (user.getChildFile ("Pipe.xml"));
    makeSocket (user.getChildFile ("Socket.xml"));
    makeLink ("/dev/zero", user.getChildFile ("Zero.xml"));
    makeLink ("/proc/self/status", user.getChildFile ("NoSize.xml"));
    user.getChildFile ("Folder.xml").createDirectory();

    const HangGuard guard ("reading special files", std::chrono::seconds (30));
    const struct
    {
        const char* name;
        bool read;
        std::size_t bytes;
    } cases[] = {
        {"AtLimit", true, limit}, {"Beyond", false, 0},  {"Empty", true, 0},
        {"Pipe", false, 0},       {"Socket", false, 0},  {"Zero", false, 0},
        {"Folder", false, 0},     {"Missing", false, 0}, {"NoSize", true, 0}, // reports no size, but reads
    };
    for (const auto& c : cases)
    {
        juce::MemoryBlock contents ("untouched", 9);
        EXPECT_EQ (RegularFile::read (user.getChildFile (juce::String (c.name) + ".xml"), limit, contents),
                   c.read)
            << c.name;
        if (c.read && c.bytes > 0)
        {
            EXPECT_EQ (contents.getSize(), c.bytes) << c.name;
        }
        if (!c.read)
        {
            EXPECT_EQ (contents.toString(), "untouched") << c.name;
        }
    }
    juce::MemoryBlock status;
    ASSERT_TRUE (RegularFile::read (user.getChildFile ("NoSize.xml"), limit, status));
    EXPECT_TRUE (status.toString().startsWith ("Name:"));

    // A preset of exactly the limit loads; one byte more does not.
    const auto padded = [] (std::size_t bytes)
    {
        const std::string head = R"(<STATE><PARAM id="replace" value="0.1"/><!--)";
        const std::string tail = "--></STATE>";
        return head + std::string (bytes - head.size() - tail.size(), 'x') + tail;
    };
    writeBytes (user.getChildFile ("Beyond.xml"), padded (limit + 1));
    EXPECT_FALSE (PresetLoader::loadPresetFile (user.getChildFile ("Beyond.xml"), processor.parameters));
    writeBytes (user.getChildFile ("AtLimit.xml"), padded (limit));
    EXPECT_TRUE (PresetLoader::loadPresetFile (user.getChildFile ("AtLimit.xml"), processor.parameters));
    EXPECT_FLOAT_EQ (plain (processor, "replace"), 0.1f);
}
