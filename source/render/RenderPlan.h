#pragma once

#include "render/RenderOptions.h"

#include <juce_core/juce_core.h>

#include <vector>

struct RenderJob
{
    juce::File input;
    juce::File output;
};

// An input found unusable while planning (missing, not a regular file): it is
// reported and skipped, the others still render.
struct SkippedInput
{
    juce::String input;
    juce::String reason;
};

// Which file goes where. One input file: OUT is the output file when it ends
// in ".wav" (and is no folder), else the folder the output goes into. Several
// inputs or a folder: OUT is a folder. In a folder each output keeps its
// input's name (plus --suffix, with ".wav"), and with --recursive the
// sub-folders of a folder input are repeated under OUT.
struct RenderPlan
{
    std::vector<RenderJob> jobs;
    std::vector<SkippedInput> skipped;
    juce::String usageError; // set when nothing may be written at all
};

// Looks at the file system but changes nothing. Refuses (usageError) two
// inputs that would write the same file, an output that exists (without
// --force), an output that is an input or a folder, an OUT that is a file
// where a folder is needed and one named like another audio format.
RenderPlan planRender (const RenderOptions& options, const juce::StringArray& audioExtensions);

// Creates the folders the outputs go into; false with a message on failure.
bool createOutputFolders (const RenderPlan& plan, juce::String& error);
