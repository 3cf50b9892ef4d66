#pragma once

#include "render/RenderOptions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

class VelmoraAudioProcessor;

// Everything a file is rendered with, settled once before any file is read.
struct RenderSettings
{
    // The plug-in state with the preset and every --set applied, restored into
    // each file's processor the way a host restores a session.
    juce::MemoryBlock state;
    double tempo = 120.0;
    int blockSize = 512;
    TailSetting tail;
    SampleFormat format = SampleFormat::int24;
};

struct SettingsResult
{
    std::optional<RenderSettings> settings;
    juce::String error; // a usage error when settings is empty
};

// Loads the preset (by name or file) into a processor, applies the --set
// values in order and keeps the resulting state.
SettingsResult settleSettings (const RenderOptions& options);

// A new processor with `settings`, prepared for `sampleRate`. Every processor
// starts with the noise seeds of a fresh plug-in instance in a fresh process,
// so a file sounds the same whichever worker renders it and in which order.
// Safe to call from several threads.
std::unique_ptr<VelmoraAudioProcessor> createProcessor (const RenderSettings& settings, double sampleRate);
