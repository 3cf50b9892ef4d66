#pragma once

#include "render/RenderOptions.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>
#include <vector>

// A stereo WAV file written under a hidden temporary name in its target's
// folder and given the target's name only when complete, so that the target
// never holds half a file. A file that is never committed (an error, a stop
// request, an exception) is deleted when the object goes away.
class StagedWavFile
{
public:
    ~StagedWavFile();
    StagedWavFile (const StagedWavFile&) = delete;
    StagedWavFile& operator= (const StagedWavFile&) = delete;

    // Null with `error` set when the temporary file cannot be created.
    static std::unique_ptr<StagedWavFile> create (const juce::File& target, double sampleRate,
                                                  SampleFormat format, juce::String& error);

    // Appends frames. Integer formats round to the nearest step and clip at
    // full scale. False when the disk refused them.
    bool write (const float* left, const float* right, int numFrames);

    // Finishes the file and renames it to the target: replacing a file that
    // exists only with `replaceExisting`, else failing when one appeared in
    // the meantime. False with `error` set leaves no temporary file.
    bool commit (bool replaceExisting, juce::String& error);

    const juce::File& temporaryFile() const noexcept { return temporary; }
    juce::int64 framesWritten() const noexcept { return frames; }
    juce::int64 clippedSamples() const noexcept { return clipped; }

private:
    StagedWavFile (juce::File target, juce::File temporary, SampleFormat format, double sampleRate);

    bool writeIntegers (const float* left, const float* right, int numFrames);
    bool verifyFinishedFile() const;

    juce::File target;
    juce::File temporary;
    SampleFormat format;
    double sampleRate;
    std::unique_ptr<juce::AudioFormatWriter> writer;
    std::vector<int> scratchLeft, scratchRight;
    juce::int64 frames = 0;
    juce::int64 clipped = 0;
    bool writeFailed = false;
    bool committed = false;
};

// The permission bits new files get (0666 less the process's umask). Read
// once at start-up, before any thread runs, as reading the umask sets it.
void rememberFileMode();
