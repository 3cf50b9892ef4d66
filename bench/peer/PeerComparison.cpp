#include "peer/HostedSettings.h"
#include "support/Workloads.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Side-by-side cost of Halvenor and the long-hall peer in one process: both
// are hosted as plug-ins (Halvenor's VST3 bundle, the peer's LV2 bundle), fed
// the same stereo noise at 48 kHz in 512-sample blocks, and timed by the CPU
// time of this thread. Rounds alternate between the two so that a change in
// machine load affects both alike; the best round of each is printed (the
// machine is shared: a slower round measures the neighbours, not the code).
//
// A second table compares 16-frame with 512-frame blocks. The host and the
// VST3 wrapper cost something per block whatever runs inside; a plug-in that
// does nothing, built with the same buses and parameter count, is timed the
// same way and its cost taken off, leaving the processor's own.
//
//   halvenor_peer_compare [--seconds S] [--rounds R] [--csv | --markdown] [--no-small-blocks]
namespace
{
constexpr const char* kPeerUri = "https://github.com/michaelwillis/dragonfly-reverb";
constexpr int kBlock = bench::kBlockSize;
constexpr int kSmallBlock = bench::kSmallBlockSize;
constexpr double kRate = bench::kSampleRate;

double threadSeconds()
{
    timespec t{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double> (t.tv_sec) + 1e-9 * static_cast<double> (t.tv_nsec);
}

struct Options
{
    double seconds = 30.0;
    int rounds = 7;
    bool csv = false;
    bool markdown = false;
    bool smallBlocks = true;
};

Options parse (int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            o.seconds = std::max (1.0, std::atof (argv[++i]));
        else if (arg == "--rounds" && i + 1 < argc)
            o.rounds = std::max (1, std::atoi (argv[++i]));
        else if (arg == "--csv")
            o.csv = true;
        else if (arg == "--markdown")
            o.markdown = true;
        else if (arg == "--no-small-blocks")
            o.smallBlocks = false;
    }
    return o;
}

std::unique_ptr<juce::AudioPluginInstance> load (juce::AudioPluginFormat& format,
                                                 const juce::String& identifier)
{
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, identifier);
    if (found.isEmpty())
        return nullptr;
    juce::String error;
    auto instance = format.createInstanceFromDescription (*found[0], kRate, kBlock, error);
    if (instance == nullptr)
        std::fprintf (stderr, "cannot load %s: %s\n", identifier.toRawUTF8(), error.toRawUTF8());
    return instance;
}

juce::AudioProcessorParameter* parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

// The peer as a long hall: 50 m, 4 s decay, 20 ms pre-delay; the rest at its defaults.
bool configurePeer (juce::AudioPluginInstance& peer)
{
    for (const auto& [name, text] : {std::pair{"Size", "50"}, {"Decay", "4"}, {"Predelay", "20"}})
    {
        auto* parameter = parameterNamed (peer, name);
        if (parameter == nullptr)
        {
            std::fprintf (stderr, "the peer has no parameter \"%s\"\n", name);
            return false;
        }
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
        std::fprintf (stderr, "peer %s: %s\n", name, parameter->getCurrentValueAsText().toRawUTF8());
    }
    return true;
}

struct Signals
{
    std::array<std::vector<float>, 2> music, burst;
    int frames = 0;
};

void feed (juce::AudioBuffer<float>& buffer, const std::array<std::vector<float>, 2>* source, int offset)
{
    const int block = buffer.getNumSamples();
    for (int c = 0; c < 2; ++c)
    {
        float* out = buffer.getWritePointer (c);
        if (source == nullptr)
            std::fill_n (out, block, 0.0f);
        else
            std::copy_n ((*source)[static_cast<size_t> (c)].data() + offset, block, out);
    }
}

struct Cost
{
    double active = 0.0;  // ns per frame on noise
    double silence = 0.0; // ns per frame on silence right after a burst
};

