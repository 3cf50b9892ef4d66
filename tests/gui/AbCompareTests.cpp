#include "gui/EditorProbe.h"

#include <gtest/gtest.h>

// A/B compare through the window's buttons. Each slot keeps the edits made
// while it was active; copy overwrites only the other slot.
namespace
{
const juce::String arrowRight = juce::String::charToString (0x1405);
const juce::String arrowLeft = juce::String::charToString (0x140a);

float storedDecay (const juce::ValueTree& slot)
{
    return static_cast<float> (slot.getChildWithProperty ("id", "replace").getProperty ("value"));
}

struct AbSession : EditorSession
{
    void a() { click (EditorProbe::abButtonA (ed())); }
    void b() { click (EditorProbe::abButtonB (ed())); }
    void copy() { click (EditorProbe::abCopyButton (ed())); }
    float decay() { return parameter ("replace"); }
    juce::ValueTree slot (int i) { return processor().abSnapshots[static_cast<size_t> (i)]; }
};

TEST (AbCompare, FirstSwitchToBChangesNothingAudible)
{
    AbSession s;
    s.setParameter ("replace", 0.3f);
    EXPECT_TRUE (EditorProbe::abButtonA (s.ed()).getToggleState());
    EXPECT_EQ (EditorProbe::abCopyButton (s.ed()).getButtonText(), arrowRight);
    s.b();
    EXPECT_FLOAT_EQ (s.decay(), 0.3f);
    EXPECT_EQ (s.processor().activeAbSlot, 1);
    EXPECT_TRUE (EditorProbe::abButtonB (s.ed()).getToggleState());
    EXPECT_FALSE (EditorProbe::abButtonA (s.ed()).getToggleState());
    EXPECT_EQ (EditorProbe::abCopyButton (s.ed()).getButtonText(), arrowLeft);
    EXPECT_FLOAT_EQ (storedDecay (s.slot (0)), 0.3f);
    EXPECT_FLOAT_EQ (storedDecay (s.slot (1)), 0.3f);
}

TEST (AbCompare, EachSlotKeepsItsEditsAndCopyOverwritesTheOther)
{
    AbSession s;
    s.setParameter ("replace", 0.3f); // A
    s.b();
    s.setParameter ("replace", 0.9f); // B's edit
    s.a();
    EXPECT_FLOAT_EQ (s.decay(), 0.3f);
    s.b();
    EXPECT_FLOAT_EQ (s.decay(), 0.9f);

    // B active: copy makes A what is heard now; live and active slot stay.
    s.copy();
    EXPECT_EQ (s.processor().activeAbSlot, 1);
    EXPECT_FLOAT_EQ (s.decay(), 0.9f);
    EXPECT_FLOAT_EQ (storedDecay (s.slot (0)), 0.9f);
    s.a();
    EXPECT_FLOAT_EQ (s.decay(), 0.9f);

    // A active: copy overwrites B.
    s.setParameter ("replace", 0.5f);
    s.copy();
    EXPECT_FLOAT_EQ (storedDecay (s.slot (1)), 0.5f);
    s.setParameter ("replace", 0.1f);
    s.b();
    EXPECT_FLOAT_EQ (s.decay(), 0.5f);
    s.a();
    EXPECT_FLOAT_EQ (s.decay(), 0.1f);

    // Clicking the active slot again changes nothing.
    s.setParameter ("replace", 0.2f);
    s.a();
    EXPECT_FLOAT_EQ (s.decay(), 0.2f);
}

// The slot handed to the parameters is a copy: later edits of the live state
// never reach the stored slot.
TEST (AbCompare, RestoredSlotStaysAsStored)
{
    AbSession s;
    s.setParameter ("replace", 0.3f);
    s.b();
    s.setParameter ("replace", 0.9f);
    s.a(); // B stores 0.9, A (0.3) is live
    s.b(); // B (0.9) is live
    s.setParameter ("replace", 0.4f);
    s.processor().parameters.copyState(); // writes pending values into the live tree
    EXPECT_FLOAT_EQ (storedDecay (s.slot (1)), 0.9f);
    EXPECT_FLOAT_EQ (storedDecay (s.slot (0)), 0.3f);
}

// The slots live in the processor: a new window shows the active slot, and a
// session save and restore leaves them alone.
TEST (AbCompare, SurvivesReopeningAndSessionRestore)
{
    AbSession s;
    s.setParameter ("replace", 0.3f);
    s.b();
    s.setParameter ("replace", 0.9f);

    s.close();
    s.open();
    EXPECT_TRUE (EditorProbe::abButtonB (s.ed()).getToggleState());
    EXPECT_EQ (EditorProbe::abCopyButton (s.ed()).getButtonText(), arrowLeft);

    juce::MemoryBlock session;
    s.processor().getStateInformation (session);
    s.setParameter ("replace", 0.6f);
    s.processor().setStateInformation (session.getData(), static_cast<int> (session.getSize()));
    EXPECT_FLOAT_EQ (s.decay(), 0.9f);
    EXPECT_EQ (s.processor().activeAbSlot, 1);

    s.a();
    EXPECT_FLOAT_EQ (s.decay(), 0.3f);
    s.b();
    EXPECT_FLOAT_EQ (s.decay(), 0.9f);
}
} // namespace
