#include "gui/EditorProbe.h"

#include <gtest/gtest.h>

// Clouds is kept by the processor and restored with the session. A host can
// restore a session while the window is open; the knob must then follow the
// processor, and following must not look like an edit (which would write the
// shown value back or tell listeners the user moved it).
namespace
{
struct ChangeCounter : juce::Slider::Listener
{
    int changes = 0;
    void sliderValueChanged (juce::Slider*) override { ++changes; }
};

// The processor's session with "clouds" replaced.
juce::MemoryBlock sessionWithClouds (VelmoraAudioProcessor& processor, const juce::String& clouds)
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    auto xml = juce::AudioProcessor::getXmlFromBinary (state.getData(), static_cast<int> (state.getSize()));
    if (xml == nullptr)
        throw std::runtime_error ("the session is not XML");
    xml->setAttribute ("clouds", clouds);
    juce::MemoryBlock changed;
    juce::AudioProcessor::copyXmlToBinary (*xml, changed);
    return changed;
}

TEST (CloudsKnob, FollowsASessionRestoredWhileTheWindowIsOpen)
{
    const struct
    {
        double shown;        // set on the knob before the restore
        const char* session; // "clouds" in the restored session
        float restored;
    } cases[] = {{20.0, "65", 65.0f}, {80.0, "0", 0.0f}, {0.0, "100", 100.0f}, {33.0, "12.345", 12.345f}};

    for (const auto& c : cases)
    {
        EditorSession s;
        auto& knob = EditorProbe::clouds (s.ed()).slider;
        knob.setValue (c.shown, juce::sendNotificationSync);
        ASSERT_FLOAT_EQ (s.processor().clouds.load(), static_cast<float> (c.shown));
        s.tick();

        const auto session = sessionWithClouds (s.processor(), c.session);
        s.processor().setStateInformation (session.getData(), static_cast<int> (session.getSize()));
        ASSERT_EQ (s.processor().clouds.load(), c.restored) << c.session;

        ChangeCounter counter;
        knob.addListener (&counter);
        s.tick();
        knob.removeListener (&counter);

        EXPECT_EQ (static_cast<float> (knob.getValue()), c.restored) << c.session;
        EXPECT_EQ (s.processor().clouds.load(), c.restored) << c.session;
        EXPECT_EQ (counter.changes, 0) << c.session;

        // Still the user's knob afterwards.
        knob.setValue (50.0, juce::sendNotificationSync);
        s.tick (2);
        EXPECT_FLOAT_EQ (s.processor().clouds.load(), 50.0f) << c.session;
        EXPECT_DOUBLE_EQ (knob.getValue(), 50.0) << c.session;
    }
}

// A value the knob wrote itself (a fine drag position that single precision
// cannot hold exactly) must not make the knob jump on the next tick.
TEST (CloudsKnob, KeepsItsOwnFinePosition)
{
    EditorSession s;
    auto& knob = EditorProbe::clouds (s.ed()).slider;
    const auto fine = 100.0 / 3.0;
    ASSERT_NE (static_cast<double> (static_cast<float> (fine)), fine);
    knob.setValue (fine, juce::sendNotificationSync);
    s.tick (3);
    EXPECT_EQ (knob.getValue(), fine);
}
} // namespace
