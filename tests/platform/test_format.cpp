// Value texts by pattern, the default text of a double, and OLE dates.

#include "platform/DecimalDigits.h"
#include "platform/Format.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace platform;

namespace {

// An OLE date built independently of the code under test: whole days from 30 December
// 1899, the time of day added away from zero before that day.
double ole(int y, int mo, int d, int h = 0, int mi = 0, double s = 0)
{
    const double days = double(QDate(1899, 12, 30).daysTo(QDate(y, mo, d)));
    const double f = (h * 3600.0 + mi * 60.0 + s) / 86400.0;
    return days < 0 ? days - f : days + f;
}

// Switches the default locale for one test and restores the one the test main set.
class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& l) : m_saved(QLocale()) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

struct Row {
    double value;
    const char* pattern;
    const char* expected;
};

void expectRows(const Row* rows, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const Row& r = rows[i];
        EXPECT_EQ(format(r.value, QString::fromUtf8(r.pattern)), QString::fromUtf8(r.expected))
            << "value " << r.value << " pattern [" << r.pattern << "]";
    }
}

const double T = ole(2004, 2, 28, 15, 30, 45); // a Saturday afternoon in a leap year

} // namespace

TEST(FormatNumberPatterns, DigitsGroupingLiteralsAndRounding)
{
    const Row rows[] = {
        // grouping and decimals
        {1234.5, "#,##0.0", "1,234.5"},
        {1234567.89, "#,##0.0", "1,234,567.9"},
        {-1234.56, "#,##0.0", "-1,234.6"},
        {0, "#,##0.0", "0.0"},
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {123456789012345678.0, "0", "123456789012346000"},
        {999.96, "#,##0.0", "1,000.0"},
        // halves away from zero, after taking 15 significant digits
        {0.25, "0.0", "0.3"},
        {-0.25, "0.0", "-0.3"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.35, "0.0", "0.4"},
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {0.2449, "0.00", "0.24"},
        {0.49, "0", "0"},
        // a negative value that rounds to zero keeps its minus sign; negative zero is zero
        {-0.04, "0.0", "-0.0"},
        {-0.4, "0", "-0"},
        {-1e-20, "#,##0.00", "-0.00"},
        {-0.0, "0.0", "0.0"},
        {-0.0, "0.0;(0.0);\\Z", "Z"},
        {-0.04, "0.0;(0.0)", "(0.0)"},
        // optional digits
        {0, "#", ""},
        {5, "#", "5"},
        {1, "#.##", "1."},
        {0.5, "#.##", ".5"},
        {1.5, "0.##", "1.5"},
        {42, "00000", "00042"},
        {12345, "000-00", "123-45"},
        {1e-5, "0.00000", "0.00001"},
        {1e-4, "0.0000", "0.0001"},
        // literal text
        {5, "0.0#k", "5.0k"},
        {12.345, "0.0#k", "12.35k"},
        {12.3, "0.0#k", "12.3k"},
        {12.345, "$0.0# US", "$12.35 US"},
        {-3, "$0.0# US", "-$3.0 US"},
        {21.456, "0.0#°C", "21.46°C"},
        {1234.5, "$#,##0 USD", "$1,235 USD"},
        {12000, "#,##0k", "12,000k"},
        {3, "\"Value: \"0.0", "Value: 3.0"},
        {5, "\\#0", "#5"},
        {7, "0\" h\"", "7 h"},
        // percent and scaling by thousands
        {0.256, "0%", "26%"},
        {0.1234, "0.0%", "12.3%"},
        {1234567, "#,##0,", "1,235"},
        {1234567890, "0,,", "1235"},
        // sections: positive; negative; zero
        {5, "0.0;(0.0);\"zero\"", "5.0"},
        {-5, "0.0;(0.0);\"zero\"", "(5.0)"},
        {0, "0.0;(0.0);\"zero\"", "zero"},
        {0.001, "0.0;(0.0);\"zero\"", "0.0"},
        {-5, "0;;\"z\"", "-5"},
        {0, "0;-0", "0"},
        // exponents
        {1234, "0.0E+", "1.2E+3"},
        {0.00123, "0.0E+", "1.2E-3"},
        {0, "0.0E+", "0.0E+0"},
        {1000, "0.0E+", "1.0E+3"},
        {9.96, "0.0E+", "1.0E+1"},
        {-1234, "0.0E+", "-1.2E+3"},
        {1.79e308, "0.0E+", "1.8E+308"},
        {1234, "0.00E-00", "1.23E03"},
        {0.001234, "0.00E-00", "1.23E-03"},
        {1234, "#.0#E+", "1.23E+3"},
        {0.5, "#.0#E+", "5.0E-1"},
        {12345, "0.00e+00", "1.23e+04"},
        {1234, "00.0E+0", "12.3E+2"},
    };
    expectRows(rows, std::size(rows));
}