// Thread CPU time of processing the given blocks one after another, each
// filled beforehand from source (nullptr: silence) at consecutive offsets.
// The clock is read around a whole run of blocks covering kBlock frames, so
// that 16- and 512-frame blocks pay for as many clock reads per frame: each
// read is a system call, which on some machines costs microseconds and
// leaves the processor's predictors cold for the code after it.
double timeRun (juce::AudioPluginInstance& plugin, std::vector<juce::AudioBuffer<float>>& run, int count,
                const std::array<std::vector<float>, 2>* source, int offset, juce::MidiBuffer& midi)
{
    const int block = run.front().getNumSamples();
    for (int i = 0; i < count; ++i)
        feed (run[static_cast<size_t> (i)], source, offset + i * block);
    const double start = threadSeconds();
    for (int i = 0; i < count; ++i)
        plugin.processBlock (run[static_cast<size_t> (i)], midi);
    return threadSeconds() - start;
}

// Prepares, warms up on one second of noise, times the noise, then plays one
// second of full-scale noise untimed and times as much silence as noise.
Cost measure (juce::AudioPluginInstance& plugin, const Signals& signals, int block = kBlock)
{
    plugin.prepareToPlay (kRate, block);
    const int channels = std::max (2, plugin.getTotalNumInputChannels());
    juce::AudioBuffer<float> buffer (channels, block);
    buffer.clear();
    juce::MidiBuffer midi;
    const int blocks = signals.frames / block;
    const int secondBlocks = static_cast<int> (kRate) / block;
    const int blocksPerRun = std::max (1, kBlock / block);
    std::vector<juce::AudioBuffer<float>> run (static_cast<size_t> (blocksPerRun),
                                               juce::AudioBuffer<float> (channels, block));
    for (auto& runBuffer : run)
        runBuffer.clear();

    for (int b = 0; b < secondBlocks; ++b)
    {
        feed (buffer, &signals.music, b * block);
        plugin.processBlock (buffer, midi);
    }

    double timed = 0.0;
    for (int b = 0; b < blocks; b += blocksPerRun)
        timed += timeRun (plugin, run, std::min (blocksPerRun, blocks - b), &signals.music, b * block, midi);
    Cost cost;
    cost.active = timed * 1e9 / (blocks * block);

    for (int b = 0; b < secondBlocks; ++b)
    {
        feed (buffer, &signals.burst, b * block);
        plugin.processBlock (buffer, midi);
    }
    timed = 0.0;
    for (int b = 0; b < blocks; b += blocksPerRun)
        timed += timeRun (plugin, run, std::min (blocksPerRun, blocks - b), nullptr, 0, midi);
    cost.silence = timed * 1e9 / (blocks * block);
    plugin.releaseResources();
    return cost;
}

double best (const std::vector<double>& values)
{
    return *std::min_element (values.begin(), values.end());
}

struct Series
{
    std::vector<double> active, silence, smallBlocks;
};

// The median of the rounds' own silence / active ratios. Both halves of a
// round are timed seconds apart, so a slow spell of the shared machine slows
// both; the best of each series may come from different rounds, and their
// ratio carries the spread of two minimums.
double medianRoundRatio (const Series& series)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min (series.active.size(), series.silence.size()); ++i)
        ratios.push_back (series.silence[i] / series.active[i]);
    if (ratios.empty())
        return 0.0;
    std::sort (ratios.begin(), ratios.end());
    const size_t middle = ratios.size() / 2;
    return ratios.size() % 2 == 1 ? ratios[middle] : 0.5 * (ratios[middle - 1] + ratios[middle]);
}

struct Results
{
    Series peer, passThrough;
    std::map<std::pair<int, int>, Series> ours; // (mode, workload index)
};

// The small-block table covers the workloads at default and with every stage at work.
bool inSmallBlockTable (size_t workloadIndex)
{
    return bench::kWorkloads[workloadIndex] != bench::Workload::everyStageSelf;
}

