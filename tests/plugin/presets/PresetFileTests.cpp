/*
 * Tests the preset file layer. It covers rendering an XML tree to bytes in a fixed layout, writing
 * a file in one step through a temporary sibling, moving a file only when its target name is free,
 * and StagedFile, which holds written bytes until they are placed. The write and staging tests
 * check the folder listing afterwards, so no temporary file may remain. MoveResult separates
 * moved, targetExists and failed, and each outcome is exercised.
 */
#include "presets/PresetFile.h"

#include "plugin/presets/PresetTestFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace PresetTestFiles;
using PresetFile::MoveResult;
using Names = std::vector<std::string>;

namespace
{
// Copies exactly getSize() bytes, so the string is not cut at a zero byte and needs no terminator.
std::string textOf (const juce::MemoryBlock& block)
{
    return std::string (static_cast<const char*> (block.getData()), block.getSize());
}

// Returned by value; the PARAM child belongs to root and is copied with it.
juce::XmlElement smallTree (const char* value)
{
    juce::XmlElement root ("STATE");
    auto* child = root.createNewChildElement ("PARAM");
    child->setAttribute ("id", "replace");
    child->setAttribute ("value", value);
    return root;
}
} // namespace

TEST (PresetFileFormat, DeclarationBlankLineCrLfAndTwoSpaceIndent)
{
    // Expected layout: the declaration, one blank line, CRLF line ends and a two-space indent.
    EXPECT_EQ (textOf (PresetFile::render (smallTree ("0.5"))),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
               "\r\n"
               "<STATE>\r\n"
               "  <PARAM id=\"replace\" value=\"0.5\"/>\r\n"
               "</STATE>\r\n");
}

TEST (PresetFileFormat, AttributeListsWrapOnceALinePassesSixtyColumns)
{
    // ` id="` + 58 letters + `"` is 64 characters, past 60: the next attribute
    // starts a new line indented under the tag name ("  <PARAM" + one space).
    const std::string longId (58, 'x');
    juce::XmlElement root ("STATE");
    auto* child = root.createNewChildElement ("PARAM");
    child->setAttribute ("id", juce::String (longId));
    child->setAttribute ("value", "1.0");
    const auto text = textOf (PresetFile::render (root));
    // The continuation is indented nine spaces, the width of "  <PARAM " (eight characters plus
    // one space), so value lines up under id.
    EXPECT_NE (text.find ("  <PARAM id=\"" + longId + "\"\r\n         value=\"1.0\"/>\r\n"),
               std::string::npos)
        << text;
}

TEST (PresetFileWrite, CreatesAndReplacesInOneStepLeavingNothingElse)
{
    const ScopedConfigHome home;
    const auto target = home.folder().getChildFile ("Pad.xml");

    ASSERT_TRUE (PresetFile::writeAtomically (smallTree ("0.25"), target));
    // The expected bytes come from render, so writeAtomically must write exactly the rendered
    // form.
    EXPECT_EQ (bytesOf (target), textOf (PresetFile::render (smallTree ("0.25"))));

    ASSERT_TRUE (PresetFile::writeAtomically (smallTree ("0.75"), target));
    EXPECT_EQ (bytesOf (target), textOf (PresetFile::render (smallTree ("0.75"))));
    // The second write replaced the first and left no temporary file beside it.
    EXPECT_EQ (everythingIn (home.folder()), Names{"Pad.xml"});

    // A name close to the file system's 255-byte limit still has room for
    // its temporary sibling.
    const auto longName = std::string (245, 'n') + ".xml";
    EXPECT_TRUE (PresetFile::writeAtomically (smallTree ("0.5"), home.folder().getChildFile (longName)));
    EXPECT_EQ (everythingIn (home.folder()), (Names{"Pad.xml", longName}));
}

TEST (PresetFileWrite, AFailedWriteLeavesEverythingAsItWas)
{
    const ScopedConfigHome home;

    // A folder of the preset's name cannot be replaced by a file.
    const auto folderInTheWay = home.folder().getChildFile ("Taken.xml");
    folderInTheWay.createDirectory();
    writeBytes (folderInTheWay.getChildFile ("inside.txt"), "keep");
    // Trying to replace a directory fails, and the directory keeps its contents.
    EXPECT_FALSE (PresetFile::writeAtomically (smallTree ("0.5"), folderInTheWay));
    EXPECT_TRUE (folderInTheWay.isDirectory());
    EXPECT_EQ (bytesOf (folderInTheWay.getChildFile ("inside.txt")), "keep");

    // A destination whose folder cannot exist (its parent is a file).
    const auto plainFile = home.folder().getChildFile ("plain");
    writeBytes (plainFile, "data");
    EXPECT_FALSE (PresetFile::writeAtomically (smallTree ("0.5"), plainFile.getChildFile ("Pad.xml")));
    EXPECT_EQ (bytesOf (plainFile), "data");

    // Neither failed write left a temporary file in the home folder.
    EXPECT_EQ (everythingIn (home.folder()), (Names{"Taken.xml", "plain"}));
}

