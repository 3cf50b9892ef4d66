#include "plugin/PluginProcessor.h"
#include "support/Workloads.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else // instruction counts need callgrind's client requests; without them these are no-ops
#define CALLGRIND_TOGGLE_COLLECT
#define RUNNING_ON_VALGRIND 0
#endif

// The whole processor, processBlock as a host calls it, at 48 kHz in 512-sample
// blocks: each reverb mode at default parameters and with every stage at work,
// on noise, on silence right after a loud burst and on huge finite input
// (+-1e38, also fully dry at +12 dB), in both sample types. On noise also in
// 16-sample blocks (".../noise/block16"), to be read against the 512-sample
// figure: what the processor does per block whatever its size.
// "ns/frame" is the CPU time of one stereo frame.
namespace
{
using bench::kBlockSize;
using bench::Workload;

constexpr int kBlocksPerSecond = 94;  // about one second of blocks
constexpr int kBurstBlocks = 24;      // a quarter second of full-scale noise
constexpr int kNoiseFrames = 1 << 17; // about 2.7 s of noise, replayed
constexpr int kWarmUpBlocks = 2 * kBlocksPerSecond;

// Frames of all measured blocks of every run, for instructions per frame under callgrind.
long long measuredFrames = 0;

enum class Input
{
    noise,
    silenceAfterBurst,
    huge,    // a 375 Hz square wave of +-1e38: read at the input limit, never overflowing
    hugeDry, // the same fully dry at +12 dB, where the dry path alone used to overflow
};

const char* nameOf (Input input)
{
    switch (input)
    {
        case Input::silenceAfterBurst:
            return "silence_after_burst";
        case Input::huge:
            return "huge_1e38";
        case Input::hugeDry:
            return "huge_1e38_dry_plus12dB";
        default:
            return "noise";
    }
}

void apply (VelmoraAudioProcessor& processor, int mode, Workload w)
{
    for (const auto& setting : bench::settingsFor (mode, w))
    {
        auto* parameter = processor.parameters.getParameter (setting.id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (setting.value));
    }
    processor.clouds = bench::cloudsFor (w);
}

template <typename Sample>
class Feeder
{
public:
    explicit Feeder (float amplitude)
        : source (bench::stereoNoise (kNoiseFrames, amplitude))
    {
    }

    void fill (juce::AudioBuffer<Sample>& buffer)
    {
        const int block = buffer.getNumSamples();
        for (int c = 0; c < 2; ++c)
        {
            const float* from = source[static_cast<size_t> (c)].data() + offset;
            std::copy (from, from + block, buffer.getWritePointer (c));
        }
        offset = (offset + block) % (kNoiseFrames - kBlockSize);
    }

private:
    std::array<std::vector<float>, 2> source;
    int offset = 0;
};

template <typename Sample>
void fillHuge (juce::AudioBuffer<Sample>& buffer)
{
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (c, i, static_cast<Sample> ((i / 64) % 2 == 0 ? 1.0e38 : -1.0e38));
}

template <typename Sample>
void silence (juce::AudioBuffer<Sample>& buffer)
{
    // Written sample by sample, as a host that plays silence would: the buffer
    // is not flagged as cleared.
    for (int c = 0; c < 2; ++c)
        std::fill_n (buffer.getWritePointer (c), buffer.getNumSamples(), Sample (0));
}

template <typename Sample>
void runProcessor (benchmark::State& state, int mode, Workload w, Input input, int block)
{
    VelmoraAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (bench::kSampleRate, block);
    apply (processor, mode, w);
    if (input == Input::hugeDry)
        for (const auto& [id, value] : {std::pair{"drywet", 0.0f}, {"outputgain", 12.0f}})
        {
            auto* parameter = processor.parameters.getParameter (id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
    processor.prepareToPlay (bench::kSampleRate, block);

    juce::AudioBuffer<Sample> buffer (2, block);
    juce::MidiBuffer midi;
    Feeder<Sample> music (0.5f);
    Feeder<Sample> burst (1.0f);

    // Fill the pre-delay and the reverb before measuring.
    for (int b = 0; b < kWarmUpBlocks * kBlockSize / block; ++b)
    {
        music.fill (buffer);
        processor.processBlock (buffer, midi);
    }

    int blockInCycle = 0;
    for (auto _ : state)
    {
        if (input == Input::noise)
        {
            music.fill (buffer);
        }
        else if (input == Input::huge || input == Input::hugeDry)
        {
            fillHuge (buffer);
        }
        else
        {
            if (blockInCycle == 0)
            {
                state.PauseTiming();
                for (int b = 0; b < kBurstBlocks; ++b)
                {
                    burst.fill (buffer);
                    processor.processBlock (buffer, midi);
                }
                state.ResumeTiming();
            }
            silence (buffer);
        }
        // Under callgrind (--collect-atstart=no) only the measured blocks
        // count, not the set-up, the warm-up or the bursts.
        CALLGRIND_TOGGLE_COLLECT;
        processor.processBlock (buffer, midi);
        CALLGRIND_TOGGLE_COLLECT;
        measuredFrames += block;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        blockInCycle = (blockInCycle + 1) % kBlocksPerSecond;
    }
    state.counters["ns/frame"] = benchmark::Counter (block, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
    // Times the last-line guard silenced the output: 0 unless something is wrong.
    state.counters["guard_resets"] = static_cast<double> (processor.getNumGuardResets());
}

void registerAll()
{
    for (const bool isDouble : {false, true})
        for (int mode = 0; mode < 4; ++mode)
            for (const auto w : bench::kWorkloads)
                for (const auto input : {Input::noise, Input::silenceAfterBurst, Input::huge, Input::hugeDry})
                {
                    // The dry case is one setting, not one per workload.
                    if (input == Input::hugeDry && w != bench::Workload::defaults)
                        continue;
                    const std::string name = std::string ("Processor/") + (isDouble ? "double/" : "float/") +
                                             bench::kModeNames[static_cast<size_t> (mode)] + "/" +
                                             bench::nameOf (w) + "/" + nameOf (input);
                    const bool smallToo = input == Input::noise && w != Workload::everyStageSelf;
                    for (const int block : {kBlockSize, bench::kSmallBlockSize})
                    {
                        if (block != kBlockSize && !smallToo)
                            continue;
                        const auto blockName = block == kBlockSize ? name : name + "/block16";
                        if (isDouble)
                            benchmark::RegisterBenchmark (blockName.c_str(), runProcessor<double>, mode, w,
                                                          input, block);
                        else
                            benchmark::RegisterBenchmark (blockName.c_str(), runProcessor<float>, mode, w,
                                                          input, block);
                    }
                }
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    // Constructing the processor writes the factory presets: keep them out of
    // the user's folders.
    const auto configHome = juce::File::createTempFile ("halvenor-bench");
    configHome.createDirectory();
    ::setenv ("XDG_CONFIG_HOME", configHome.getFullPathName().toRawUTF8(), 1);

    registerAll();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (RUNNING_ON_VALGRIND)
        std::fprintf (stderr, "measured frames: %lld\n", measuredFrames);

    configHome.deleteRecursively();
    return 0;
}
