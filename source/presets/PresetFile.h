#pragma once

#include <juce_core/juce_core.h>

// Writing and moving preset files so that no failure (a full disk, a folder
// without write permission, a crash half-way, a name that is already taken)
// ever leaves a partial file under a preset's name or replaces a file that
// was not meant to be replaced.
namespace PresetFile
{
// The bytes of a preset file: the XML declaration, an empty line, CR LF line
// ends, two spaces of indent per level and attribute lists wrapped at 60
// columns (the XML library's default text format).
juce::MemoryBlock render (const juce::XmlElement& xml);

enum class MoveResult
{
    moved,
    targetExists,
    failed
};

// A file written completely under a hidden temporary name in its
// destination's folder and only then given its real name. The temporary name
// never ends in ".xml", so a half-written file is never listed as a preset
// and never counts as a factory file. A file that is never placed is deleted
// when the object goes away.
class StagedFile
{
public:
    explicit StagedFile (juce::File destination);
    ~StagedFile();
    StagedFile (StagedFile&& other) noexcept;
    StagedFile& operator= (StagedFile&&) = delete;
    StagedFile (const StagedFile&) = delete;
    StagedFile& operator= (const StagedFile&) = delete;

    // Writes and syncs the bytes; false if any part of that failed (the
    // temporary file is then gone again).
    bool write (const void* data, size_t numBytes);

    // Renames the written file over the destination in one step: the
    // destination holds either its old content or the new one, never less.
    bool replaceDestination();

    // Gives the written file its real name only if that name is still free.
    MoveResult placeWithoutReplacing();

private:
    void discard();

    juce::File destination;
    juce::File temporary;
};

// Writes `xml` in the preset file format to `target`, replacing an existing
// file in one step. False leaves `target` exactly as it was.
bool writeAtomically (const juce::XmlElement& xml, const juce::File& target);

// Moves `source` to `target` unless a file of that name exists; an existing
// target is never replaced. Falls back to copy-and-delete across file systems
// for a regular file of preset size (SafeXmlReader::maxTextBytes at most);
// anything else stays where it is there.
MoveResult moveWithoutReplacing (const juce::File& source, const juce::File& target);

// Renames the directory entry `source` (a symbolic link stays a link) to
// `target` unless that name is taken; never copies.
MoveResult renameWithoutReplacing (const juce::File& source, const juce::File& target);

// The entry `name` in `folder`, the name taken literally. (The framework's
// child lookup reads a name that starts with "~" as a home folder, so that
// "~pad.xml" would lie outside the folder.)
juce::File entryIn (const juce::File& folder, const juce::String& name);
} // namespace PresetFile
