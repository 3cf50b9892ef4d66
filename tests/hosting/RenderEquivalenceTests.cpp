#include "HostedPlugin.h"
#include "TestSignals.h"
#include "support/StatedTempo.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// halvenor-render against the built VST3 in a host: the same input, settings,
// tempo and block size give the same output, the plug-in's latency removed.
namespace
{
// One setting, as the renderer takes it and as a host user would type it
// into the parameter (by its display name) in the host.
struct Setting
{
    std::string renderText; // "id=text"
    const char* hostedName;
    const char* hostedText;
};

// A setting both take in the same text. The others show the renderer's own
// forms: percentages, units, "on" and "1" for a switch.
Setting typedAlike (const char* id, const char* hostedName, const char* text)
{
    return {std::string (id) + "=" + text, hostedName, text};
}

// The input and how it is played: rate, block size and tempo; channel count
// and length of the input file.
struct Stream
{
    double sampleRate;
    int block;
    double tempo;
    int channels;
    int frames;
};

struct Situation
{
    const char* name;
    Stream stream;
    std::vector<Setting> settings;
};

using Channels = std::vector<std::vector<float>>;

Channels noise (int channels, int frames)
{
    juce::AudioBuffer<float> buffer (channels, frames);
    testsignals::fillNoise (buffer, 23u, 0.3f);
    // Silence for the last third, so the tail is part of the comparison.
    buffer.clear (frames * 2 / 3, frames - frames * 2 / 3);
    Channels result;
    for (int c = 0; c < channels; ++c)
        result.emplace_back (buffer.getReadPointer (c), buffer.getReadPointer (c) + frames);
    return result;
}

void writeFloatWav (const juce::File& file, const Channels& audio, double sampleRate)
{
    juce::WavAudioFormat wav;
    file.deleteFile(); // an output stream appends to what is there
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned> (audio.size()), 32, {}, 0));
    ASSERT_NE (writer, nullptr);
    stream.release();
    std::vector<const float*> pointers;
    for (const auto& channel : audio)
        pointers.push_back (channel.data());
    writer->writeFromFloatArrays (pointers.data(), static_cast<int> (pointers.size()),
                                  static_cast<int> (audio[0].size()));
}

Channels readWav (const juce::File& file)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::FileInputStream (file), true));
    if (reader == nullptr)
        return {};
    const auto frames = static_cast<int> (reader->lengthInSamples);
    juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels), frames);
    reader->read (&buffer, 0, frames, 0, true, true);
    Channels result;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        result.emplace_back (buffer.getReadPointer (c), buffer.getReadPointer (c) + frames);
    return result;
}

Channels renderWithProgram (const juce::File& folder, const Situation& situation, int tailFrames)
{
    const auto& stream = situation.stream;
    juce::StringArray arguments{HALVENOR_RENDER_PROGRAM,
                                "-q",
                                "-f",
                                "--format",
                                "f32",
                                "--block",
                                juce::String (stream.block),
                                "--tempo",
                                juce::String (stream.tempo),
                                "--tail",
                                juce::String (tailFrames / stream.sampleRate, 9)};
    for (const auto& setting : situation.settings)
        arguments.addArray (juce::StringArray{"--set", juce::String (setting.renderText)});
    arguments.addArray ({"-o", folder.getChildFile ("out.wav").getFullPathName(),
                         folder.getChildFile ("in.wav").getFullPathName()});
    juce::ChildProcess program;
    EXPECT_TRUE (program.start (arguments));
    const auto messages = program.readAllProcessOutput();
    EXPECT_TRUE (program.waitForProcessToFinish (60000));
    EXPECT_EQ (program.getExitCode(), 0u) << arguments.joinIntoString (" ") << "\n" << messages;
    return readWav (folder.getChildFile ("out.wav"));
}

