/*
 * Runs each fuzz input through one long-lived Session of processors and then checks what the input
 * left behind. The Session is made on first use and lives until endSession, so state from earlier
 * inputs carries into later ones. After a state blob or a preset reaches the main processor,
 * checkProcessor requires three things: every parameter in range, bounded finite output in float
 * and in double precision, and a save-and-restore round trip that keeps every value. A failed
 * check calls a replaceable handler, which by default prints the message and aborts.
 */
#include "fuzz/FuzzTargets.h"

#include "aux/MidSideTexturizer.h"
#include "aux/NoiseProcessor.h"
#include "plugin/PluginProcessor.h"
#include "presets/PresetLoader.h"
#include "presets/PresetSummary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace FuzzTargets
{
namespace
{
// Input within ±1 and at most +12 dB of output gain: see the soak test.
constexpr double outputBound = 100.0;
// Samples per block, both for preparing the processors and for every test buffer.
constexpr int blockSize = 64;

// The handler is a function-local static, so it exists before the first check and
// setFailureHandler can replace it at any time.
std::function<void (const char*)>& failureHandler()
{
    static std::function<void (const char*)> handler = [] (const char* what)
    {
        std::fprintf (stderr, "check failed: %s\n", what);
        std::abort();
    };
    return handler;
}

void require (bool condition, const char* what)
{
    if (!condition)
        failureHandler() (what);
}

// Everything an input meets lives for the whole run, as in a long session:
// a processor prepared like a host would (sidechain on), the auxiliary
// processors and the file the preset reader reads.
struct Session
{
    // The sidechain bus is set to stereo before the rate and prepareToPlay, so the processor
    // prepares with that channel count; all three processors run at 48 kHz.
    Session()
    {
        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        processor.setBusesLayout (layout);
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);
        noise.prepareToPlay (48000.0, blockSize);
        texturizer.prepareToPlay (48000.0, blockSize);
    }

    VelmoraAudioProcessor processor;
    NoiseProcessor noise;
    MidSideTexturizer texturizer;
    juce::TemporaryFile presetFile{".xml"};
    // Phase of the test sine, kept across blocks and calls so that each block continues the last.
    double phase = 0.0;
};

// Kept apart from session() so that endSession can destroy the Session without first making one.
std::unique_ptr<Session>& sessionSlot()
{
    static std::unique_ptr<Session> session;
    return session;
}

Session& session()
{
    auto& slot = sessionSlot();
    if (slot == nullptr)
        slot = std::make_unique<Session>();
    return *slot;
}

// Every parameter must report a finite normalised value in 0..1, and ranged ones must also hold a
// raw value between their range's start and end.
void requireParametersInRange (juce::AudioProcessor& owner, juce::AudioProcessorValueTreeState& tree)
{
    for (auto* parameter : owner.getParameters())
    {
        const auto value = parameter->getValue();
        require (std::isfinite (value) && value >= 0.0f && value <= 1.0f, "parameter value outside 0..1");
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            const auto raw = tree.getRawParameterValue (ranged->getParameterID())->load();
            const auto& range = ranged->getNormalisableRange();
            require (std::isfinite (raw) && raw >= range.start && raw <= range.end,
                     "raw value outside its range");
        }
    }
}

template <typename Sample>
void requireFiniteOutput (VelmoraAudioProcessor& p, double& phase)
{
    // One channel per input bus channel, sidechain included; channel c carries the sine shifted by
    // c radians, at amplitude 0.8 and 0.0571 radians per sample.
    juce::AudioBuffer<Sample> buffer (p.getTotalNumInputChannels(), blockSize);
    for (int i = 0; i < blockSize; ++i)
    {
        phase = std::fmod (phase + 0.0571, 6.283185307179586);
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.setSample (c, i, static_cast<Sample> (0.8 * std::sin (phase + c)));
    }
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    // Only the first two channels of the processed buffer are checked.
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
        {
            const auto y = static_cast<double> (buffer.getSample (c, i));
            require (std::isfinite (y) && std::abs (y) < outputBound,
                     "output non-finite or beyond the bound");
        }
}

// A parameter's value as the chain reads it: snapped to its steps, so that a
// switch left at 0.3 reads as off.
float plainValue (juce::AudioProcessorParameter* parameter)
{
    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
    return ranged->convertFrom0to1 (ranged->getValue());
}

