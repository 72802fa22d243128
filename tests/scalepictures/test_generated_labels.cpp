// Tick labels over charts made from fixed seeds, as a reader meets them after a Refresh:
// sizes from a small chart to a wide one, some zoomed. Every label of a chart lies whole
// inside the control, none over another.
// Numeric scales (one to four X, one to three Y; linear and log ranges, within 1E-30..1E+30,
// and out to the ends of the doubles): the labels of each differ from their neighbours,
// rise, name their ticks, keep one form (all with an exponent or none, each with as many
// decimals) and at most 15 significant digits.
// Date-time scales (a few dozen patterns over ranges from a second to centuries, from the
// year 100 on): each label names the start of its pattern's finest field at its tick,
// differs from its neighbours, comes later than the one before and shows no invisible
// mark nor empty brackets; on steps longer than two weeks the ticks stand on the first of
// a month, of a quarter or of a year.
// Both in the locales en_US, de_DE, fr_FR, ar_EG and fa_IR (the last two write U+066B
// for the decimal separator); date-time charts of every second locale at a device ratio
// of 2.

#include "DateLabelChecks.h"
#include "LabelChecks.h"
#include "plot/PlotFixture.h"

#include "Orvane4_4/ScaleClass.h"
#include "support/Sanitizers.h"
#include "support/ScaleLabels.h"
#include "support/ScopedDeviceRatio.h"
#include "support/ScopedPlatform.h"

#include <QLocale>
#include <QStringList>

#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace generated_labels {
using namespace labelchecks;

struct Range {
    bool log = false;
    double min = 0, max = 0;
};

// An ordered linear range: a centre from 0 to 1E+12 either side and a width from 1E-6 to 1E+15
// that a double tells apart from the centre by nine digits at least; or a log range
// of a tenth of a decade to 40 decades, between 1E-30 and 1E+30.
Range orderedRange(std::mt19937_64& g)
{
    std::uniform_real_distribution<double> unit(0, 1);
    if (unit(g) < 0.35) {
        const double from = -30 + 55 * unit(g);
        const double decades = std::pow(10.0, -1 + (std::log10(40.0) + 1) * unit(g));
        return {true, std::pow(10.0, from), std::pow(10.0, std::min(30.0, from + decades))};
    }
    const double centre = unit(g) < 0.3 ? 0 : (unit(g) < 0.5 ? -1 : 1) * std::pow(10.0, 12 * unit(g));
    double width = (1 + 9 * unit(g)) * std::pow(10.0, -6 + 21 * unit(g));
    width = std::max(width, std::fabs(centre) * 1E-9);
    const double shift = unit(g) - 0.5;
    return {false, centre - width * (0.5 + shift), centre + width * (0.5 - shift)};
}

// A range as a host may give it: now and then from its top down, or on a log scale
// from zero or below, which the drawing repairs.
Range randomRange(std::mt19937_64& g)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Range r = orderedRange(g);
    const double u = unit(g);
    if (u < 0.1)
        std::swap(r.min, r.max);
    else if (u < 0.15 && r.log)
        r.min = unit(g) < 0.5 ? 0 : -r.max;
    return r;
}

// A range out to the ends of the doubles: a log range of a tenth of a decade to the whole
// of them, between 1E-307 and 1.7E+308; one narrower than its logarithm tells apart from
// its ends, anywhere among them; or a linear range reaching past 1E+300, up to 1.7E+308.
Range farRange(std::mt19937_64& g)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const double top = std::log10(1.7E+308);
    const auto power = [&](double e) { return e >= top ? 1.7E+308 : std::pow(10.0, e); };
    Range r;
    const double u = unit(g);
    if (u < 0.55) {
        const double from = -307 + (top + 307) * unit(g);
        const double decades = std::pow(10.0, -1 + (std::log10(top + 307) + 1) * unit(g));
        r = {true, power(from), power(std::min(top, from + decades))};
    } else if (u < 0.7) {
        const double at = power(-307 + (top - 1 + 307) * unit(g));
        r = {true, at, at * (1 + std::pow(10.0, -16 + 10 * unit(g)))};
    } else if (u < 0.85) {
        const double hi = power(300 + (top - 300) * unit(g));
        r = {false, unit(g) < 0.4 ? 0 : hi * 0.95 * unit(g), hi};
        if (unit(g) < 0.3)
            r = {false, -r.max, -r.min};
    } else {
        r = {true, power(-307 + 10 * unit(g)), power(top - 10 * unit(g))};
    }
    if (unit(g) < 0.1)
        std::swap(r.min, r.max);
    return r;
}

