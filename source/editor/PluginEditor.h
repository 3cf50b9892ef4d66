#pragma once

#include "editor/DuckAdvancedPanel.h"
#include "editor/EditorBackground.h"
#include "editor/EditorLayout.h"
#include "editor/FiniteAttachments.h"
#include "editor/HalvenorLookAndFeel.h"
#include "editor/InfoWindow.h"
#include "editor/KnobControl.h"
#include "editor/NoiseAdvancedPanel.h"
#include "editor/PanelSlides.h"
#include "editor/PresetSelector.h"
#include "editor/WobbleAdvancedPanel.h"
#include "editor/presets/DialogSlot.h"
#include "editor/presets/PresetBrowser.h"
#include "platform/Palette.h"
#include "plugin/AbCompare.h"
#include "plugin/PluginProcessor.h"

#include <array>

// The plug-in window. Laid out in a design space 800 units wide (zoom
// z = width / 800); the upper part holds the knobs, and one of three side
// panels at a time slides open below it, growing the window.
//
// Member order matters: the look and feel outlives every component, and each
// attachment is declared after the control it drives so that it goes first.
class VelmoraAudioProcessorEditor : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    using KnobControl = ui::KnobControl;
    using PresetSelector = ui::PresetSelector;

    explicit VelmoraAudioProcessorEditor (VelmoraAudioProcessor&);
    ~VelmoraAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

    // Resizes the window to the height the side panels need now.
    void applyExpandedSize();

    void toggleNoiseAdvancedPanel();
    void toggleWobbleAdvancedPanel();
    void toggleDuckAdvancedPanel();
    void updateAbButtons();
    void reverbModeChanged();

    // Preset browser: opened and closed by the preset selector.
    void togglePresetBrowser();
    void closePresetBrowser();
    void refreshPresetBrowser();

    // Save As: asks for a file, then writes the current parameters to it.
    // `savePresetAs` is what happens with the chosen file (none: cancelled).
    void saveAsPresetInteractive();
    void savePresetAs (const juce::File& chosen);

    // Opens the info window, or brings it to the front (title click).
    void showInfoWindow();

    float getWetLevel() const { return wetLevel; }
    juce::Rectangle<int> getTitleArea() const { return titleArea; }
    const PanelSlides& getSlides() const { return slides; }
    const ScaledGrain& getScaledGrain() const { return scaledGrain; }

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;

    friend struct EditorProbe; // tests reach the controls and the timer step

    void timerCallback() override;

    // Construction, one group of controls each.
    void setUpKnob (KnobControl&, const juce::String& labelText, juce::Colour accent,
                    const char* parameterID);
    std::unique_ptr<ui::ToggleAttachment> setUpSwitch (juce::TextButton&, const Palette::ButtonColours&,
                                                       const char* parameterID);
    void setUpPanelToggle (juce::TextButton&, void (VelmoraAudioProcessorEditor::*onToggle)());
    void setUpMainKnobs();
    void setUpPreDelaySync();
    void setUpLowerRow();
    void setUpPanels();
    void setUpFooterAndHeader();
    void setUpPresetControls();
    void installPresetCallbacks();
    void placePresetBrowser();
    void loadPreset (const juce::File&);
    bool renamePreset (const juce::File&, const juce::String& typedName);
    void writePresetTo (const juce::File&);
    void showPreDelayOrSyncRate();

    // Animation, one step of the timer each.
    void advanceWetLevel();
    void refreshAccents();
    void refreshFadingLookAndFeelColours (juce::Colour accent, juce::Colour label);
    void refreshPulseGlow();
    void followClouds();
    void refreshBackground();
    // A parameter's current value as the audio thread plays it.
    float shown (const char* parameterID) const;

    // A side panel and the toggle in the window that opens it.
    struct SidePanelControls
    {
        juce::TextButton& toggle;
        AdvancedPanel& panel;
    };
    SidePanelControls controlsFor (SidePanel);
    void togglePanel (SidePanel);
    juce::TextButton& toggleFor (SidePanel);
    AdvancedPanel& panelFor (SidePanel);
    void applyKnobLayout (KnobControl&, const KnobCell&);

    VelmoraAudioProcessor& audioProcessor;
    HalvenorLookAndFeel lookAndFeel;

    std::array<KnobControl, 6> mainKnobs;
    juce::Slider preDelaySyncRateKnob;
    std::unique_ptr<SliderAttachment> preDelaySyncRateAttachment;
    juce::TextButton preDelaySyncButton;
    std::unique_ptr<ui::ToggleAttachment> preDelaySyncAttachment;
    KnobControl lowCutKnob, highCutKnob, crushKnob, noiseKnob;
    juce::TextButton noisePanelButton{"+"};
    juce::TextButton noiseSelfOscButton{juce::String::charToString (0x223f)};
    std::unique_ptr<ui::ToggleAttachment> noiseSelfOscAttachment;
    NoiseAdvancedPanel noisePanel;
    KnobControl pulseKnob;
    juce::TextButton wobblePanelButton{"+"};
    WobbleAdvancedPanel wobblePanel;
    KnobControl cloudsKnob, duckKnob;
    juce::TextButton duckPanelButton{"+"};
    juce::TextButton duckSidechainButton;
    std::unique_ptr<ui::ToggleAttachment> duckSidechainAttachment;
    DuckAdvancedPanel duckPanel;
    KnobControl outputKnob;
    juce::ComboBox reverbModeBox;
    std::unique_ptr<ui::ChoiceAttachment> reverbModeAttachment;
    juce::TextButton bypassButton{"BYPASS"};
    std::unique_ptr<ui::ToggleAttachment> bypassAttachment;
    juce::TextButton panicButton{"PANIC"};
    juce::TextButton abButtonA{"A"}, abCopyButton, abButtonB{"B"};
    PresetSelector presetSelector;
    PresetBrowser presetBrowser;
    juce::Label presetsCaption;

    // Window state.
    float zoomFactor = 1.0f;
    PanelSlides slides;
    AbCompare abCompare;
    float wetLevel = 1.0f;         // smoothed 0 (dry or bypassed) .. 1
    float appliedWetLevel = -1.0f; // the level the accents were last faded to
    float grainPhase = 0.0f;
    float pulsePhase = 0.0f;
    juce::Image grainTexture;
    ScaledGrain scaledGrain;
    EditorLayout layout;
    BackgroundLook backgroundLook;
    juce::Rectangle<int> titleArea;

    // Declared after the look and feel it borrows, so the window goes first.
    InfoWindowHolder infoWindow;
    juce::Colour fadedAccent = Palette::cream,
                 fadedLabel = Palette::sand; // last applied to the shared colours

    // Save As's questions and its chooser, declared last so that they close
    // before anything their answers would reach goes.
    DialogSlot presetDialog;
    std::unique_ptr<juce::FileChooser> presetFileChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmoraAudioProcessorEditor)
};
