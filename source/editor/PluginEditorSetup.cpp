#include "editor/EditorTables.h"
#include "editor/FiniteSliderRange.h"
#include "editor/PluginEditor.h"
#include "editor/PreDelayText.h"
#include "state/ParameterIDs.h"

namespace
{
void setAccent (juce::Slider& slider, juce::Colour accent)
{
    slider.getProperties().set ("accentColour", static_cast<int> (accent.getARGB()));
}

void makeRotary (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, 16);
}

// Plain text buttons with a sand text and an accent when on.
Palette::ButtonColours textButton (juce::Colour onText)
{
    return {Palette::transparent, Palette::transparent, Palette::sand, onText, Palette::transparent};
}
} // namespace

// A button that toggles on click, shown in `colours`, switching the
// parameter `id`. Set its click callback first: the attachment shows the
// parameter's value with a click notification.
std::unique_ptr<ui::ToggleAttachment>
VelmoraAudioProcessorEditor::setUpSwitch (juce::TextButton& button, const Palette::ButtonColours& colours,
                                          const char* id)
{
    button.setClickingTogglesState (true);
    Palette::setButtonColours (button, colours);
    addAndMakeVisible (button);
    return ui::ToggleAttachment::to (audioProcessor.parameters, id, button);
}

// "+" opens a side panel below the window, "-" closes it.
void VelmoraAudioProcessorEditor::setUpPanelToggle (juce::TextButton& toggle,
                                                    void (VelmoraAudioProcessorEditor::*onToggle)())
{
    toggle.setClickingTogglesState (true);
    Palette::setButtonColours (toggle, Palette::plainButton);
    toggle.onClick = [this, onToggle] { (this->*onToggle)(); };
    addAndMakeVisible (toggle);
}

void VelmoraAudioProcessorEditor::setUpKnob (KnobControl& knob, const juce::String& labelText,
                                             juce::Colour accent, const char* parameterID)
{
    makeRotary (knob.slider);
    setAccent (knob.slider, accent);
    addAndMakeVisible (knob.slider);

    knob.label.setText (labelText, juce::dontSendNotification);
    knob.label.setFont (lookAndFeel.getRegularFont (12.0f));
    knob.label.setJustificationType (juce::Justification::centred);
    knob.label.setColour (juce::Label::textColourId, Palette::sand);
    addAndMakeVisible (knob.label);

    if (parameterID != nullptr)
        knob.attach (audioProcessor.parameters, parameterID);
}

void VelmoraAudioProcessorEditor::setUpMainKnobs()
{
    for (size_t k = 0; k < mainKnobs.size(); ++k)
        setUpKnob (mainKnobs[k], paramNames[k], knobAccents[k], paramIDs[k]);

    // Set after the attachment so that these replace its conversions.
    auto& preDelay = mainKnobs[preDelayKnobIndex].slider;
    // A typed "nan" or "inf" keeps the knob's value; a non-finite value (an old
    // project may carry one) shows as the default, which is what plays.
    const auto* preDelayParameter = audioProcessor.parameters.getParameter (ParamID::Derez);
    const auto fallback =
        preDelayParameter != nullptr
            ? static_cast<double> (preDelayParameter->convertFrom0to1 (preDelayParameter->getDefaultValue()))
            : 0.0;
    preDelay.textFromValueFunction = [fallback] (double value)
    { return PreDelayText::fromValue (value, fallback); };
    preDelay.valueFromTextFunction = [&preDelay] (const juce::String& text)
    { return PreDelayText::toValue (text, preDelay.getValue()); };
    preDelay.updateText();

    // The texture mix follows Dry / Wet on the audio thread; nothing to do here.
}

void VelmoraAudioProcessorEditor::setUpPreDelaySync()
{
    makeRotary (preDelaySyncRateKnob);
    setAccent (preDelaySyncRateKnob, Palette::preDelayAccent);
    addAndMakeVisible (preDelaySyncRateKnob);
    preDelaySyncRateAttachment = std::make_unique<SliderAttachment> (
        audioProcessor.parameters, ParamID::PreDelaySyncRate, preDelaySyncRateKnob);
    ui::keepSliderValuesFinite (preDelaySyncRateKnob,
                                *audioProcessor.parameters.getParameter (ParamID::PreDelaySyncRate));

    preDelaySyncButton.getProperties().set ("noteIcon", true);
    // Also runs when the host, a preset or A/B switches sync.
    preDelaySyncButton.onClick = [this] { showPreDelayOrSyncRate(); };
    preDelaySyncAttachment =
        setUpSwitch (preDelaySyncButton, textButton (Palette::preDelayAccent), ParamID::PreDelaySync);
}

void VelmoraAudioProcessorEditor::showPreDelayOrSyncRate()
{
    const auto synced = preDelaySyncButton.getToggleState();
    mainKnobs[preDelayKnobIndex].slider.setVisible (!synced);
    preDelaySyncRateKnob.setVisible (synced);
}

