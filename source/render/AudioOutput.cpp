/*
 * Writes the rendered stereo result as a WAV file under a hidden temporary name, made by
 * `mkstemp`, in the target's folder. `create` makes the temporary file and its writer, `write`
 * appends frames while counting frames and clipped samples, and `commit` closes the writer, reads
 * the header back and only then renames the file onto the target. Any object destroyed before a
 * successful commit deletes its temporary file. New files get the mode recorded by
 * `rememberFileMode`, or 0644 when it was never called.
 */
#include "render/AudioOutput.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// `mkstemp` creates files with mode 0600, so this value is applied afterwards with `fchmod`.
mode_t newFileMode = 0644;

// `int24`, and any value outside the enumeration, falls through to 24 bits.
int bitsFor (SampleFormat format)
{
    switch (format)
    {
        case SampleFormat::int16:
            return 16;
        case SampleFormat::float32:
            return 32;
        case SampleFormat::int24:
            break;
    }
    return 24;
}

juce::String systemError()
{
    return juce::String::fromUTF8 (std::strerror (errno));
}

// Renames without ever replacing: where the file system cannot do that in one
// step, a hard link (which fails on an existing name) and an unlink do it.
bool renameWithoutReplacing (const char* from, const char* to)
{
    // With `RENAME_NOREPLACE` the call fails with `EEXIST` when `to` exists. `EINVAL` or `ENOSYS`
    // mean the file system or kernel lacks the flag, and only those fall back to the link route.
    if (::renameat2 (AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // `link` fails with `EEXIST` on an existing name, which leaves `errno` for the caller's
    // message. A failed `unlink` is ignored: the target then holds the complete file under both
    // names.
    if (::link (from, to) != 0)
        return false;
    ::unlink (from);
    return true;
}

// Makes a completed rename survive a crash of the machine.
void syncFolder (const juce::File& folder)
{
    // Syncing the folder's own descriptor records the new directory entry, not just the file's
    // data.
    const int descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync (descriptor);
    ::close (descriptor);
}
} // namespace

void rememberFileMode()
{
    // The umask can only be read by setting it, so it is set back at once. A mask of 022 gives
    // 0666 & ~022 = 0644.
    const auto mask = ::umask (0);
    ::umask (mask);
    newFileMode = static_cast<mode_t> (0666 & ~mask);
}

StagedWavFile::StagedWavFile (juce::File targetFile, juce::File temporaryFile, SampleFormat sampleFormat,
                              double rate)
    : target (std::move (targetFile))
    , temporary (std::move (temporaryFile))
    , format (sampleFormat)
    , sampleRate (rate)
{
}

StagedWavFile::~StagedWavFile()
{
    // The writer, and the stream it owns, is closed before the file is deleted.
    writer.reset();
    if (!committed)
        temporary.deleteFile();
}

std::unique_ptr<StagedWavFile> StagedWavFile::create (const juce::File& target, double sampleRate,
                                                      SampleFormat format, juce::String& error)
{
    // Hidden and not ending in ".wav": a folder scan never takes it for audio.
    const auto pattern = target.getParentDirectory().getChildFile ("." + target.getFileName() + ".XXXXXX");
    // `mkstemp` rewrites the trailing "XXXXXX" in place, so it needs a writable, NUL-terminated
    // copy of the path.
    std::vector<char> name (pattern.getFullPathName().toStdString().size() + 1);
    std::strcpy (name.data(), pattern.getFullPathName().toRawUTF8());
    const int descriptor = ::mkstemp (name.data());
    if (descriptor < 0)
    {
        error = "cannot create a file in \"" + target.getParentDirectory().getFullPathName() +
                "\": " + systemError();
        return nullptr;
    }
    ::fchmod (descriptor, newFileMode);
    ::close (descriptor);

    // From here on, `staged` owns the temporary file: each `nullptr` return below destroys it, and
    // its destructor deletes the file.
    std::unique_ptr<StagedWavFile> staged (
        new StagedWavFile (target, juce::File (juce::String::fromUTF8 (name.data())), format, sampleRate));
    auto stream = std::make_unique<juce::FileOutputStream> (staged->temporary);
    if (!stream->openedOk())
    {
        error = "cannot write \"" + staged->temporary.getFullPathName() +
                "\": " + stream->getStatus().getErrorMessage();
        return nullptr;
    }
    juce::WavAudioFormat wav;
    // Stereo, at the format's bit depth, with no metadata. On success the writer owns the stream;
    // on failure `stream` still deletes it.
    staged->writer.reset (wav.createWriterFor (stream.get(), sampleRate, 2, bitsFor (format), {}, 0));
    if (staged->writer == nullptr)
    {
        error = "cannot write a WAV file at " + juce::String (sampleRate) + " Hz";
        return nullptr;
    }
    stream.release(); // the writer owns it now
    return staged;
}

bool StagedWavFile::write (const float* left, const float* right, int numFrames)
{
    // After one failed write, every later call writes nothing and returns false. A missing writer
    // or a frame count of zero or less does nothing and returns true.
    if (writeFailed || writer == nullptr || numFrames <= 0)
        return !writeFailed;
    bool written = false;
    if (format == SampleFormat::float32)
    {
        const float* channels[] = {left, right};
        written = writer->writeFromFloatArrays (channels, 2, numFrames);
    }
    else
    {
        written = writeIntegers (left, right, numFrames);
    }
    writeFailed = !written;
    // Only frames the writer accepted are counted; `verifyFinishedFile` compares the header's
    // length with this count.
    frames += written ? numFrames : 0;
    return written;
}

// The writer takes 32-bit integers and keeps their top bits: each sample is
// rounded to the output's step here, so that nothing is truncated there.
bool StagedWavFile::writeIntegers (const float* left, const float* right, int numFrames)
{
    const int bits = bitsFor (format);
    // For 16 bits this is 32768, and the range runs from -32768 to 32767.
    const double fullScale = std::ldexp (1.0, bits - 1); // 8388608 for 24 bits
    const long highest = static_cast<long> (fullScale) - 1;
    const long lowest = -static_cast<long> (fullScale);
    // Shifts each step into the top bits of a 32-bit integer: ×256 for 24 bits, ×65536 for 16. A
    // sample of 0.5 at 24 bits gives 4,194,304 × 256 = 1,073,741,824.
    const int stepToInt32 = 1 << (32 - bits);

    const auto size = static_cast<size_t> (numFrames);
    // The scratch buffers only ever grow, so later blocks of the same size or smaller reuse them.
    scratchLeft.resize (std::max (scratchLeft.size(), size));
    scratchRight.resize (std::max (scratchRight.size(), size));
    const auto convert = [&] (const float* source, std::vector<int>& destination)
    {
        for (size_t i = 0; i < size; ++i)
        {
            const double scaled = static_cast<double> (source[i]) * fullScale;
            // Non-finite samples are written as silence and are not counted as clipped.
            long step = std::isfinite (scaled) ? std::lrint (scaled) : 0;
            if (step > highest || step < lowest)
            {
                step = std::clamp (step, lowest, highest);
                // Counted per sample on each channel: a 1.0 at 24 bits gives step 8,388,608, which
                // is clamped to 8,388,607.
                ++clipped;
            }
            // The extremes stay within int: 8,388,607 × 256 = 2,147,483,392, and -8,388,608 × 256
            // = -2^31.
            destination[i] = static_cast<int> (step) * stepToInt32;
        }
    };
    convert (left, scratchLeft);
    convert (right, scratchRight);
    const int* channels[] = {scratchLeft.data(), scratchRight.data()};
    return writer->write (channels, numFrames);
}

// Reads the finished file's header back: a disk that filled up while the
// header was written leaves a file that does not say what was written.
bool StagedWavFile::verifyFinishedFile() const
{
    juce::WavAudioFormat wav;
    const std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::FileInputStream (temporary), true));
    // All four checks must hold. A header left incomplete when the disk filled up usually reports
    // a different length than the frames counted.
    return reader != nullptr && reader->numChannels == 2 && reader->lengthInSamples == frames &&
           reader->sampleRate == sampleRate;
}

