#pragma once

#include <juce_core/juce_core.h>

// Points XDG_CONFIG_HOME at a fresh temporary folder for as long as it lives,
// so nothing a test does reaches the real user folders.
class ScopedConfigHome
{
public:
    ScopedConfigHome();
    ~ScopedConfigHome();
    ScopedConfigHome (const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator= (const ScopedConfigHome&) = delete;

    const juce::File& folder() const { return root; }

private:
    juce::File root;
    juce::String previous;
    bool hadPrevious = false;
};