// Whatever was restored saves and restores again to the same values: the
// state a host stores after this input is never lost on the next load.
void requireStableRoundTrip (VelmoraAudioProcessor& p)
{
    juce::MemoryBlock first;
    p.getStateInformation (first);
    std::vector<float> before;
    for (auto* parameter : p.getParameters())
        before.push_back (plainValue (parameter));
    const auto name = p.getPresetName();
    const auto clouds = p.clouds.load();

    // The processor restores the blob it has just saved; the name, clouds and every snapped value
    // must then be unchanged.
    p.setStateInformation (first.getData(), static_cast<int> (first.getSize()));
    require (p.getPresetName() == name, "preset name lost in a round trip");
    require (p.clouds.load() == clouds, "clouds lost in a round trip");
    for (int i = 0; i < p.getParameters().size(); ++i)
    {
        // Skewed ranges pass the framework's power law on the way back.
        const auto expected = before[static_cast<size_t> (i)];
        const auto actual = plainValue (p.getParameters()[i]);
        const auto drift = std::abs (actual - expected);
        // The name and both values are printed before the check, so a failure shows which
        // parameter drifted. The tolerance is relative above magnitude 1: expected 20000 allows
        // 0.02, while expected 0.5 allows 1e-6.
        if (!(drift <= 1.0e-6f * std::max (1.0f, std::abs (expected))))
            std::fprintf (stderr, "%s: %.9g saved, %.9g restored\n",
                          p.getParameters()[i]->getName (64).toRawUTF8(), static_cast<double> (expected),
                          static_cast<double> (actual));
        require (drift <= 1.0e-6f * std::max (1.0f, std::abs (expected)),
                 "parameter value lost in a round trip");
    }
}

void checkProcessor()
{
    // The float and double blocks continue one sine through the shared phase, and the round trip
    // runs last, after both blocks.
    auto& p = session().processor;
    requireParametersInRange (p, p.parameters);
    require (p.clouds.load() >= 0.0f && p.clouds.load() <= 100.0f, "clouds outside 0..100");
    requireFiniteOutput<float> (p, session().phase);
    requireFiniteOutput<double> (p, session().phase);
    requireStableRoundTrip (p);
}
} // namespace

void setFailureHandler (std::function<void (const char*)> handler)
{
    failureHandler() = std::move (handler);
}

void check (bool condition, const char* what)
{
    require (condition, what);
}

void endSession()
{
    sessionSlot().reset();
}

void restoreState (const std::uint8_t* data, std::size_t size)
{
    // The checks run whatever the restore did with the blob.
    session().processor.setStateInformation (data, static_cast<int> (size));
    checkProcessor();
}

void loadPreset (const std::uint8_t* data, std::size_t size)
{
    const auto& file = session().presetFile.getFile();
    // A file that cannot be written ends the input without any check.
    if (!file.replaceWithData (data, size))
        return;
    // The browser reads every listed file for its row, the loader on a click.
    readPresetSummary (file);
    // Loads into the processor's parameter tree, then applies the same checks as a restored state.
    PresetLoader::loadPresetFile (file, session().processor.parameters);
    checkProcessor();
}

void restoreAuxState (const std::uint8_t* data, std::size_t size)
{
    // An empty input picks no processor, and the guard keeps size − 1 from underflowing.
    if (size == 0)
        return;
    auto& s = session();
    // An even first byte selects the noise processor and an odd one the texturizer; both are used
    // through the AuxProcessorShell base.
    AuxProcessorShell& shell = data[0] % 2 == 0 ? static_cast<AuxProcessorShell&> (s.noise) : s.texturizer;
    shell.setStateInformation (data + 1, static_cast<int> (size - 1));
    requireParametersInRange (shell, shell.parameters);

    // A fixed test signal, processed in place: a sine on the left and a cosine on the right, both
    // at 0.8.
    std::vector<double> left (blockSize), right (blockSize);
    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] = 0.8 * std::sin (0.07 * static_cast<double> (i));
        right[i] = 0.8 * std::cos (0.05 * static_cast<double> (i));
    }
    shell.processBlockRaw (left.data(), right.data(), blockSize);
    for (size_t i = 0; i < left.size(); ++i)
        require (std::isfinite (left[i]) && std::isfinite (right[i]) && std::abs (left[i]) < outputBound &&
                     std::abs (right[i]) < outputBound,
                 "auxiliary output non-finite or beyond the bound");
}
} // namespace FuzzTargets
