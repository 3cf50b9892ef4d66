#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <optional>

// Every colour the plug-in paints: the window and its side panels, the preset
// browser, the info window and the update popup. Colours are 32-bit ARGB. The
// rest of the code names them by what they do; a new colour belongs here.
namespace Palette
{
// Tones the surfaces share.
inline const juce::Colour cream{0xffe8d9b8};    // accents, values, title; the light panels' ground
inline const juce::Colour sand{0xffc4bfa8};     // labels and idle button texts
inline const juce::Colour charcoal{0xff3a3b40}; // knob tracks, boxes, menus; the popup's ground
inline const juce::Colour slate{0xff505258};    // a highlighted menu item, the value bubble's outline
inline const juce::Colour ink{0xff1a1b1f};      // text and solid buttons on the light panels
inline const juce::Colour transparent{0x00000000};

// The window's background, over the reverb mode's colours.
inline const juce::Colour headerShade{0x14000000};
inline const juce::Colour& headerRule = slate;
inline const juce::Colour headerHighlight{0x04ffffff};    // a soft sheen under the header rule,
inline const juce::Colour headerHighlightEnd{0x00ffffff}; // fading to clear white
inline const juce::Colour& sectionRule = charcoal;
inline const juce::Colour columnRule{0xff2e2f38};
inline const juce::Colour caption{0xff9a9a9e};
inline const juce::Colour brand{0xff666666};

// The colours of one reverb mode: `light` shows at the left edge as Low Cut
// rises, `dark` at the right edge as High Cut falls; all opaque.
struct ModeColours
{
    juce::Colour base, light, dark;
};

// "Deep Space", "Nebula", "Aurora", "Void", in the order of the mode choice.
inline const std::array<ModeColours, 4> modeColours = {{
    {juce::Colour (0xff262a3a), juce::Colour (0xff353b52), juce::Colour (0xff141724)},
    {juce::Colour (0xff3a3830), juce::Colour (0xff4a4840), juce::Colour (0xff252420)},
    {juce::Colour (0xff2a3540), juce::Colour (0xff384856), juce::Colour (0xff1a232c)},
    {juce::Colour (0xff1c1a24), juce::Colour (0xff2a2634), juce::Colour (0xff0e0c14)},
}};

// Knob accents: the value arc of each knob, the colour its glow and fade start from.
inline const juce::Colour& decayAccent = cream;
inline const juce::Colour& brightnessAccent = sand;
inline const juce::Colour pulseAccent{0xffb0c4b1}; // also Modulation
inline const juce::Colour& modulationAccent = pulseAccent;
inline const juce::Colour preDelayAccent{0xffc9aa88}; // also the synced rate and its note button
inline const juce::Colour sizeAccent{0xffa8b8c8};
inline const juce::Colour& dryWetAccent = cream;
inline const juce::Colour lowCutAccent{0xffcca870};
inline const juce::Colour highCutAccent{0xff9ab8a0};
inline const juce::Colour crushAccent{0xffd8a878};
inline const juce::Colour noiseAccent{0xffb0b0b8};
inline const juce::Colour cloudsAccent{0xffb8a8c8};
inline const juce::Colour duckAccent{0xffe8b8a8};
inline const juce::Colour& outputAccent = cream;
// What the Pulse knob's accent brightens toward at the top of its glow.
inline const juce::Colour glowPeak{0xffffffff};

// Details of the controls.
inline const juce::Colour linkIconWell{0x28000000};  // behind the sidechain link while it is on
inline const juce::Colour selfOscOnFill{0x22000000}; // the self-oscillation switch while on
inline const juce::Colour textSelection{0x33e8d9b8}; // selected text in a knob's value box

// The side panels: a translucent dark well with an inner shadow.
inline const juce::Colour panelWell{0x18000000};
inline const juce::Colour panelShadow{0x30000000}; // at the edge, fading to transparent 6 px in
inline const juce::Colour panelOutline{0x40000000};

// The light panels (preset browser, info window): dark ink on cream.
inline const juce::Colour lightPanelGrey{0xff5a5b60}; // secondary text, unsorted column heads
inline const juce::Colour lightPanelRule{0xffd8c8a0}; // rules and outline-only button borders

// The colours of a text button: its fill when off and on, its text when off
// and on, and its border, which the look and feel draws in the combo-box
// outline colour. Without a border colour the button keeps the one its look
// and feel gives.
struct ButtonColours
{
    juce::Colour fill, fillOn, text, textOn;
    std::optional<juce::Colour> outline;
};

void setButtonColours (juce::TextButton& button, const ButtonColours& colours);

// The window's plain buttons: text only, sand when off and cream when on.
inline const ButtonColours plainButton{transparent, transparent, sand, cream, transparent};
} // namespace Palette
