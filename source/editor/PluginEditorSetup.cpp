#include "editor/EditorColours.h"
#include "editor/EditorTables.h"
#include "editor/FiniteSliderRange.h"
#include "editor/PluginEditor.h"
#include "editor/PreDelayText.h"
#include "state/ParameterIDs.h"

namespace
{
// buttonColourId, buttonOnColourId, textColourOffId, textColourOnId and the
// outline (the combo-box outline colour id, which button borders use).
void setButtonColours (juce::TextButton& button, std::array<juce::uint32, 5> colours)
{
    button.setColour (juce::TextButton::buttonColourId, juce::Colour (colours[0]));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (colours[1]));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (colours[2]));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (colours[3]));
    button.setColour (juce::ComboBox::outlineColourId, juce::Colour (colours[4]));
}

constexpr std::array<juce::uint32, 5> plainButton = {0, 0, 0xffc4bfa8, 0xffe8d9b8, 0};

void setAccent (juce::Slider& slider, juce::uint32 accent)
{
    slider.getProperties().set ("accentColour", static_cast<int> (accent));
}

void makeRotary (juce::Slider& slider)
{
    slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 64, 16);
}
} // namespace

void VelmoraAudioProcessorEditor::setUpKnob (KnobControl& knob, const juce::String& labelText,
                                             juce::uint32 accent, const char* parameterID)
{
    makeRotary (knob.slider);
    setAccent (knob.slider, accent);
    addAndMakeVisible (knob.slider);

    knob.label.setText (labelText, juce::dontSendNotification);
    knob.label.setFont (lookAndFeel.getRegularFont (12.0f));
    knob.label.setJustificationType (juce::Justification::centred);
    knob.label.setColour (juce::Label::textColourId, EditorColours::sand);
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
    setAccent (preDelaySyncRateKnob, preDelaySyncRateAccent);
    addAndMakeVisible (preDelaySyncRateKnob);
    preDelaySyncRateAttachment = std::make_unique<SliderAttachment> (
        audioProcessor.parameters, ParamID::PreDelaySyncRate, preDelaySyncRateKnob);
    ui::keepSliderValuesFinite (preDelaySyncRateKnob,
                                *audioProcessor.parameters.getParameter (ParamID::PreDelaySyncRate));

    preDelaySyncButton.getProperties().set ("noteIcon", true);
    preDelaySyncButton.setClickingTogglesState (true);
    setButtonColours (preDelaySyncButton, {0, 0, 0xffc4bfa8, 0xffc9aa88, 0});
    // Also runs when the host, a preset or A/B switches sync: the attachment
    // updates the button with a synchronous click notification.
    preDelaySyncButton.onClick = [this] { showPreDelayOrSyncRate(); };
    addAndMakeVisible (preDelaySyncButton);
    preDelaySyncAttachment =
        ui::ToggleAttachment::to (audioProcessor.parameters, ParamID::PreDelaySync, preDelaySyncButton);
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
    setUpKnob (crushKnob, "Crush", crushAccent, ParamID::Grit);
    setUpKnob (noiseKnob, "Noise", noiseAccent, ParamID::Noise);

    noisePanelButton.setClickingTogglesState (true);
    setButtonColours (noisePanelButton, plainButton);
    noisePanelButton.onClick = [this] { toggleNoiseAdvancedPanel(); };
    addAndMakeVisible (noisePanelButton);

    noiseSelfOscButton.setClickingTogglesState (true);
    setButtonColours (noiseSelfOscButton, {0, 0x22000000, 0xffc4bfa8, 0xffe8d9b8, 0});
    addAndMakeVisible (noiseSelfOscButton);
    noiseSelfOscAttachment =
        ui::ToggleAttachment::to (audioProcessor.parameters, ParamID::NoiseSelfOsc, noiseSelfOscButton);

    setUpKnob (pulseKnob, "Pulse", pulseAccent, ParamID::Wobble);
    wobblePanelButton.setClickingTogglesState (true);
    setButtonColours (wobblePanelButton, plainButton);
    wobblePanelButton.onClick = [this] { toggleWobbleAdvancedPanel(); };
    addAndMakeVisible (wobblePanelButton);

    duckPanelButton.setClickingTogglesState (true);
    setButtonColours (duckPanelButton, plainButton);
    duckPanelButton.onClick = [this] { toggleDuckAdvancedPanel(); };
    addAndMakeVisible (duckPanelButton);

    duckSidechainButton.getProperties().set ("linkIcon", true);
    duckSidechainButton.setClickingTogglesState (true);
    setButtonColours (duckSidechainButton, {0, 0, 0xffc4bfa8, 0xffe8b8a8, 0});
    addAndMakeVisible (duckSidechainButton);
    duckSidechainAttachment =
        ui::ToggleAttachment::to (audioProcessor.parameters, ParamID::DuckSidechain, duckSidechainButton);

    setUpKnob (duckKnob, "Amount", duckAccent, ParamID::Duck);
    // The panel toggle and the sidechain link sit over the Duck knob's corners.
    duckPanelButton.toFront (false);
    duckSidechainButton.toFront (false);

    // Clouds is no host parameter: the processor keeps it, and the window shows
    // what the processor has.
    setUpKnob (cloudsKnob, "Clouds", cloudsAccent, nullptr);
    cloudsKnob.slider.setRange (0.0, 100.0, 0.0);
    cloudsKnob.slider.setNumDecimalPlacesToDisplay (0);
    cloudsKnob.slider.setValue (static_cast<double> (audioProcessor.clouds.load()),
                                juce::dontSendNotification);
    cloudsKnob.slider.onValueChange = [this]
    { audioProcessor.clouds.store (static_cast<float> (cloudsKnob.slider.getValue())); };

    setUpKnob (outputKnob, "OUT", outputAccent, ParamID::OutputGain);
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
    bypassButton.setClickingTogglesState (true);
    setButtonColours (bypassButton, {0, 0xffe8d9b8, 0xffc4bfa8, 0xff3a3b40, 0});
    addAndMakeVisible (bypassButton);
    bypassAttachment = ui::ToggleAttachment::to (audioProcessor.parameters, ParamID::Bypass, bypassButton);

    // PANIC only raises the request; the audio thread clears its state at the
    // start of its next block.
    setButtonColours (panicButton, plainButton);
    panicButton.onClick = [this] { audioProcessor.resetRequested.store (true); };
    addAndMakeVisible (panicButton);

    for (auto* button : {&abButtonA, &abCopyButton, &abButtonB})
    {
        setButtonColours (*button, plainButton);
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
