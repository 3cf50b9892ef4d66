/*
 * Relies on declaration order: the temporary folder exists before both members read its path.
 */
#include "support/TestEnvironment.h"

ScopedConfigHome::ScopedConfigHome()
    : root (juce::String (temporary.path().string()))
    , variable ("XDG_CONFIG_HOME", temporary.path().string())
{
}
