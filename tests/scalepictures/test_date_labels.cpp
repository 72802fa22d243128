// The labels a reader meets on date-time scales: over any range, for any pattern, each
// label differs from its neighbours, the labels rise along the scale, and each stands
// on the start of the field it names (the first of the month it names on a scale of
// months, the whole second on a scale of seconds), so that it names the tick it stands
// at. A long pattern gets two labels or more where the scale has room for three. Days
// over more than two weeks stand on the first of a month, a quarter or a year; every
// label is written in visible characters, in every locale.
// ORVANE_DATE_LABEL_SWEEP=1 also counts the charts of a sweep of ranges and patterns
// that fail a reader, by fault.

#include "DateLabelChecks.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"
#include "interact/Pan.h"
#include "scales/ScaleFormat.h"
#include "scales/ScalePictures.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace date_labels {

using namespace Orvane4_4;
using platform::PictureBox;
using testsupport::PrintTo;

using namespace datechecks;

struct Row {
    const char* name;
    const char* pattern;
    double min, max; // OLE dates
    Unit unit;
    bool xAxis;
    int width, height; // pixels of the chart
    int fewest;        // labels the scale shows at least
    double pan = 0;    // a plot pan after the Refresh, in days along X
    const char* locale = nullptr; // the default locale while the chart is drawn and read
    bool tableStep = false;       // the step is one of the calendar's: 1, 2, 7 or 14 days, or whole months
};

struct Label {
    QString text;
    double centre; // twips along the scale: across on X, down on Y
    double half;   // half its length along the scale, in twips
};

// A chart of one profile whose date-time scale (X or Y) shows min..max with the pattern,
// without captions, panned by the row's days; the data reach a pan beyond the range.
void dress(Orvane4Ctl& c, const Row& r)
{
    c.resize(r.width, r.height);
    const double lo = r.min - 2 * std::fabs(r.pan);
    const double hi = r.max + 2 * std::fabs(r.pan);
    const double rows[] = {r.xAxis ? lo : 0.0, r.xAxis ? 0.0 : lo, r.xAxis ? hi : 1.0, r.xAxis ? 1.0 : hi};
    c.Profile(1)->setNumSamples(2);
    c.setProfileData(1, rows, 2);
    ScaleClass& dates = r.xAxis ? *c.XScale(1) : *c.YScale(1);
    dates.setFormatStyle(fsDateTime);
    dates.setDateTimeFormat(QString::fromLatin1(r.pattern));
    dates.setScaleMode(smManual);
    dates.setMin(r.min);
    dates.setMax(r.max);
    for (ScaleClass* scale : {c.XScale(1).get(), c.YScale(1).get()}) {
        scale->setLabel(QString());
        scale->setLabelVertical(QString());
    }
    c.Refresh();
    if (r.pan != 0)
        DisplayPanWindow(Orvane4Ctl::Internal::state(c), r.pan, 0, true);
}

// The labels the date-time scale's picture prints, drawn again as the chart left it.
std::vector<Label> labelsOf(Orvane4Ctl& c, bool xAxis)
{
    ChartState& s = Orvane4Ctl::Internal::state(c);
    std::vector<Label> labels;
    const PictureBox::PrintObserver previous =
        PictureBox::setPrintObserver([&](const PictureBox& pic, const QString& text, double x, double y) {
            if (text.isEmpty())
                return;
            if (xAxis && &pic == s.picXScale[0])
                labels.push_back({text, x + pic.TextWidth(text) / 2, pic.TextWidth(text) / 2});
            else if (!xAxis && &pic == s.picYScale[0])
                labels.push_back({text, y + pic.TextHeight(text) / 2, pic.TextHeight(text) / 2});
        });
    if (xAxis)
        DrawXScaleLinear(s, 0);
    else
        DrawYScaleLinear(s, 0);
    PictureBox::setPrintObserver(previous);
    return labels;
}

// What fails a reader on one chart, one text per kind of fault; empty when it reads well.
struct Faults {
    std::string repeats, unnamed, falls, tooFew, unreadable, skips, step;
    std::string all;
    bool any() const
    {
        return !repeats.empty() || !unnamed.empty() || !falls.empty() || !tooFew.empty() || !unreadable.empty()
               || !skips.empty() || !step.empty();
    }
};