struct Chart {
    int width = 0, height = 0;
    std::vector<Range> x, y;
    bool zoomed = false;
    double zoomFrom = 0, zoomTo = 1; // the window's share of X scale 1 and Y scale 1
    std::string describe() const
    {
        std::string d = std::to_string(width) + "x" + std::to_string(height) + (zoomed ? " zoomed" : "");
        const auto ranges = [&](const char* axis, const std::vector<Range>& rs) {
            for (const Range& r : rs)
                d += std::string(" ") + axis + (r.log ? " log " : " ") + QString::number(r.min, 'g', 17).toStdString()
                     + ".." + QString::number(r.max, 'g', 17).toStdString();
        };
        ranges("X", x);
        ranges("Y", y);
        if (zoomed)
            d += " window " + std::to_string(zoomFrom) + ".." + std::to_string(zoomTo);
        return d;
    }
};

Chart randomChart(std::mt19937_64& g, Range (*range)(std::mt19937_64&) = randomRange, double zoomed = 0.3)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Chart c;
    c.width = 200 + int(1000 * unit(g));
    c.height = unit(g) < 0.15 ? 60 + int(60 * unit(g)) : 120 + int(600 * unit(g));
    for (int i = 1 + int(4 * unit(g)); i > 0; --i)
        c.x.push_back(range(g));
    for (int i = 1 + int(3 * unit(g)); i > 0; --i)
        c.y.push_back(range(g));
    c.zoomed = unit(g) < zoomed;
    c.zoomFrom = 0.5 * unit(g);
    c.zoomTo = c.zoomFrom + (1 - c.zoomFrom) * (0.05 + 0.95 * unit(g));
    return c;
}

using datechecks::Unit;

// Patterns of date-time scales, each with its finest field and whether it shows the year
// (a step of whole months or years of a pattern without it writes its labels again): those of the examples, the
// named ones and patterns of single fields and their mixes.
struct Pattern {
    const char* text;
    Unit unit;
    bool year; // shows the year: its ticks keep to the calendar on steps past two weeks
};

const Pattern kPatterns[] = {
    {"mmm dd yyyy", Unit::Day, true},
    {"mmm dd, yyyy   hh:mm:ss AMPM", Unit::Second, true},
    {"General Date", Unit::Second, true},
    {"Long Date", Unit::Day, true},
    {"Medium Date", Unit::Day, true},
    {"Short Date", Unit::Day, true},
    {"Long Time", Unit::Second, false},
    {"Medium Time", Unit::Minute, false},
    {"Short Time", Unit::Minute, false},
    {"dd hh", Unit::Hour, false},
    {"dd AM/PM", Unit::HalfDay, false},
    {"dd AMPM", Unit::HalfDay, false},
    {"hh:nn A/P", Unit::Minute, false},
    {"hh AM/PM", Unit::Hour, false},
    {"ww yyyy", Unit::Day, true},
    {"ww", Unit::Day, false},
    {"yyyy", Unit::Year, true},
    {"mmm yy", Unit::Month, true},
    {"mmm yyyy", Unit::Month, true},
    {"mmmm", Unit::Month, false},
    {"mm", Unit::Month, false},
    {"yyyy-q", Unit::Quarter, true},
    {"dd/mm/yyyy", Unit::Day, true},
    {"mm/dd/yyyy", Unit::Day, true},
    {"d mmmm yyyy", Unit::Day, true},
    {"dd", Unit::Day, false},
    {"dddd", Unit::Day, false},
    {"hh:nn:ss", Unit::Second, false},
    {"hh:mm", Unit::Minute, false},
    {"nn:ss", Unit::Second, false},
    {"ttttt", Unit::Second, false},
    {"hh:mm:ss.fff", Unit::Millisecond, false},
    {"mm/dd/yyyy hh:mm:ss.fff", Unit::Millisecond, true},
    {"dd-mmm-yyyy  hh:mm:ss", Unit::Second, true},
    {"dd-mmm-yyyy hh:mm", Unit::Minute, true},
    {"yyyy/mm/dd hh:nn", Unit::Minute, true},
};

