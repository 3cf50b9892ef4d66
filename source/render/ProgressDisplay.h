#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>

// What the renderer shows while it works, on standard error: a bar redrawn in
// place on a terminal, one line per finished file otherwise, nothing with
// --quiet. Errors and warnings are shown in every style, above the bar.
class ProgressDisplay
{
public:
    enum class Style
    {
        bar,
        lines,
        none
    };

    ProgressDisplay (Style style, int totalFiles, std::FILE* stream = stderr);

    // The style for this run: none when quiet, a bar when the stream is a
    // terminal, lines otherwise.
    static Style styleFor (bool quiet, std::FILE* stream = stderr);

    void fileRendered (const juce::String& input, const juce::String& output, double audioSeconds,
                       double wallSeconds);
    void fileFailed();
    void problem (const juce::String& text); // "error: ..." or "warning: ..."

    // Redraws the bar with the audio written so far (bar style only).
    void update (double audioSeconds);

    // The closing line: files rendered, audio, time and speed.
    void summary (int rendered, double audioSeconds);

private:
    void clearBar();
    void drawBar (double audioSeconds);
    double elapsedSeconds() const;

    Style style;
    int totalFiles;
    int filesDone = 0;
    std::FILE* stream;
    bool barShown = false;
    juce::uint32 startMilliseconds;
};