bool measureRound (const Options& options, const Signals& signals, juce::AudioPluginInstance& peer,
                   juce::AudioPluginInstance& halvenor, juce::AudioPluginInstance& passThrough,
                   const juce::MemoryBlock& defaults, Results& results)
{
    const auto p = measure (peer, signals);
    results.peer.active.push_back (p.active);
    results.peer.silence.push_back (p.silence);
    if (options.smallBlocks)
    {
        results.passThrough.active.push_back (measure (passThrough, signals).active);
        results.passThrough.smallBlocks.push_back (measure (passThrough, signals, kSmallBlock).active);
    }
    for (int mode = 0; mode < 4; ++mode)
        for (size_t wi = 0; wi < bench::kWorkloads.size(); ++wi)
        {
            if (!bench::applySettings (halvenor, defaults, mode, bench::kWorkloads[wi]))
                return false;
            const auto h = measure (halvenor, signals);
            auto& series = results.ours[{mode, static_cast<int> (wi)}];
            series.active.push_back (h.active);
            series.silence.push_back (h.silence);
            if (options.smallBlocks && inSmallBlockTable (wi))
                series.smallBlocks.push_back (measure (halvenor, signals, kSmallBlock).active);
        }
    return true;
}

void printMainTable (const Options& options, const Results& results)
{
    const double peerActive = best (results.peer.active);
    const double peerSilence = best (results.peer.silence);
    const auto targetFor = [] (int workload) { return workload == 0 ? "0.33" : "0.5"; };

    if (options.csv)
    {
        std::printf ("mode,workload,halvenor_ns_per_frame,peer_ns_per_frame,ratio,halvenor_silence_ratio,"
                     "halvenor_silence_ratio_median,peer_silence_ratio\n");
    }
    else if (options.markdown)
    {
        std::printf (
            "%.0f s of stereo noise (uniform, amplitude 0.5) at 48 kHz in %d-sample blocks; silence timed "
            "for as long right after 1 s of full-scale noise. Best of %d alternating rounds, thread CPU "
            "time.\n\n",
            options.seconds, kBlock, options.rounds);
        std::printf ("Dragonfly Hall (size 50 m, decay 4 s, pre-delay 20 ms, the rest at its defaults): "
                     "**%.1f ns/frame** active, %.1f ns/frame on silence after a burst (%.2f x).\n\n",
                     peerActive, peerSilence, peerSilence / peerActive);
        std::printf (
            "Workloads: *default* is every parameter at its default (Clouds 0); *every_stage* is pre-delay "
            "0.3, crush 0.5, noise 0.5 through the noise processor, pulse 1 in VCF mode, duck 0.5 with "
            "look-ahead 0.5, Clouds giving a texture mix of 0.5 and dry/wet 0.5; *every_stage_selfosc* "
            "is the same with the self-oscillating noise generator.\n\n");
        std::printf (
            "| Mode | Workload | ns/frame | x Dragonfly | target | silence / active, best of each (target "
            "1.0) | median of the rounds' ratios |\n");
        std::printf ("|---|---|---:|---:|---:|---:|---:|\n");
    }
    else
    {
        std::printf ("\n%.0f s of stereo noise at 48 kHz in %d-sample blocks, best of %d rounds (thread CPU "
                     "time)\n",
                     options.seconds, kBlock, options.rounds);
        std::printf ("Dragonfly Hall (size 50 m, decay 4 s, pre-delay 20 ms): %.1f ns/frame active, %.1f "
                     "ns/frame on silence after a burst (%.2f x)\n\n",
                     peerActive, peerSilence, peerSilence / peerActive);
        std::printf ("%-10s %-20s %10s %12s %8s %15s %15s\n", "mode", "workload", "ns/frame", "x Dragonfly",
                     "target", "silence/active", "median ratio");
    }
    for (const auto& [key, series] : results.ours)
    {
        const double active = best (series.active);
        const double silence = best (series.silence);
        const double medianRatio = medianRoundRatio (series);
        const char* mode = bench::kModeNames[static_cast<size_t> (key.first)];
        const char* workload = bench::nameOf (bench::kWorkloads[static_cast<size_t> (key.second)]);
        if (options.csv)
            std::printf ("%s,%s,%.2f,%.2f,%.3f,%.3f,%.3f,%.3f\n", mode, workload, active, peerActive,
                         active / peerActive, silence / active, medianRatio, peerSilence / peerActive);
        else if (options.markdown)
            std::printf ("| %s | %s | %.1f | %.3f | %s | %.3f | %.3f |\n", mode, workload, active,
                         active / peerActive, targetFor (key.second), silence / active, medianRatio);
        else
            std::printf ("%-10s %-20s %10.1f %12.3f %8s %15.3f %15.3f\n", mode, workload, active,
                         active / peerActive, targetFor (key.second), silence / active, medianRatio);
    }
}

