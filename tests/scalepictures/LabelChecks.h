#pragma once
// What a reader finds wrong with one scale's numeric tick labels, read as a scale
// picture printed them: labels that repeat, fall, name no tick or another value,
// show more digits than a double holds, lie over one another or outside the control, a
// lone label, labels of one scale in two forms, a plot crushed by its scales.

#include "scales/Ticks.h"
#include "state/ScaleState.h"

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace labelchecks {

using Orvane4_4::ScaleState;

constexpr double kTwips = 15;

struct Label {
    QString text;
    double left, top, width, height; // twips in the scale picture
};

// A label's text as a number: its value and the unit of its last written digit.
struct Reading {
    bool ok = false;
    double value = 0;
    double unit = 0;
    int digits = 0; // significant digits written
};

inline Reading readLabel(const QString& text)
{
    Reading r;
    r.value = QLocale().toDouble(text, &r.ok);
    if (!r.ok)
        return r;
    const int e = int(text.indexOf(QLatin1Char('E')));
    const QString mantissa = e < 0 ? text : text.left(e);
    const int exponent = e < 0 ? 0 : text.mid(e + 1).toInt();
    const int point = int(mantissa.indexOf(QLocale().decimalPoint()));
    const int decimals = point < 0 ? 0 : int(mantissa.size()) - point - 1;
    r.unit = std::pow(10.0, exponent - decimals);
    bool significant = false;
    for (const QChar c : mantissa) {
        if (!c.isDigit())
            continue;
        significant = significant || c != QLatin1Char('0');
        r.digits += significant ? 1 : 0;
    }
    return r;
}

// What a reader finds wrong with one scale's labels, by kind.
enum Fault { Repeats, Falls, Misnamed, TooManyDigits, Overlap, Crushed, Lone, Outside, Forms, kFaultKinds };
inline const char* const kFaultNames[kFaultKinds] = {"repeats", "falls", "misnamed", "over 15 digits", "overlap",
                                                     "crushed", "lone",  "outside",  "mixed forms"};

// Decimals of a label's mantissa, and whether it is written in exponent form.
inline std::pair<bool, int> labelForm(const QString& text)
{
    const int e = int(text.indexOf(QLatin1Char('E')));
    const QString mantissa = e < 0 ? text : text.left(e);
    const int point = int(mantissa.indexOf(QLocale().decimalPoint()));
    return {e >= 0, point < 0 ? 0 : int(mantissa.size()) - point - 1};
}

struct Findings {
    std::set<Fault> faults;
    std::string text; // the labels and what is wrong with them
};

// Checks the labels of one scale (sorted along the axis, values rising) against its
// tick block. across: an X scale, whose positions grow with the values; endsMovedIn: its
// end labels may stand moved in from the edge of the control, over their ticks. at: the
// place of the scale's picture in the control, whose size is `control` (twips); where
// no size is given, the labels are not held to the control.
inline Findings check(std::vector<Label> labels, const ScaleState& r, bool across, double plotWidth, double chartWidth,
                      bool endsMovedIn = false, QPointF at = {}, QSizeF control = {})
{
    Findings f;
    const Orvane4_4::ScaleTicks& t = r.Ticks;
    std::sort(labels.begin(), labels.end(), [&](const Label& a, const Label& b) {
        return across ? a.left < b.left : a.top > b.top;
    });
    std::ostringstream out;
    for (const Label& l : labels)
        out << " [" << l.text.toStdString() << "]";
    const auto fault = [&](Fault kind, const std::string& what) {
        f.faults.insert(kind);
        out << "\n  " << kFaultNames[kind] << ": " << what;
    };

    // Two labels at least, where the range holds two steps of the 15th digit; one
    // (its value) where it does not.
    const double largest = std::max(std::abs(r.Min), std::abs(r.Max));
    const double finest = std::pow(10.0, std::floor(std::log10(largest)) - 14);
    if (labels.empty() || (labels.size() < 2 && r.Max - r.Min >= 2 * finest))
        fault(Lone, std::to_string(labels.size()) + " label(s)");
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Label& l = labels[i];
        const std::string name = l.text.toStdString();
        const Reading read = readLabel(l.text);
        if (!read.ok) {
            fault(Misnamed, name + " is no number");
            continue;
        }
        if (read.digits > 15)
            fault(TooManyDigits, name);
        const QRectF place(at.x() + l.left, at.y() + l.top, l.width, l.height);
        if (!control.isEmpty()
            && (place.left() < 0 || place.top() < 0 || place.right() > control.width() || place.bottom() > control.height()))
            fault(Outside, name + " at x " + std::to_string(int(place.left() / kTwips)) + ", y "
                               + std::to_string(int(place.top() / kTwips)));
        if (i > 0 && (labelForm(l.text).first || labelForm(labels[0].text).first)
            && labelForm(l.text) != labelForm(labels[0].text))
            fault(Forms, labels[0].text.toStdString() + " and " + name);
        // The tick the label stands at, from its centre.
        double centre = across ? l.left + l.width / 2 : l.top + l.height / 2;
        // An end label moved in from the edge of the control stands over the tick of
        // its value.
        if (across && endsMovedIn && (i == 0 || i + 1 == labels.size())
            && (!r.LogScale || read.value > 0)) {
            const double tick = std::nearbyint(r.LogScale ? (std::log10(read.value) - t.FirstDecade) / t.DecadeStep
                                                          : (read.value - t.FirstTick) / t.Interval);
            const double at = t.FirstTickPos + tick * t.TickSpacing;
            if (l.left <= at && at <= l.left + l.width)
                centre = at;
        }
        const double steps = (across ? centre - t.FirstTickPos : t.FirstTickPos - centre) / t.TickSpacing;
        double k = std::nearbyint(steps);
        // On a log scale, a double holds the logarithm of a value to a few of its last
        // bits: far from 1, on a narrow range, that is more than a pixel. The label is
        // read to that, and its value to as much.
        const double logBits = r.LogScale && read.value > 0 ? 4 * std::abs(std::log10(read.value)) * DBL_EPSILON : 0;
        const double logPlace = r.LogScale ? logBits / std::abs(t.DecadeStep) * std::abs(t.TickSpacing) : 0;
        const double logValue = std::log(10.0) * logBits;
        const bool atMajor = std::abs(steps - k) * std::abs(t.TickSpacing) <= 1.5 * kTwips + logPlace;
        // Where ticks stand closer than the pixel and a half a label is read to, the
        // nearest tick need not be the label's own: a label that stands that near the
        // tick of its value names it.
        const double ownSteps = !r.LogScale      ? (read.value - t.FirstTick) / t.Interval
                                : read.value > 0 ? (std::log10(read.value) - t.FirstDecade) / t.DecadeStep
                                                 : NAN;
        const double own = std::nearbyint(ownSteps);
        if (std::abs(own) < 1E9 && own != k && std::abs(steps - own) * std::abs(t.TickSpacing) <= 1.5 * kTwips) {
            const double tick = r.LogScale ? std::pow(10.0, t.FirstDecade + t.DecadeStep * own)
                                           : Orvane4_4::MajorTickValue(t, int(own));
            if (std::abs(read.value - tick) <= 0.5 * read.unit * (1 + 1e-9) + std::abs(tick) * 1e-14)
                k = own;
        }
        if (r.LogScale) {
            const double at = t.FirstDecade + t.DecadeStep * steps;
            const double off = read.value > 0 ? std::abs(std::log10(read.value) - at) / t.DecadeStep * t.TickSpacing : 1e300;
            if (off > 1.5 * kTwips + logPlace)
                fault(Misnamed, name + " stands " + std::to_string(off / kTwips) + " px from its value");
            // No label names a value beyond the range, by more than the twentieth of the
            // range a tick at the edge of the band may lie beyond, or on a band of a few
            // pixels the pixel and a half a tick's place is read to. Ticks with no
            // spacing (one tick, or a range whose logarithms are one) give no such pixel.
            const double pixel = t.TickSpacing != 0 ? 1.5 * kTwips / std::abs(t.TickSpacing) * std::abs(t.DecadeStep) : 0;
            const double margin = std::max((t.LogMax - t.LogMin) / 20, std::isfinite(pixel) ? pixel : 0) + 1E-12;
            if (read.value > 0
                && (std::log10(read.value) < t.LogMin - margin || std::log10(read.value) > t.LogMax + margin))
                fault(Misnamed, name + " lies beyond the range");
            if (atMajor) {
                const double tick = std::pow(10.0, t.FirstDecade + t.DecadeStep * k);
                if (std::abs(read.value - tick) > 0.5 * read.unit + std::abs(tick) * std::max(1e-14, logValue))
                    fault(Misnamed, name + " at the tick of " + QString::number(tick, 'g', 17).toStdString());
            }
        } else {
            const double tick = Orvane4_4::MajorTickValue(t, int(k));
            // No label names a value beyond the range by more than the pixel and a half a
            // tick's place is read to (and half the unit of its last digit).
            const double margin = 1.5 * kTwips / std::abs(t.TickSpacing) * std::abs(t.Interval) + 0.5 * read.unit;
            if (std::isfinite(margin) && (read.value < t.Min - margin || read.value > t.Max + margin))
                fault(Misnamed, name + " lies beyond the range");
            if (!atMajor)
                fault(Misnamed, name + " stands at no tick");
            else if (std::abs(read.value - tick) > 0.5 * read.unit * (1 + 1e-9) + std::abs(tick) * 1e-15)
                fault(Misnamed, name + " at the tick of " + QString::number(tick, 'g', 17).toStdString());
        }
        if (i == 0)
            continue;
        const Label& p = labels[i - 1];
        if (l.text == p.text)
            fault(Repeats, name);
        const Reading before = readLabel(p.text);
        if (before.ok && !(read.value > before.value))
            fault(Falls, p.text.toStdString() + " then " + name);
        const bool apart = across ? p.left + p.width <= l.left : l.top + l.height <= p.top;
        if (!apart)
            fault(Overlap, p.text.toStdString() + " and " + name);
    }
    // The plot keeps most of the width of a chart of 600 pixels or more.
    if (chartWidth >= 600 * kTwips && plotWidth < chartWidth / 2)
        fault(Crushed, "the plot is " + std::to_string(int(plotWidth / kTwips)) + " of "
                           + std::to_string(int(chartWidth / kTwips)) + " px wide");
    f.text = out.str();
    return f;
}

} // namespace labelchecks
