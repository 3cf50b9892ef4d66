#include "plugin/robustness/InputRobustness.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace robustness;

struct Poison
{
    size_t channel;
    size_t index;
    double value;
};

constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr auto inf = std::numeric_limits<double>::infinity();

template <typename Sample>
void expectPoisonReadsAsSilence (int mode, bool sidechain)
{
    const auto channels = sidechain ? 4 : 2;
    const auto length = 16 * blockSize;
    auto clean = noise (channels, length, 77);
    // A burst on every channel early on, and single samples later, one of them
    // as the first sample of a block and one as the last.
    std::vector<Poison> poison;
    for (size_t c = 0; c < static_cast<size_t> (channels); ++c)
    {
        for (size_t i = 300; i < 340; ++i)
            poison.push_back ({c, i, (i % 3 == 0) ? notANumber : (i % 3 == 1 ? inf : -inf)});
        poison.push_back ({c, 4 * blockSize + c, -notANumber});
        poison.push_back ({c, 7 * blockSize, inf});
        poison.push_back ({c, 9 * blockSize - 1, -inf});
    }
    auto poisoned = clean;
    for (const auto& p : poison)
    {
        poisoned[p.channel][p.index] = p.value;
        clean[p.channel][p.index] = 0.0;
    }

    expectActsExactlyLike<Sample> (mode, sidechain, poisoned, clean);
}
} // namespace

// NaN and infinity on any input channel, main or sidechain, act exactly like
// silence: the output is the one the same input with zeros there gives, so the
// chain carries on by itself and finite input is processed as before.
TEST (NonFiniteInput, ActsExactlyLikeSilenceOnMainAndSidechainInEveryModeAndSampleType)
{
    forEveryModeAndSidechain ([] (int mode, bool sidechain, auto zero)
                              { expectPoisonReadsAsSilence<decltype (zero)> (mode, sidechain); });
}

// Subnormal and huge but finite samples are input like any other; the output
// stays finite and the chain still answers normal input afterwards.
TEST (NonFiniteInput, SubnormalAndHugeFiniteInputKeepTheOutputFiniteAndTheChainAlive)
{
    for (const bool doublePrecision : {false, true})
        for (int mode = 0; mode < 4; ++mode)
        {
            SCOPED_TRACE (testing::Message() << "mode " << mode << ", double " << doublePrecision);
            auto harness = makeHarness (mode, false);
            auto& processor = harness.processor();
            auto input = noise (2, 24 * blockSize, 5);
            const double huge = doublePrecision ? std::numeric_limits<double>::max()
                                                : static_cast<double> (std::numeric_limits<float>::max());
            const double tiny = doublePrecision
                                    ? std::numeric_limits<double>::denorm_min()
                                    : static_cast<double> (std::numeric_limits<float>::denorm_min());
            for (size_t c = 0; c < 2; ++c)
                for (size_t i = blockSize; i < 4 * blockSize; ++i)
                    input[c][i] = (i % 2 == 0 ? 1.0 : -1.0) * (i < 2 * blockSize ? tiny : huge);

            double lateEnergy = 0.0;
            const auto check = [&] (const auto& output)
            {
                for (const auto& channel : output)
                    for (size_t i = 0; i < channel.size(); ++i)
                    {
                        ASSERT_TRUE (std::isfinite (channel[i])) << "sample " << i;
                        if (i >= 16 * blockSize)
                            lateEnergy += static_cast<double> (channel[i]) * static_cast<double> (channel[i]);
                    }
            };
            if (doublePrecision)
                check (run<double> (processor, input));
            else
                check (run<float> (processor, input));
            EXPECT_GT (lateEnergy, 1.0);
        }
}
