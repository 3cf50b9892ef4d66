/*
 * Counts finished files and the time since construction, and writes to one stdio stream in the
 * chosen style. In bar style, update() redraws one line in place, and problem() erases it first so
 * each message gets a clean line; the next update draws the bar again below the messages. In lines
 * style, each fileRendered() prints one line. summary() closes the bar and lines styles; the none
 * style prints only problems.
 */
#include "render/ProgressDisplay.h"

#include <cstdlib>
#include <unistd.h>

namespace
{
juce::String speedText (double audioSeconds, double wallSeconds)
{
    // No elapsed time gives no speed text instead of a division by zero.
    if (wallSeconds <= 0.0)
        return {};
    // Rounded to a whole factor: 90 s of audio in 3 s gives "30x real time".
    return juce::String (juce::roundToInt (audioSeconds / wallSeconds)) + "x real time";
}

juce::String secondsText (double seconds)
{
    return juce::String (seconds, 1) + " s";
}
} // namespace

ProgressDisplay::ProgressDisplay (Style displayStyle, int files, std::FILE* output)
    : style (displayStyle)
    , totalFiles (files)
    , stream (output)
    , startMilliseconds (juce::Time::getMillisecondCounter())
{
}

ProgressDisplay::Style ProgressDisplay::styleFor (bool quiet, std::FILE* output)
{
    if (quiet)
        return Style::none;
    const char* terminal = std::getenv ("TERM");
    // A TERM of "dumb" gets lines instead of the bar; an unset TERM does not prevent the bar.
    const bool dumb = terminal != nullptr && juce::String (terminal) == "dumb";
    return ::isatty (::fileno (output)) != 0 && !dumb ? Style::bar : Style::lines;
}

double ProgressDisplay::elapsedSeconds() const
{
    return (juce::Time::getMillisecondCounter() - startMilliseconds) / 1000.0;
}

void ProgressDisplay::clearBar()
{
    if (barShown)
        std::fputs ("\r\033[K", stream);
    barShown = false;
}

void ProgressDisplay::drawBar (double audioSeconds)
{
    constexpr int width = 24;
    // Integer division: 3 of 10 files gives 24 * 3 / 10 = 7 filled cells. Zero files shows a full
    // bar.
    const auto filled = totalFiles > 0 ? width * filesDone / totalFiles : width;
    const auto bar =
        juce::String::repeatedString ("#", filled) + juce::String::repeatedString ("-", width - filled);
    const auto text = "\r\033[K[" + bar + "] " + juce::String (filesDone) + "/" + juce::String (totalFiles) +
                      " files  " + secondsText (audioSeconds) + " of audio  " +
                      speedText (audioSeconds, elapsedSeconds());
    std::fputs (text.toRawUTF8(), stream);
    std::fflush (stream);
    barShown = true;
}

void ProgressDisplay::fileRendered (const juce::String& input, const juce::String& output,
                                    double audioSeconds, double wallSeconds)
{
    ++filesDone;
    // In bar style the file is only counted here; the next update() shows it.
    if (style != Style::lines)
        return;
    const auto line = "[" + juce::String (filesDone) + "/" + juce::String (totalFiles) + "] " + input +
                      " -> " + output + "  " + secondsText (audioSeconds) + ", " +
                      speedText (audioSeconds, wallSeconds) + "\n";
    std::fputs (line.toRawUTF8(), stream);
    std::fflush (stream);
}

void ProgressDisplay::fileFailed()
{
    // Failed files also advance the count, so the bar reaches full even when some fail.
    ++filesDone;
}

void ProgressDisplay::problem (const juce::String& text)
{
    clearBar();
    std::fputs ((text + "\n").toRawUTF8(), stream);
    std::fflush (stream);
}

void ProgressDisplay::update (double audioSeconds)
{
    if (style == Style::bar)
        drawBar (audioSeconds);
}

void ProgressDisplay::summary (int rendered, double audioSeconds)
{
    if (style == Style::none)
        return;
    // The bar is drawn once more with the final figures and then erased, so the summary line takes
    // its place.
    if (style == Style::bar)
        drawBar (audioSeconds);
    clearBar();
    const auto elapsed = elapsedSeconds();
    auto text = "rendered " + juce::String (rendered) + " of " + juce::String (totalFiles) +
                " files: " + secondsText (audioSeconds) + " of audio in " + juce::String (elapsed, 2) + " s";
    // The speed is omitted when no audio was written or no time has passed.
    if (audioSeconds > 0.0 && elapsed > 0.0)
        text << " (" << speedText (audioSeconds, elapsed) << ")";
    std::fputs ((text + "\n").toRawUTF8(), stream);
    std::fflush (stream);
}
