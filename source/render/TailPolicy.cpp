/*
 * Turns a render's tail setting into frame counts and then finds where the output ends. planTail
 * reads every parameter once and fills a TailPlan: a fixed tail length, or for automatic tails the
 * point where quiet starts being counted, how long quiet must last, and a cap. A TailTracker is
 * built from that plan and the input's length. It is then fed successive output blocks through
 * offer, and its position carries over from one call to the next. In fixed mode the end is known
 * from the start; in automatic mode it is fixed by the first long enough quiet run or by the cap.
 */
#include "render/TailPolicy.h"

#include "dsp/stages/Ducker.h"
#include "dsp/stages/PreDelay.h"
#include "dsp/stages/PulseStage.h"
#include "plugin/PluginProcessor.h"
#include "plugin/StageSettings.h"
#include "state/ParameterReader.h"

#include <cmath>

namespace
{
juce::int64 framesFor (double seconds, double sampleRate)
{
    // Rounds to the nearest frame: 0.1 s at 44100 Hz gives 4410 frames.
    return static_cast<juce::int64> (std::llround (seconds * sampleRate));
}

// A square or saw Pulse at full depth silences the wet signal for part of
// each cycle: one whole cycle of quiet is needed before it counts.
double pulseCycleSeconds (const ParameterValues& params, double tempo)
{
    const auto pulse = pulseSettings (params, tempo);
    if (pulse.amount <= PulseStage::offThreshold)
        return 0.0;
    const auto rate = static_cast<double> (PulseStage::rateHz (pulse));
    return rate > 0.0 ? 1.0 / rate : 0.0;
}

// The ducker can hold the wet signal down after the input stops, until its
// envelope has fallen: four release time constants bring it near rest.
double duckReleaseSeconds (const ParameterValues& params, double sampleRate)
{
    const auto duck = duckerSettings (params);
    if (duck.amount <= 0.0f)
        return 0.0;
    const auto coefficient = static_cast<double> (Ducker::settingsFor (duck, sampleRate).releaseCoeff);
    // Written as a negated test so that a NaN coefficient also gives no extra wait.
    if (!(coefficient > 0.0 && coefficient < 1.0))
        return 0.0;
    // The time constant in frames for an envelope keeping a factor (1 - c) per frame. log1p keeps
    // precision for small c: c = 0.001 gives about 999.5 frames.
    const auto timeConstantFrames = -1.0 / std::log1p (-coefficient);
    return 4.0 * timeConstantFrames / sampleRate;
}
} // namespace

TailPlan planTail (const TailSetting& setting, VelmoraAudioProcessor& processor, double sampleRate,
                   double tempo)
{
    TailPlan plan;
    plan.automatic = setting.automatic;
    plan.fixedFrames = framesFor (setting.seconds, sampleRate);
    plan.capFrames = framesFor (TailSetting::maxAutomaticSeconds, sampleRate);

    const auto params = ParameterReader (processor.parameters).readAll();
    const PreDelayParams preDelay{params.get (Param::Derez), params.isOn (Param::PreDelaySync),
                                  params.get (Param::PreDelaySyncRate), tempo};
    // Quiet counting starts after the pre-delay's length in samples plus 0.5 s of build-up.
    plan.quietCountStart =
        PreDelay::delayInSamples (preDelay, sampleRate, processor.getPreDelay().getLineLength()) +
        framesFor (TailPlan::buildUpSeconds, sampleRate);
    // The longest wait wins: a Pulse at 2 Hz needs 0.5 s of quiet, which beats the 0.1 s default.
    const auto quietSeconds = std::max (
        {TailPlan::quietSeconds, pulseCycleSeconds (params, tempo), duckReleaseSeconds (params, sampleRate)});
    plan.quietFrames = framesFor (quietSeconds, sampleRate);
    return plan;
}

TailTracker::TailTracker (juce::int64 frames, const TailPlan& tailPlan)
    : inputFrames (frames)
    , plan (tailPlan)
{
    // In fixed mode the output is the whole input plus the fixed tail, and no level is ever
    // examined.
    if (!plan.automatic)
        end = inputFrames + plan.fixedFrames;
}

int TailTracker::offer (const float* left, const float* right, int numFrames)
{
    for (int i = 0; i < numFrames; ++i, ++position)
    {
        // Once the end is known, frames up to it are kept, and the count so far is returned at the
        // first frame past it.
        if (end >= 0)
        {
            if (position >= end)
                return i;
            continue;
        }
        const auto afterInput = position - inputFrames;
        // afterInput is negative while input frames are offered, so neither the input nor the wait
        // after it adds to the quiet run.
        if (afterInput < plan.quietCountStart)
            continue;
        const auto level = std::max (std::abs (left[i]), std::abs (right[i]));
        // A single frame at or above the threshold on either channel starts the run again from
        // zero.
        quietRun = static_cast<double> (level) < TailPlan::quietThreshold ? quietRun + 1 : 0;
        // Setting end to position + 1 keeps this frame. The loop's next step then reaches end and
        // returns.
        if (quietRun >= plan.quietFrames)
            end = position + 1;
        else if (afterInput + 1 >= plan.capFrames)
        {
            end = position + 1;
            cappedAt = true;
        }
    }
    // Every offered frame belongs to the output. If the end fell on this block's last frame, the
    // next call returns 0.
    return numFrames;
}
