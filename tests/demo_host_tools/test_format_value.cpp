// FormatValue: 0 to 3 decimals by the value's size; nothing for values it cannot count.

#include "shell/frmMain.h"

#include "support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using testsupport::PrintTo;

// Runs FormatValue on a table of numbers and compares the text, covering the number of decimals,
// digit grouping and values that give an empty text.
struct Case {
    const char* name;
    double value;
    const char* text;
};

class FormatValueTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormatValueTest, WritesTheValueWithDecimalsByItsSize)
{
    EXPECT_EQ(tallowby::frmMain::FormatValue(GetParam().value), QString::fromUtf8(GetParam().text));
}

// Neighbouring rows pin the limits: three decimals still at 3 but two at 3.2, two at 31 but one at
// 32, one at 316 but none at 317. The sign does not count, and small values stop at three
// decimals.
const Case cases[] = {
    {"Zero", 0, "0"},
    {"TenThousandth", 0.0001, "0.000"},
    {"Half", 0.5, "0.500"},
    {"Three", 3, "3.000"},
    {"ThreePointTwo", 3.2, "3.20"},
    {"MinusFive", -5, "-5.00"},
    {"ThirtyOne", 31, "31.00"},
    {"ThirtyTwo", 32, "32.0"},
    {"ThreeSixteen", 316, "316.0"},
    {"ThreeSeventeen", 317, "317"},
    {"Grouped", 1234567, "1,234,567"},
    {"NotANumber", std::nan(""), ""},
    {"Infinite", std::numeric_limits<double>::infinity(), ""},
    {"SmallestDenormal", std::numeric_limits<double>::denorm_min(), ""},
};

INSTANTIATE_TEST_SUITE_P(Values, FormatValueTest, ::testing::ValuesIn(cases),
                         testsupport::ParamName());

} // namespace
