/*
 * Builds the plug-in window. The constructor creates the side panels and a PanelSlides whose hooks
 * show and hide panels, release their toggles and resize the window. It then sets up each control
 * group and gives every child the look and feel. After that it lays the controls out, derives the
 * background look from current parameter values, starts a 33 ms timer and begins an update check.
 * Painting hands the layout and look to a BackgroundPainter, and the title area acts as a link to
 * the info window.
 */
#include "editor/PluginEditor.h"
#include "update/UpdateChecker.h"
#include "update/UpdatePopup.h"

#include "editor/EditorColours.h"
#include "editor/FiniteParameterView.h"
#include "editor/GrainTexture.h"
#include "state/ParameterIDs.h"

VelmoraAudioProcessorEditor::VelmoraAudioProcessorEditor (VelmoraAudioProcessor& p)
    : AudioProcessorEditor (p)
    , audioProcessor (p)
    , noisePanel (p.parameters)
    , wobblePanel (p.parameters)
    , duckPanel (p.parameters)
    , slides (PanelSlides::Hooks{[this] (SidePanel panel)
                                 {
                                     panelFor (panel).setVisible (true);
                                     panelFor (panel).toFront (false);
                                 },
                                 [this] (SidePanel panel) { panelFor (panel).setVisible (false); },
                                 [this] (SidePanel panel)
                                 {
                                     auto& toggle = toggleFor (panel);
                                     toggle.setToggleState (false, juce::dontSendNotification);
                                     // "+" marks the toggle closed again without running its click
                                     // handler.
                                     toggle.setButtonText ("+");
                                 },
                                 [this] { applyExpandedSize(); }})
    , abCompare (p.parameters, p.abSnapshots, p.activeAbSlot)
{
    setLookAndFeel (&lookAndFeel);

    // Host-resizable between these limits, keeping the layout's proportions
    // (1120 / 490 = 16 / 7 in single precision while no panel is open).
    setResizeLimits (600, 263, 1600, 1100);
    getConstrainer()->setFixedAspectRatio (static_cast<double> (1120.0f / 490.0f));
    setSize (1120, 490);
    setResizable (true, false);

    setUpMainKnobs();
    setUpPreDelaySync();
    setUpLowerRow();
    setUpPanels();
    grainTexture = GrainTexture::make();
    setUpPresetControls();
    setUpFooterAndHeader();
    showPreDelayOrSyncRate();

    // Controls built before they had this window as parent picked up the
    // framework's default style; give every one of them ours, then lay them out.
    sendLookAndFeelChange();
    // Lays everything out once here so that the background look below is built from placed
    // controls.
    resized();
    // The initial background look is built from the low cut, high cut, reverb mode, wet level,
    // noise amount and grain phase.
    backgroundLook =
        makeBackgroundLook (shown (ParamID::LowCut), shown (ParamID::HighCut), reverbModeBox.getSelectedId(),
                            wetLevel, shown (ParamID::Noise), grainPhase);

    // 33 ms matches PanelSlides::tickMs, the time each slide step counts as elapsed.
    startTimer (33);
    UpdateChecker::checkForUpdates (this);
}

VelmoraAudioProcessorEditor::~VelmoraAudioProcessorEditor()
{
    // No tick may reach members that are already gone.
    stopTimer();
    UpdatePopup::deleteAllIn (*this);
    // Detaches the look and feel before the lookAndFeel member, which is declared earlier, is
    // destroyed.
    setLookAndFeel (nullptr);
}

float VelmoraAudioProcessorEditor::shown (const char* parameterID) const
{
    return ui::finiteClampedValue (audioProcessor.parameters, parameterID);
}

void VelmoraAudioProcessorEditor::paint (juce::Graphics& g)
{
    const BackgroundPainter painter{layout,      backgroundLook, lookAndFeel, grainTexture,
                                    scaledGrain, titleArea,      getHeight()};
    painter.paint (g);
}

void VelmoraAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    // Only the title area shows a pointing hand, matching the area that mouseDown treats as a
    // link.
    setMouseCursor (titleArea.contains (e.getPosition()) ? juce::MouseCursor::PointingHandCursor
                                                         : juce::MouseCursor::NormalCursor);
}

void VelmoraAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    if (titleArea.contains (e.getPosition()))
        showInfoWindow();
}
