#pragma once

#include "editor/PluginEditor.h"
#include "support/ProcessorHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Reaches into the editor for the tests: its controls and one timer step.
struct EditorProbe
{
    using Editor = VelmoraAudioProcessorEditor;

    static void tick (Editor& e, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            e.timerCallback();
    }

    // Leaves the timer steps to tick() alone.
    static void stopTimer (Editor& e) { e.stopTimer(); }

    static auto& mainKnobs (Editor& e) { return e.mainKnobs; }
    static juce::Slider& preDelaySyncRateKnob (Editor& e) { return e.preDelaySyncRateKnob; }
    static juce::TextButton& preDelaySyncButton (Editor& e) { return e.preDelaySyncButton; }
    static ui::KnobControl& lowCut (Editor& e) { return e.lowCutKnob; }
    static ui::KnobControl& highCut (Editor& e) { return e.highCutKnob; }
    static ui::KnobControl& crush (Editor& e) { return e.crushKnob; }
    static ui::KnobControl& noise (Editor& e) { return e.noiseKnob; }
    static ui::KnobControl& pulse (Editor& e) { return e.pulseKnob; }
    static ui::KnobControl& clouds (Editor& e) { return e.cloudsKnob; }
    static ui::KnobControl& duck (Editor& e) { return e.duckKnob; }
    static ui::KnobControl& output (Editor& e) { return e.outputKnob; }
    static juce::TextButton& noisePanelButton (Editor& e) { return e.noisePanelButton; }
    static juce::TextButton& noiseSelfOscButton (Editor& e) { return e.noiseSelfOscButton; }
    static juce::TextButton& wobblePanelButton (Editor& e) { return e.wobblePanelButton; }
    static juce::TextButton& duckPanelButton (Editor& e) { return e.duckPanelButton; }
    static juce::TextButton& duckSidechainButton (Editor& e) { return e.duckSidechainButton; }
    static NoiseAdvancedPanel& noisePanel (Editor& e) { return e.noisePanel; }
    static WobbleAdvancedPanel& wobblePanel (Editor& e) { return e.wobblePanel; }
    static DuckAdvancedPanel& duckPanel (Editor& e) { return e.duckPanel; }
    static juce::ComboBox& reverbModeBox (Editor& e) { return e.reverbModeBox; }
    static juce::TextButton& bypassButton (Editor& e) { return e.bypassButton; }
    static juce::TextButton& panicButton (Editor& e) { return e.panicButton; }
    static juce::TextButton& abButtonA (Editor& e) { return e.abButtonA; }
    static juce::TextButton& abCopyButton (Editor& e) { return e.abCopyButton; }
    static juce::TextButton& abButtonB (Editor& e) { return e.abButtonB; }
    static ui::PresetSelector& presetSelector (Editor& e) { return e.presetSelector; }
    static juce::Component& presetBrowser (Editor& e) { return e.presetBrowser; }
    static juce::Label& presetsCaption (Editor& e) { return e.presetsCaption; }
    static const EditorLayout& layout (Editor& e) { return e.layout; }
    static const BackgroundLook& backgroundLook (Editor& e) { return e.backgroundLook; }
    static InfoWindowHolder& infoWindow (Editor& e) { return e.infoWindow; }
};

namespace juce
{
// The framework's own step of its message loop (Linux): handles one pending
// message, or returns false at once when there is none.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

// Runs the message loop for about `milliseconds` (modal loops are off in
// this build, so the framework's own helper for this is not available).
inline void pumpMessages (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (milliseconds);
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}

// Clicks a button the way a user does: the toggle flips first (for toggling
// buttons), then the click callbacks run, synchronously.
inline void click (juce::Button& button)
{
    if (button.getClickingTogglesState())
        button.setToggleState (!button.getToggleState(), juce::sendNotificationSync);
    else if (button.onClick)
        button.onClick();
}

// A prepared processor with an open editor; the editor goes first.
struct EditorSession
{
    ProcessorHarness harness;
    std::unique_ptr<VelmoraAudioProcessorEditor> editor;

    EditorSession() { open(); }
    ~EditorSession() { close(); }

    void open() { editor = std::make_unique<VelmoraAudioProcessorEditor> (harness.processor()); }
    void close() { editor.reset(); }
    VelmoraAudioProcessor& processor() { return harness.processor(); }
    VelmoraAudioProcessorEditor& ed() { return *editor; }
    void tick (int times = 1) { EditorProbe::tick (*editor, times); }

    // Sets a parameter as the host would (normalised through the parameter).
    void setParameter (const char* id, float plainValue) { harness.set (id, plainValue); }
    float parameter (const char* id) { return harness.get (id); }
};