const char* const kLocales[] = {"en_US", "de_DE", "fr_FR", "ar_EG", "fa_IR"};

struct DateRange {
    std::size_t pattern = 0;
    double min = 0, max = 0; // OLE dates
};

// A date-time range of a second to four centuries: mostly from 1900 to 2100, now and then
// before 1900, around the date origin or in the first years a date holds; now and then
// from its top down.
DateRange randomDateRange(std::mt19937_64& g)
{
    using datechecks::day;
    std::uniform_real_distribution<double> unit(0, 1);
    DateRange r;
    r.pattern = std::size_t(unit(g) * double(std::size(kPatterns))) % std::size(kPatterns);
    const double span = std::pow(10.0, -5 + 10.2 * unit(g));
    const double u = unit(g);
    const double start = u < 0.08   ? day(100, 1, 1) + 400 * unit(g)
                         : u < 0.25 ? day(1600, 1, 1) + (day(1900, 1, 1) - day(1600, 1, 1)) * unit(g)
                         : u < 0.35 ? -40 + 80 * unit(g)
                                    : day(1900, 1, 1) + (day(2100, 1, 1) - day(1900, 1, 1)) * unit(g);
    r.min = start;
    r.max = start + span;
    if (unit(g) < 0.05)
        std::swap(r.min, r.max);
    return r;
}

// A chart of one X and one Y scale, one of them or both of date-time, under a locale.
struct DateChart {
    int width = 0, height = 0;
    std::optional<DateRange> x, y;
    bool zoomed = false;
    double zoomFrom = 0, zoomTo = 1;
    std::string describe() const
    {
        std::string d = std::to_string(width) + "x" + std::to_string(height) + (zoomed ? " zoomed" : "");
        const auto range = [&](const char* axis, const std::optional<DateRange>& r) {
            if (r)
                d += std::string(" ") + axis + " \"" + kPatterns[r->pattern].text + "\" "
                     + QString::number(r->min, 'g', 17).toStdString() + ".."
                     + QString::number(r->max, 'g', 17).toStdString();
        };
        range("X", x);
        range("Y", y);
        if (zoomed)
            d += " window " + std::to_string(zoomFrom) + ".." + std::to_string(zoomTo);
        return d;
    }
};

DateChart randomDateChart(std::mt19937_64& g)
{
    std::uniform_real_distribution<double> unit(0, 1);
    DateChart c;
    c.width = 250 + int(1100 * unit(g));
    c.height = 150 + int(550 * unit(g));
    const double axes = unit(g);
    if (axes < 0.8)
        c.x = randomDateRange(g);
    if (axes >= 0.6)
        c.y = randomDateRange(g);
    c.zoomed = unit(g) < 0.25;
    c.zoomFrom = 0.5 * unit(g);
    c.zoomTo = c.zoomFrom + (1 - c.zoomFrom) * (0.05 + 0.95 * unit(g));
    return c;
}

// Whether a scale with a label in the exponent form is held to one form: the
// exponent form's own rules (a zero among exponents, mantissas of a scale with as
// many decimals) are not held here yet, so such a scale is read for every other fault.
constexpr bool kExponentScalesHeldToOneForm = true;

class GeneratedLabels : public plottest::PlotTest {
protected:
    // A new control, which takes the decimal separator of the locale it is made in.
    void freshControl()
    {
        ctl = std::make_unique<Orvane4_4::Orvane4Ctl>(nullptr, &container);
        st().log.m_LogFile->setEnable(false);
        st().log.m_LogFile->setDisplayErrorMsg(false);
    }

    // Zooms X scale 1 and Y scale 1 to the shares from..to of the ranges they show, which
    // the drawing repaired.
    void zoom(double from, double to)
    {
        const auto at = [&](bool across, double share) {
            const ScaleState& r = (across ? st().XScaleState : st().YScaleState)[0];
            const double lo = r.Ticks.Min, hi = r.Ticks.Max;
            return r.LogScale ? std::pow(10.0, std::log10(lo) + share * (std::log10(hi) - std::log10(lo)))
                              : lo + share * (hi - lo);
        };
        ctl->SetZoom(true);
        ctl->SetZoomWindow(at(true, from), at(true, to), 1, at(false, from), at(false, to), 1);
        ctl->Refresh();
    }

