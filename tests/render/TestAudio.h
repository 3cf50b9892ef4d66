#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

// Audio files for the renderer's tests, written and read through the
// framework's own format classes.
struct TestAudio
{
    double sampleRate = 48000.0;
    std::vector<std::vector<float>> channels;
    int bitsPerSample = 0; // as read from a file
    bool isFloat = false;  // as read from a file

    int frames() const { return channels.empty() ? 0 : static_cast<int> (channels[0].size()); }
};

// Noise bursts with silence between them, reproducible from the seed; the
// last quarter is silent so that a reverb tail has room to show.
TestAudio noiseBursts (int channels, double sampleRate, int frames, unsigned seed, float amplitude = 0.5f);

// `extension` picks the format: "wav" (float when bits is 32), "aiff", "flac", "ogg".
void writeAudio (const juce::File& file, const TestAudio& audio, int bitsPerSample = 32);

// Null-free read of any format the framework knows; no channels when unreadable.
TestAudio readAudio (const juce::File& file);

// Largest absolute difference over both channels; infinity when the shapes differ.
double largestDifference (const TestAudio& a, const TestAudio& b);