// A host playing the input through the plug-in in blocks of the same size,
// then silence, with the first latency frames dropped.
Channels renderInHost (const Channels& input, const Situation& situation, int tailFrames)
{
    const auto description = HostedPlugin::describe();
    if (description == nullptr)
        return {};
    // The plug-in draws its noise seeds from the C library's generator: start
    // it afresh, as a new host process would (the renderer does the same).
    std::srand (1);
    const auto& stream = situation.stream;
    auto plugin = HostedPlugin::load (*description, stream.sampleRate, stream.block);
    if (plugin == nullptr)
        return {};
    StatedTempo playHead (stream.tempo, true);
    plugin->setPlayHead (&playHead);
    plugin->setNonRealtime (true);
    for (const auto& setting : situation.settings)
    {
        auto* parameter = findHostedParameter (*plugin, setting.hostedName);
        EXPECT_NE (parameter, nullptr) << setting.hostedName;
        if (parameter != nullptr)
            parameter->setValueNotifyingHost (parameter->getValueForText (setting.hostedText));
    }
    plugin->prepareToPlay (stream.sampleRate, stream.block);

    const int latency = plugin->getLatencySamples();
    const int frames = static_cast<int> (input[0].size());
    const int wanted = frames + tailFrames;
    Channels output (2);
    juce::AudioBuffer<float> buffer (2, stream.block);
    juce::MidiBuffer midi;
    for (int start = 0; static_cast<int> (output[0].size()) < wanted + latency; start += stream.block)
    {
        buffer.clear();
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < stream.block && start + i < frames; ++i)
                buffer.setSample (c, i,
                                  input[std::min (static_cast<size_t> (c), input.size() - 1)]
                                       [static_cast<size_t> (start + i)]);
        plugin->processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            output[static_cast<size_t> (c)].insert (output[static_cast<size_t> (c)].end(),
                                                    buffer.getReadPointer (c),
                                                    buffer.getReadPointer (c) + stream.block);
    }
    plugin->releaseResources();
    for (auto& channel : output)
        channel = std::vector<float> (channel.begin() + latency, channel.begin() + latency + wanted);
    return output;
}
} // namespace

TEST (RenderEquivalence, TheRendererOutputEqualsTheVst3InAHost)
{
    const Situation situations[] = {
        {"defaults", {48000.0, 512, 120.0, 2, 48000 + 77}, {}},
        {"mono, Nebula, synced pre-delay and Pulse, odd blocks",
         {44100.0, 100, 97.0, 1, 30011},
         {typedAlike ("reverbmode", "Reverb Mode", "Nebula"),
          {"drywet=50%", "Dry/Wet", "0.5"},
          {"predelay_sync=on", "Pre-delay Sync", "On"},
          typedAlike ("predelay_syncrate", "Pre-delay Sync Rate", "1/16T"),
          typedAlike ("wobble", "Pulse", "0.6"),
          {"wobble_sync=1", "Pulse Sync", "On"},
          typedAlike ("wobble_syncrate", "Pulse Sync Rate", "1/8")}},
        {"Void with every stage at work",
         {96000.0, 333, 140.0, 2, 40000},
         {typedAlike ("reverbmode", "Reverb Mode", "Void"),
          typedAlike ("crush", "Crush", "0.3"),
          typedAlike ("noise", "Noise", "0.4"),
          {"derez=40ms", "Pre-delay", "40"},
          typedAlike ("highcut", "High Cut", "8000"),
          typedAlike ("lowcut", "Low Cut", "150"),
          typedAlike ("duck", "Duck", "0.5"),
          typedAlike ("detune", "Modulation", "0.7"),
          {"outputgain=-4.5dB", "Output Gain", "-4.5"}}},
        {"Aurora, single-sample blocks",
         {192000.0, 1, 120.0, 2, 4000},
         {typedAlike ("reverbmode", "Reverb Mode", "Aurora"), typedAlike ("drywet", "Dry/Wet", "0.8")}},
    };
    // Removed again also when an assertion ends the test early.
    struct ScratchFolder
    {
        juce::File folder = juce::File::createTempFile ("halvenor-render-equivalence");
        ScratchFolder() { folder.createDirectory(); }
        ~ScratchFolder() { folder.deleteRecursively(); }
    } scratch;
    const auto& folder = scratch.folder;
    for (const auto& situation : situations)
    {
        SCOPED_TRACE (situation.name);
        const auto input = noise (situation.stream.channels, situation.stream.frames);
        writeFloatWav (folder.getChildFile ("in.wav"), input, situation.stream.sampleRate);
        const int tailFrames = static_cast<int> (0.25 * situation.stream.sampleRate);

        const auto rendered = renderWithProgram (folder, situation, tailFrames);
        const auto hosted = renderInHost (input, situation, tailFrames);
        ASSERT_EQ (rendered.size(), 2u);
        ASSERT_EQ (hosted.size(), 2u);
        ASSERT_EQ (rendered[0].size(), hosted[0].size());
        double largest = 0.0, peak = 0.0;
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i < hosted[c].size(); ++i)
            {
                largest = std::max (largest, std::abs (static_cast<double> (rendered[c][i]) - hosted[c][i]));
                peak = std::max (peak, std::abs (static_cast<double> (hosted[c][i])));
            }
        EXPECT_LE (largest, 1.0e-7);
        EXPECT_GT (peak, 0.01); // both really rendered something
    }
}
