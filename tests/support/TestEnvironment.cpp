#include "support/TestEnvironment.h"

#include <cstdlib>

ScopedConfigHome::ScopedConfigHome()
    : root (juce::File::createTempFile ("halvenor-config"))
{
    root.createDirectory();
    if (const char* old = std::getenv ("XDG_CONFIG_HOME"))
    {
        hadPrevious = true;
        previous = old;
    }
    ::setenv ("XDG_CONFIG_HOME", root.getFullPathName().toRawUTF8(), 1);
}

ScopedConfigHome::~ScopedConfigHome()
{
    if (hadPrevious)
        ::setenv ("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
    else
        ::unsetenv ("XDG_CONFIG_HOME");
    root.deleteRecursively();
}
