// Scale records and the value texts of tick labels and coordinate read-outs.

#include "scales/ScaleFormat.h"

#include "platform/RuntimeError.h"

#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

using namespace Orvane4_4;

namespace {

// Checks how scale values become text: the decimals of coordinate read-outs, the strings of tick
// labels, and date-time texts with milliseconds. Small builders fill scale records with just the
// fields a case needs, and table rows pair a record and a value with the expected results. The
// separator is handed to the formatting calls as an argument while the texts themselves follow the
// default QLocale, so the two have to agree. Cases that need another locale switch it through a
// guard for one scope; the rest expect a default locale that writes a dot and groups with commas.
const QString kDot = QStringLiteral(".");

// Builds a date serial counted in days from 30 December 1899, with the time of day as the
// fraction.
double ole(int y, int mo, int d, int h = 0, int mi = 0, double s = 0)
{
    const double days = double(QDate(1899, 12, 30).daysTo(QDate(y, mo, d)));
    const double f = (h * 3600.0 + mi * 60.0 + s) / 86400.0;
    // Before day zero the fraction still counts as a magnitude, so it is subtracted. 29 December
    // 1899 06:00 is day -1 with f = 0.25 and gives -1.25; adding would give -0.75, which denotes
    // another moment.
    return days < 0 ? days - f : days + f;
}

ScaleState linearScale(double interval, const char* numericFormat = "(Auto)")
{
    ScaleState s;
    s.NumericFormat = QString::fromUtf8(numericFormat);
    s.Ticks.Interval = interval;
    return s;
}

// The labelled decades run from firstDecade to firstDecade + (numTicks - 1) * decadeStep as powers
// of ten: -3, 1, 7 spans 10^-3 to 10^3.
ScaleState logScale(double firstDecade, double decadeStep, int numTicks, double interval)
{
    ScaleState s;
    s.LogScale = true;
    s.NumericFormat = QStringLiteral("(Auto)");
    s.Ticks.FirstDecade = firstDecade;
    s.Ticks.DecadeStep = decadeStep;
    s.Ticks.NumTicks = numTicks;
    s.Ticks.Interval = interval;
    return s;
}

class LocaleGuard {
public:
    // The initializer copies the current default before the body replaces it. In the other order
    // the guard would save the new locale and the destructor would restore nothing.
    explicit LocaleGuard(const QLocale& l) : m_saved(QLocale()) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(m_saved); }

private:
    QLocale m_saved;
};

} // namespace

TEST(ScaleRecords, InitResetsOnlyTheStartValues)
{
    ScaleStateArray x, y;
    // Looping over pointers makes the writes reach x and y themselves; a braced list of the arrays
    // would hold copies.
    for (ScaleStateArray* a : {&x, &y}) {
        for (ScaleState& r : *a) {
            r.Visible = false;
            r.LogScale = true;
            r.NumericFormat = QStringLiteral("0.0");
            r.TicksFontBold = true;
            r.LabelFontUnderline = true;
            r.LabelOverhang = 99;
            r.TicksFontColor = 255;
            // fields layout owns
            r.DateTimeScale = true;
            r.KeepInterval = true;
            r.TickLabelSpacing = 3;
            r.Min = 5;
            r.FullMax = 9;
            r.Label = QStringLiteral("caption");
            r.LabelFontColor = 128;
        }
    }
    // Both arrays now hold values that differ from the expected defaults, so a field the call
    // fails to reset shows up below, and so does a layout field it wrongly overwrites.
    InitScaleSettings(x, y);
    for (const ScaleStateArray* a : {&x, &y}) {
        for (const ScaleState& r : *a) {
            EXPECT_TRUE(r.Visible);
            EXPECT_FALSE(r.LogScale);
            EXPECT_TRUE(r.ShowTickMarks);
            EXPECT_EQ(r.ScaleWidthHeight, 0);
            EXPECT_EQ(r.NumericFormat, QStringLiteral("(Auto)"));
            EXPECT_EQ(r.LabelOverhang, 0);
            EXPECT_EQ(r.TicksFontColor, 0);
            EXPECT_EQ(r.TicksFontName, QStringLiteral("Arial"));
            EXPECT_EQ(r.TicksFontSize, 8.0f);
            EXPECT_FALSE(r.TicksFontBold);
            EXPECT_EQ(r.LabelFontName, QStringLiteral("Arial"));
            EXPECT_EQ(r.LabelFontSize, 8.0f);
            EXPECT_FALSE(r.LabelFontUnderline);
            EXPECT_TRUE(r.DateTimeScale);
            EXPECT_TRUE(r.KeepInterval);
            EXPECT_EQ(r.TickLabelSpacing, 3);
            EXPECT_EQ(r.Min, 5);
            EXPECT_EQ(r.FullMax, 9);
            EXPECT_EQ(r.Label, QStringLiteral("caption"));
            // Stays at 128 although the colour of the tick font is reset to 0: the two colours are
            // treated differently.
            EXPECT_EQ(r.LabelFontColor, 128);
        }
    }
}

