#pragma once

#include "editor/AdvancedPanel.h"
#include "editor/FiniteAttachments.h"

#include <atomic>

// Secondary settings of the Pulse engine: depth, free speed or synced rate,
// wave shape, bias and stereo spread, the waveform and whether it moves the
// level (VCA) or a low-pass filter (VCF).
class WobbleAdvancedPanel : public AdvancedPanel, private juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit WobbleAdvancedPanel (juce::AudioProcessorValueTreeState& parameters,
                                  juce::Colour accentColour = Palette::pulseAccent);
    ~WobbleAdvancedPanel() override;

    void resized() override;

    // Applies the last waveform the parameter reported: Shape only means
    // something for the triangle and the square. Runs on the editor's timer,
    // since the parameter can change on any thread.
    void applyWaveChange();

    KnobControl depthKnob, speedKnob, rateKnob, shapeKnob, biasKnob, spreadKnob;
    juce::ComboBox waveBox, modeBox;
    juce::TextButton syncButton;

private:
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void showSpeedOrRate();

    std::unique_ptr<ui::ToggleAttachment> syncAttachment;
    std::unique_ptr<ui::ChoiceAttachment> waveAttachment;
    std::unique_ptr<ui::ChoiceAttachment> modeAttachment;

    std::atomic<int> reportedWave{0};
    int appliedWave = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WobbleAdvancedPanel)
};
