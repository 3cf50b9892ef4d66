#include "presets/PresetLoader.h"
#include "presets/PresetManager.h"
#include "support/ProcessorHarness.h"
#include "support/TestSeed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

// The host's message thread saves and restores the state, the editor flips
// A/B slots, loads presets, moves knobs and hits PANIC, all while the audio
// thread processes blocks. Run under ThreadSanitizer this shows any data race;
// in every build the audio stays finite throughout.
//
// Once the audio thread only processes: it then takes no lock the message
// thread takes too, so nothing hides a race from the sanitizer (which only
// sees accesses that no lock orders). Once it also applies the host's
// automation, as the VST3 wrapper does on the audio thread.
//
// HALVENOR_CONCURRENCY_SEED replays a printed seed; HALVENOR_CONCURRENCY_STEPS
// sets how many message-thread operations run (default 1500).
namespace juce
{
// The framework's Linux message loop step; declared in no header.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace
{
constexpr double outputBound = 100.0; // as in the soak test: input within ±1, at most +12 dB

class AudioThread
{
public:
    AudioThread (VelmoraAudioProcessor& p, unsigned seed, bool automate)
        : processor (p)
        , random (seed)
        , automating (automate)
        , worker ([this] { run(); })
    {
    }

    ~AudioThread() { stop(); }

    void stop()
    {
        running = false;
        if (worker.joinable())
            worker.join();
    }

    void waitForBlocks (long count) const
    {
        while (blocks.load() < count)
            std::this_thread::sleep_for (std::chrono::microseconds (100));
    }

    std::atomic<long> blocks{0};
    std::atomic<long> badSamples{0};

private:
    void run()
    {
        juce::AudioBuffer<float> floats (processor.getTotalNumInputChannels(), 256);
        juce::AudioBuffer<double> doubles (processor.getTotalNumInputChannels(), 256);
        while (running)
        {
            if (automating)
                automateOneParameter();
            // Short blocks keep each thread's recent history within what the
            // sanitizer remembers, which it needs to report a race.
            const auto length = std::uniform_int_distribution<int> (1, 256) (random);
            if (random() % 2 == 0)
                process (floats, length);
            else
                process (doubles, length);
            ++blocks;
        }
    }

    void automateOneParameter()
    {
        const auto& all = processor.getParameters();
        auto* parameter = all[static_cast<int> (random() % static_cast<unsigned> (all.size()))];
        if (parameter != processor.getBypassParameter())
            parameter->setValueNotifyingHost (std::uniform_real_distribution<float> (0.0f, 1.0f) (random));
    }

    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer, int length)
    {
        buffer.setSize (buffer.getNumChannels(), length, false, false, true);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < length; ++i)
                buffer.setSample (c, i, static_cast<Sample> (noise (random)));
        processor.processBlock (buffer, midi);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
            {
                const auto y = static_cast<double> (buffer.getSample (c, i));
                if (!std::isfinite (y) || std::abs (y) >= outputBound)
                    ++badSamples;
            }
    }

    VelmoraAudioProcessor& processor;
    std::mt19937 random;
    juce::MidiBuffer midi;
    const bool automating;
    std::atomic<bool> running{true};
    std::thread worker;
};

juce::MemoryBlock blobOf (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xmlText), block);
    return block;
}
} // namespace

static void runMessageThreadTraffic (bool automationOnTheAudioThread)
{
    const auto seed = testSeed ("HALVENOR_CONCURRENCY_SEED");
    const auto steps = static_cast<int> (testSetting ("HALVENOR_CONCURRENCY_STEPS", 1500.0));
    std::mt19937 random (seed);

    ProcessorHarness harness (48000.0, 1024, true);
    auto& processor = harness.processor();
    const auto presets = PresetManager::listAllPresets();
    ASSERT_FALSE (presets.empty());

    std::vector<juce::MemoryBlock> saved{blobOf (
        R"(<STATE presetName="Odd"><PARAM id="replace" value="nan"/><PARAM id="highcut" value="-inf"/>)"
        R"(<PARAM id="reverbmode" value="77"/><PARAM id="outputgain" value="1e30"/></STATE>)")};
    AudioThread audio (processor, seed + 1, automationOnTheAudioThread);
    audio.waitForBlocks (1);

    for (int step = 0; step < steps; ++step)
    {
        switch (random() % 8)
        {
            case 0:
            {
                juce::MemoryBlock blob;
                processor.getStateInformation (blob);
                saved.push_back (blob);
                break;
            }
            case 1:
            {
                const auto& blob = saved[random() % saved.size()];
                processor.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));
                break;
            }
            case 2:
            {
                // A/B compare: keep the live state in the slot left, load the other.
                const auto slot = static_cast<size_t> (processor.activeAbSlot);
                processor.abSnapshots[slot] = processor.parameters.copyState();
                if (const auto& other = processor.abSnapshots[1 - slot]; other.isValid())
                    processor.parameters.replaceState (other.createCopy());
                processor.activeAbSlot = 1 - processor.activeAbSlot;
                break;
            }
            case 3:
                for (int n = 0; n < 8; ++n)
                {
                    auto* parameter = processor.getParameters()[static_cast<int> (random() % 35)];
                    parameter->setValueNotifyingHost (
                        std::uniform_real_distribution<float> (0.0f, 1.0f) (random));
                }
                break;
            case 4:
                processor.resetRequested = true;
                break;
            case 5:
            {
                const auto& preset = presets[random() % presets.size()];
                PresetLoader::loadPresetFile (preset.file, processor.parameters);
                processor.setPresetName (preset.name);
                break;
            }
            case 6:
                processor.clouds = std::uniform_real_distribution<float> (0.0f, 100.0f) (random);
                break;
            default:
                // The parameter tree's own timer writes the values back into the tree.
                for (int n = 0; n < 20 && juce::dispatchNextMessageOnSystemQueue (true); ++n)
                {
                }
                break;
        }
        if (step % 10 == 0)
            audio.waitForBlocks (audio.blocks.load() + 1);
    }
    audio.stop();

    std::cout << "[ THREADS  ] " << steps << " message-thread steps against " << audio.blocks.load()
              << " blocks" << std::endl;
    EXPECT_GT (audio.blocks.load(), steps / 10);
    EXPECT_EQ (audio.badSamples.load(), 0);

    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    const auto xml =
        juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    ASSERT_NE (xml, nullptr);
    for (auto* child : xml->getChildIterator())
        EXPECT_TRUE (std::isfinite (child->getStringAttribute ("value").getDoubleValue()))
            << child->getStringAttribute ("id");
}

TEST (Concurrency, StatePresetsAbAndKnobsWhileTheAudioThreadProcesses)
{
    runMessageThreadTraffic (false);
}

TEST (Concurrency, TheSameWhileTheAudioThreadAlsoAppliesHostAutomation)
{
    runMessageThreadTraffic (true);
}