// Whether a step (days) is one a calendar shows: up to a day, 1, 2, 7 or 14 days, or
// whole months.
bool calendarStep(const ScaleTicks& t)
{
    if (t.CalendarMonths > 0)
        return true;
    const double days = t.Interval;
    for (const double d : {1.0, 2.0, 7.0, 14.0})
        if (std::fabs(days - d) < 1E-9)
            return true;
    return days < 1;
}

Faults read(Orvane4Ctl& c, const Row& r)
{
    const std::vector<Label> labels = labelsOf(c, r.xAxis);
    const ChartState& s = Orvane4Ctl::Internal::state(c);
    const ScaleState& sc = r.xAxis ? s.XScaleState[0] : s.YScaleState[0];
    const ScaleTicks& t = sc.Ticks;
    Faults f;
    std::ostringstream all;
    for (const Label& l : labels)
        all << " [" << l.text.toStdString() << "]";
    f.all = all.str();

    if (int(labels.size()) < r.fewest)
        f.tooFew = std::to_string(labels.size()) + " labels";
    if (r.tableStep && !calendarStep(t))
        f.step = "a step of " + std::to_string(t.Interval) + " days";
    // Along the scale, values grow to the right on X and upwards on Y.
    const double along = r.xAxis ? 1 : -1;
    const double pixel = (r.xAxis ? platform::twipsPerPixelX() : platform::twipsPerPixelY());
    std::optional<double> before;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        if (i > 0 && l.text == labels[i - 1].text)
            f.repeats = l.text.toStdString() + " twice";
        // Neighbouring labels name neighbouring ticks: none is left out between them (a
        // month is a tenth longer than the mean at most; an end label stands moved in
        // by less than half a step).
        if (i > 0 && r.xAxis && std::fabs(l.centre - labels[i - 1].centre) > 1.6 * std::fabs(t.TickSpacing))
            f.skips = labels[i - 1].text.toStdString() + " then " + l.text.toStdString() + ", a tick between";
        if (!readable(l.text))
            f.unreadable = l.text.toStdString() + " holds an invisible mark or empty brackets";
        // The value where the label's centre stands, and the unit starts within a pixel
        // and a half of it.
        const double at = t.FirstTick + along * (l.centre - t.FirstTickPos) / t.TickSpacing * t.Interval;
        const double reach = 1.5 * pixel / t.TickSpacing * t.Interval;
        double lo = at - reach, hi = at + reach;
        // An X label at an end may stand moved in from its tick, which then lies under it.
        if (r.xAxis && (i == 0 || i + 1 == labels.size())) {
            const double half = std::abs(l.half / t.TickSpacing * t.Interval);
            lo = std::min(lo, at - half - std::abs(reach));
            hi = std::max(hi, at + half + std::abs(reach));
        }
        const std::optional<double> named = namedStart(l.text, lo, hi, at, r.unit, sc, s.DecimalSeparator);
        if (!named) {
            f.unnamed = l.text.toStdString() + " stands on no start of what it names";
            continue;
        }
        if (before && !(*named > *before))
            f.falls = l.text.toStdString() + " after a later value";
        before = *named;
    }
    return f;
}

std::string describe(const Faults& f)
{
    return f.repeats + " | " + f.unnamed + " | " + f.falls + " | " + f.tooFew + " | " + f.unreadable + " | " + f.skips
        + " | " + f.step + " | labels:" + f.all;
}

class DateLabels : public ::testing::TestWithParam<Row> {};

TEST_P(DateLabels, DifferRiseAndNameTheirTicks)
{
    const Row& r = GetParam();
    std::optional<testsupport::ScopedLocale> locale;
    if (r.locale)
        locale.emplace(QLocale(QString::fromLatin1(r.locale)));
    Orvane4Ctl c;
    dress(c, r);
    const Faults f = read(c, r);
    EXPECT_FALSE(f.any()) << describe(f);
}

constexpr int kWide = 900;

