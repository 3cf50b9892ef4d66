#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

// Sample rates the plug-in is made and tested for; others are refused rather
// than rendered with engines tuned outside their range.
inline constexpr double lowestSampleRate = 44100.0;
inline constexpr double highestSampleRate = 192000.0;

struct OpenedInput
{
    std::unique_ptr<juce::AudioFormatReader> reader; // null when refused
    juce::int64 length = 0;                          // samples to read
    juce::String error;                              // why refused
};

// The formats the renderer reads: WAV, AIFF, FLAC and Ogg Vorbis.
void registerInputFormats (juce::AudioFormatManager& formats);

// Opens an audio file for reading. Refuses what is not a regular file, what
// no format recognises by its content, more than two channels and sample
// rates outside 44.1 to 192 kHz. The length is the one the file declares,
// limited to what its size can hold: a header claiming hours of audio in a
// few bytes is read as the audio that is there (and silence) and never as
// an endless render.
OpenedInput openInput (const juce::File& file, juce::AudioFormatManager& formats);
