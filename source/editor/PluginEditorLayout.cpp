/*
 * Sizes the window and places the editor's controls. applyExpandedSize works out the aspect ratio
 * from an 800 by 350 base plus the open side panels' height, then either resizes the window or, if
 * the height is unchanged, lays it out again. resized builds a layout from the width and each
 * panel's current slide, copies each of its rectangles onto a component, and records the zoom that
 * placePresetBrowser reads.
 */
#include "editor/PluginEditor.h"

#include "editor/EditorTables.h"

void VelmoraAudioProcessorEditor::applyExpandedSize()
{
    const auto extra = slides.totalExtent();
    // For example, an extra 150 gives a total of 500 and a ratio of 800 / 500 = 1.6; a total of 0
    // or less sets the ratio to 0, which the constrainer treats as no fixed ratio.
    const auto total = 350 + extra;
    if (auto* sizeRules = getConstrainer())
        sizeRules->setFixedAspectRatio (total > 0 ? 800.0 / static_cast<double> (total) : 0.0);

    const auto h = expectedEditorHeight (getWidth(), extra);
    // setSize with an unchanged height would not call resized, so it is called directly so that
    // the new slide extents still reach the controls.
    if (h == getHeight())
        resized();
    else
        setSize (getWidth(), h);
}

void VelmoraAudioProcessorEditor::applyKnobLayout (KnobControl& knob, const KnobCell& cell)
{
    knob.slider.setBounds (cell.knobBounds());
    knob.slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, layout.textBoxSize.x,
                                 layout.textBoxSize.y);
    knob.label.setBounds (cell.labelBounds());
}

void VelmoraAudioProcessorEditor::resized()
{
    // Uses each panel's current position, so the layout follows a slide while it is still running.
    layout = computeEditorLayout (getWidth(), {slides.slide (SidePanel::noise).current,
                                               slides.slide (SidePanel::pulse).current,
                                               slides.slide (SidePanel::duck).current});
    zoomFactor = layout.zoom;

    for (size_t k = 0; k < mainKnobs.size(); ++k)
        applyKnobLayout (mainKnobs[k], layout.mainKnobs[k]);
    // The sync-rate knob takes the Pre-delay knob's cell; showPreDelayOrSyncRate keeps only one of
    // the two visible.
    preDelaySyncRateKnob.setBounds (layout.mainKnobs[preDelayKnobIndex].knobBounds());
    preDelaySyncRateKnob.setTextBoxStyle (juce::Slider::TextBoxBelow, false, layout.textBoxSize.x,
                                          layout.textBoxSize.y);
    preDelaySyncButton.setBounds (layout.preDelaySyncButton);

    applyKnobLayout (noiseKnob, layout.lower (LowerKnob::noise));
    applyKnobLayout (crushKnob, layout.lower (LowerKnob::crush));
    applyKnobLayout (pulseKnob, layout.lower (LowerKnob::pulse));
    applyKnobLayout (cloudsKnob, layout.lower (LowerKnob::clouds));
    applyKnobLayout (duckKnob, layout.lower (LowerKnob::duck));
    applyKnobLayout (lowCutKnob, layout.lower (LowerKnob::lowCut));
    applyKnobLayout (highCutKnob, layout.lower (LowerKnob::highCut));
    noisePanelButton.setBounds (layout.noisePanelButton);
    noiseSelfOscButton.setBounds (layout.noiseSelfOscButton);
    wobblePanelButton.setBounds (layout.wobblePanelButton);
    duckPanelButton.setBounds (layout.duckPanelButton);
    duckSidechainButton.setBounds (layout.duckSidechainButton);

    reverbModeBox.setBounds (layout.reverbModeBox);
    abButtonA.setBounds (layout.abButtonA);
    abCopyButton.setBounds (layout.abCopyButton);
    abButtonB.setBounds (layout.abButtonB);
    presetSelector.setBounds (layout.presetSelector);
    presetsCaption.setBounds (layout.presetsCaption);
    presetsCaption.setFont (lookAndFeel.getMediumFont (layout.presetsCaptionFontHeight));

    panicButton.setBounds (layout.panicButton);
    bypassButton.setBounds (layout.bypassButton);
    // The output knob shows no text box; its value appears in the popup that setup enables.
    outputKnob.slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    outputKnob.slider.setBounds (layout.outputKnob);
    outputKnob.label.setBounds (layout.outputLabel);

    noisePanel.setBounds (layout.noisePanel);
    wobblePanel.setBounds (layout.wobblePanel);
    duckPanel.setBounds (layout.duckPanel);
    // A closed browser is not placed here; togglePresetBrowser places it when it opens.
    if (presetBrowser.isVisible())
        placePresetBrowser();

    // The title's width is rounded up so that a fractional width at this zoom is not cut short by
    // the click area.
    titleArea = {layout.titleX, layout.titleY,
                 static_cast<int> (std::ceil (titleWidth (lookAndFeel, layout.zoom))), layout.titleHeight};
}
