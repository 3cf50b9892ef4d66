#include "editor/EditorColours.h"
#include "editor/EditorTables.h"
#include "editor/FiniteParameterView.h"
#include "editor/PluginEditor.h"
#include "state/ParameterIDs.h"

#include <cmath>

namespace
{
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// Sets a knob's accent; repaints it only when the colour really changed.
void setKnobAccent (juce::Slider& slider, juce::Colour accent)
{
    if (slider.getProperties().set ("accentColour", static_cast<int> (accent.getARGB())))
        slider.repaint();
}

// A slider's value box and a combo box's text are labels made from the look
// and feel's colours when they were created; recolour the live ones.
void recolourChildLabels (juce::Component& owner, juce::Colour colour)
{
    for (auto* child : owner.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setColour (juce::Label::textColourId, colour);
}
} // namespace

void VelmoraAudioProcessorEditor::timerCallback()
{
    advanceWetLevel();

    // One breath of the grain every 231 ticks (about 7.6 s).
    grainPhase += 0.0272271354f;
    if (grainPhase > twoPi)
        grainPhase -= twoPi;

    // The Pulse glow follows the free pulse speed, about one cycle per second
    // per hertz at 30 ticks a second.
    pulsePhase += twoPi * juce::jlimit (0.05f, 30.0f, shown (ParamID::WobbleSpeed)) / 30.0f;
    if (pulsePhase > twoPi)
        pulsePhase -= twoPi;

    slides.tick();
    wobblePanel.applyWaveChange();

    refreshAccents();
    refreshPulseGlow();
    followClouds();

    if (presetSelector.getText() != audioProcessor.getPresetName())
        presetSelector.setText (audioProcessor.getPresetName(), juce::dontSendNotification);

    updateAbButtons();
    refreshBackground();
    if (scaledGrain.tick())
        repaint();
}

// Colours fade toward grey while the effect is dry or bypassed.
void VelmoraAudioProcessorEditor::advanceWetLevel()
{
    const auto target = shown (ParamID::Bypass) > 0.5f ? 0.0f : shown (ParamID::DryWet);
    wetLevel += (target - wetLevel) * 0.08f;
    // The last quarter of an 8-bit colour step is invisible: land exactly, so
    // the colours settle on their true values and the repaints stop.
    if (std::abs (target - wetLevel) < 0.001f)
        wetLevel = target;
}

void VelmoraAudioProcessorEditor::refreshAccents()
{
    // The accents depend on nothing but the wet level.
    if (wetLevel == appliedWetLevel)
        return;
    appliedWetLevel = wetLevel;

    const auto fade = [this] (juce::Colour colour) { return EditorColours::desaturate (colour, wetLevel); };
    const auto accent = fade (Palette::cream);
    const auto label = fade (Palette::sand);

    noisePanel.applyColours (fade (Palette::noiseAccent), label);
    wobblePanel.applyColours (fade (Palette::pulseAccent), label);
    duckPanel.applyColours (fade (Palette::duckAccent), label);

    if (accent != fadedAccent || label != fadedLabel)
    {
        fadedAccent = accent;
        fadedLabel = label;
        refreshFadingLookAndFeelColours (accent, label);
    }

    for (size_t k = 0; k < mainKnobs.size(); ++k)
    {
        setKnobAccent (mainKnobs[k].slider, fade (knobAccents[k]));
        mainKnobs[k].label.setColour (juce::Label::textColourId, label);
    }
    const std::pair<KnobControl*, juce::Colour> others[] = {
        {&lowCutKnob, filterAccents[0]},      {&highCutKnob, filterAccents[1]},
        {&crushKnob, Palette::crushAccent},   {&noiseKnob, Palette::noiseAccent},
        {&cloudsKnob, Palette::cloudsAccent}, {&outputKnob, Palette::outputAccent},
        {&duckKnob, Palette::duckAccent}};
    for (const auto& [knob, colour] : others)
    {
        setKnobAccent (knob->slider, fade (colour));
        knob->label.setColour (juce::Label::textColourId, label);
    }

    panicButton.setColour (juce::TextButton::textColourOffId, label);
    for (auto* button : {&abButtonA, &abCopyButton, &abButtonB})
    {
        button->setColour (juce::TextButton::textColourOffId, label);
        button->setColour (juce::TextButton::textColourOnId, accent);
    }
}

// The look and feel's shared colours follow the fade. Controls copy some of
// them when they are created, so the live copies are updated here too, and
// only on ticks where the faded colours actually changed.
void VelmoraAudioProcessorEditor::refreshFadingLookAndFeelColours (juce::Colour accent, juce::Colour label)
{
    for (int id :
         {static_cast<int> (juce::Slider::thumbColourId),
          static_cast<int> (juce::Slider::rotarySliderFillColourId),
          static_cast<int> (juce::Slider::textBoxTextColourId),
          static_cast<int> (juce::ComboBox::textColourId), static_cast<int> (juce::ComboBox::arrowColourId)})
        lookAndFeel.setColour (id, accent);
    lookAndFeel.setColour (juce::Label::textColourId, label);

    std::vector<juce::Slider*> sliders{&preDelaySyncRateKnob};
    for (auto& knob : mainKnobs)
        sliders.push_back (&knob.slider);
    for (auto* knob : {&lowCutKnob, &highCutKnob, &crushKnob, &noiseKnob, &pulseKnob, &cloudsKnob, &duckKnob})
        sliders.push_back (&knob->slider);
    for (const auto* panel :
         {static_cast<AdvancedPanel*> (&noisePanel), static_cast<AdvancedPanel*> (&wobblePanel),
          static_cast<AdvancedPanel*> (&duckPanel)})
        for (auto* knob : panel->getKnobs())
            sliders.push_back (&knob->slider);
    for (auto* slider : sliders)
        recolourChildLabels (*slider, accent);

    for (auto* box :
         {static_cast<juce::ComboBox*> (&reverbModeBox), static_cast<juce::ComboBox*> (&presetSelector),
          &wobblePanel.waveBox, &wobblePanel.modeBox})
    {
        recolourChildLabels (*box, accent);
        box->repaint();
    }
}

void VelmoraAudioProcessorEditor::refreshPulseGlow()
{
    const auto amount = shown (ParamID::Wobble);
    const auto glow = amount > 0.001f ? (std::sin (pulsePhase) * 0.5f + 0.5f) * 0.65f + 0.35f : 0.0f;
    const auto accent = EditorColours::desaturate (Palette::pulseAccent, wetLevel)
                            .interpolatedWith (Palette::glowPeak, glow * amount * 0.45f);
    auto& knobProperties = pulseKnob.slider.getProperties();
    const auto accentChanged = knobProperties.set ("accentColour", static_cast<int> (accent.getARGB()));
    const auto glowChanged = knobProperties.set ("lfoGlow", static_cast<double> (glow * amount));
    if (accentChanged || glowChanged)
        pulseKnob.slider.repaint();
    pulseKnob.label.setColour (juce::Label::textColourId, fadedLabel);
}

// Clouds lives in the processor, and a session restored while the window is
// open changes it there. The knob follows without notifying, so it neither
// writes the value back nor counts as an edit. Compared in single precision,
// as stored, so a value the knob itself wrote never moves it; a value the
// knob cannot take shows as the audio thread reads it.
void VelmoraAudioProcessorEditor::followClouds()
{
    auto& knob = cloudsKnob.slider;
    const auto clouds = ui::finiteClampedClouds (audioProcessor.clouds.load());
    if (static_cast<float> (knob.getValue()) != clouds)
        knob.setValue (static_cast<double> (clouds), juce::dontSendNotification);
}

void VelmoraAudioProcessorEditor::refreshBackground()
{
    const auto look =
        makeBackgroundLook (shown (ParamID::LowCut), shown (ParamID::HighCut), reverbModeBox.getSelectedId(),
                            wetLevel, shown (ParamID::Noise), grainPhase);
    if (look == backgroundLook)
        return;
    backgroundLook = look;
    repaint();
}
