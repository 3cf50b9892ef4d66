#include "support/AllocationCounter.h"
#include "support/ProcessorHarness.h"
#include "support/TestSeed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

// Minutes of audio through one instance, the way a careless host drives it:
// block sizes from 1 to 4096 and beyond the prepared size, both sample types,
// every parameter automated every few blocks (host-style writes and values
// stored straight into the raw atomics, out of range and non-finite), mode
// switches, PANIC, bypass, the sidechain bus coming and going with new rates.
//
// HALVENOR_SOAK_SECONDS sets the amount of audio (default: a short run for
// the test suite); HALVENOR_SOAK_SEED replays a printed seed.
namespace
{
// Input stays within ±1 (0 dBFS). Full-scale noise through any engine at full
// decay and size peaks below 20 at unity gain; the output gain adds at most
// +12 dB (×3.98), so a healthy chain stays below 80. Anything above 100
// (+40 dBFS) is run-away feedback, not sound.
constexpr double outputBound = 100.0;

// Three minutes by default; a minute in the sanitizer builds, which run slower.
constexpr double defaultSeconds = HALVENOR_COUNTS_ALLOCATIONS ? 180.0 : 60.0;

class Soak
{
public:
    explicit Soak (unsigned seed)
        : random (seed)
    {
    }

    void run (double audioSeconds)
    {
        double processedSeconds = 0.0;
        while (processedSeconds < audioSeconds && !::testing::Test::HasFatalFailure())
        {
            startSegment();
            const auto segmentSamples = uniform (2.0, 6.0) * sampleRate;
            for (double done = 0.0; done < segmentSamples && !::testing::Test::HasFatalFailure();)
            {
                const auto length = nextBlockLength();
                if (--blocksUntilAutomation <= 0)
                {
                    automateEverything();
                    blocksUntilAutomation = pick (1, 8);
                }
                if (chance (0.02))
                    harness->processor().resetRequested = true;
                if (chance (0.5))
                    processBlock<float> (length);
                else
                    processBlock<double> (length);
                done += length;
                processedSeconds += length / sampleRate;
            }
        }
    }

    double peak = 0.0;
    long blocks = 0;
    std::size_t allocations = 0;

    VelmoraAudioProcessor& processor() { return harness->processor(); }

private:
    // A new session: the host re-negotiates the sidechain and prepares again,
    // possibly at another rate and block size.
    void startSegment()
    {
        const double rates[] = {44100.0, 48000.0, 96000.0};
        const int sizes[] = {32, 256, 512, 1024};
        sampleRate = rates[pick (0, 2)];
        preparedBlock = sizes[pick (0, 3)];
        sidechain = chance (0.5);
        if (harness == nullptr)
            harness = std::make_unique<ProcessorHarness> (sampleRate, preparedBlock, sidechain);
        auto& p = processor();
        auto layout = p.getBusesLayout();
        layout.inputBuses.getReference (1) =
            sidechain ? juce::AudioChannelSet::stereo() : juce::AudioChannelSet::disabled();
        ASSERT_TRUE (p.setBusesLayout (layout));
        p.setRateAndBufferSizeDetails (sampleRate, preparedBlock);
        p.prepareToPlay (sampleRate, preparedBlock);
    }

    int nextBlockLength()
    {
        const auto roll = uniform (0.0, 1.0);
        if (roll < 0.2)
            return pick (1, 64);
        if (roll < 0.95)
            return pick (1, 4096);
        // Longer than the host promised, up to beyond what the chain keeps room for.
        return pick (preparedBlock + 1, 3 * processor().getBlockCapacity());
    }

    void automateEverything()
    {
        for (auto* parameter : processor().getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            if (ranged == nullptr || chance (0.3))
                continue;
            if (ranged->getParameterID() == "bypass")
            {
                ranged->setValueNotifyingHost (chance (0.1) ? 1.0f : 0.0f);
                continue;
            }
            if (chance (0.85))
                ranged->setValueNotifyingHost (static_cast<float> (uniform (0.0, 1.0)));
            else
                processor()
                    .parameters.getRawParameterValue (ranged->getParameterID())
                    ->store (wildValue (*ranged));
        }
        processor().clouds = static_cast<float> (uniform (0.0, 100.0));
    }

    // What no parameter can hold: far outside its range, non-finite, extreme.
    float wildValue (const juce::RangedAudioParameter& parameter)
    {
        const auto& range = parameter.getNormalisableRange();
        const auto span = range.end - range.start;
        constexpr auto inf = std::numeric_limits<float>::infinity();
        const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                                inf,
                                -inf,
                                std::numeric_limits<float>::max(),
                                -std::numeric_limits<float>::max(),
                                1.0e30f,
                                std::numeric_limits<float>::denorm_min(),
                                range.end + span * static_cast<float> (uniform (0.0, 10.0)),
                                range.start - span * static_cast<float> (uniform (0.0, 10.0))};
        return values[pick (0, static_cast<int> (std::size (values)) - 1)];
    }

