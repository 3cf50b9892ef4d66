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
// machine load affects both alike; medians of the rounds are printed.
//
//   halvenor_peer_compare [--seconds S] [--rounds R] [--csv | --markdown]
namespace
{
constexpr const char* kPeerUri = "https://github.com/michaelwillis/dragonfly-reverb";
constexpr int kBlock = bench::kBlockSize;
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
    int rounds = 5;
    bool csv = false;
    bool markdown = false;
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

// Halvenor's settings travel as its own session state inside the VST3 host's
// state container: that is the one way to reach "Clouds", which is not a host
// parameter. The container holds the plug-in's own state in base64 under
// "IComponent".
std::unique_ptr<juce::XmlElement> containerOf (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
}

std::unique_ptr<juce::XmlElement> ownStateIn (const juce::XmlElement& container)
{
    const auto* component = container.getChildByName ("IComponent");
    if (component == nullptr)
        return nullptr;
    juce::MemoryBlock own;
    own.fromBase64Encoding (component->getAllSubText());
    return juce::AudioProcessor::getXmlFromBinary (own.getData(), static_cast<int> (own.getSize()));
}

// The container read right after loading (all defaults) with one mode's and
// workload's settings written in; empty if the container is not as expected.
juce::MemoryBlock halvenorState (const juce::MemoryBlock& defaults, int mode, bench::Workload w)
{
    auto container = containerOf (defaults);
    auto state = container != nullptr ? ownStateIn (*container) : nullptr;
    if (state == nullptr)
        return {};
    for (const auto& setting : bench::settingsFor (mode, w))
        if (auto* param = state->getChildByAttribute ("id", setting.id))
            param->setAttribute ("value", static_cast<double> (setting.value));
    state->setAttribute ("clouds", static_cast<double> (bench::cloudsFor (w)));

    juce::MemoryBlock changed;
    juce::AudioProcessor::copyXmlToBinary (*state, changed);
    auto* component = container->getChildByName ("IComponent");
    component->deleteAllTextElements();
    component->addTextElement (changed.toBase64Encoding());
    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*container, result);
    return result;
}

// Reads the state back from the plug-in: were the settings not taken, the
// figures would silently describe the wrong workload.
bool settingsTookEffect (juce::AudioPluginInstance& plugin, int mode, bench::Workload w)
{
    juce::MemoryBlock block;
    plugin.getStateInformation (block);
    const auto container = containerOf (block);
    const auto state = container != nullptr ? ownStateIn (*container) : nullptr;
    if (state == nullptr)
        return false;
    for (const auto& setting : bench::settingsFor (mode, w))
    {
        const auto* param = state->getChildByAttribute ("id", setting.id);
        if (param == nullptr ||
            std::abs (param->getDoubleAttribute ("value") - static_cast<double> (setting.value)) > 1e-6)
            return false;
    }
    return std::abs (state->getDoubleAttribute ("clouds") - static_cast<double> (bench::cloudsFor (w))) <
           1e-6;
}

struct Signals
{
    std::array<std::vector<float>, 2> music, burst;
    int frames = 0;
};

void feed (juce::AudioBuffer<float>& buffer, const std::array<std::vector<float>, 2>* source, int offset)
{
    for (int c = 0; c < 2; ++c)
    {
        float* out = buffer.getWritePointer (c);
        if (source == nullptr)
            std::fill_n (out, kBlock, 0.0f);
        else
            std::copy_n ((*source)[static_cast<size_t> (c)].data() + offset, kBlock, out);
    }
}

struct Cost
{
    double active = 0.0;  // ns per frame on noise
    double silence = 0.0; // ns per frame on silence right after a burst
};

// Prepares, warms up on one second of noise, times the noise, then plays one
// second of full-scale noise untimed and times as much silence as noise.
Cost measure (juce::AudioPluginInstance& plugin, const Signals& signals)
{
    plugin.prepareToPlay (kRate, kBlock);
    juce::AudioBuffer<float> buffer (std::max (2, plugin.getTotalNumInputChannels()), kBlock);
    buffer.clear();
    juce::MidiBuffer midi;
    const int blocks = signals.frames / kBlock;
    const int secondBlocks = static_cast<int> (kRate) / kBlock;

    for (int b = 0; b < secondBlocks; ++b)
    {
        feed (buffer, &signals.music, b * kBlock);
        plugin.processBlock (buffer, midi);
    }

    double timed = 0.0;
    for (int b = 0; b < blocks; ++b)
    {
        feed (buffer, &signals.music, b * kBlock);
        const double start = threadSeconds();
        plugin.processBlock (buffer, midi);
        timed += threadSeconds() - start;
    }
    Cost cost;
    cost.active = timed * 1e9 / (blocks * kBlock);

    for (int b = 0; b < secondBlocks; ++b)
    {
        feed (buffer, &signals.burst, b * kBlock);
        plugin.processBlock (buffer, midi);
    }
    timed = 0.0;
    for (int b = 0; b < blocks; ++b)
    {
        feed (buffer, nullptr, 0);
        const double start = threadSeconds();
        plugin.processBlock (buffer, midi);
        timed += threadSeconds() - start;
    }
    cost.silence = timed * 1e9 / (blocks * kBlock);
    plugin.releaseResources();
    return cost;
}

