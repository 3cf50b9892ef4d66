/*
 * Runs two auxiliary effects as processing stages: a noise layer driven through a NoiseProcessor,
 * and a mid/side texturizer. Each stage's prepare records the rate and block size and prepares its
 * processor. Each process sets the processor's raw parameters from blockParams, then runs it in
 * place through the stage's 64-bit scratch copies. The static assertions reject at compile time a
 * stage that does not meet isStage.
 */
#include "plugin/AuxStages.h"

#include "dsp/common/StageContract.h"

#include <algorithm>
#include <cmath>

static_assert (isStage<NoiseLayerStage>, "NoiseLayerStage lacks the stage shape");
static_assert (isStage<TextureStage>, "TextureStage lacks the stage shape");

namespace
{
// Runs an auxiliary processor in place on the pair, through the 64-bit copies.
template <typename Sample>
void runThroughAuxProcessor (AuxProcessorShell& aux, AuxScratch scratch, Sample* left, Sample* right,
                             int numSamples)
{
    // copy_n relies on each scratch buffer holding at least numSamples values.
    const auto count = static_cast<size_t> (numSamples);
    std::copy_n (left, count, scratch.left.begin());
    std::copy_n (right, count, scratch.right.begin());
    // The processor works on the 64-bit copies whatever Sample is; copying back converts to the
    // buffer's type.
    aux.processBlockRaw (scratch.left.data(), scratch.right.data(), numSamples);
    // One channel at a time: a loop over both would have to check at run time
    // that the copies and the channels do not overlap.
    std::copy_n (scratch.left.begin(), count, left);
    std::copy_n (scratch.right.begin(), count, right);
}
} // namespace

NoiseLayerStage::NoiseLayerStage (NoiseLayer& layerToRun, NoiseProcessor& processorToRun,
                                  AuxScratch scratchToUse) noexcept
    : AuxStage (scratchToUse)
    , layer (layerToRun)
    , processor (processorToRun)
{
}

void NoiseLayerStage::prepare (double sampleRate, int maxBlock)
{
    remember (sampleRate, maxBlock);
    // The processor is prepared before its raw values are set, so the starting values below are
    // what it holds afterwards.
    processor.prepareToPlay (sampleRate, maxBlock);
    // The layer rewrites all of these but "LShape" in every block it runs.
    processor.setRaw (NoiseProcessor::HighCut, 0.5f);
    processor.setRaw (NoiseProcessor::LowCut, 0.5f);
    processor.setRaw (NoiseProcessor::LShape, 0.5f);
    processor.setRaw (NoiseProcessor::Decay, 1.0f);
    processor.setRaw (NoiseProcessor::Distnc, 0.0f);
    processor.setRaw (NoiseProcessor::NoiseDryWet, 0.0f);
    // The layer's phase restarts with every prepare.
    layer.resetPhase();
}

template <typename Sample>
void NoiseLayerStage::process (Sample* left, Sample* right, int numSamples)
{
    const auto& settings = blockParams.layer;
    // An inactive layer leaves the buffers untouched.
    if (!layer.isActive (settings))
        return;
    if (blockParams.selfOscillating)
    {
        // Self-oscillation writes through the layer alone and bypasses the processor.
        layer.processSelfOscillating (left, right, numSamples, settings, preparedRate);
        return;
    }
    // The layer works out this block's dry/wet amount and advances its own state by numSamples.
    processor.setRaw (NoiseProcessor::NoiseDryWet,
                      static_cast<float> (layer.advanceProcessorForm (numSamples, settings, preparedRate)));
    // The settings come from the parameter reader, already within 0..1.
    processor.setRaw (NoiseProcessor::HighCut, settings.colour);
    processor.setRaw (NoiseProcessor::LowCut, settings.body);
    processor.setRaw (NoiseProcessor::Decay, settings.rate);
    processor.setRaw (NoiseProcessor::Distnc, settings.depth);
    runThroughAuxProcessor (processor, scratch, left, right, numSamples);
}

float TextureStage::mixFor (float x) noexcept
{
    // x^0.2 rises steeply near zero: 0.03125 gives 0.5 and 1 gives 1; zero, negative and NaN
    // inputs give 0.
    return x > 0.0f ? std::pow (x, 0.2f) : 0.0f;
}

TextureStage::TextureStage (MidSideTexturizer& texturizerToRun, AuxScratch scratchToUse) noexcept
    : AuxStage (scratchToUse)
    , texturizer (texturizerToRun)
{
}

void TextureStage::prepare (double sampleRate, int maxBlock)
{
    remember (sampleRate, maxBlock);
    texturizer.prepareToPlay (sampleRate, maxBlock);
}

template <typename Sample>
void TextureStage::process (Sample* left, Sample* right, int numSamples)
{
    // Mid and side take the same mix.
    texturizer.setRaw (MidSideTexturizer::DryWetM, blockParams.mix);
    texturizer.setRaw (MidSideTexturizer::DryWetS, blockParams.mix);
    runThroughAuxProcessor (texturizer, scratch, left, right, numSamples);
}

// The templates are defined in this file, so both sample types are instantiated here.
template void NoiseLayerStage::process<float> (float*, float*, int);
template void NoiseLayerStage::process<double> (double*, double*, int);
template void TextureStage::process<float> (float*, float*, int);
template void TextureStage::process<double> (double*, double*, int);