TEST (PresetFileMove, NeverReplacesAnExistingFile)
{
    const ScopedConfigHome home;
    const auto& root = home.folder();
    const auto source = root.getChildFile ("A.xml");
    const auto target = root.getChildFile ("sub/B.xml");

    writeBytes (source, "mine");
    writeBytes (target, "theirs");
    // A move to an occupied name reports targetExists and leaves both files as they were.
    EXPECT_EQ (PresetFile::moveWithoutReplacing (source, target), MoveResult::targetExists);
    EXPECT_EQ (bytesOf (source), "mine");
    EXPECT_EQ (bytesOf (target), "theirs");

    // A dangling link still takes the name.
    const auto link = root.getChildFile ("sub/Link.xml");
    // The link's target does not exist, but the link itself still occupies the name.
    ASSERT_TRUE (root.getChildFile ("nowhere").createSymbolicLink (link, true));
    EXPECT_EQ (PresetFile::moveWithoutReplacing (source, link), MoveResult::targetExists);
    EXPECT_EQ (bytesOf (source), "mine");

    // Moving a file onto itself counts as an occupied target, not a success.
    EXPECT_EQ (PresetFile::moveWithoutReplacing (source, source), MoveResult::targetExists);
    // A missing source gives failed and creates nothing at the target.
    EXPECT_EQ (
        PresetFile::moveWithoutReplacing (root.getChildFile ("missing.xml"), root.getChildFile ("C.xml")),
        MoveResult::failed);
    EXPECT_FALSE (root.getChildFile ("C.xml").exists());

    const auto free = root.getChildFile ("sub/C.xml");
    // Only with a free name does the move succeed, and it removes the source.
    EXPECT_EQ (PresetFile::moveWithoutReplacing (source, free), MoveResult::moved);
    EXPECT_FALSE (source.exists());
    EXPECT_EQ (bytesOf (free), "mine");
}

TEST (PresetFileStaging, AStagedFileIsNeverListedAsAPresetAndVanishesUnlessPlaced)
{
    const ScopedConfigHome home;
    const auto& folder = home.folder();
    const std::string bytes = "<STATE/>";
    {
        // Each StagedFile lives in its own scope, so its destructor runs before the checks that
        // follow.
        PresetFile::StagedFile staged (folder.getChildFile ("Pad.xml"));
        ASSERT_TRUE (staged.write (bytes.data(), bytes.size()));
        EXPECT_EQ (everythingIn (folder).size(), 1u);
        // The staged file exists but does not have an .xml name, so preset listings skip it.
        EXPECT_TRUE (xmlNamesIn (folder).empty());
    }
    // Destroying an unplaced StagedFile deletes its temporary file.
    EXPECT_TRUE (everythingIn (folder).empty());

    writeBytes (folder.getChildFile ("Pad.xml"), "user");
    {
        PresetFile::StagedFile staged (folder.getChildFile ("Pad.xml"));
        ASSERT_TRUE (staged.write (bytes.data(), bytes.size()));
        // Placing onto the user's Pad.xml fails; the destructor then removes the staged bytes and
        // the user's file is kept.
        EXPECT_EQ (staged.placeWithoutReplacing(), MoveResult::targetExists);
    }
    EXPECT_EQ (bytesOf (folder.getChildFile ("Pad.xml")), "user");
    EXPECT_EQ (everythingIn (folder), Names{"Pad.xml"});

    {
        PresetFile::StagedFile staged (folder.getChildFile ("New.xml"));
        ASSERT_TRUE (staged.write (bytes.data(), bytes.size()));
        // With a free name the staged bytes become New.xml, and nothing temporary remains after
        // the scope ends.
        EXPECT_EQ (staged.placeWithoutReplacing(), MoveResult::moved);
    }
    EXPECT_EQ (bytesOf (folder.getChildFile ("New.xml")), bytes);
    EXPECT_EQ (everythingIn (folder), (Names{"New.xml", "Pad.xml"}));
}
