#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace ui
{
// Makes a slider attached to `parameter` show every value through
// finiteClampedValue: the parameter's default for a non-finite value, the
// nearest bound for one out of range. A host can set a parameter to NaN (the
// audio thread and the saved state read it as the default); the framework's
// slider would take NaN on and, since NaN never equals itself, keep
// re-posting the update to itself for as long as the window is open. Call
// after attaching: it replaces the attachment's slider range with the same
// mapping plus that guard.
void keepSliderValuesFinite (juce::Slider& slider, const juce::RangedAudioParameter& parameter);
} // namespace ui