    // What is wrong with the chart's labels after a Refresh; empty when nothing is.
    QStringList faultsOf(const Chart& chart)
    {
        ctl->resize(chart.width, chart.height);
        ctl->SetZoomOutAll();
        load({{{0, 1}, {0, 1}}});
        ctl->setNumXScales(short(chart.x.size()));
        ctl->setNumYScales(short(chart.y.size()));
        for (std::size_t i = 0; i < chart.x.size(); ++i) {
            manual(ctl->XScale(short(i + 1)), chart.x[i].min, chart.x[i].max, chart.x[i].log);
            ctl->XScale(short(i + 1))->setLabel(QString());
            ctl->XScale(short(i + 1))->setVisible(true);
        }
        for (std::size_t i = 0; i < chart.y.size(); ++i) {
            manual(ctl->YScale(short(i + 1)), chart.y[i].min, chart.y[i].max, chart.y[i].log);
            ctl->YScale(short(i + 1))->setLabelVertical(QString());
            ctl->YScale(short(i + 1))->setVisible(true);
        }
        ctl->Refresh();
        if (chart.zoomed)
            zoom(chart.zoomFrom, chart.zoomTo);
        const std::vector<testsupport::ShownLabel> shown = testsupport::readScaleLabels(*ctl);
        QStringList faults = testsupport::labelFaults(shown, QSizeF(ctl->size()));
        const Orvane4_4::ChartState& s = st();
        const auto scale = [&](bool across, std::size_t i) {
            const ScaleState& r = (across ? s.XScaleState : s.YScaleState)[i];
            const QString name = QStringLiteral("%1%2").arg(across ? 'X' : 'Y').arg(i + 1);
            std::vector<Label> labels;
            for (const testsupport::ShownLabel& l : shown)
                if (l.scale == name && !l.caption)
                    labels.push_back({l.text, (l.box.left() - l.picture.left()) * kTwips,
                                      (l.box.top() - l.picture.top()) * kTwips, l.box.width() * kTwips,
                                      l.box.height() * kTwips});
            const Findings f = check(labels, r, across, s.PlotWidth, s.ChartScaleWidth, true);
            for (const Fault k : {Repeats, Falls, Misnamed, TooManyDigits, Overlap})
                if (f.faults.count(k))
                    faults << name + QStringLiteral(" ") + QString::fromStdString(f.text);
            const auto form = [&](const QString& text) {
                const auto [exponent, decimals] = labelForm(text);
                // Plain decades of a log scale differ in their decimals (0.01, 0.1, 1).
                return std::pair(exponent, r.LogScale && !exponent ? 0 : decimals);
            };
            bool exponent = false;
            for (const Label& l : labels)
                exponent = exponent || labelForm(l.text).first;
            if (exponent && !kExponentScalesHeldToOneForm)
                return;
            for (std::size_t k = 1; k < labels.size(); ++k)
                if (form(labels[k].text) != form(labels[0].text))
                    faults << name + QStringLiteral(" in two forms: ") + labels[0].text + QStringLiteral(", ")
                                  + labels[k].text;
        };
        for (std::size_t i = 0; i < chart.x.size(); ++i)
            scale(true, i);
        for (std::size_t i = 0; i < chart.y.size(); ++i)
            scale(false, i);
        faults.removeDuplicates();
        return faults;
    }

