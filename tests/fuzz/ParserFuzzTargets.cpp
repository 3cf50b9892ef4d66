/*
 * Two targets that use only the readers. parseXmlText requires that any tree SafeXmlReader accepts
 * keeps to its element, depth, attribute and byte limits and holds no character data. The same
 * tree, written in either text format, must read back equal. readPresetFile writes the input to a
 * scratch file and requires the regular-file reader, the file parser and the byte parser to agree
 * with one another, and the preset row's summary to match the tree.
 */
#include "fuzz/FuzzTargets.h"

#include "presets/PresetSummary.h"
#include "state/RegularFile.h"
#include "state/SafeXmlReader.h"
#include "state/StateXml.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The parser-only targets: no processor, only the readers and their checks.
namespace FuzzTargets
{
namespace
{
// Every element within the reader's limits, walked without recursion.
void checkLimits (const juce::XmlElement& root)
{
    // An explicit stack of elements with their depths, the root at depth 1, so that deeply nested
    // input cannot overflow the call stack.
    std::vector<std::pair<const juce::XmlElement*, int>> pending{{&root, 1}};
    int elements = 0;
    while (!pending.empty())
    {
        const auto [element, depth] = pending.back();
        pending.pop_back();
        // Counts every element visited, so the limit covers the whole tree and not one level.
        check (++elements <= SafeXmlReader::maxElements, "more elements than the limit");
        check (depth <= SafeXmlReader::maxDepth, "nested deeper than the limit");
        check (!element->isTextElement(), "character data kept");
        check (element->getNumAttributes() <= SafeXmlReader::maxAttributesPerElement,
               "more attributes than the limit");
        check (static_cast<std::size_t> (element->getTagName().getNumBytesAsUTF8()) <=
                   SafeXmlReader::maxValueBytes,
               "tag longer than the limit");
        for (int i = 0; i < element->getNumAttributes(); ++i)
            check (static_cast<std::size_t> (element->getAttributeValue (i).getNumBytesAsUTF8()) <=
                       SafeXmlReader::maxValueBytes,
                   "value longer than the limit");
        // Children are pushed at depth + 1; the order in which they are visited does not affect
        // any check.
        for (const auto* child : element->getChildIterator())
            pending.emplace_back (child, depth + 1);
    }
}

// What our code writes from an accepted tree (a preset file, a session's
// single line) must read back as the same tree, or a restored session would
// be lost at its next load.
void checkWrittenTextReadsBack (const juce::XmlElement& root)
{
    // Both the default layout and the single-line layout must read back.
    for (const auto& format : {juce::XmlElement::TextFormat(), juce::XmlElement::TextFormat().singleLine()})
    {
        const auto text = root.toString (format);
        const auto bytes = static_cast<std::size_t> (text.getNumBytesAsUTF8());
        if (bytes > SafeXmlReader::maxTextBytes)
            continue; // escaping can grow a text past the limit; ours are far below it
        // The reparsed tree is compared with attribute order treated as significant.
        const auto again = SafeXmlReader::parse (text.toRawUTF8(), bytes);
        check (again != nullptr, "a written text does not read back");
        if (again != nullptr)
            check (again->isEquivalentTo (&root, false), "a written text reads back different");
    }
}

// In memory where the system offers it: every input is written once.
juce::File scratchFile()
{
    // Computed once per process; the process id in the name keeps parallel fuzz processes off a
    // shared file.
    static const auto file = []
    {
        const juce::File shared ("/dev/shm");
        const auto folder = shared.isDirectory() && shared.hasWriteAccess()
                                ? shared
                                : juce::File::getSpecialLocation (juce::File::tempDirectory);
        return folder.getNonexistentChildFile ("halvenor-fuzz-preset-" + juce::String (::getpid()), ".xml",
                                               false);
    }();
    // The removal at exit is registered once, on the first call.
    static const bool removedAtExit = std::atexit ([] { file.deleteFile(); }) == 0;
    (void)removedAtExit;
    return file;
}

// Without the framework's stream, which syncs every write to disk.
bool writeFile (const juce::File& file, const std::uint8_t* data, std::size_t size)
{
    // Truncates any earlier input and creates the file readable and writable only by its owner.
    const int fd =
        ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // A short write fails the input, as does a failing close; close runs either way because it is
    // evaluated first.
    const bool written = ::write (fd, data, size) == static_cast<ssize_t> (size);
    return ::close (fd) == 0 && written;
}
} // namespace

void parseXmlText (const std::uint8_t* data, std::size_t size)
{
    if (const auto xml = SafeXmlReader::parse (data, size))
    {
        checkLimits (*xml);
        checkWrittenTextReadsBack (*xml);
    }
}

void readPresetFile (const std::uint8_t* data, std::size_t size)
{
    const auto file = scratchFile();
    if (!writeFile (file, data, size))
        return;

    juce::MemoryBlock bytes;
    const bool read = RegularFile::read (file, SafeXmlReader::maxTextBytes, bytes);
    // The reader must succeed exactly when the input is within the text limit, and must then
    // return the same bytes; size 0 skips memcmp.
    check (read == (size <= SafeXmlReader::maxTextBytes), "a regular file within the limit not read");
    check (!read ||
               (bytes.getSize() == size && (size == 0 || std::memcmp (bytes.getData(), data, size) == 0)),
           "a file read back other bytes");

    const auto fromFile = StateXml::parseFile (file);
    const auto fromBytes = SafeXmlReader::parse (data, size);
    // Either both readers accept the input or both reject it.
    check ((fromFile == nullptr) == (fromBytes == nullptr), "file and bytes parse differently");
    if (fromFile == nullptr || fromBytes == nullptr)
        return;
    check (fromFile->isEquivalentTo (fromBytes.get(), false), "file and bytes give different trees");
    checkLimits (*fromFile);

    const auto summary = summaryOf (*fromFile);
    // The summary's reverb is either empty or one of the four mode names.
    check (summary.reverb.isEmpty() ||
               juce::StringArray ({"Deep Space", "Nebula", "Aurora", "Void"}).contains (summary.reverb),
           "a row shows no reverb mode of ours");
    const auto row = readPresetSummary (file);
    // Reading the row straight from the file must give the same reverb and self-oscillation as the
    // tree.
    check (row.reverb == summary.reverb && row.selfOsc == summary.selfOsc, "the row differs from the tree");
}
} // namespace FuzzTargets
