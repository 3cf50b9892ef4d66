#include <juce_audio_processors/juce_audio_processors.h>

// A plug-in that does nothing, shaped like Halvenor to its host: the same
// buses (stereo in and out, an optional stereo sidechain) and as many
// automatable parameters. Timed through the same host at the same block size,
// it measures what the host and the format wrapper cost per block, so that
// this share can be taken off Halvenor's figures.
namespace
{
constexpr int kParameterCount = 35; // as many as Halvenor has

class PassThroughProcessor final : public juce::AudioProcessor
{
public:
    PassThroughProcessor()
        : juce::AudioProcessor (BusesProperties()
                                    .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                    .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)
                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
        for (int i = 0; i < kParameterCount; ++i)
        {
            const auto id = "p" + juce::String (i);
            addParameter (new juce::AudioParameterFloat (juce::ParameterID{id, 1}, id, 0.0f, 1.0f, 0.5f));
        }
    }

    const juce::String getName() const override { return "Pass-through"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        return layouts.getMainInputChannelSet() == juce::AudioChannelSet::stereo() &&
               layouts.getMainOutputChannelSet() == juce::AudioChannelSet::stereo();
    }

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PassThroughProcessor();
}