TEST(FormatNumberPatterns, NullSectionAndVariants)
{
    EXPECT_EQ(FormatPattern(QStringLiteral("0;-0;z;\"null\"")).applyNull(), QStringLiteral("null"));
    EXPECT_EQ(format(Variant::null(), QStringLiteral("0.0")), QString());
    EXPECT_EQ(format(Variant(QStringLiteral("12.5")), QStringLiteral("0.00")), QStringLiteral("12.50"));
    EXPECT_EQ(format(Variant(QStringLiteral("abc")), QStringLiteral("0.00")), QStringLiteral("abc"));
    EXPECT_EQ(format(Variant(true), QStringLiteral("0")), QStringLiteral("-1"));
    EXPECT_EQ(format(Variant(true), QString()), QStringLiteral("True"));
    EXPECT_EQ(format(Variant(2.5), QString()), QStringLiteral("2.5"));
    EXPECT_EQ(format(Variant::date(T), QStringLiteral("0.00")), QStringLiteral("38045.65"));
    EXPECT_EQ(format(Variant::date(T), QStringLiteral("hh:mm")), QStringLiteral("15:30"));
    EXPECT_EQ(format(Variant::date(T), QString()), QStringLiteral("2/28/04 3:30:45 PM"));
    EXPECT_EQ(format(Variant(), QStringLiteral("0")), QString());
}

// Quoted text and escaped characters are literal text wherever a pattern is read: in
// the split into sections, in the test of its kind and in each kind of section. A quote
// left open runs to the end; a backslash at the end stands for nothing.
TEST(FormatPatternLiterals, QuotesAndEscapesHideWhatTheyHold)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {5, "0\";\"0", "0;5"},    // a quoted ";" does not end the section
        {5, "0\\;0", "0;5"},      // nor an escaped one
        {-5, "0\\;0;(0)", "(5)"}, // the next unescaped one does
        {5, "0\\", "5"},          // a backslash at the end
        {5, "0\"abc", "5abc"},    // a quote left open
        {5, "\"hh\"", "hh"},      // a quoted field makes no date pattern
        {5, "\"@\"0", "@5"},      // nor a quoted placeholder a text pattern
    };
    for (const Case& c : cases)
        EXPECT_EQ(format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected)) << c.pattern;
    EXPECT_EQ(format(Variant(QStringLiteral("ab")), QStringLiteral("@\\@")), QStringLiteral("a@b"));
    EXPECT_EQ(format(Variant(QStringLiteral("ab")), QStringLiteral("@\"x")), QStringLiteral("axb"));
    EXPECT_EQ(format(Variant::date(T), QStringLiteral("hh\\")), QStringLiteral("15"));
}

