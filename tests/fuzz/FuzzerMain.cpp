#include "fuzz/FuzzTargets.h"

#include <juce_events/juce_events.h>

#include <cstdlib>

// One fuzz executable per target, chosen at compile time (HALVENOR_FUZZ_TARGET).
// The framework runs initialised, with its configuration folder (where the
// processor writes the factory presets) in a fresh temporary folder.
namespace
{
struct Environment
{
    Environment()
    {
        configHome.createDirectory();
        ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);
    }
    ~Environment() { configHome.deleteRecursively(); }

    juce::File configHome = juce::File::createTempFile ("halvenor-fuzz");
    juce::ScopedJuceInitialiser_GUI framework;
};
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    static Environment environment;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    FuzzTargets::HALVENOR_FUZZ_TARGET (data, size);
    return 0;
}
