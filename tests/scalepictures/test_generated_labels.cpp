// Numeric tick labels over charts made from a fixed seed: sizes from a small chart to
// a wide one, one to four X scales and one to three Y scales, linear and log ranges,
// some zoomed. Every scale's labels, as a reader meets them after a Refresh, differ
// from their neighbours, rise, name their ticks, keep one form (all with an exponent
// or none, each with as many decimals) and at most 15 significant digits; every label
// of the chart lies whole inside the control, none over another.

#include "LabelChecks.h"
#include "plot/PlotFixture.h"

#include "Orvane4_4/ScaleClass.h"
#include "support/Sanitizers.h"
#include "support/ScaleLabels.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <random>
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

Chart randomChart(std::mt19937_64& g)
{
    std::uniform_real_distribution<double> unit(0, 1);
    Chart c;
    c.width = 200 + int(1000 * unit(g));
    c.height = unit(g) < 0.15 ? 60 + int(60 * unit(g)) : 120 + int(600 * unit(g));
    for (int i = 1 + int(4 * unit(g)); i > 0; --i)
        c.x.push_back(randomRange(g));
    for (int i = 1 + int(3 * unit(g)); i > 0; --i)
        c.y.push_back(randomRange(g));
    c.zoomed = unit(g) < 0.3;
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
        if (chart.zoomed) {
            // Within the range the scale shows, which the drawing repaired.
            const auto at = [&](bool across, double share) {
                const ScaleState& r = (across ? st().XScaleState : st().YScaleState)[0];
                const double lo = r.Ticks.Min, hi = r.Ticks.Max;
                return r.LogScale ? std::pow(10.0, std::log10(lo) + share * (std::log10(hi) - std::log10(lo)))
                                  : lo + share * (hi - lo);
            };
            ctl->SetZoom(true);
            ctl->SetZoomWindow(at(true, chart.zoomFrom), at(true, chart.zoomTo), 1, at(false, chart.zoomFrom),
                               at(false, chart.zoomTo), 1);
            ctl->Refresh();
        }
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
};

constexpr int kCharts = 600;

TEST_F(GeneratedLabels, EveryScaleOfSeededChartsReadsRight)
{
    std::mt19937_64 g(83);
    int failing = 0;
    std::string first;
    // Under the sanitizers each chart costs about fifteen times as much: the first sixth
    // of the same charts there, which still runs every road of the label code.
    const int charts = testsupport::underAddressSanitizer() ? kCharts / 6 : kCharts;
    for (int n = 0; n < charts; ++n) {
        const Chart chart = randomChart(g);
        const QStringList faults = faultsOf(chart);
        if (faults.isEmpty())
            continue;
        if (++failing <= 8)
            first += "chart " + std::to_string(n) + " " + chart.describe() + "\n  "
                     + faults.join(QStringLiteral("\n  ")).toStdString() + "\n";
    }
    EXPECT_EQ(failing, 0) << first;
}

} // namespace generated_labels
