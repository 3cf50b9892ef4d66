#include "gui/EditorProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <malloc.h>
#include <thread>

// Hosts open and close the window many times over a session.
namespace
{
// Bytes the program holds on the heap. Exact only with glibc's per-thread
// cache turned off (the test command sets GLIBC_TUNABLES so); otherwise freed
// blocks parked in that cache still count, by up to a few hundred kilobytes.
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

size_t heapTolerance()
{
    const auto* tunables = std::getenv ("GLIBC_TUNABLES");
    const auto exact = tunables != nullptr && juce::String (tunables).contains ("tcache_count=0");
    return exact ? 16 * 1024 : 512 * 1024;
}

// As a host does it: the processor creates the window, the host later tells
// it the window goes and deletes it; messages queued meanwhile get handled.
void openAndClose (VelmoraAudioProcessor& processor)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<VelmoraAudioProcessorEditor*> (editor.get()), nullptr);
    pumpMessages (2);
    processor.editorBeingDeleted (editor.get());
    editor.reset();
    pumpMessages (2);
}

// Fifty windows later the heap is where it was after the first few: a leaked
// window would keep its 2 MB grain texture, a leaked knob some 4 kB each
// time. Debug builds also run the framework's leak detector at exit.
TEST (EditorLifecycle, OpenAndCloseFiftyTimesLeavesNothingBehind)
{
    ProcessorHarness harness;
    for (int i = 0; i < 5; ++i)
        openAndClose (harness.processor());
    const auto before = heapInUse();
    for (int i = 0; i < 50; ++i)
        openAndClose (harness.processor());
    const auto after = heapInUse();
    EXPECT_LT (after, before + heapTolerance()) << "grew by " << (after - before) << " bytes";
    EXPECT_EQ (harness.processor().getActiveEditor(), nullptr);
}

// Nothing of the closed window listens any more: parameter changes from the
// host's threads and queued messages reach no dead component.
TEST (EditorLifecycle, NoListenerOutlivesTheWindow)
{
    EditorSession s;
    s.tick (3);
    s.close();
    std::thread host (
        [&]
        {
            for (const char* id :
                 {"wobble_wave", "wobble_sync", "predelay_sync", "reverbmode", "bypass", "drywet"})
                s.setParameter (id, 1.0f);
        });
    host.join();
    for (const char* id : {"wobble_wave", "noise", "lowcut"})
        s.setParameter (id, 0.0f);
    pumpMessages (50);
    SUCCEED();
}

// The window takes Clouds from the processor when it opens, so reopening it
// neither resets the sound nor shows a wrong value.
TEST (EditorLifecycle, ReopenedWindowShowsTheProcessorsState)
{
    EditorSession s;
    EditorProbe::clouds (s.ed()).slider.setValue (37.0, juce::sendNotificationSync);
    click (EditorProbe::noisePanelButton (s.ed()));
    s.tick (8);
    s.close();
    s.open();
    EXPECT_DOUBLE_EQ (EditorProbe::clouds (s.ed()).slider.getValue(), 37.0);
    EXPECT_EQ (s.ed().getHeight(), 490); // panels start closed
    EXPECT_FALSE (EditorProbe::noisePanel (s.ed()).isVisible());
    EXPECT_EQ (EditorProbe::noisePanelButton (s.ed()).getButtonText(), "+");
}
} // namespace
