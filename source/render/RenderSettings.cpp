/*
 * Settles the processor state once and builds a fresh processor per file from it. settleSettings
 * loads the chosen preset into a scratch processor, applies each --set in order, and stores the
 * serialised state together with tempo, block size, tail and format. createProcessor builds a
 * processor under a lock after restarting the C library's generator. It then restores that state,
 * switches to offline processing and prepares for the file's sample rate. settleSettings runs
 * first; its result feeds every createProcessor call.
 */
#include "render/RenderSettings.h"

#include "plugin/PluginProcessor.h"
#include "presets/PresetLoader.h"
#include "render/ParameterCatalogue.h"
#include "render/PresetLookup.h"
#include "render/Quoted.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace
{
// A preset file is read only when it is a regular file: a pipe or a device
// under a preset's name would block or never end.
juce::String loadPreset (VelmoraAudioProcessor& processor, const juce::File& file,
                         const juce::String& shownAs)
{
    std::error_code error;
    // status follows links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status (file.getFullPathName().toStdString(), error);
    if (error || !std::filesystem::exists (status))
        return shownAs + " does not exist";
    if (!std::filesystem::is_regular_file (status))
        return shownAs + " is not a regular file";
    if (!PresetLoader::loadPresetFile (file, processor.parameters))
        return shownAs + " is not a Halvenor preset (an XML file of at most 1 MiB with a STATE root)";
    // The name is set only after a successful load, so a failed load leaves the previous name.
    processor.setPresetName (file.getFileNameWithoutExtension());
    return {};
}

juce::String loadChosenPreset (VelmoraAudioProcessor& processor, const RenderOptions& options)
{
    // The parser allows only one of the two options, so checking the file first decides nothing
    // between them.
    if (options.presetFile.isNotEmpty())
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (options.presetFile);
        return loadPreset (processor, file, "--preset-file " + quoted (options.presetFile));
    }
    if (options.presetName.isNotEmpty())
    {
        const auto found = PresetLookup::find (options.presetName);
        if (found.error.isNotEmpty())
            return "--preset: " + found.error;
        return loadPreset (processor, found.file,
                           "preset " + quoted (options.presetName) + " (" + found.file.getFullPathName() +
                               ")");
    }
    return {};
}

juce::String knownIds (const std::vector<ParameterInfo>& parameters)
{
    juce::StringArray ids;
    for (const auto& parameter : parameters)
        ids.add (parameter.id);
    return ids.joinIntoString (", ");
}

juce::String applySettings (VelmoraAudioProcessor& processor, const RenderOptions& options)
{
    const auto parameters = describeParameters (processor);
    for (const auto& [id, valueText] : options.settings)
    {
        // Every message starts with the offending option as written, such as "--set drywet=2: ".
        const auto where = "--set " + id + "=" + valueText + ": ";
        const auto* parameter = findParameter (parameters, id);
        if (parameter == nullptr)
            return where + "no parameter has the id " + quoted (id) + "; the ids are " +
                   knownIds (parameters);
        const auto value = resolveValue (*parameter, valueText);
        if (!value.plain.has_value())
            return where + value.error;
        // resolveValue yields a plain value in the parameter's own units; it is normalised to 0 to
        // 1 before being set.
        parameter->parameter->setValueNotifyingHost (parameter->parameter->convertTo0to1 (*value.plain));
    }
    return {};
}

// Noise seeds come from the C library's generator in a fixed order; starting
// it afresh before each construction gives every processor the seeds of a
// fresh instance in a fresh process. The lock keeps constructions (and the
// factory preset check they make) one at a time.
std::mutex constructionLock;
} // namespace

SettingsResult settleSettings (const RenderOptions& options)
{
    // The scratch processor only produces the state and is discarded on return.
    const auto processor = std::make_unique<VelmoraAudioProcessor>();
    if (const auto error = loadChosenPreset (*processor, options); error.isNotEmpty())
        return {std::nullopt, error};
    if (const auto error = applySettings (*processor, options); error.isNotEmpty())
        return {std::nullopt, error};

    RenderSettings settings;
    // Captured after the preset and every --set, so the stored state already includes both.
    processor->getStateInformation (settings.state);
    settings.tempo = options.tempo;
    settings.blockSize = options.blockSize;
    settings.tail = options.tail;
    settings.format = options.format;
    return {settings, {}};
}

std::unique_ptr<VelmoraAudioProcessor> createProcessor (const RenderSettings& settings, double sampleRate)
{
    std::unique_ptr<VelmoraAudioProcessor> processor;
    {
        const std::lock_guard<std::mutex> lock (constructionLock);
        // The same seed before every construction gives every processor the same sequence of
        // values.
        std::srand (1);
        processor = std::make_unique<VelmoraAudioProcessor>();
    }
    // Restoring after construction replaces the constructor's defaults with the settled state.
    processor->setStateInformation (settings.state.getData(), static_cast<int> (settings.state.getSize()));
    processor->setNonRealtime (true);
    // The rate and block size are recorded before prepareToPlay, which prepares with the same
    // values.
    processor->setRateAndBufferSizeDetails (sampleRate, settings.blockSize);
    processor->prepareToPlay (sampleRate, settings.blockSize);
    return processor;
}
