#include "editor/EditorColours.h"
#include "editor/PluginEditor.h"

// The editor's side of presets: the selector in the title bar, the "presets"
// caption that replaces the reverb-mode box while the browser is open, and
// the browser panel below the title bar.

void VelmoraAudioProcessorEditor::setUpPresetControls()
{
    presetSelector.setText (audioProcessor.getPresetName(), juce::dontSendNotification);
    presetSelector.onClick = [this] { togglePresetBrowser(); };
    addAndMakeVisible (presetSelector);

    presetsCaption.setText ("presets", juce::dontSendNotification);
    presetsCaption.setBorderSize (juce::BorderSize<int> (0));
    presetsCaption.setJustificationType (juce::Justification::centredRight);
    presetsCaption.setColour (juce::Label::textColourId, EditorColours::cream);
    presetsCaption.setInterceptsMouseClicks (false, false);
    addChildComponent (presetsCaption);

    addChildComponent (presetBrowser);
}

void VelmoraAudioProcessorEditor::togglePresetBrowser()
{
    if (presetBrowser.isVisible())
    {
        closePresetBrowser();
        return;
    }
    refreshPresetBrowser();

    // The browser covers everything below the title bar.
    const auto top = static_cast<int> (42.0f * zoomFactor);
    presetBrowser.setBounds (0, top, getWidth(), getHeight() - top);

    reverbModeBox.setVisible (false);
    presetsCaption.setVisible (true);
    presetBrowser.setVisible (true);
    presetBrowser.toFront (true);
    presetsCaption.toFront (false);
}

void VelmoraAudioProcessorEditor::closePresetBrowser()
{
    presetBrowser.setVisible (false);
    presetsCaption.setVisible (false);
    reverbModeBox.setVisible (true);
}

// Rebuilds the browser's rows from the preset folders; the browser panel
// fills this in.
void VelmoraAudioProcessorEditor::refreshPresetBrowser() {}