const Row kRows[] = {
    {"YearsOverTenYears", "yyyy", day(1945, 3, 10), day(1955, 3, 10), Unit::Year, true, kWide, 400, 2},
    {"YearsOverACentury", "yyyy", day(1900, 1, 1), day(2000, 1, 1), Unit::Year, true, kWide, 400, 2},
    {"DaysOverThreeDays", "mm/dd/yyyy", day(1950, 6, 14) + 0.3, day(1950, 6, 17) + 0.3, Unit::Day, true, kWide, 400, 2},
    {"MinutesOverSixMinutes", "hh:mm", day(1950, 6, 14) + 7 * kHour + 9 * kMinute + 20 * kSecond,
     day(1950, 6, 14) + 7 * kHour + 15 * kMinute + 20 * kSecond, Unit::Minute, true, kWide, 400, 2},
    {"SecondsOverThreeSeconds", "hh:mm:ss", day(2004, 2, 28) + 10 * kHour + 0.25 * kSecond,
     day(2004, 2, 28) + 10 * kHour + 3.25 * kSecond, Unit::Second, true, kWide, 400, 2},
    {"MillisecondsBelowAMillisecond", "hh:mm:ss.fff", day(2004, 2, 28) + 10 * kHour + 0.0001 * kSecond,
     day(2004, 2, 28) + 10 * kHour + 0.0009 * kSecond, Unit::Millisecond, true, kWide, 400, 0},
    {"MonthsOverTwoYears", "mmm yyyy", day(2001, 4, 19), day(2003, 4, 19), Unit::Month, true, kWide, 400, 2},
    {"MonthsOverFourMonths", "mmm yyyy", day(2001, 4, 19), day(2001, 8, 19), Unit::Month, true, kWide, 400, 2},
    {"QuartersOverThreeYears", "yyyy-q", day(2001, 4, 19), day(2004, 4, 19), Unit::Quarter, true, kWide, 400, 2},
    {"YearsOverThreeMonthsShowNoneTwice", "yyyy", day(2001, 4, 19), day(2001, 7, 19), Unit::Year, true, kWide, 400, 0},
    {"DaysAcrossTheDateOrigin", "mm/dd/yyyy", -1.6, 1.4, Unit::Day, true, kWide, 400, 2},
    {"MinutesBeforeTheDateOrigin", "hh:mm", day(1850, 1, 1) + 7 * kHour + 9 * kMinute + 20 * kSecond,
     day(1850, 1, 1) + 7 * kHour + 15 * kMinute + 20 * kSecond, Unit::Minute, true, kWide, 400, 2},
    // A pan keeps the step, and its ticks stay on the first of their months.
    {"MonthsAfterAPan", "mmm yyyy", day(2001, 4, 19), day(2003, 4, 19), Unit::Month, true, kWide, 400, 2, 47.5},
    {"DaysOnAYScale", "mm/dd/yyyy", day(1950, 6, 14) + 0.3, day(1950, 6, 17) + 0.3, Unit::Day, false, 600, 500, 2},
    {"MonthsOnAYScale", "mmm yyyy", day(2001, 4, 19), day(2003, 4, 19), Unit::Month, false, 600, 500, 2},
    // Long patterns, where the scale has room for three labels.
    {"MillisecondsPatternOverAYear", "mm/dd/yyyy hh:mm:ss.fff", 37000, 37365, Unit::Millisecond, true, 780, 400, 2},
    {"SecondsPatternOverThreeYears", "dd-mmm-yyyy  hh:mm:ss", day(2001, 4, 19), day(2004, 1, 14), Unit::Second, true,
     600, 400, 2},
    {"ExtendedDateTimeOverThreeYears", "mmm dd, yyyy   hh:mm:ss AMPM", 37000, 38000, Unit::Second, true, 640, 400, 2},
    // The time of day alone over days: no step of whole days, whose labels all read
    // midnight; nor of whole hours where the pattern shows minutes but no hours.
    {"ClockOverElevenDays", "hh:mm", day(2004, 2, 28) + 0.4163, day(2004, 3, 10) + 0.4163, Unit::Minute, true, kWide,
     400, 2},
    {"ClockOverAMonth", "hh:mm:ss", day(1950, 6, 14) + 0.3, day(1950, 7, 15) + 0.3, Unit::Second, true, kWide, 400, 2},
    {"ClockOverTenYears", "hh:mm", day(1945, 3, 10), day(1955, 3, 10), Unit::Minute, true, kWide, 400, 2},
    {"ClockOverAMonthOnAYScale", "hh:mm", day(2001, 4, 19), day(2001, 5, 19), Unit::Minute, false, 600, 500, 2},
    // A step of an odd number of half days, whose labels alternate between two times of
    // day, on a small chart: two labels that differ, not every second one of them.
    {"ClockOverTenWeeksOnASmallChart", "hh:mm:ss.fff", -18063.4416, -17994.1552, Unit::Millisecond, true, 290, 166, 2},
    {"MinutesAndSecondsOverTwoDays", "nn:ss", day(2004, 2, 28) + 0.1, day(2004, 3, 1) + 0.1, Unit::Second, true, kWide,
     400, 2},
    // A day of the month or a month alone: no step of whole months or years, whose
    // labels read the same day or month (a step of 120 days is four months from a
    // February or a November).
    {"DayOfTheMonthOverThirteenMonths", "dd", day(1850, 5, 3) + 0.37, day(1851, 6, 7) + 0.37, Unit::Day, true, 300,
     400, 2},
    {"MonthNameOverEightYears", "mmm", day(1995, 3, 10), day(2003, 3, 10), Unit::Month, true, kWide, 400, 2},
    {"MonthNumberOverThirtyYears", "mm", day(1945, 3, 10), day(1975, 3, 10), Unit::Month, true, kWide, 400, 2},
    // Days, or a day and a time, over more than two weeks: on week starts two weeks
    // apart at most, else on the first of a month, a quarter or a year, not on days 48
    // or 120 days apart ("DateTime 2" and "Extended DateTime" among them, at two widths).
    {"DaysOverAYearOnMonths", "mmm dd yyyy", day(1950, 2, 20), day(1951, 2, 20), Unit::Month, true, kWide, 400, 2},
    {"DateTime2OnMonths", "mmm dd yyyy", day(2003, 1, 15), day(2004, 1, 12), Unit::Month, true, 640, 400, 2},
    {"DateTime2WideOnMonths", "mmm dd yyyy", day(2003, 1, 15), day(2004, 1, 12), Unit::Month, true, 1600, 400, 2},
    {"ExtendedDateTimeOnMonths", "mmm dd, yyyy   hh:mm:ss AMPM", day(2001, 4, 19), day(2004, 1, 14), Unit::Month,
     true, 1600, 400, 2},
    {"DaysOverTwoCenturiesOnYears", "mm/dd/yyyy", day(1850, 5, 3), day(2050, 5, 3), Unit::Year, true, kWide, 400, 2},
    {"MinutesOverTenWeeksOnWeekStarts", "dd-mmm-yyyy hh:mm", day(1950, 3, 10) + 0.3, day(1950, 5, 20) + 0.3, Unit::Day,
     true, kWide, 400, 2, 0, nullptr, true},
    {"DaysOverAYearOnAYScale", "mm/dd/yyyy", day(1950, 2, 20), day(1951, 2, 20), Unit::Month, false, 600, 500, 2},
    // A midnight before the date origin, and near the first day a date holds, reads its
    // own day.
    {"DayAndHourBeforeTheDateOrigin", "dd hh", -2.911, -1.411, Unit::Hour, true, kWide, 400, 2},
    {"DayAndHourInTheYear100", "dd hh", day(100, 1, 9) - 0.911, day(100, 1, 9) + 0.589, Unit::Hour, true, kWide, 400,
     2},
    // The half of the day steps twelve hours at least; the week of the year whole weeks.
    {"DayAndHalfOfTheDay", "dd AM/PM", day(2026, 12, 14) + 0.1, day(2026, 12, 16) + 0.1, Unit::HalfDay, true, 1600, 400,
     2},
    {"DayAndAP", "dd A/P", day(2026, 12, 14) + 0.1, day(2026, 12, 17) + 0.1, Unit::HalfDay, true, kWide, 400, 2},
    {"DayAndLocaleHalfOfTheDay", "dd AMPM", day(2026, 12, 14) + 0.1, day(2026, 12, 16) + 0.1, Unit::HalfDay, true, 1600,
     400, 2},
    {"WeekOfTheYearOverAMonth", "ww", day(2026, 12, 1), day(2026, 12, 31), Unit::Day, true, kWide, 400, 2},
    // Locales: a visible date separator where the locale writes right-to-left marks
    // around its own; a long time without the brackets of the zone it leaves out.
    {"DaysUnderArabicEgypt", "dd/mm/yyyy", day(2026, 1, 1) + 0.3, day(2026, 1, 4) + 0.3, Unit::Day, true, kWide, 400, 2,
     0, "ar_EG"},
    {"LongTimeUnderPersian", "ttttt", day(2026, 1, 1) + 0.3, day(2026, 1, 1) + 0.3 + 6 * kMinute, Unit::Second, true,
     kWide, 400, 2, 0, "fa_IR"},
    // A year of two digits repeats every century: no step of a whole number of them,
    // in a pattern and in the locale's short date.
    {"TwoDigitYearsOverFourCenturies", "mmm yy", day(1903, 1, 1), day(2321, 1, 1), Unit::Month, true, 400, 400, 2},
    {"ShortDateOverFiveCenturies", "Short Date", day(1800, 1, 1), day(2300, 1, 1), Unit::Day, true, 400, 400, 2, 0,
     "de_DE"},
    // A step of a century or more from the first years a date holds: its ticks on
    // 1 January, from the first that is a date.
    {"CenturiesFromTheYear100", "yyyy", day(100, 6, 1), day(1500, 1, 1), Unit::Year, true, 300, 400, 2},
    {"TwoDigitYearsFromTheYear100", "dd-mmm-yy", day(100, 9, 1), day(420, 1, 1), Unit::Day, true, 350, 400, 2, 0,
     "fr_FR"},
    {"NamedLongTimeUnderPersian", "Long Time", day(2026, 1, 1) + 0.3, day(2026, 1, 1) + 0.3 + 6 * kMinute,
     Unit::Second, true, kWide, 400, 2, 0, "fa_IR"},
    {"DaysOverAYearUnderPersian", "mmm dd yyyy", day(2026, 1, 1), day(2027, 1, 1), Unit::Month, true, kWide, 400, 2, 0,
     "fa_IR"},
    // Every tick labelled, on the calendar's own steps, as many labels as stand apart:
    // two-week and two-month ticks each labelled, not every second one (a lone label
    // where two of them cannot stand apart); "DateTime 2" zoomed in steps of 2, 7 or 14
    // days (not 12 counted from 1899); a long day's name over two weeks every two days,
    // over five months every month.
    {"TwoWeekTicksEachLabelled", "mmmm d, yyyy", day(1850, 3, 2), day(1850, 4, 3), Unit::Day, true, 260, 400, 1, 0,
     nullptr, true},
    {"TwoMonthTicksEachLabelled", "mmm dd yyyy", day(1849, 12, 25), day(1850, 5, 5), Unit::Month, true, 230, 400, 1, 0,
     nullptr, true},
    {"DateTime2ZoomedTwiceOnCalendarDays", "mmm dd yyyy", day(2003, 4, 26), day(2003, 6, 7), Unit::Day, true, 640, 400,
     3, 0, nullptr, true},
    {"LongDayNamesOverTwoWeeks", "mmmm d, yyyy", day(2003, 3, 1), day(2003, 3, 15), Unit::Day, true, 1100, 400, 6, 0,
     nullptr, true},
    {"LongDayNamesOverFiveMonthsEveryMonth", "mmmm d, yyyy", day(2003, 4, 20), day(2003, 9, 17), Unit::Month, true, 1100,
     400, 5, 0, nullptr, true},
    // Seconds over ten minutes on whole half minutes, every two and a half minutes, where
    // labels two minutes apart run together and five minutes apart leave two.
    {"SecondsOverTenMinutesEveryTwoAndAHalf", "dd-mmm-yy hh:mm:ss", day(2000, 1, 1) + 7 * kHour + 12 * kMinute,
     day(2000, 1, 1) + 7 * kHour + 22 * kMinute, Unit::Second, true, 640, 400, 4},
    {"LongTimeOverTenMinutesEveryTwoAndAHalf", "Long Time", day(2000, 1, 1) + 7 * kHour + 12 * kMinute,
     day(2000, 1, 1) + 7 * kHour + 22 * kMinute, Unit::Second, true, 420, 400, 4},
};