// Text patterns: @ a character or a blank, & a character or nothing, < and > force the
// letter case, ! fills the placeholders from the left; a second section is for Null
// and empty text.
TEST(FormatTextPatterns, PlaceholdersCaseAndFillDirection)
{
    struct TextRow {
        Variant value;
        const char* pattern;
        const char* expected;
    };
    const TextRow rows[] = {
        {Variant("abc"), "@@@@@", "  abc"},
        {Variant("abc"), "&&&&&", "abc"},
        {Variant("abc"), "!@@@@@", "abc  "},
        {Variant("abc"), "!&&&&&", "abc"},
        {Variant("8888888"), "(@@@)&&&-&&&&", "(   )888-8888"},
        {Variant("8888888"), "(&&&)&&&-&&&&", "()888-8888"},
        {Variant("1234567890abc"), "(@@@) @@@-@@@@ ext. @@@", "(123) 456-7890 ext. abc"},
        // characters beyond the placeholders follow at the end
        {Variant("abcdef"), "@@@", "abcdef"},
        {Variant("example"), R"(\[@\])", "[e]xample"},
        {Variant("abcdef"), R"(!@@"-"@)", "ab-cdef"},
        {Variant("Hello"), ">@@@@@", "HELLO"},
        {Variant("Hello"), "<", "hello"},
        {Variant("MiXeD"), ">", "MIXED"},
        {Variant("ab"), R"("<"@@@">")", "< ab>"},
        // a number or a date takes its own text
        {Variant(123), "@@@@@", "  123"},
        {Variant(-2.5), "!@@@@@|", "-2.5 |"},
        {Variant::date(T), ">&", "2/28/04 3:30:45 PM"},
        // the second section is for empty text and Null
        {Variant(""), R"(@@@;"none")", "none"},
        {Variant::null(), R"(@@@;"none")", "none"},
        {Variant(""), "@@@", "   "},
        {Variant::null(), "@@@", ""},
        {Variant("x"), R"(@@@;"none")", "  x"},
    };
    for (const TextRow& r : rows)
        EXPECT_EQ(format(r.value, QString::fromUtf8(r.pattern)), QString::fromUtf8(r.expected))
            << "value " << r.value.toString().toStdString() << " pattern [" << r.pattern << "]";

    // The pattern object agrees, and < > stay literal text in number and date patterns.
    EXPECT_EQ(FormatPattern(QStringLiteral("@@@@")).apply(7), QStringLiteral("   7"));
    EXPECT_TRUE(FormatPattern(QStringLiteral("&")).isText());
    EXPECT_EQ(format(5.0, QStringLiteral("<0.0>")), QStringLiteral("<5.0>"));
    EXPECT_EQ(format(T, QStringLiteral("<hh:nn>")), QStringLiteral("<15:30>"));
}

TEST(FormatNamedFormats, NumbersAndBooleans)
{
    const Row rows[] = {
        {1234.567, "General Number", "1234.567"},
        {1234.567, "Fixed", "1234.57"},
        {1234.567, "Standard", "1,234.57"},
        {0.1234, "Percent", "12.34%"},
        {1234.5, "Scientific", "1.23E+03"},
        {1234.567, "Currency", "$1,234.57"},
        {-1234.567, "Currency", "($1,234.57)"},
        {0, "Yes/No", "No"},
        {1, "Yes/No", "Yes"},
        {-1, "Yes/No", "Yes"},
        {0.001, "Yes/No", "Yes"},
        {0, "True/False", "False"},
        {2, "True/False", "True"},
        {0, "On/Off", "Off"},
        {1, "On/Off", "On"},
        {1, "yes/no", "Yes"},
        {-0.0, "On/Off", "Off"},
    };
    expectRows(rows, std::size(rows));
}

TEST(FormatNamedFormats, Dates)
{
    const Row rows[] = {
        {T, "General Date", "2/28/04 3:30:45 PM"},
        {T, "Long Date", "Saturday, February 28, 2004"},
        {T, "Medium Date", "28-Feb-04"},
        {T, "Short Date", "2/28/04"},
        {T, "Long Time", "3:30:45 PM"},
        {T, "Medium Time", "03:30 PM"},
        {T, "Short Time", "15:30"},
        {38045, "c", "2/28/04"},
        {0.5, "c", "12:00:00 PM"},
    };
    expectRows(rows, std::size(rows));
    EXPECT_TRUE(FormatPattern(QStringLiteral("Short Time")).isDateTime());
    EXPECT_FALSE(FormatPattern(QStringLiteral("On/Off")).isDateTime());
}

