/*
 * Covers the text of floating-point numbers and the parser that reads it back, both following the
 * default locale in force at the call. doubleToText keeps at most 15 significant digits and uses
 * exponent form for nonzero magnitudes below 0.0001 or from 1E+15 up. parseNumber accepts more
 * than that output, such as grouping, D exponents and &H or &O integers, and returns an empty
 * optional for text it refuses. One table of expected texts serves both locales.
 */
#include "platform/Str.h"

#include "support/ScopedPlatform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

struct TextRow {
    double in;
    const char* text;
};

// The default text of a double under a "." locale.
const TextRow kDoubleTexts[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {1.5, "1.5"},
    {-2.0, "-2"},
    {100.0, "100"},
    {-1234.5, "-1234.5"},                      // no grouping
    {0.1 + 0.2, "0.3"},                        // 15 digits hide the binary error
    {1.0 / 3.0, "0.333333333333333"},
    {2.0 / 3.0, "0.666666666666667"},          // the 15th digit is rounded
    {0.0001, "0.0001"},                        // last value written in fixed form
    {0.00012345678901234567, "0.000123456789012346"},
    {0.00001, "1E-05"},
    {-1.5e-7, "-1.5E-07"},
    {123456789012345.0, "123456789012345"},    // largest fixed form
    {1e15, "1E+15"},
    {1234567890123456.0, "1.23456789012346E+15"},
    {999999999999999.9, "1E+15"},              // rounding carries into the exponent
    {1.79e308, "1.79E+308"},                   // the chart's NULL value
    {-1.79e308, "-1.79E+308"},
    {4.9406564584124654e-324, "4.94065645841247E-324"},
};

} // namespace

TEST(DoubleText, FifteenDigitsNoGroupingExponentOutsideTheFixedRange)
{
    for (const auto& r : kDoubleTexts)
        EXPECT_EQ(doubleToText(r.in), r.text) << r.text;
}

TEST(DoubleText, SingleTextSwitchesToExponentFromSevenDigits)
{
    // Seven digits still fit the fixed form; the eight of 12345678 are rounded to seven, 1.234568,
    // and need an exponent.
    EXPECT_EQ(singleToText(1234567.0f), "1234567");
    EXPECT_EQ(singleToText(12345678.0f), "1.234568E+07");
    EXPECT_EQ(singleToText(0.1f), "0.1");
    EXPECT_EQ(singleToText(1e-5f), "1E-05");
}

TEST(DoubleText, CommaLocaleChangesOnlyTheSeparator)
{
    {
        // The inner block ends the German locale before the checks below expect "." again.
        testsupport::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(decimalSeparator(), ",");
        for (const auto& r : kDoubleTexts) {
            QString expected = QString::fromLatin1(r.text);
            // A plain replacement is enough because the texts have no grouping, so a "." can only
            // be the decimal separator.
            expected.replace(QLatin1Char('.'), QLatin1Char(','));
            EXPECT_EQ(doubleToText(r.in), expected) << r.text;
        }
    }
    EXPECT_EQ(decimalSeparator(), ".");
    EXPECT_EQ(doubleToText(1.5), "1.5");
}

TEST(ParseNumber, AcceptsTheLocaleFormsAndRefusesEverythingElse)
{
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"42", 42},
        {"  42  ", 42},
        {"\t-1.5\n", -1.5},
        {"+3", 3},
        {"- 7", -7},
        {"1,234.5", 1234.5},
        {"1,234,567", 1234567},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1E-2", 0.01},
        {"2.5E+3", 2500},
        {"1D3", 1000},
        {"1.79E+308", 1.79e308},
        {"&HFF", 255},
        {"&hff", 255},
        {"&O17", 15},
        {"&o17", 15},
    };
    for (const auto& g : good) {
        const auto v = parseNumber(QString::fromUtf8(g.text));
        // Stops the test before an empty optional would be dereferenced on the next line.
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_DOUBLE_EQ(*v, g.value) << g.text;
    }

    // Blanks may surround a number or follow its sign, as in "- 7" above, but may not split digits
    // or follow &H. A group separator needs a digit before it, so ",5" is refused while ".5" is
    // read.
    const char* bad[] = {
        "", "   ", "abc", "12abc", "1 2", "1.2.3", "--1", "+-1", ",5", ".", "-",
        "1e", "1e+", "e5", "1e400",              // no exponent digits, no mantissa, overflow
        "&H", "&HG", "&H-5", "&H 5", "&H+5", "&O8", "&X1", "&",
        "\xd9\xa3",                               // a digit of another script
    };
    for (const char* b : bad)
        EXPECT_FALSE(parseNumber(QString::fromUtf8(b)).has_value()) << b;
}

TEST(ParseNumber, FollowsACommaLocale)
{
    testsupport::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    // Group sizes are not enforced: "1.5" drops its "." and reads as 15, not as an error.
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"1,5", 1.5},
        {"-0,25", -0.25},
        {"1.234,5", 1234.5},
        {"1.5", 15},          // "." groups digits here
        {"1,5E+3", 1500},
    };
    for (const auto& g : good) {
        const auto v = parseNumber(QString::fromUtf8(g.text));
        ASSERT_TRUE(v.has_value()) << g.text;
        EXPECT_DOUBLE_EQ(*v, g.value) << g.text;
    }
    for (const char* b : {"1,2,3", "1,5.0", ",5,"})
        EXPECT_FALSE(parseNumber(QString::fromUtf8(b)).has_value()) << b;

    // The default text reads back to the same value under the same locale.
    for (double v : {-1234.5, 1.5e-7, 1.79e308, 123456789012345.0}) {
        const auto back = parseNumber(doubleToText(v));
        ASSERT_TRUE(back.has_value()) << v;
        // Exact equality holds because these values have at most 15 significant digits; 0.1 + 0.2
        // would come back as 0.3, a different double.
        EXPECT_EQ(*back, v);
    }
}
