#pragma once

#include <juce_core/juce_core.h>

// Moves presets left in the top presets folder by the older flat layout into
// "User" without ever losing one.
namespace PresetMigration
{
// A loose file whose name is free in "User" moves there. If "User" already
// holds that name, the loose file is deleted only when the two are separate
// regular files (neither a symbolic link, not two names of one file) with the
// same bytes; different bytes move in under the first free name
// "<name> (2).xml", "<name> (3).xml", ... When in doubt, both stay where they
// are. A loose symbolic link moves only if it still names the same file from
// "User" (a relative one may not), and is never replaced by a copy.
void moveIntoUserFolder (const juce::File& loose, const juce::File& userFolder);
} // namespace PresetMigration