TEST(FormatDatePatterns, FieldsSeparatorsAndClock)
{
    const Row rows[] = {
        {T, "hh:mm:ss", "15:30:45"},
        {T, "hh:mm:ss ampm", "03:30:45 PM"},
        {T, "hh:mm:ss AMPM", "03:30:45 PM"},
        {T, "h:mm:ss AMPM", "3:30:45 PM"},
        {T, "h:mm:ss am/pm", "3:30:45 pm"},
        {T, "h:mm A/P", "3:30 P"},
        {T, "h:mm a/p", "3:30 p"},
        {T, "mmm dd yyyy", "Feb 28 2004"},
        {T, "mmm dd, yyyy   hh:mm:ss AMPM", "Feb 28, 2004   03:30:45 PM"},
        {T, "dd-mmm-yyyy  hh:mm:ss", "28-Feb-2004  15:30:45"},
        {T, "dd-mmm-yy  hh:mm:ss", "28-Feb-04  15:30:45"},
        {T, "m/d/yyyy h:mm:ss AMPM", "2/28/2004 3:30:45 PM"},
        {T, "mmmm d, yyyy", "February 28, 2004"},
        {T, "d mmm h:mm:ss AMPM", "28 Feb 3:30:45 PM"},
        {T, "dddd ddd", "Saturday Sat"},
        {T, "m mm", "2 02"},
        {T, "mm:ss", "30:45"},
        {T, "hh:nn", "15:30"},
        {T, "w ww q y", "7 9 1 59"},
        {T, "hh:mm:ss.fff", "15:30:45.fff"},
        {T, "\"at\" h\\h", "at 15h"},
        {T, "HH:MM:SS", "15:30:45"},
        {ole(2004, 2, 28), "hh:mm:ss AMPM", "12:00:00 AM"},
        {ole(2004, 2, 28, 12), "hh:mm:ss AMPM", "12:00:00 PM"},
        {ole(2004, 2, 28, 9, 5, 7), "h:n:s", "9:5:7"},
        // the time is rounded to whole seconds and carries into the next day
        {ole(2004, 2, 28, 23, 59, 59.6), "mm/dd/yyyy hh:mm:ss", "02/29/2004 00:00:00"},
        {ole(2004, 2, 28, 23, 59, 59.4), "mm/dd/yyyy hh:mm:ss", "02/28/2004 23:59:59"},
        {ole(2004, 2, 28, 10, 0, 0.4996), "hh:mm:ss", "10:00:00"},
        // before 30 December 1899 the fraction still runs forward within the day
        {-1.25, "dd-mmm-yyyy hh:mm", "29-Dec-1899 06:00"},
        {-0.25, "dd-mmm-yyyy hh:mm", "30-Dec-1899 06:00"},
        {ole(1800, 1, 1, 12), "dddd d mmm yyyy hh:mm", "Wednesday 1 Jan 1800 12:00"},
        {ole(1899, 12, 29, 23, 59, 59.7), "dd-mmm-yyyy hh:mm:ss", "30-Dec-1899 00:00:00"},
        {OleDateMin, "yyyy-mm-dd", "100-01-01"},
        {2958465.5, "yyyy-mm-dd hh:mm", "9999-12-31 12:00"},
    };
    expectRows(rows, std::size(rows));
}