    template <typename Sample>
    void processBlock (int length)
    {
        auto& p = processor();
        const auto channels = p.getTotalNumInputChannels();
        juce::AudioBuffer<Sample>& buffer = bufferFor<Sample>();
        buffer.setSize (channels, length, false, false, true);
        fillInput (buffer);

        {
            const ScopedAllocationCounter counter;
            p.processBlock (buffer, midi);
            allocations += counter.count();
        }
        ++blocks;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
            {
                const auto y = static_cast<double> (buffer.getSample (c, i));
                ASSERT_TRUE (std::isfinite (y) && std::abs (y) < outputBound)
                    << "block " << blocks << " (" << length << " samples, "
                    << (sizeof (Sample) == 4 ? "float" : "double") << "), channel " << c << ", sample " << i
                    << ": " << y;
                peak = std::max (peak, std::abs (y));
            }
    }

    template <typename Sample>
    juce::AudioBuffer<Sample>& bufferFor()
    {
        if constexpr (std::is_same_v<Sample, float>)
            return floatBuffer;
        else
            return doubleBuffer;
    }

    // Main input: a tone, noise, full-scale square, or silence, never beyond ±1.
    // Sidechain: noise bursts.
    template <typename Sample>
    void fillInput (juce::AudioBuffer<Sample>& buffer)
    {
        const auto kind = pick (0, 3);
        const auto level = uniform (0.0, 1.0);
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            phase += 2.0 * 3.141592653589793 * 220.0 / sampleRate;
            const double tone = std::sin (phase);
            for (int c = 0; c < std::min (2, buffer.getNumChannels()); ++c)
            {
                double x = 0.0;
                if (kind == 0)
                    x = level * tone;
                else if (kind == 1)
                    x = level * uniform (-1.0, 1.0);
                else if (kind == 2)
                    x = tone >= 0.0 ? 1.0 : -1.0;
                buffer.setSample (c, i, static_cast<Sample> (x));
            }
            for (int c = 2; c < buffer.getNumChannels(); ++c)
                buffer.setSample (c, i, static_cast<Sample> ((i / 512) % 2 == 0 ? uniform (-1.0, 1.0) : 0.0));
        }
        phase = std::fmod (phase, 2.0 * 3.141592653589793);
    }

    bool chance (double probability) { return uniform (0.0, 1.0) < probability; }
    double uniform (double low, double high)
    {
        return std::uniform_real_distribution<double> (low, high) (random);
    }
    int pick (int low, int high) { return std::uniform_int_distribution<int> (low, high) (random); }

    std::mt19937 random;
    std::unique_ptr<ProcessorHarness> harness;
    juce::AudioBuffer<float> floatBuffer;
    juce::AudioBuffer<double> doubleBuffer;
    juce::MidiBuffer midi;
    double sampleRate = 48000.0;
    int preparedBlock = 512;
    bool sidechain = false;
    int blocksUntilAutomation = 0;
    double phase = 0.0;
};
} // namespace

TEST (Soak, CarelessHostNeverGetsNonFiniteOrRunAwayOutputAndNothingIsAllocated)
{
    const auto seconds = testSetting ("HALVENOR_SOAK_SECONDS", defaultSeconds);
    Soak soak (testSeed ("HALVENOR_SOAK_SEED"));
    soak.run (seconds);
    if (HasFatalFailure())
        return;
    std::cout << "[ SOAK     ] " << seconds << " s of audio in " << soak.blocks << " blocks, peak "
              << soak.peak << std::endl;
    if (ScopedAllocationCounter::isAvailable())
    {
        EXPECT_EQ (soak.allocations, 0u);
    }

    // After all that, the state saves every value finite and restores whole.
    // Values are compared as the plain values the chain reads (a switch the
    // host left at 0.84 is on, and is saved as 1). Skewed ranges go through
    // the framework's power law on the way back and may move by a few ulps.
    juce::MemoryBlock blob;
    soak.processor().getStateInformation (blob);
    VelmoraAudioProcessor restored;
    restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
    for (const auto* id : paramIdInOrder)
    {
        const auto* before = soak.processor().parameters.getParameter (id);
        const auto* after = restored.parameters.getParameter (id);
        const auto value = after->convertFrom0to1 (after->getValue());
        EXPECT_TRUE (std::isfinite (value)) << id;
        const auto expected = before->convertFrom0to1 (before->getValue());
        EXPECT_NEAR (value, expected, 1.0e-6f * std::max (1.0f, std::abs (expected))) << id;
    }
}