    // What is wrong with a date-time chart's labels after a Refresh; empty when nothing is.
    QStringList dateFaultsOf(const DateChart& chart)
    {
        ctl->resize(chart.width, chart.height);
        ctl->SetZoomOutAll();
        load({{{0, 1}, {0, 1}}});
        ctl->setNumXScales(1);
        ctl->setNumYScales(1);
        const auto dress = [&](const std::shared_ptr<Orvane4_4::ScaleClass>& sc, const std::optional<DateRange>& r) {
            sc->setFormatStyle(r ? Orvane4_4::fsDateTime : Orvane4_4::fsNumeric);
            if (r)
                sc->setDateTimeFormat(QString::fromLatin1(kPatterns[r->pattern].text));
            manual(sc, r ? r->min : 0, r ? r->max : 1);
            sc->setVisible(true);
        };
        dress(ctl->XScale(1), chart.x);
        dress(ctl->YScale(1), chart.y);
        ctl->XScale(1)->setLabel(QString());
        ctl->YScale(1)->setLabelVertical(QString());
        ctl->Refresh();
        if (chart.zoomed)
            zoom(chart.zoomFrom, chart.zoomTo);
        const std::vector<testsupport::ShownLabel> shown = testsupport::readScaleLabels(*ctl);
        QStringList faults = testsupport::labelFaults(shown, QSizeF(ctl->size()));
        if (chart.x)
            faults << dateFaults(shown, true, kPatterns[chart.x->pattern]);
        if (chart.y)
            faults << dateFaults(shown, false, kPatterns[chart.y->pattern]);
        faults.removeDuplicates();
        return faults;
    }

    // What is wrong with the labels of date-time scale 1 on X (across) or Y. Each label
    // names the start of the pattern's finest field within a pixel and a half of its
    // centre (an end label of X moved in from the edge of the control: of its box); where
    // the pattern shows the year, on a step longer than two weeks, the first of a month, of a quarter on a step of three
    // months or more, of a year on a step of a year or more.
    QStringList dateFaults(const std::vector<testsupport::ShownLabel>& shown, bool across, const Pattern& pattern)
    {
        const Orvane4_4::ChartState& s = st();
        const ScaleState& r = (across ? s.XScaleState : s.YScaleState)[0];
        const Orvane4_4::ScaleTicks& t = r.Ticks;
        const QString name = across ? QStringLiteral("X1") : QStringLiteral("Y1");
        std::vector<testsupport::ShownLabel> labels;
        for (const testsupport::ShownLabel& l : shown)
            if (l.scale == name && !l.caption)
                labels.push_back(l);
        // Along the scale, values grow to the right on X and upwards on Y.
        std::sort(labels.begin(), labels.end(), [&](const auto& a, const auto& b) {
            return across ? a.box.left() < b.box.left() : a.box.top() > b.box.top();
        });
        const double step = std::abs(t.Interval);
        Unit unit = pattern.unit;
        if (step > 14 && pattern.year)
            unit = std::max(unit, step >= 360 ? Unit::Year : step >= 85 ? Unit::Quarter : Unit::Month);
        const double along = across ? 1 : -1;
        // The value at a place in the scale's picture, in the control's pixels.
        const auto valueAt = [&](double pixels) {
            return t.FirstTick + along * (pixels * kTwips - t.FirstTickPos) / t.TickSpacing * t.Interval;
        };
        const double reach = 1.5 * kTwips / std::abs(t.TickSpacing) * step;
        QString all;
        for (const testsupport::ShownLabel& l : labels)
            all += QStringLiteral(" [") + l.text + QStringLiteral("]");
        QStringList faults;
        const auto fault = [&](const QString& what) { faults << name + QStringLiteral(" ") + what + QStringLiteral(":") + all; };
        std::optional<double> before;
        for (std::size_t k = 0; k < labels.size(); ++k) {
            const testsupport::ShownLabel& l = labels[k];
            if (!datechecks::readable(l.text))
                fault(l.text + QStringLiteral(" holds an invisible mark or empty brackets"));
            if (k > 0 && l.text == labels[k - 1].text)
                fault(l.text + QStringLiteral(" twice"));
            const double at = across ? valueAt(l.box.center().x() - l.picture.left())
                                     : valueAt(l.box.center().y() - l.picture.top());
            double lo = at - reach, hi = at + reach;
            if (across && (k == 0 || k + 1 == labels.size())) {
                lo = std::min(lo, valueAt(l.box.left() - l.picture.left()) - reach);
                hi = std::max(hi, valueAt(l.box.right() - l.picture.left()) + reach);
            }
            const std::optional<double> named = datechecks::namedStart(l.text, lo, hi, at, unit, r, s.DecimalSeparator);
            if (!named) {
                fault(l.text + QStringLiteral(" names no start of what it shows at its tick"));
                continue;
            }
            if (*named < t.Min - reach || *named > t.Max + reach)
                fault(l.text + QStringLiteral(" names a date beyond the range"));
            if (before && !(*named > *before))
                fault(l.text + QStringLiteral(" after a later date"));
            before = named;
        }
        return faults;
    }

