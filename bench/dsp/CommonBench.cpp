#include "dsp/common/FastSine.h"
#include "dsp/common/Xorshift.h"

#include <benchmark/benchmark.h>

#include <cmath>

// Reference points: one noise step, the cheapest thing every engine does per
// sample, and one sine, the library's and the inline one.
static void BM_Xorshift (benchmark::State& state)
{
    uint32_t x = 2463534242u;
    for (auto _ : state)
    {
        x = xorshift32 (x);
        benchmark::DoNotOptimize (x);
    }
}
BENCHMARK (BM_Xorshift);

template <bool Inline>
static void BM_Sine (benchmark::State& state)
{
    double x = 0.37;
    for (auto _ : state)
    {
        const double s = Inline ? fastsine::sin (x) : std::sin (x);
        benchmark::DoNotOptimize (s);
        x += 0.7390851332151607;
        if (x > 100.0)
            x -= 200.0;
    }
}
BENCHMARK_TEMPLATE (BM_Sine, false);
BENCHMARK_TEMPLATE (BM_Sine, true);