INSTANTIATE_TEST_SUITE_P(Rows, DateLabels, ::testing::ValuesIn(kRows), testsupport::ParamName());

// The sweep: patterns over ranges from a millisecond to two centuries, at dates from
// 1850 to 2090, on two chart widths. Run by hand; it prints how many charts fail a
// reader, by fault.
TEST(DateLabelSweep, CountsTheChartsThatFailAReader)
{
    if (!std::getenv("ORVANE_DATE_LABEL_SWEEP"))
        GTEST_SKIP() << "set ORVANE_DATE_LABEL_SWEEP=1 to run the sweep";
    struct Pattern {
        const char* text;
        Unit unit;
    };
    const Pattern patterns[] = {
        {"yyyy", Unit::Year},
        {"mmm yyyy", Unit::Month},
        {"mm/dd/yyyy", Unit::Day},
        {"hh:mm", Unit::Minute},
        {"hh:mm:ss", Unit::Second},
        {"hh:mm:ss.fff", Unit::Millisecond},
        {"mm/dd/yyyy hh:mm:ss.fff", Unit::Millisecond},
        {"dd-mmm-yyyy  hh:mm:ss", Unit::Second},
        {"mmm dd, yyyy   hh:mm:ss AMPM", Unit::Second},
    };
    const double spans[] = {0.0005 * kSecond, 0.01 * kSecond, 0.4 * kSecond, 3 * kSecond, 40 * kSecond, 6 * kMinute,
                            50 * kMinute,     7 * kHour,      1.5,           3,           11,          45,
                            130,              400,            1100,          3652,        9000,        36500,
                            73000};
    const double starts[] = {day(1850, 5, 3) + 0.37, day(1899, 12, 20) + 0.61, day(1945, 3, 10) + 0.29,
                             day(2004, 2, 28) + 0.4163, day(2090, 11, 7) + 0.05};
    const int widths[] = {600, 1000};
    int charts = 0, failing = 0, repeats = 0, unnamed = 0, falls = 0, tooFew = 0;
    for (const Pattern& p : patterns) {
        int patternFailing = 0, patternCharts = 0;
        for (const double span : spans) {
            for (const double start : starts) {
                for (const int w : widths) {
                    const Row r{"sweep", p.text, start, start + span, p.unit, true, w, 400, 0};
                    Orvane4Ctl c;
                    dress(c, r);
                    const Faults f = read(c, r);
                    // Two labels at least wherever the labels the scale shows take no more than
                    // a third of it each and the pattern's finest field is finer than the range.
                    const std::vector<Label> labels = labelsOf(c, true);
                    const ChartState& s = Orvane4Ctl::Internal::state(c);
                    double widest = 0;
                    for (const Label& l : labels)
                        widest = std::max(widest, s.picXScale[0]->TextWidth(l.text));
                    const double room = s.picXScale[0]->ScaleWidth() - 2.0 * s.XScaleState[0].LabelOverhang;
                    const bool finer = span >= 4 * unitDays(p.unit);
                    const bool few = finer && widest > 0 && room >= 3 * 2 * widest && labels.size() < 2;
                    ++charts;
                    ++patternCharts;
                    if (f.any() || few) {
                        ++failing;
                        ++patternFailing;
                    }
                    if ((f.any() || few) && std::string(std::getenv("ORVANE_DATE_LABEL_SWEEP")) == "2")
                        std::printf("%s %.9g..+%.9g w %d: %s\n", p.text, start, span, w, describe(f).c_str());
                    repeats += !f.repeats.empty();
                    unnamed += !f.unnamed.empty();
                    falls += !f.falls.empty();
                    tooFew += few;
                }
            }
        }
        std::printf("%-30s %4d of %4d charts fail\n", p.text, patternFailing, patternCharts);
    }
    std::printf("%d of %d charts fail: %d repeat a label, %d have a label that stands on no start of what it names, "
                "%d fall, %d show fewer than two labels with room for three\n",
                failing, charts, repeats, unnamed, falls, tooFew);
}

} // namespace date_labels
