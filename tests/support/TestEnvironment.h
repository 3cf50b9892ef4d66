#pragma once

#include "support/ScopedEnvironmentVariable.h"
#include "support/TemporaryFolder.h"

#include <juce_core/juce_core.h>

// Points XDG_CONFIG_HOME at a fresh temporary folder for as long as it lives,
// so nothing a test does reaches the real user folders.
class ScopedConfigHome
{
public:
    ScopedConfigHome();

    const juce::File& folder() const { return root; }

private:
    TemporaryFolder temporary{"halvenor-config"};
    juce::File root;
    ScopedEnvironmentVariable variable;
};
