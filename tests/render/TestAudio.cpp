/*
 * Builds, writes, reads and compares the multichannel float audio that the renderer tests use.
 * noiseBursts fills a TestAudio from a seeded generator. writeAudio hands a TestAudio to the
 * framework writer picked by the file extension. readAudio loads any registered format back into
 * per-channel vectors, with the bit depth and float flag the reader reports. largestDifference
 * then measures how far two such buffers lie apart.
 */
#include "TestAudio.h"

#include "support/TestSignals.h"

#include <cmath>
#include <limits>
#include <random>

TestAudio noiseBursts (int channels, double sampleRate, int frames, unsigned seed, float amplitude)
{
    TestAudio audio;
    audio.sampleRate = sampleRate;
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> noise (-amplitude, amplitude);
    audio.channels.assign (static_cast<size_t> (channels), std::vector<float> (static_cast<size_t> (frames)));
    // Each burst is an eighth of the frames long, at least one, and alternates with an equal
    // silence. For example, with 800 frames the burst is 100, so samples 0–99, 200–299 and 400–499
    // are noise, and the loop stops at 600, leaving 500–799 at zero.
    const int burst = std::max (1, frames / 8);
    for (int i = 0; i < frames * 3 / 4; ++i)
        if ((i / burst) % 2 == 0)
            for (auto& channel : audio.channels)
                channel[static_cast<size_t> (i)] = noise (generator);
    return audio;
}

void writeAudio (const juce::File& file, const TestAudio& audio, int bitsPerSample)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension (file.getFileExtension());
    jassert (format != nullptr);
    // The old file is removed first so the writer starts from an empty file and never writes after
    // earlier contents.
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    // Only Ogg gets a nonzero quality option index; every other format is given 0.
    const int quality = file.hasFileExtension ("ogg") ? 8 : 0;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format->createWriterFor (stream.get(), audio.sampleRate,
                                 static_cast<unsigned> (audio.channels.size()), bitsPerSample, {}, quality));
    jassert (writer != nullptr);
    if (writer == nullptr)
        return;
    // The writer owns the stream only once it has been created; releasing earlier would leak the
    // stream when createWriterFor returns null.
    stream.release();
    std::vector<const float*> pointers;
    for (const auto& channel : audio.channels)
        pointers.push_back (channel.data());
    // The frame count comes from the first channel, so every channel must be at least that long.
    writer->writeFromFloatArrays (pointers.data(), static_cast<int> (pointers.size()), audio.frames());
}

TestAudio readAudio (const juce::File& file)
{
    TestAudio audio;
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
    if (reader == nullptr)
        return audio;
    audio.sampleRate = reader->sampleRate;
    audio.bitsPerSample = static_cast<int> (reader->bitsPerSample);
    audio.isFloat = reader->usesFloatingPointData;
    const auto frames = static_cast<int> (reader->lengthInSamples);
    juce::AudioBuffer<float> buffer (static_cast<int> (reader->numChannels), frames);
    // Reads the whole file from its start into every channel of the buffer, which was sized to the
    // reader's own channel count and length.
    reader->read (&buffer, 0, frames, 0, true, true);
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        audio.channels.emplace_back (buffer.getReadPointer (c), buffer.getReadPointer (c) + frames);
    return audio;
}

double largestDifference (const TestAudio& a, const TestAudio& b)
{
    // A channel-count mismatch gives infinity. Otherwise the result is the largest of the
    // per-channel differences from the vector overload, and two channelless buffers give 0.
    if (a.channels.size() != b.channels.size())
        return std::numeric_limits<double>::infinity();
    // Frames that differ in number make the channels' difference infinite.
    double largest = 0.0;
    for (size_t c = 0; c < a.channels.size(); ++c)
        largest = std::max (largest, ::largestDifference (a.channels[c], b.channels[c]));
    return largest;
}
