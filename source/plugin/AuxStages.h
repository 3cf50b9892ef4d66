#pragma once

#include "aux/MidSideTexturizer.h"
#include "aux/NoiseProcessor.h"
#include "dsp/stages/NoiseLayer.h"

#include <vector>

// The chain's two stages that run an auxiliary processor, in the shape of
// dsp/common/StageContract.h. The processors work on 64-bit copies of the
// wet pair: both stages share the owner's two copy buffers, sized at its
// prepare for the longest block.
struct AuxScratch
{
    std::vector<double>& left;
    std::vector<double>& right;
};

// What both stages keep besides their processor: the block's settings, the
// copy buffers, and the rate and block size a reset prepares again for.
template <typename Stage, typename Params>
class AuxStage
{
public:
    void setParams (const Params& newParams) noexcept { blockParams = newParams; }
    void reset() { static_cast<Stage&> (*this).prepare (preparedRate, preparedBlock); }

protected:
    explicit AuxStage (AuxScratch scratchToUse) noexcept
        : scratch (scratchToUse)
    {
    }

    void remember (double sampleRate, int maxBlock) noexcept
    {
        preparedRate = sampleRate;
        preparedBlock = maxBlock;
    }

    AuxScratch scratch;
    Params blockParams{};
    double preparedRate = 44100.0;
    int preparedBlock = 1;
};

struct NoiseLayerStageParams
{
    NoiseLayerParams layer;
    bool selfOscillating; // "Self-Osc"
};

// The noise layer, first stage of the wet path: the self-oscillating form
// adds the layer's own noise; the processor form moves the layer's LFO and
// lets the noise processor add its input-following noise at that share.
class NoiseLayerStage : public AuxStage<NoiseLayerStage, NoiseLayerStageParams>
{
public:
    using Params = NoiseLayerStageParams;

    NoiseLayerStage (NoiseLayer& layerToRun, NoiseProcessor& processorToRun,
                     AuxScratch scratchToUse) noexcept;

    // Clears the processor's state and sets its parameters to where the layer
    // starts; the layer's LFO restarts at phase 0.
    void prepare (double sampleRate, int maxBlock);

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples);

private:
    NoiseLayer& layer;
    NoiseProcessor& processor;
};

struct TextureStageParams
{
    float mix = 0.0f; // both of the texturizer's mix parameters, raw 0..1
};

// The mid/side texturizer on the wet path, at the mix the chain hands in.
class TextureStage : public AuxStage<TextureStage, TextureStageParams>
{
public:
    using Params = TextureStageParams;

    // The mix parameters that give a texture mix of x (0..1): the texturizer
    // raises them to the fifth power, so they are x^0.2.
    static float mixFor (float x) noexcept;

    TextureStage (MidSideTexturizer& texturizerToRun, AuxScratch scratchToUse) noexcept;

    void prepare (double sampleRate, int maxBlock);

    template <typename Sample>
    void process (Sample* left, Sample* right, int numSamples);

private:
    MidSideTexturizer& texturizer;
};
