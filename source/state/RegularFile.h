#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <string_view>
#include <vector>

// Reading files from folders anyone can drop things into, so that a named
// pipe, a device or a socket under a ".xml" name is never opened for reading
// by accident: opening a pipe blocks until a writer comes, and a device reads
// on for ever.
namespace RegularFile
{
// Reads the whole file if it is a regular file (a symbolic link to one is
// fine) of at most `maxBytes`. The file is opened once, without blocking and
// closed on exec, checked on the open descriptor, and read from it, never more
// than `maxBytes` + 1 bytes, so that nothing can swap it between the check and
// the read. False, with `contents` untouched, when any of that fails.
bool read (const juce::File& file, std::size_t maxBytes, juce::MemoryBlock& contents);

// Names of the regular files directly in `folder` (symbolic links to regular
// files count) that end in `suffix`, compared byte for byte; hidden files
// count too. The directory is read once, and only entries whose type it does
// not tell (links, some file systems) are looked up: no file is opened, so a
// folder of any size and content lists in time linear in its entries.
// Nothing for a folder that cannot be read.
std::vector<juce::String> namesEndingIn (const juce::File& folder, std::string_view suffix);
} // namespace RegularFile
