#include "gui/EditorProbe.h"

#include <gtest/gtest.h>

// The 33 ms timer repaints only what changed. Every repaint request in the
// window's tree reaches the window's cached-image hook, which records it.
namespace
{
struct RepaintRecorder : juce::CachedComponentImage
{
    int requests = 0;
    juce::Rectangle<int> area;
    juce::Rectangle<int> whole;

    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (whole); }
    bool invalidate (const juce::Rectangle<int>& r) override
    {
        ++requests;
        area = area.isEmpty() ? r : area.getUnion (r);
        return true;
    }
    void releaseResources() override {}
    void reset()
    {
        requests = 0;
        area = {};
    }
};

struct Watched
{
    EditorSession session;
    RepaintRecorder* recorder = new RepaintRecorder(); // owned by the window

    Watched()
    {
        auto& editor = session.ed();
        recorder->whole = editor.getLocalBounds();
        editor.setCachedComponentImage (recorder);
        editor.setVisible (true);
        session.tick (3);
        recorder->reset();
    }
};

TEST (Repaint, AnIdleWindowRequestsNothing)
{
    Watched w;
    w.session.tick (30);
    EXPECT_EQ (w.recorder->requests, 0);
}

TEST (Repaint, ARunningPulseRepaintsOnlyItsKnob)
{
    Watched w;
    w.session.setParameter ("wobble", 0.8f);
    w.session.tick();
    w.recorder->reset();
    w.session.tick (10);
    EXPECT_GE (w.recorder->requests, 5);
    const auto knob = EditorProbe::pulse (w.session.ed()).slider.getBoundsInParent();
    EXPECT_TRUE (knob.contains (w.recorder->area))
        << w.recorder->area.toString() << " outside " << knob.toString();
}

// A fade repaints the whole window while the colours move, then stops.
TEST (Repaint, AFadeRepaintsUntilTheColoursSettle)
{
    Watched w;
    w.session.setParameter ("bypass", 1.0f);
    w.recorder->reset();
    w.session.tick (5);
    EXPECT_EQ (w.recorder->area, w.session.ed().getLocalBounds());
    w.session.tick (100);
    w.recorder->reset();
    w.session.tick (30);
    EXPECT_EQ (w.recorder->requests, 0);
}

// Grain breathes in steps too small to see; it asks for a full repaint only
// when its opacity moves by a visible step, a few times a second.
TEST (Repaint, GrainBreathingRepaintsSeldom)
{
    Watched w;
    w.session.setParameter ("noise", 1.0f);
    w.session.tick();
    w.recorder->reset();
    w.session.tick (30); // one second
    EXPECT_GT (w.recorder->requests, 0);
    EXPECT_LT (w.recorder->requests, 12);
}
} // namespace