TEST(ScaleDecimalSeparator, FollowsTheLocale)
{
    EXPECT_EQ(GetDecimalSeparator(), QStringLiteral("."));
    {
        LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(GetDecimalSeparator(), QStringLiteral(","));
    }
    {
        // A separator that is neither "." nor "," is the one the default text writes.
        LocaleGuard arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
        // U+066B is the Arabic decimal separator, so the result is not limited to a dot or a
        // comma.
        EXPECT_EQ(GetDecimalSeparator(), QString(QChar(0x066B)));
    }
    EXPECT_EQ(GetDecimalSeparator(), QStringLiteral("."));
}

// Read-out decimals (CalcDecimalPlaces) and tick-label texts (FormatScaleValue) of the
// automatic format side by side, for the same scale.
TEST(ScaleAutoDecimals, LinearScales)
{
    struct Row {
        double interval;
        int readOutDecimals;
        double labelValue;
        const char* label;
    };
    // Up to a step of 10 the read-out has one decimal more than the step needs: 0.25 needs two, so
    // the label is "1.50" and the read-out gets 3. For 2.5e-6 the exponent gives six and the
    // mantissa one, hence seven in the label and 8 in the read-out. From a step of 100 upwards the
    // read-out has none.
    const Row rows[] = {
        {0.25, 3, 1.5, "1.50"},
        {5, 1, 10, "10"},
        {100, 0, 1200, "1,200"},
        {10, 1, 20, "20"},
        {0.1, 2, -0.3, "-0.3"},
        {0.1, 2, -1e-17, "0.0"},        // a zero tick from rounding noise has no sign
        {1e-7, 8, 3e-7, "0.0000003"},   // exponent text, below 1E-06
        {2.5e-6, 8, 5e-6, "0.0000050"}, // exponent text with a mantissa decimal
        {1e-5, 6, 2e-5, "0.00002"},
        // No more digits than a double holds: a whole part past 15 digits takes the
        // exponent form with the decimals of the step, and no decimal goes past the
        // 15th significant digit.
        {2e15, 0, 4e15, "4E+15"},
        {2.5e39, 0, 7.5e39, "7.5E+39"},
        {1e299, 0, -5e299, "-5E+299"},
        {1e-16, 17, 0.1000000000005, "0.100000000000500"},
        {0, 1, 7.5, "8"},               // no interval yet
    };
    for (const auto& r : rows) {
        const ScaleState s = linearScale(r.interval);
        EXPECT_EQ(CalcDecimalPlaces(r.labelValue, s, kDot), r.readOutDecimals) << "interval " << r.interval;
        EXPECT_EQ(FormatScaleValue(r.labelValue, s, kDot), QString::fromUtf8(r.label)) << "interval " << r.interval;
    }
}

