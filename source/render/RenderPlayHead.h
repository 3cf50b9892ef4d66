#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The transport a host reports while bouncing: playing, at the chosen tempo,
// from the start of the file. The processor takes only the tempo from it.
class RenderPlayHead : public juce::AudioPlayHead
{
public:
    RenderPlayHead (double beatsPerMinute, double rate)
        : bpm (beatsPerMinute)
        , sampleRate (rate)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        const auto seconds = static_cast<double> (samples) / sampleRate;
        position.setBpm (bpm);
        position.setIsPlaying (true);
        position.setTimeInSamples (samples);
        position.setTimeInSeconds (seconds);
        position.setPpqPosition (seconds * bpm / 60.0);
        return position;
    }

    void advance (int numSamples) { samples += numSamples; }

private:
    double bpm;
    double sampleRate;
    juce::int64 samples = 0;
};
