#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the update popup puts things, in its own coordinates. Everything sits
// in the popup inset by 24; the gaps between the texts shrink to what is left
// when the popup is too small.
struct UpdatePopupLayout
{
    juce::Rectangle<int> content;
    juce::Rectangle<int> title;
    int ruleY = 0; // the 1-pixel rule under the title, drawn across the content width
    juce::Rectangle<int> version;
    juce::Rectangle<int> notes;
    juce::Rectangle<int> buttonRow;
    juce::Rectangle<int> download;
    juce::Rectangle<int> later;
};

UpdatePopupLayout layOutUpdatePopup (int width, int height);