TEST(ScaleAutoDecimals, LogarithmicScales)
{
    struct Row {
        ScaleState scale;
        double value;
        int readOutDecimals;
        const char* label;
    };
    // Decade -3 plus six steps of 1 ends at decade 3.
    const ScaleState wide = logScale(-3, 1, 7, 0.001);     // 0.001 to 1000, decades
    const ScaleState tiny = logScale(-6, 1, 7, 1e-6);      // 1E-06 to 1
    // The decades are 0, 3, 6, 9 and 12, so 5000 lies between two labelled ones.
    const ScaleState sparse = logScale(0, 3, 5, 100);      // 1 to 1E+12, every third decade
    const ScaleState narrow = logScale(0, 1, 2, 0.5);      // 2 to 8: a linear step of 0.5
    // On decade scales the decimals come from the decade the value lies in, not from one fixed
    // step. On the wide scale 0.5 belongs to the decade starting at 0.1, which needs one decimal:
    // label "0.5", read-out 2. 200 belongs to the one starting at 100 and gets 0.
    const Row rows[] = {
        {wide, 1000, 0, "1,000"},
        {wide, 10, 1, "10"},
        {wide, 0.01, 3, "0.01"},
        {wide, 0.001, 4, "0.001"},
        {wide, 0.002, 4, "0.002"},
        {wide, 0.5, 2, "0.5"},
        {wide, 20, 1, "20"},
        {wide, 200, 0, "200"},
        {tiny, 1e-5, 6, "0.00001"},
        {tiny, 1e-6, 7, "0.000001"},
        {tiny, 2e-6, 7, "0.000002"},
        {sparse, 1e6, 0, "1,000,000"},
        {sparse, 5000, 0, "5,000"},
        {narrow, 2.5, 2, "2.5"},
        {narrow, 20, 2, "20.0"},  // second labelled decade: still the linear step
    };
    for (const auto& r : rows) {
        EXPECT_EQ(CalcDecimalPlaces(r.value, r.scale, kDot), r.readOutDecimals) << r.value;
        EXPECT_EQ(FormatScaleValue(r.value, r.scale, kDot), QString::fromUtf8(r.label)) << r.value;
    }
}

TEST(ScaleAutoDecimals, FailuresInsideAndOutside)
{
    // Read-out decimals never fail: a step that cannot be computed leaves its number at 0.
    const ScaleState wide = logScale(-3, 1, 7, 0.001);
    EXPECT_EQ(CalcDecimalPlaces(0, wide, kDot), 4);   // k stays 0: the step is Interval
    // A negative value has no logarithm either, so the Interval of 0.001 decides: three decimals
    // plus one.
    EXPECT_EQ(CalcDecimalPlaces(-5, wide, kDot), 4);
    // A decade step of 0 makes the search for the value's decade divide by zero.
    const ScaleState noStep = logScale(0, 0, 7, 1);
    // The failed division is swallowed and Interval 1 is used, which needs no decimals, plus the
    // extra one.
    EXPECT_EQ(CalcDecimalPlaces(50, noStep, kDot), 1);
    // The sign of the interval does not matter: -0.25 gives the same 3 as 0.25.
    EXPECT_EQ(CalcDecimalPlaces(5, linearScale(-0.25), kDot), 3);

    // Tick labels raise the runtime's errors to their caller.
    auto errorOf = [](auto&& call) {
        try {
            call();
        } catch (const platform::RuntimeError& e) {
            return e.number();
        }
        return 0;
    };
    // The inputs are the ones that gave read-out decimals above; here the logarithm of 0 reaches
    // the caller as an error.
    EXPECT_EQ(errorOf([&] { FormatScaleValue(0, wide, kDot); }), platform::err::InvalidProcedureCall);
    EXPECT_EQ(errorOf([&] { FormatScaleValue(50, noStep, kDot); }), platform::err::DivisionByZero);
}

