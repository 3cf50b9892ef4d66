#include "common/Xorshift.h"

#include <benchmark/benchmark.h>

// Reference point: the cost of one noise step, the cheapest thing every engine does per sample.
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