void VelmoraAudioProcessorEditor::setUpLowerRow()
{
    setUpKnob (lowCutKnob, filterNames[0], filterAccents[0], filterIDs[0]);
    setUpKnob (highCutKnob, filterNames[1], filterAccents[1], filterIDs[1]);
    setUpKnob (crushKnob, "Crush", Palette::crushAccent, ParamID::Grit);
    setUpKnob (noiseKnob, "Noise", Palette::noiseAccent, ParamID::Noise);
    setUpPanelToggle (noisePanelButton, &VelmoraAudioProcessorEditor::toggleNoiseAdvancedPanel);
    noiseSelfOscAttachment = setUpSwitch (
        noiseSelfOscButton,
        {Palette::transparent, Palette::selfOscOnFill, Palette::sand, Palette::cream, Palette::transparent},
        ParamID::NoiseSelfOsc);

    setUpKnob (pulseKnob, "Pulse", Palette::pulseAccent, ParamID::Wobble);
    setUpPanelToggle (wobblePanelButton, &VelmoraAudioProcessorEditor::toggleWobbleAdvancedPanel);
    setUpPanelToggle (duckPanelButton, &VelmoraAudioProcessorEditor::toggleDuckAdvancedPanel);

    duckSidechainButton.getProperties().set ("linkIcon", true);
    duckSidechainAttachment =
        setUpSwitch (duckSidechainButton, textButton (Palette::duckAccent), ParamID::DuckSidechain);

    setUpKnob (duckKnob, "Amount", Palette::duckAccent, ParamID::Duck);
    // The panel toggle and the sidechain link sit over the Duck knob's corners.
    duckPanelButton.toFront (false);
    duckSidechainButton.toFront (false);

    // Clouds is no host parameter: the processor keeps it, and the window shows
    // what the processor has.
    setUpKnob (cloudsKnob, "Clouds", Palette::cloudsAccent, nullptr);
    cloudsKnob.slider.setRange (0.0, 100.0, 0.0);
    cloudsKnob.slider.setNumDecimalPlacesToDisplay (0);
    cloudsKnob.slider.setValue (static_cast<double> (audioProcessor.clouds.load()),
                                juce::dontSendNotification);
    cloudsKnob.slider.onValueChange = [this]
    { audioProcessor.clouds.store (static_cast<float> (cloudsKnob.slider.getValue())); };

    setUpKnob (outputKnob, "OUT", Palette::outputAccent, ParamID::OutputGain);
    outputKnob.slider.setPopupDisplayEnabled (true, true, this, 2000);
    outputKnob.label.setJustificationType (juce::Justification::centredRight);
    // Its box is only 32 units wide: no border, so "OUT" fits at every size.
    outputKnob.label.setBorderSize (juce::BorderSize<int> (0));
    outputKnob.label.setMinimumHorizontalScale (0.8f);
}

void VelmoraAudioProcessorEditor::setUpPanels()
{
    // A panel's close button acts like its "-" toggle.
    const auto wire = [this] (AdvancedPanel& panel, SidePanel which)
    {
        panel.onClose = [this, which]
        {
            toggleFor (which).setToggleState (false, juce::dontSendNotification);
            togglePanel (which);
        };
        addChildComponent (panel);
    };
    wire (noisePanel, SidePanel::noise);
    wire (wobblePanel, SidePanel::pulse);
    wire (duckPanel, SidePanel::duck);
}

void VelmoraAudioProcessorEditor::setUpFooterAndHeader()
{
    // Filled in cream with dark text while on.
    bypassAttachment = setUpSwitch (
        bypassButton,
        {Palette::transparent, Palette::cream, Palette::sand, Palette::charcoal, Palette::transparent},
        ParamID::Bypass);

    // PANIC only raises the request; the audio thread clears its state at the
    // start of its next block.
    Palette::setButtonColours (panicButton, Palette::plainButton);
    panicButton.onClick = [this] { audioProcessor.resetRequested.store (true); };
    addAndMakeVisible (panicButton);

    for (auto* button : {&abButtonA, &abCopyButton, &abButtonB})
    {
        Palette::setButtonColours (*button, Palette::plainButton);
        addAndMakeVisible (*button);
    }
    abButtonA.onClick = [this]
    {
        abCompare.select (0);
        updateAbButtons();
    };
    abButtonB.onClick = [this]
    {
        abCompare.select (1);
        updateAbButtons();
    };
    abCopyButton.onClick = [this] { abCompare.copyToOther(); };
    updateAbButtons();

    reverbModeBox.addItemList ({"Deep Space", "Nebula", "Aurora", "Void"}, 1);
    reverbModeBox.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (reverbModeBox);
    reverbModeAttachment =
        ui::ChoiceAttachment::to (audioProcessor.parameters, ParamID::ReverbMode, reverbModeBox);
    reverbModeBox.onChange = [this] { reverbModeChanged(); };
    reverbModeChanged();
}
