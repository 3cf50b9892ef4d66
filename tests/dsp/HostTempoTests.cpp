/*
 * Checks sanitiseHostTempo with one parameterised case per input. A missing, zero, negative,
 * infinite or NaN tempo becomes 120, while any positive finite value, however slow or fast, passes
 * unchanged.
 */
#include "dsp/stages/HostTempo.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
struct TempoCase
{
    const char* name;
    std::optional<double> hostBpm;
    double expected;
};

// Makes failure messages print the case name rather than the struct's raw bytes.
void PrintTo (const TempoCase& c, std::ostream* os)
{
    *os << c.name;
}

class HostTempoSanitising : public ::testing::TestWithParam<TempoCase>
{
};

TEST_P (HostTempoSanitising, UnusableTemposCountAs120)
{
    EXPECT_EQ (sanitiseHostTempo (GetParam().hostBpm), GetParam().expected);
}

constexpr double inf = std::numeric_limits<double>::infinity();

// Test names come from each case's name field, so the names must stay unique valid identifiers.
INSTANTIATE_TEST_SUITE_P (
    Tempi, HostTempoSanitising,
    ::testing::Values (TempoCase{"absent", std::nullopt, 120.0}, TempoCase{"zero", 0.0, 120.0},
                       TempoCase{"negative", -90.0, 120.0}, TempoCase{"infinite", inf, 120.0},
                       TempoCase{"minusInfinite", -inf, 120.0},
                       TempoCase{"nan", std::numeric_limits<double>::quiet_NaN(), 120.0},
                       TempoCase{"ordinary", 93.5, 93.5}, TempoCase{"verySlow", 0.001, 0.001},
                       TempoCase{"veryFast", 999.0, 999.0}),
    [] (const auto& caseInfo) { return std::string (caseInfo.param.name); });
} // namespace
