#pragma once

#include "TestAudio.h"
#include "render/RenderOptions.h"

// The processor run the plain way, in memory, as the renderer's output should
// come out: a new processor with the options' settings (preset file and
// --set values), fed the input (mono on both channels) and then silence in
// blocks of exactly the options' block size, at the options' tempo, with the
// first latency frames dropped and the rest cut to input + tailFrames.
TestAudio referenceRender (const TestAudio& input, const RenderOptions& options, int tailFrames);
