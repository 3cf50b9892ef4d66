/*
 * Opens an input audio file for the renderer. The file system is asked first whether the path
 * names an existing regular file; the format manager then picks a reader by the file's content.
 * Readers with a channel count other than one or two, or a sample rate outside the supported
 * range, are dropped with a reason. For an accepted file the declared length is capped by what the
 * file's byte count could hold.
 */
#include "render/AudioInput.h"

#include <algorithm>
#include <filesystem>

namespace
{
// The most samples per byte a compressed file can hold: a lossless frame of
// constant samples takes about 14 bytes for up to 65535 samples, and a
// Vorbis packet of silence a few bytes for 1024.
constexpr juce::int64 mostSamplesPerCompressedByte = 8192;

// Uncompressed WAV and AIFF data can hold at most bytes / (channels × bytes per sample) frames: a
// 1,000,000-byte stereo 16-bit file gives 1,000,000 / 4 = 250,000, a slight overestimate since the
// header counts too.
juce::int64 mostSamplesFor (const juce::AudioFormatReader& reader, juce::int64 fileBytes)
{
    // At least one channel, so the division below is always defined.
    const auto channels = static_cast<juce::int64> (std::max (1, static_cast<int> (reader.numChannels)));
    const auto bytesPerSample = static_cast<juce::int64> (reader.bitsPerSample / 8);
    const auto formatName = reader.getFormatName();
    if (bytesPerSample > 0 &&
        (formatName.containsIgnoreCase ("WAV") || formatName.containsIgnoreCase ("AIFF")))
        return fileBytes / (channels * bytesPerSample);
    // Other formats, and readers reporting under 8 bits, get the compressed bound: 10,000 bytes
    // allow up to 81,920,000 samples.
    return fileBytes * mostSamplesPerCompressedByte;
}
} // namespace

void registerInputFormats (juce::AudioFormatManager& formats)
{
    formats.registerBasicFormats();
}

OpenedInput openInput (const juce::File& file, juce::AudioFormatManager& formats)
{
    OpenedInput opened;
    std::error_code error;
    const auto path = std::filesystem::path (file.getFullPathName().toStdString());
    // `status` follows symbolic links, so a link to a regular file is accepted. Any lookup error,
    // such as a denied permission, is reported as a missing file.
    const auto status = std::filesystem::status (path, error);
    if (error || !std::filesystem::exists (status))
    {
        opened.error = "no such file";
        return opened;
    }
    if (!std::filesystem::is_regular_file (status))
    {
        opened.error = "not a regular file";
        return opened;
    }

    auto stream = std::make_unique<juce::FileInputStream> (file);
    if (stream->failedToOpen())
    {
        opened.error = "cannot be opened: " + stream->getStatus().getErrorMessage();
        return opened;
    }
    // Taken before the stream is moved into the reader, which owns it afterwards.
    const auto fileBytes = stream->getTotalLength();
    opened.reader.reset (formats.createReaderFor (std::move (stream)));
    if (opened.reader == nullptr)
    {
        opened.error = "not a readable WAV, AIFF, FLAC or Ogg Vorbis file";
        return opened;
    }

    const auto& reader = *opened.reader;
    // The rate test is written as a negation so that a NaN rate, which fails both comparisons, is
    // refused too.
    if (reader.numChannels < 1 || reader.numChannels > 2)
        opened.error =
            "has " + juce::String (reader.numChannels) + " channels; only mono and stereo are rendered";
    else if (!(reader.sampleRate >= lowestSampleRate && reader.sampleRate <= highestSampleRate))
        opened.error = "has a sample rate of " + juce::String (reader.sampleRate) +
                       " Hz; Halvenor renders 44100 to 192000 Hz";
    if (opened.error.isNotEmpty())
    {
        // A null reader is how callers recognise a refusal; `error` says why.
        opened.reader.reset();
        return opened;
    }
    // A negative declared length becomes 0.
    opened.length = std::clamp (reader.lengthInSamples, juce::int64 (0), mostSamplesFor (reader, fileBytes));
    return opened;
}