// A date outside 1 January 100 .. 31 December 9999 (or not a number at all) has no
// text: every conversion refuses it with an overflow and computes nothing.
TEST(FormatDatePatterns, OutOfRangeIsAnOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::function<void(double)> conversions[] = {
        [](double v) { format(v, QStringLiteral("hh:mm:ss")); },
        [](double v) { format(Variant::date(v), QString()); },
        [](double v) { format(Variant::date(v), QStringLiteral("c")); },
        [](double v) { (void)Variant::date(v).toString(); },
        [](double v) { (void)oleToParts(v, true); },
        [](double v) { (void)oleToDateTime(v); },
    };
    for (double bad : {3e6, -700000.0, nan, inf, -inf, 1e300, -1e300, 9.3e18}) {
        for (std::size_t i = 0; i < std::size(conversions); ++i) {
            try {
                conversions[i](bad);
                ADD_FAILURE() << "no error for " << bad << " in conversion " << i;
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.number(), err::Overflow) << bad << " in conversion " << i;
            }
        }
    }
}

TEST(FormatLocale, CommaLocaleSeparatorsAndNames)
{
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(decimalSeparator(), QStringLiteral(","));
    const Row rows[] = {
        {1234.5, "#,##0.0", "1.234,5"},
        {0.5, "", "0,5"},
        {1.5e-5, "", "1,5E-05"},
        {1234, "0.0E+", "1,2E+3"},
        {T, "dd/mm/yyyy hh:mm", "28.02.2004 15:30"},
        {T, "dddd", "Samstag"},
    };
    expectRows(rows, std::size(rows));
    EXPECT_EQ(formatNumber(-1234.5, 2), QStringLiteral("-1.234,50"));
}

TEST(FormatFixedDecimals, GroupingLeadingZeroAndSign)
{
    struct FixedRow {
        double value;
        int decimals;
        const char* expected;
    };
    const FixedRow rows[] = {
        {-1234.5, 2, "-1,234.50"},
        {1234.5, 2, "1,234.50"},
        {0.5, 0, "1"},
        {-0.5, 0, "-1"},
        {2.5, 0, "3"},
        {0.125, 2, "0.13"},
        {-0.001, 2, "0.00"},
        {0.0001, 3, "0.000"},
        {1000, 0, "1,000"},
        {0.35, 1, "0.4"},
        {1e-5, 5, "0.00001"},
        {999999.5, 0, "1,000,000"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(formatNumber(r.value, r.decimals), QString::fromUtf8(r.expected)) << r.value << " " << r.decimals;

    EXPECT_EQ(formatNumber(1234.5, 1, false), QStringLiteral("1234.5"));
    const QString longText = formatNumber(0.1, 300);
    EXPECT_EQ(longText.size(), 302);
    EXPECT_TRUE(longText.startsWith(QStringLiteral("0.1000")));
    EXPECT_THROW(formatNumber(1, -1), RuntimeError);
}

TEST(DefaultDoubleText, FifteenDigitsAndExponentForm)
{
    struct TextRow {
        double value;
        const char* expected;
    };
    const TextRow rows[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {100, "100"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {12345678.9, "12345678.9"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-05"},
        {1.5e-5, "1.5E-05"},
        {-1e-10, "-1E-10"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.9, "1E+15"},
        {1e15, "1E+15"},
        {1e100, "1E+100"},
        {1.79e308, "1.79E+308"},
        {4.9e-324, "4.94065645841247E-324"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(doubleToText(r.value), QString::fromUtf8(r.expected)) << r.value;
}

TEST(OleDates, ConversionBothWays)
{
    struct DateRow {
        QDateTime when;
        double ole;
    };
    const DateRow rows[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1899, 12, 30), QTime(6, 0)), 0.25},
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0)), 1.0},
        {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(1899, 12, 29), QTime(18, 0)), -1.75},
        {QDateTime(QDate(1800, 1, 1), QTime(12, 0)), -36522.5},
        {QDateTime(QDate(2004, 2, 28), QTime(15, 30, 45)), T},
        {QDateTime(QDate(100, 1, 1), QTime(0, 0)), OleDateMin},
        {QDateTime(QDate(9999, 12, 31), QTime(0, 0)), 2958465.0},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(dateTimeToOle(r.when), r.ole, 1e-9) << r.when.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(oleToDateTime(r.ole), r.when) << r.ole;
    }

    // Rounding to whole seconds works on the exact time, not on rounded milliseconds.
    struct RoundRow {
        double ole;
        QDate date;
        QTime time;
    };
    const RoundRow rounding[] = {
        {ole(2004, 2, 28, 23, 59, 59.6), QDate(2004, 2, 29), QTime(0, 0, 0)},
        {ole(2004, 2, 28, 10, 0, 0.4996), QDate(2004, 2, 28), QTime(10, 0, 0)},
        {ole(2004, 2, 28, 10, 0, 0.5004), QDate(2004, 2, 28), QTime(10, 0, 1)},
        {ole(1899, 12, 29, 23, 59, 59.7), QDate(1899, 12, 30), QTime(0, 0, 0)},
    };
    for (const auto& r : rounding) {
        const OleParts p = oleToParts(r.ole, true);
        EXPECT_EQ(p.date, r.date) << r.ole;
        EXPECT_EQ(QTime(p.hour, p.minute, p.second), r.time) << r.ole;
        EXPECT_EQ(p.millisecond, 0);
    }
    const OleParts exact = oleToParts(ole(2004, 2, 28, 10, 0, 0.25), false);
    EXPECT_EQ(exact.millisecond, 250);
}