bool StagedWavFile::commit (bool replaceExisting, juce::String& error)
{
    // Closing writes the header, flushes and syncs the file.
    writer.reset();
    // The file is refused if any write failed or if the header read back disagrees with what was
    // written.
    if (writeFailed || !verifyFinishedFile())
    {
        error = "could not be written completely to \"" + target.getParentDirectory().getFullPathName() +
                "\" (is the disk full?)";
        temporary.deleteFile();
        return false;
    }

    const auto from = temporary.getFullPathName();
    const auto to = target.getFullPathName();
    // Plain `rename` replaces an existing target atomically; the other route keeps an existing
    // target and fails.
    const bool renamed = replaceExisting ? ::rename (from.toRawUTF8(), to.toRawUTF8()) == 0
                                         : renameWithoutReplacing (from.toRawUTF8(), to.toRawUTF8());
    if (!renamed)
    {
        // `EEXIST` can come from `renameat2` or from `link`, and means another file took the name
        // after rendering started.
        error = errno == EEXIST ? "\"" + to + "\" appeared while rendering and was left as it is"
                                : "could not be renamed to \"" + to + "\": " + systemError();
        temporary.deleteFile();
        return false;
    }
    // Keeps the destructor from deleting anything under the temporary name once the file has
    // become the target.
    committed = true;
    // Synced after the rename, so that the new name survives a crash of the machine.
    syncFolder (target.getParentDirectory());
    return true;
}