// The processor's own cost per frame at 16-frame blocks against 512, the
// pass-through's cost at the same block size taken off both.
void printSmallBlockTable (const Options& options, const Results& results)
{
    const double host512 = best (results.passThrough.active);
    const double host16 = best (results.passThrough.smallBlocks);
    if (options.csv)
        return;
    std::printf ("\n16- against %d-frame blocks through the VST3 host; a pass-through plug-in costs %.1f "
                 "ns/frame at 16 and %.1f at 512, taken off both (target 1.25):\n\n",
                 kBlock, host16, host512);
    if (options.markdown)
        std::printf (
            "| Mode | Workload | ns/frame at 16 | at 512 | own cost 16 / 512 |\n|---|---|---:|---:|---:|\n");
    for (const auto& [key, series] : results.ours)
    {
        if (series.smallBlocks.empty())
            continue;
        const double small = best (series.smallBlocks);
        const double large = best (series.active);
        const double ratio = (small - host16) / (large - host512);
        const char* mode = bench::kModeNames[static_cast<size_t> (key.first)];
        const char* workload = bench::nameOf (bench::kWorkloads[static_cast<size_t> (key.second)]);
        if (options.markdown)
            std::printf ("| %s | %s | %.1f | %.1f | %.3f |\n", mode, workload, small, large, ratio);
        else
            std::printf ("%-10s %-20s %10.1f %10.1f %8.3f\n", mode, workload, small, large, ratio);
    }
}

int run (const Options& options)
{
    juce::LV2PluginFormat lv2;
    juce::VST3PluginFormat vst3;
    auto peer = load (lv2, kPeerUri);
    auto halvenor = load (vst3, HALVENOR_VST3_BUNDLE);
    auto passThrough = load (vst3, PASS_THROUGH_VST3_BUNDLE);
    if (peer == nullptr || halvenor == nullptr || passThrough == nullptr)
    {
        std::fprintf (stderr, "%s\n",
                      peer == nullptr ? "the peer's LV2 bundle is not installed "
                                        "(Debian package dragonfly-reverb-lv2)"
                                      : "a VST3 bundle is missing: " HALVENOR_VST3_BUNDLE
                                        " or " PASS_THROUGH_VST3_BUNDLE);
        return 1;
    }
    if (!configurePeer (*peer))
        return 1;

    Signals signals;
    signals.frames = static_cast<int> (options.seconds * kRate) / kBlock * kBlock;
    signals.music = bench::stereoNoise (signals.frames, 0.5f, 0x2545f491u);
    signals.burst = bench::stereoNoise (static_cast<int> (kRate) + kBlock, 1.0f, 0x6c078965u);

    juce::MemoryBlock defaults;
    halvenor->getStateInformation (defaults);

    Results results;
    for (int round = 0; round < options.rounds; ++round)
    {
        std::fprintf (stderr, "round %d of %d\n", round + 1, options.rounds);
        if (!measureRound (options, signals, *peer, *halvenor, *passThrough, defaults, results))
            return 1;
    }
    printMainTable (options, results);
    if (options.smallBlocks)
        printSmallBlockTable (options, results);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    const auto options = parse (argc, argv);
    const juce::ScopedJuceInitialiser_GUI framework;
    // Loading Halvenor writes its factory presets: keep them out of the user's folders.
    const auto configHome = juce::File::createTempFile ("halvenor-peer");
    configHome.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);
    const int result = run (options);
    configHome.deleteRecursively();
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