double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto n = values.size();
    return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

int run (const Options& options)
{
    juce::LV2PluginFormat lv2;
    juce::VST3PluginFormat vst3;
    auto peer = load (lv2, kPeerUri);
    auto halvenor = load (vst3, HALVENOR_VST3_BUNDLE);
    if (peer == nullptr || halvenor == nullptr)
    {
        std::fprintf (stderr, "%s\n",
                      peer == nullptr ? "the peer's LV2 bundle is not installed "
                                        "(Debian package dragonfly-reverb-lv2)"
                                      : "the Halvenor VST3 bundle is missing: " HALVENOR_VST3_BUNDLE);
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

    struct Series
    {
        std::vector<double> active, silence;
    };
    Series peerSeries;
    std::map<std::pair<int, int>, Series> ours; // (mode, workload index)

    for (int round = 0; round < options.rounds; ++round)
    {
        std::fprintf (stderr, "round %d of %d\n", round + 1, options.rounds);
        const auto p = measure (*peer, signals);
        peerSeries.active.push_back (p.active);
        peerSeries.silence.push_back (p.silence);
        for (int mode = 0; mode < 4; ++mode)
            for (size_t wi = 0; wi < bench::kWorkloads.size(); ++wi)
            {
                const auto workload = bench::kWorkloads[wi];
                const auto state = halvenorState (defaults, mode, workload);
                halvenor->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                if (!settingsTookEffect (*halvenor, mode, workload))
                {
                    std::fprintf (stderr, "Halvenor did not take the settings of %s / %s\n",
                                  bench::kModeNames[static_cast<size_t> (mode)], bench::nameOf (workload));
                    return 1;
                }
                const auto h = measure (*halvenor, signals);
                auto& series = ours[{mode, static_cast<int> (wi)}];
                series.active.push_back (h.active);
                series.silence.push_back (h.silence);
            }
    }

    const double peerActive = median (peerSeries.active);
    const double peerSilence = median (peerSeries.silence);
    const auto targetFor = [] (int workload) { return workload == 0 ? "0.5" : "1.0"; };

    if (options.csv)
    {
        std::printf ("mode,workload,halvenor_ns_per_frame,peer_ns_per_frame,ratio,halvenor_silence_ratio,"
                     "peer_silence_ratio\n");
    }
    else if (options.markdown)
    {
        std::printf (
            "%.0f s of stereo noise (uniform, amplitude 0.5) at 48 kHz in %d-sample blocks; silence timed "
            "for as long right after 1 s of full-scale noise. Median of %d alternating rounds, thread CPU "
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
            "| Mode | Workload | ns/frame | x Dragonfly | target | silence / active (target 1.1) |\n");
        std::printf ("|---|---|---:|---:|---:|---:|\n");
    }
    else
    {
        std::printf (
            "\n%.0f s of stereo noise at 48 kHz in %d-sample blocks, median of %d rounds (thread CPU "
            "time)\n",
            options.seconds, kBlock, options.rounds);
        std::printf ("Dragonfly Hall (size 50 m, decay 4 s, pre-delay 20 ms): %.1f ns/frame active, %.1f "
                     "ns/frame on silence after a burst (%.2f x)\n\n",
                     peerActive, peerSilence, peerSilence / peerActive);
        std::printf ("%-10s %-20s %10s %12s %8s %15s\n", "mode", "workload", "ns/frame", "x Dragonfly",
                     "target", "silence/active");
    }
    for (const auto& [key, series] : ours)
    {
        const double active = median (series.active);
        const double silence = median (series.silence);
        const char* mode = bench::kModeNames[static_cast<size_t> (key.first)];
        const char* workload = bench::nameOf (bench::kWorkloads[static_cast<size_t> (key.second)]);
        if (options.csv)
            std::printf ("%s,%s,%.2f,%.2f,%.3f,%.3f,%.3f\n", mode, workload, active, peerActive,
                         active / peerActive, silence / active, peerSilence / peerActive);
        else if (options.markdown)
            std::printf ("| %s | %s | %.1f | %.3f | %s | %.3f |\n", mode, workload, active,
                         active / peerActive, targetFor (key.second), silence / active);
        else
            std::printf ("%-10s %-20s %10.1f %12.3f %8s %15.3f\n", mode, workload, active,
                         active / peerActive, targetFor (key.second), silence / active);
    }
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