TEST(FormatPatternObject, ParsedOnceReusedAndCached)
{
    const FormatPattern p(QStringLiteral("#,##0.0"));
    EXPECT_FALSE(p.isDateTime());
    EXPECT_EQ(p.apply(1234.56), QStringLiteral("1,234.6"));
    EXPECT_EQ(p.apply(-7), QStringLiteral("-7.0"));
    // The locale is read when a value is formatted, not when the pattern is parsed.
    {
        LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(p.apply(1234.56), QStringLiteral("1.234,6"));
    }
    EXPECT_EQ(p.apply(1234.56), QStringLiteral("1,234.6"));

    EXPECT_TRUE(FormatPattern(QStringLiteral("hh:mm:ss")).isDateTime());
    EXPECT_TRUE(FormatPattern().isEmpty());
    EXPECT_EQ(FormatPattern().apply(0.5), QStringLiteral("0.5"));
    // More patterns than the cache holds still format correctly when they come back.
    for (int round = 0; round < 2; ++round)
        for (int d = 0; d < 20; ++d)
            EXPECT_EQ(format(1.0, QStringLiteral("0.") + QString(d, QLatin1Char('0'))),
                      d == 0 ? QStringLiteral("1.") : QStringLiteral("1.") + QString(d, QLatin1Char('0')));
}

// The 15 significant digits come from exact integer arithmetic for common magnitudes;
// they must agree with the correctly rounded conversion of the C library everywhere,
// around powers of ten and at exact ties (which round to even) included.
TEST(DefaultDoubleText, FifteenDigitsAgreeWithCorrectlyRoundedConversion)
{
    auto reference = [](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
        std::string s(buf);
        const auto e = s.find('e');
        std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        return digits + "@" + std::to_string(std::stoi(s.substr(e + 1)) + 1);
    };
    auto ours = [](double v) {
        const detail::DecimalDigits d = detail::toDigits15(v);
        return std::string(d.digits, d.digits + d.count) + "@" + std::to_string(d.point);
    };
    std::vector<double> values = {1e-7, 1e-8, 9.99999999999999e-8, 0.1, 0.3, 1, 9.999999999999995e14,
                                  999999999999999.4, 999999999999999.5, 1e15, 123456789012345.5,
                                  123456789012344.5, 0.5, 2.5e-7, 4503599627370495.5, 1e22, 1e300};
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mant(1.0, 10.0);
    std::uniform_int_distribution<int> exp10(-12, 17);
    for (int i = 0; i < 200000; ++i)
        values.push_back(mant(rng) * std::pow(10.0, exp10(rng)));
    for (double v : values)
        ASSERT_EQ(ours(v), reference(v)) << v;
}
