// Speed of halvenor-render: files of stereo noise rendered at the default
// settings (24-bit output, automatic tail) with one job and with two, timed on
// the wall clock and in CPU time. Prints seconds of audio per second of each,
// and how two jobs scale against one.
//   halvenor_render_bench [files] [seconds per file] [rounds]
#include "render/AudioOutput.h"
#include "render/RenderApp.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/resource.h>

namespace
{
// CPU time of the whole process, user plus system, so every thread the renderer runs is counted;
// renderOnce takes the difference across one run.
double cpuSeconds()
{
    rusage usage = {};
    getrusage (RUSAGE_SELF, &usage);
    // Whole seconds plus microseconds, e.g. 2 s and 500000 µs give 2.5.
    const auto seconds = [] (const timeval& t) { return static_cast<double> (t.tv_sec) + t.tv_usec / 1.0e6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

juce::String loadAverage()
{
    // The first field of /proc/loadavg, the one-minute load average, labelled as such.
    return juce::File ("/proc/loadavg").loadFileAsString().upToFirstOccurrenceOf (" ", false, false) +
           " (1 min)";
}

// A 24-bit stereo WAV of Gaussian noise with standard deviation 0.1; main seeds file i with i + 1,
// so no two files are alike and every run writes the same ones.
void writeNoiseFile (const juce::File& file, double sampleRate, int frames, unsigned seed)
{
    std::mt19937 generator (seed);
    std::normal_distribution<float> noise (0.0f, 0.1f);
    juce::AudioBuffer<float> buffer (2, frames);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            buffer.setSample (c, i, noise (generator));
    juce::WavAudioFormat wav;
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, 2, 24, {}, 0));
    // The writer has taken the stream over, so the unique_ptr gives it up rather than deleting it
    // a second time.
    stream.release();
    writer->writeFromAudioSampleBuffer (buffer, 0, frames);
}

// Counts what the renderer actually wrote, automatic tail included, by summing each WAV's length
// in seconds: 8 files of 1440000 frames at 48 kHz give 8 × 30 = 240. Files that no registered
// format can read are skipped.
double audioSecondsIn (const juce::File& folder)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    double seconds = 0.0;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*.wav"))
        if (const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
            reader != nullptr)
            seconds += static_cast<double> (reader->lengthInSamples) / reader->sampleRate;
    return seconds;
}

// Wall and CPU start huge so that the first measured run always beats a default in main's best-of
// comparison.
struct Timing
{
    double wall = 1.0e30;
    double cpu = 1.0e30;
    double audio = 0.0;
};

Timing renderOnce (const juce::File& inputs, const juce::File& outputs, int jobs)
{
    // Clears the previous round's output, so audioSecondsIn counts only this run's files.
    outputs.deleteRecursively();
    const auto cpuBefore = cpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    const auto status = runRenderer (
        {"-q", "--jobs", juce::String (jobs), "-o", outputs.getFullPathName(), inputs.getFullPathName()});
    Timing timing;
    timing.wall = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    timing.cpu = cpuSeconds() - cpuBefore;
    timing.audio = audioSecondsIn (outputs);
    // A failed render still returns its timing and is only reported here.
    if (status != 0)
        std::printf ("render failed with status %d\n", status);
    return timing;
}
} // namespace

int main (int argc, char** argv)
{
    // Never fewer than two files, one second per file or one round; without arguments 8 files of
    // 30 s, best of 3.
    const int files = argc > 1 ? std::max (2, std::atoi (argv[1])) : 8;
    const double seconds = argc > 2 ? std::max (1.0, std::atof (argv[2])) : 30.0;
    const int rounds = argc > 3 ? std::max (1, std::atoi (argv[3])) : 3;

    const juce::ScopedJuceInitialiser_GUI framework;
    rememberFileMode();
    const auto scratch = juce::File::createTempFile ("halvenor-render-bench");
    const auto inputs = scratch.getChildFile ("in");
    inputs.createDirectory();
    // The processor writes its factory presets: keep them out of the user's folders.
    ::setenv ("XDG_CONFIG_HOME", scratch.getChildFile ("config").getFullPathName().toRawUTF8(), 1);

    const double rate = 48000.0;
    for (int i = 0; i < files; ++i)
        writeNoiseFile (inputs.getChildFile ("noise" + juce::String (i) + ".wav"), rate,
                        static_cast<int> (seconds * rate), static_cast<unsigned> (i + 1));

    std::printf ("%d files of %.0f s stereo noise at 48 kHz, default settings (automatic tail), best of %d\n",
                 files, seconds, rounds);
    std::printf ("load average before: %s\n", loadAverage().toRawUTF8());
    // best[0] keeps the one-job run and best[1] the two-job run.
    Timing best[2];
    for (int round = 0; round < rounds; ++round)
        for (int jobs = 1; jobs <= 2; ++jobs)
        {
            const auto timing = renderOnce (inputs, scratch.getChildFile ("out"), jobs);
            auto& kept = best[jobs - 1];
            // Runs are ranked by wall time alone; the kept CPU time and audio length come from
            // that same run.
            if (timing.wall < kept.wall)
                kept = timing;
        }
    std::printf ("load average after:  %s\n", loadAverage().toRawUTF8());
    std::printf ("%-5s %10s %10s %10s %14s %16s\n", "jobs", "audio s", "wall s", "CPU s", "x real time",
                 "x per CPU second");
    for (int jobs = 1; jobs <= 2; ++jobs)
    {
        const auto& t = best[jobs - 1];
        // Audio seconds divided by wall and by CPU seconds: 240 s rendered in 4 s of wall time
        // gives 60x real time.
        std::printf ("%-5d %10.1f %10.2f %10.2f %14.0f %16.0f\n", jobs, t.audio, t.wall, t.cpu,
                     t.audio / t.wall, t.audio / t.cpu);
    }
    // The ratio of the two real-time factors: 105x with two jobs against 60x with one prints
    // 1.75x.
    std::printf ("two jobs against one: %.2fx\n",
                 (best[1].audio / best[1].wall) / (best[0].audio / best[0].wall));
    scratch.deleteRecursively();
    return 0;
}