TEST(ScaleLabels, PatternsBooleansAndDateTimeScales)
{
    struct Row {
        ScaleState scale;
        double value;
        const char* label;
    };
    // The number format is set on purpose: if it were applied to the date serial, the text would
    // be about "38045.65" instead of a time.
    ScaleState dateScale = linearScale(1, "0.00");
    dateScale.DateTimeScale = true;
    dateScale.LogScale = true; // ignored on a date-time scale, as is the number format
    dateScale.DateTimeFormat = QStringLiteral("hh:mm:ss");
    const double t = ole(2004, 2, 28, 15, 30, 45);
    // Under a boolean format zero gives the second word and the non-zero values, -1 included, give
    // the first. An explicit pattern overrides the step: 1234.56 keeps one decimal although an
    // interval of 0.25 would ask for two.
    const Row rows[] = {
        {linearScale(1, "Yes/No"), 0, "No"},
        {linearScale(1, "Yes/No"), 1, "Yes"},
        {linearScale(1, "Yes/No"), -1, "Yes"},
        {linearScale(1, "On/Off"), 0, "Off"},
        {linearScale(0.25, "#,##0.0"), 1234.56, "1,234.6"},
        {linearScale(1, "0.0E+"), 1234, "1.2E+3"},
        {linearScale(0.25, "(auto)"), 1.5, "(auto)"}, // another spelling is a pattern
        {dateScale, t, "15:30:45"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FormatScaleValue(r.value, r.scale, kDot), QString::fromUtf8(r.label)) << r.value;

    EXPECT_TRUE(IsBooleanNumericFormat(QStringLiteral("True/False")));
    EXPECT_TRUE(IsBooleanNumericFormat(QStringLiteral("On/Off")));
    // The boolean names are matched with their case.
    EXPECT_FALSE(IsBooleanNumericFormat(QStringLiteral("yes/no")));
}

TEST(ScaleLabels, CommaLocale)
{
    LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
    // Read after the guard is in place, so it is the comma of the German locale.
    const QString comma = GetDecimalSeparator();
    const ScaleState s = linearScale(0.25);
    EXPECT_EQ(CalcDecimalPlaces(1.5, s, comma), 3);
    // The step text "0,25" is split at the comma, giving two decimals. When a dot is searched for
    // instead, no decimals are counted and 1234.5 rounds to 1235, whose dot is the group
    // separator.
    EXPECT_EQ(FormatScaleValue(1234.5, s, comma), QStringLiteral("1.234,50"));
    // With "." as the field but "," in the texts no separator is found.
    EXPECT_EQ(FormatScaleValue(1234.5, s, kDot), QStringLiteral("1.235"));
}

TEST(ScaleDateTimeMs, MillisecondsField)
{
    struct Row {
        double value;
        const char* pattern;
        const char* expected;
    };
    const double t = ole(2004, 2, 28, 15, 30, 45);
    // Milliseconds are rounded and the carry runs through the whole date: 59.9996 s before
    // midnight on 28 February 2004 becomes 29 February 00:00:00.000, as 2004 is a leap year. Each
    // lower-case fff is replaced, upper-case FFF stays as text, and an empty pattern gives the
    // general date and time. The 1899 row has a negative serial, so it covers the subtracted
    // fraction.
    const Row rows[] = {
        {ole(2004, 2, 28, 15, 30, 45.25), "hh:mm:ss.fff", "15:30:45.250"},
        {ole(2004, 2, 28, 15, 30, 45.5), "hh:mm:ss.fff", "15:30:45.500"},
        {ole(2004, 2, 28, 15, 30, 45.0004), "hh:mm:ss.fff", "15:30:45.000"},
        {ole(2004, 2, 28, 15, 30, 45.9996), "hh:mm:ss.fff", "15:30:46.000"},
        {ole(2004, 2, 28, 23, 59, 59.9996), "mm/dd/yyyy hh:mm:ss.fff", "02/29/2004 00:00:00.000"},
        {ole(2004, 2, 28, 15, 30, 45.25), "hh:mm:ss.fff ampm", "03:30:45.250 PM"},
        {ole(2004, 2, 28, 15, 30, 45.25), ":ss.fff fff", ":45.250 250"},
        {ole(2004, 2, 28, 15, 30, 45.25), "hh:mm:ss", "15:30:45"},
        {ole(2004, 2, 28, 15, 30, 45.25), "hh:mm:ss.FFF", "15:30:45.FFF"},
        {ole(1899, 12, 29, 6, 0, 0.501), "dd-mmm-yyyy hh:mm:ss.fff", "29-Dec-1899 06:00:00.501"},
        {t, "", "2/28/04 3:30:45 PM"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(FormatDateTimeMs(r.value, QString::fromUtf8(r.pattern)), QString::fromUtf8(r.expected)) << r.pattern;

    // The caller's pattern is not changed.
    const QString pattern = QStringLiteral("ss.fff");
    FormatDateTimeMs(t, pattern);
    EXPECT_EQ(pattern, QStringLiteral("ss.fff"));

    // Serial 1e7 lies past 31 December 9999, the last date such a serial can express. The error
    // must come with and without a milliseconds field.
    EXPECT_THROW(FormatDateTimeMs(1e7, QStringLiteral("hh:mm:ss.fff")), platform::RuntimeError);
    EXPECT_THROW(FormatDateTimeMs(1e7, QStringLiteral("hh:mm:ss")), platform::RuntimeError);
}
