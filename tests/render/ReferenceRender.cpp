/*
 * Computes the expected render in memory. It settles the options into settings, creates a
 * processor with a RenderPlayHead at the options' tempo, and feeds it fixed-size blocks until
 * enough output is collected. It then trims away the processor's latency.
 */
#include "ReferenceRender.h"

#include "plugin/PluginProcessor.h"
#include "render/RenderPlayHead.h"
#include "render/RenderSettings.h"

#include <gtest/gtest.h>

TestAudio referenceRender (const TestAudio& input, const RenderOptions& options, int tailFrames)
{
    const auto settled = settleSettings (options);
    EXPECT_TRUE (settled.settings.has_value()) << settled.error;
    // If the settings do not settle, the failure is recorded and empty audio is returned.
    if (!settled.settings.has_value())
        return {};
    RenderPlayHead playHead (options.tempo, input.sampleRate);
    auto processor = createProcessor (*settled.settings, input.sampleRate);
    processor->setPlayHead (&playHead);

    const int block = options.blockSize;
    const int latency = processor->getLatencySamples();
    const int wanted = input.frames() + tailFrames;
    TestAudio output;
    output.sampleRate = input.sampleRate;
    output.channels.assign (2, {});
    juce::AudioBuffer<float> buffer (2, block);
    juce::MidiBuffer midi;
    // Blocks continue until the output covers latency plus wanted frames; for example, 1000 input
    // frames, no tail, latency 100 and block 512 need 1100 frames, so three blocks (1536 frames)
    // are run.
    for (int start = 0; static_cast<int> (output.channels[0].size()) < wanted + latency; start += block)
    {
        buffer.clear();
        for (int c = 0; c < 2; ++c)
        {
            // The channel index is capped at the last input channel, so mono input feeds both
            // outputs.
            const auto& source =
                input.channels[std::min (static_cast<size_t> (c), input.channels.size() - 1)];
            // Past the end of the input, the cleared buffer stays silent, which produces the tail.
            for (int i = 0; i < block && start + i < input.frames(); ++i)
                buffer.setSample (c, i, source[static_cast<size_t> (start + i)]);
        }
        processor->processBlock (buffer, midi);
        // The play head advances by one block after each block, so the processor sees musical time
        // move as the renderer would.
        playHead.advance (block);
        for (int c = 0; c < 2; ++c)
            output.channels[static_cast<size_t> (c)].insert (output.channels[static_cast<size_t> (c)].end(),
                                                             buffer.getReadPointer (c),
                                                             buffer.getReadPointer (c) + block);
    }
    for (auto& channel : output.channels)
        channel = std::vector<float> (channel.begin() + latency, channel.begin() + latency + wanted);
    return output;
}
