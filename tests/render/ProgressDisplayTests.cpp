/*
 * Tests ProgressDisplay by capturing everything it writes to a std::tmpfile stream. Captured owns
 * the stream and closes it on destruction. text() flushes, rewinds and reads the whole stream, so
 * each call returns everything written so far, not just the latest output. The tests cover the bar
 * style redrawn in place, the line style with one line per file, the silent style that still
 * prints problems, and styleFor.
 */
#include "render/ProgressDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
// What the display wrote to a temporary stream.
class Captured
{
public:
    Captured()
        : stream (std::tmpfile())
    {
    }
    ~Captured() { std::fclose (stream); }
    Captured (const Captured&) = delete;
    Captured& operator= (const Captured&) = delete;

    std::FILE* get() const { return stream; }

    juce::String text() const
    {
        // Flushing first moves the display's buffered writes into the file before it is read back.
        std::fflush (stream);
        std::rewind (stream);
        juce::MemoryOutputStream bytes;
        char buffer[256];
        size_t read = 0;
        while ((read = std::fread (buffer, 1, sizeof (buffer), stream)) > 0)
            bytes.write (buffer, read);
        return bytes.toString();
    }

private:
    std::FILE* stream;
};
} // namespace

TEST (ProgressDisplay, TheBarShowsFilesAudioAndSpeedInPlaceAndGivesWayToMessages)
{
    Captured out;
    ProgressDisplay display (ProgressDisplay::Style::bar, 4, out.get());
    display.fileRendered ("a.wav", "out/a.wav", 12.5, 0.1);
    juce::Thread::sleep (20); // the speed needs some time gone by
    display.update (12.5);
    const auto bar = out.text();
    // One of four files fills a quarter of the bar, 6 of its 24 cells.
    EXPECT_TRUE (bar.startsWith ("\r\033[K[######------------------] 1/4 files  12.5 s of audio  ")) << bar;
    EXPECT_TRUE (bar.endsWith ("x real time")) << bar;
    EXPECT_FALSE (bar.contains ("\n")); // redrawn in place

    display.problem ("error: b.wav: no such file");
    // A problem message clears the bar's line and ends with a newline, so the message stays on
    // screen.
    EXPECT_TRUE (out.text().endsWith ("x real time\r\033[Kerror: b.wav: no such file\n")) << out.text();
    display.fileFailed();
    display.summary (1, 12.5);
    EXPECT_TRUE (out.text().contains ("\r\033[Krendered 1 of 4 files: 12.5 s of audio in ")) << out.text();
}

TEST (ProgressDisplay, LinesNameEachFileAndQuietShowsOnlyProblems)
{
    Captured lines;
    ProgressDisplay shown (ProgressDisplay::Style::lines, 2, lines.get());
    shown.fileRendered ("a.wav", "out/a.wav", 3.0, 0.02);
    shown.update (3.0);
    // 3.0 s of audio rendered in 0.02 s gives 3.0 / 0.02 = 150x real time.
    EXPECT_EQ (lines.text(), "[1/2] a.wav -> out/a.wav  3.0 s, 150x real time\n");

    Captured quiet;
    ProgressDisplay none (ProgressDisplay::Style::none, 2, quiet.get());
    none.fileRendered ("a.wav", "out/a.wav", 3.0, 0.02);
    none.update (3.0);
    none.summary (1, 3.0);
    // With the none style, progress and summary write nothing at all.
    EXPECT_TRUE (quiet.text().isEmpty());
    none.problem ("warning: a.wav: clipped");
    EXPECT_EQ (quiet.text(), "warning: a.wav: clipped\n");

    EXPECT_EQ (ProgressDisplay::styleFor (true), ProgressDisplay::Style::none);
    // With false as the first argument, a stream that is not a terminal (here a temporary file)
    // gets the lines style.
    EXPECT_EQ (ProgressDisplay::styleFor (false, lines.get()),
               ProgressDisplay::Style::lines); // not a terminal
}
