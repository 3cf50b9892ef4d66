/*
 * Opens the hosted plug-in's editor four times in a row, each time checking that the instance
 * tracks it as its active editor and returns it on a second request, putting it on the desktop and
 * running one audio block while it is open. Once the editor is destroyed and the queue pumped, the
 * instance must report no active editor, so each round starts afresh.
 */
#include "HostedPlugin.h"
#include "support/MessagePump.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

// The host opens the plug-in's window, shows it on screen, closes it, and
// does that again, while audio keeps running in between.
TEST (Vst3Validation, EditorOpensAndClosesRepeatedly)
{
    auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());
    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int round = 0; round < 4; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr) << "round " << round;
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());
        EXPECT_EQ (plugin->createEditorIfNeeded(), editor.get()) << "a second request gets the open window";
        EXPECT_GT (editor->getWidth(), 0);
        EXPECT_GT (editor->getHeight(), 0);

        editor->addToDesktop (0);
        editor->setVisible (true);
        // Showing the window goes through queued messages, and these tests pump the queue
        // themselves.
        dispatchMessagesFor (150);
        EXPECT_TRUE (editor->isShowing()) << "round " << round;

        buffer.clear();
        plugin->processBlock (buffer, midi);

        editor->setVisible (false);
        editor->removeFromDesktop();
        editor.reset();
        dispatchMessagesFor (20);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr) << "round " << round;
    }
    plugin->releaseResources();
}
