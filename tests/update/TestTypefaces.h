#pragma once

#include "platform/TypefaceSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A look and feel that offers text faces the way the plug-in's own does,
// built from the system's DejaVu fonts; the medium face is left out to stand
// for one that failed to load.
class TestTypefaceLookAndFeel : public juce::LookAndFeel_V4, public TypefaceSource
{
public:
    TestTypefaceLookAndFeel()
        : regular (load ("DejaVuSans.ttf"))
        , bold (load ("DejaVuSans-Bold.ttf"))
    {
    }

    juce::Typeface::Ptr getRegularTypeface() const override { return regular; }
    juce::Typeface::Ptr getMediumTypeface() const override { return nullptr; }
    juce::Typeface::Ptr getBoldTypeface() const override { return bold; }

private:
    static juce::Typeface::Ptr load (const char* fileName)
    {
        juce::MemoryBlock data;
        juce::File ("/usr/share/fonts/truetype/dejavu").getChildFile (fileName).loadFileAsData (data);
        if (data.isEmpty())
            return nullptr;
        return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    }

    juce::Typeface::Ptr regular;
    juce::Typeface::Ptr bold;
};
