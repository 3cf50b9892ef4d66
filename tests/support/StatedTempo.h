#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A play head that states a tempo (and, when asked, that the transport
// plays) and nothing else, as the simplest host does.
class StatedTempo : public juce::AudioPlayHead
{
public:
    explicit StatedTempo (double beatsPerMinute, bool playing = false)
        : bpm (beatsPerMinute)
        , isPlaying (playing)
    {
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        if (isPlaying)
            info.setIsPlaying (true);
        return info;
    }

private:
    double bpm;
    bool isPlaying;
};
