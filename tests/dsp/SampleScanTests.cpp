/*
 * Tests samplescan::allFinite and samplescan::allWithin on float and double blocks. Each case
 * plants one value at every position of every block length from 1 to 19, among ordinary samples.
 * The scan must report the planted value wherever it sits, including the positions left over after
 * a vector loop.
 */
#include "dsp/common/SampleScan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
template <typename Sample>
class SampleScan : public ::testing::Test
{
};
using SampleTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE (SampleScan, SampleTypes);

// One odd value in every place of blocks of every length up to a few vector
// widths, among ordinary samples: the scans must see it wherever it sits,
// including the tail a vector loop leaves over.
template <typename Sample, typename Scan>
void expectSeenEverywhere (Sample odd, bool expected, Sample ordinary, Scan scan)
{
    // Nineteen lengths cover several vector widths plus every possible remainder.
    for (int length = 1; length <= 19; ++length)
        for (int place = 0; place < length; ++place)
        {
            std::vector<Sample> block (static_cast<size_t> (length), ordinary);
            // The planted value replaces exactly one ordinary sample, so any change in the scan's
            // result is due to that value alone.
            block[static_cast<size_t> (place)] = odd;
            EXPECT_EQ (scan (block.data(), length), expected) << odd << " at " << place << " of " << length;
        }
}
} // namespace

TYPED_TEST (SampleScan, AllFiniteFindsEveryInfinityAndNaN)
{
    using S = TypeParam;
    using limits = std::numeric_limits<S>;
    // Adapts the scan to the (data, length) callable that expectSeenEverywhere expects.
    const auto scan = [] (const S* data, int n) { return samplescan::allFinite (data, n); };
    // NaN is tried with both signs, in case the scan inspects the sign bit.
    for (const S bad : {limits::infinity(), -limits::infinity(), limits::quiet_NaN(), -limits::quiet_NaN()})
        expectSeenEverywhere (bad, false, S (0.25), scan);
    // The largest finite values, the smallest denormal and negative zero must all count as finite.
    for (const S good : {limits::max(), -limits::max(), limits::denorm_min(), S (-0.0), S (1.0e30)})
        expectSeenEverywhere (good, true, S (-0.5), scan);
    // An empty block, even with a null pointer, has no non-finite sample and so passes.
    EXPECT_TRUE (scan (nullptr, 0));
}

TYPED_TEST (SampleScan, AllWithinHoldsAtTheLimitAndFailsJustAboveIt)
{
    using S = TypeParam;
    using limits = std::numeric_limits<S>;
    const S limit = S (1.0e6);
    const auto scan = [limit] (const S* data, int n) { return samplescan::allWithin (data, n, limit); };
    // The next representable value above the limit; rejecting it while accepting the limit itself
    // shows the bound is inclusive.
    const S justAbove = std::nextafter (limit, limits::infinity());
    for (const S outside : {justAbove, -justAbove, limits::infinity(), -limits::infinity(),
                            limits::quiet_NaN(), -limits::quiet_NaN(), limits::max()})
        expectSeenEverywhere (outside, false, S (0.5), scan);
    // Both limits are accepted, so the bound holds for magnitude in either sign.
    for (const S inside : {limit, -limit, S (0.0), S (-0.0), limits::denorm_min(), S (999999.0)})
        expectSeenEverywhere (inside, true, S (-0.5), scan);
    // A limit of zero lets only zeros through.
    const S zeros[] = {S (0.0), S (-0.0)};
    EXPECT_TRUE (samplescan::allWithin (zeros, 2, S (0.0)));
    const S tiny[] = {S (0.0), limits::denorm_min()};
    // Even the smallest denormal exceeds a zero limit.
    EXPECT_FALSE (samplescan::allWithin (tiny, 2, S (0.0)));
}
