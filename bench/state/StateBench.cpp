#include "plugin/PluginProcessor.h"
#include "presets/PresetLoader.h"
#include "presets/PresetManager.h"
#include "presets/PresetSummary.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

// What reading from outside costs on the message thread: restoring a host
// session, loading one preset file, and building the preset browser's rows
// for a user folder of 1 000 presets (the listing alone, and the listing with
// every file read for its row). Times are CPU time per call.
namespace
{
constexpr int kUserPresets = 1000;

// A session as a host stores it: every parameter away from its default, a
// preset name, the processor's own format.
juce::MemoryBlock typicalSession()
{
    VelmoraAudioProcessor source;
    for (auto* parameter : source.getParameters())
        parameter->setValueNotifyingHost (0.37f);
    source.setPresetName ("Night Hall");
    juce::MemoryBlock blob;
    source.getStateInformation (blob);
    return blob;
}

void restoreSession (benchmark::State& state)
{
    const auto blob = typicalSession();
    VelmoraAudioProcessor processor;
    for (auto _ : state)
        processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    state.SetLabel (juce::String (static_cast<int> (blob.getSize())).toStdString() + " bytes");
}

void loadFactoryPreset (benchmark::State& state)
{
    VelmoraAudioProcessor processor; // writes the factory bank
    const auto file = PresetManager::getFactoryPresetsFolder().getChildFile ("Deep Cavern.xml");
    for (auto _ : state)
        benchmark::DoNotOptimize (PresetLoader::loadPresetFile (file, processor.parameters));
}

// The user folder filled once with copies of factory presets under numbered
// names, beside the factory bank.
void fillUserFolder()
{
    static const bool filled = []
    {
        VelmoraAudioProcessor processor; // writes the factory bank
        const auto factory = PresetManager::getFactoryPresetsFolder();
        const auto user = PresetManager::getUserPresetsFolder();
        const auto bank = factory.findChildFiles (juce::File::findFiles, false, "*.xml");
        for (int i = 0; i < kUserPresets; ++i)
            bank[i % bank.size()].copyFileTo (user.getChildFile ("Preset " + juce::String (i) + ".xml"));
        return true;
    }();
    (void)filled;
}

void listPresets (benchmark::State& state)
{
    fillUserFolder();
    for (auto _ : state)
        benchmark::DoNotOptimize (PresetManager::listAllPresets());
}

void browserRows (benchmark::State& state)
{
    fillUserFolder();
    for (auto _ : state)
        for (const auto& entry : PresetManager::listAllPresets())
            benchmark::DoNotOptimize (readPresetSummary (entry.file));
}
} // namespace

BENCHMARK (restoreSession)->Name ("State/restore_session")->Unit (benchmark::kMicrosecond);
BENCHMARK (loadFactoryPreset)->Name ("State/load_factory_preset")->Unit (benchmark::kMicrosecond);
BENCHMARK (listPresets)->Name ("Presets/list_1000_user_presets")->Unit (benchmark::kMillisecond);
BENCHMARK (browserRows)->Name ("Presets/browser_rows_1000_user_presets")->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    // Constructing the processor writes the factory presets, and the listing
    // benchmarks fill a user folder: all of it in a temporary folder.
    const auto configHome = juce::File::createTempFile ("halvenor-state-bench");
    configHome.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);

    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    configHome.deleteRecursively();
    return 0;
}