    // Runs the charts a generator makes from a seed; what fails, for the first few that do.
    template <typename Make, typename Read>
    std::string failing(unsigned seed, int charts, Make make, Read read, int* count = nullptr)
    {
        std::mt19937_64 g(seed);
        int failing = 0;
        std::string first;
        for (int n = 0; n < charts; ++n) {
            const auto chart = make(g);
            QStringList faults;
            try {
                faults = read(chart);
            } catch (const std::exception& e) {
                faults << QStringLiteral("thrown: ") + QString::fromLocal8Bit(e.what());
            }
            if (faults.isEmpty())
                continue;
            if (++failing <= 8)
                first += "chart " + std::to_string(n) + " of seed " + std::to_string(seed) + " " + chart.describe()
                         + "\n  " + faults.join(QStringLiteral("\n  ")).toStdString() + "\n";
        }
        if (count)
            *count += failing;
        return first;
    }

    // The charts of failing() under each locale in turn, each with a new control made in it
    // and a seed of its own from `seed` on; with `doubled`, those of every second locale at
    // a device ratio of 2.
    template <typename Make, typename Read>
    std::string inEveryLocale(unsigned seed, bool doubled, int charts, Make make, Read read, int* count)
    {
        std::string first;
        for (const char* locale : kLocales) {
            testsupport::ScopedLocale scoped{QLocale(QString::fromLatin1(locale))};
            const bool ratio2 = doubled && seed % 2 == 1;
            testsupport::ScopedDeviceRatio ratio(ratio2 ? 2 : 1);
            freshControl();
            first += std::string(locale) + (ratio2 ? " at a device ratio of 2" : "") + ":\n"
                     + failing(seed++, charts, make, read, count);
        }
        return first;
    }
};

constexpr int kCharts = 600;

// Under the sanitizers each chart costs about fifteen times as much: there the first
// part of the same charts, which still runs every road of the label code.
int share(int charts, int underSanitizers)
{
    return testsupport::underAddressSanitizer() ? charts / underSanitizers : charts;
}

TEST_F(GeneratedLabels, EveryScaleOfSeededChartsReadsRight)
{
    int failing = 0;
    const std::string first = this->failing(
        83, share(kCharts, 6), [](std::mt19937_64& g) { return randomChart(g); },
        [&](const Chart& c) { return faultsOf(c); }, &failing);
    EXPECT_EQ(failing, 0) << first;
}

// Log ranges out to the ends of the doubles, narrow ones anywhere among them, linear ranges
// up to 1.7E+308; half of them zoomed in.
TEST_F(GeneratedLabels, ScalesToTheEndsOfTheDoublesReadRight)
{
    int failing = 0;
    const std::string first = this->failing(
        8301, share(150, 15), [](std::mt19937_64& g) { return randomChart(g, farRange, 0.5); },
        [&](const Chart& c) { return faultsOf(c); }, &failing);
    EXPECT_EQ(failing, 0) << first;
}

// Numeric charts in locales of other decimal separators, the control made in each.
TEST_F(GeneratedLabels, NumericScalesReadRightInEveryLocale)
{
    int failing = 0;
    const std::string first = inEveryLocale(
        8310, false, share(30, 15), [](std::mt19937_64& g) { return randomChart(g); },
        [&](const Chart& c) { return faultsOf(c); }, &failing);
    EXPECT_EQ(failing, 0) << first;
}

// Date-time charts in every locale; those of every second locale drawn at a device ratio
// of 2.
TEST_F(GeneratedLabels, DateTimeScalesReadRightInEveryLocale)
{
    int failing = 0;
    const std::string first = inEveryLocale(
        8320, true, share(64, 16), [](std::mt19937_64& g) { return randomDateChart(g); },
        [&](const DateChart& c) { return dateFaultsOf(c); }, &failing);
    EXPECT_EQ(failing, 0) << first;
}

} // namespace generated_labels
