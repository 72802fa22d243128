#include "scales/LabelLayout.h"

#include "platform/Convert.h"
#include "platform/draw/DeviceScale.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orvane4_4 {

namespace {

// A measure that cannot be taken (a text the font cannot size) counts as none.
std::optional<double> measured(const std::function<double(const QString&)>& measure, const QString& text)
{
    try {
        const double w = measure(text);
        return std::isfinite(w) ? std::optional(w) : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

// The X labels of every `stride`-th tick from `first` on, laid out as LayOutXLabels
// lays out all of them.
std::vector<PlacedLabel> xLabelsEvery(const std::vector<TickText>& ticks, const std::vector<std::optional<double>>& widths,
                                      const XLabelRoom& room, std::size_t stride, std::size_t first)
{
    // Where a label centred under its tick starts once printed, so that two that touch
    // stay apart on their pixels.
    const auto centred = [&](std::size_t k) {
        const double left = ticks[k].at - *widths[k] / 2;
        return room.pixel > 0 ? platform::raster::roundToPixel(left / room.pixel) * room.pixel : left;
    };
    std::vector<PlacedLabel> placed;
    std::optional<double> lastRight;
    for (std::size_t k = first; k < ticks.size(); k += stride) {
        if (!widths[k])
            continue;
        const double w = *widths[k];
        double left = centred(k);
        if (left >= room.from && left + w <= room.to) {
            if (lastRight && left < *lastRight)
                continue;
        } else if (w > room.to - room.from) {
            continue;
        } else if (left < room.from) {
            left = room.from;
            // A label moved in at the left keeps clear of the next one's place.
            const std::size_t next = k + stride;
            if (next < ticks.size() && widths[next] && left + w + room.gap > centred(next))
                continue;
        } else {
            left = room.to - w;
            if (lastRight && left < *lastRight + room.gap)
                continue;
        }
        placed.push_back({int(k), ticks[k].text, left, w});
        lastRight = left + w;
    }
    return placed;
}

} // namespace

std::vector<PlacedLabel> LayOutXLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& width, const XLabelRoom& room)
{
    std::vector<std::optional<double>> widths;
    widths.reserve(ticks.size());
    for (const TickText& t : ticks)
        widths.push_back(measured(width, t.text));
    std::vector<PlacedLabel> placed = xLabelsEvery(ticks, widths, room, 1, 0);
    // Where the labels of every tick leave fewer than two, those of every second
    // (third, ...) tick may show two.
    for (std::size_t stride = 2; placed.size() < 2 && stride < ticks.size(); ++stride)
        for (std::size_t first = 0; first < stride && first + stride < ticks.size(); ++first) {
            std::vector<PlacedLabel> sparser = xLabelsEvery(ticks, widths, room, stride, first);
            if (sparser.size() >= 2) {
                placed = std::move(sparser);
                break;
            }
        }
    return placed;
}

namespace {

// The order in which a minor value's label is taken where a scale shows too few: 5
// and 2 times a power of ten, then other whole multiples, then the rest.
int minorRank(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return 3;
    const double m = value / std::pow(10.0, std::floor(std::log10(value)));
    const double whole = std::round(m);
    if (std::fabs(m - whole) > 1E-9 * m)
        return 3;
    return whole == 5 ? 0 : whole == 2 ? 1 : 2;
}

} // namespace

std::vector<bool> PickLogMinorLabels(const std::vector<PlacedLabel>& major, const std::vector<LogMinorLabel>& minors,
                                     const std::function<double(const QString&)>& width, const XLabelRoom& room)
{
    std::vector<bool> print(minors.size(), false);
    std::vector<std::pair<double, double>> boxes; // left and right of each label placed
    for (const PlacedLabel& l : major)
        boxes.emplace_back(l.from, l.from + l.length);
    std::vector<std::optional<double>> widths;
    for (const LogMinorLabel& m : minors) // a label that could not be written has no text
        widths.push_back(m.text.isEmpty() ? std::nullopt : measured(width, m.text));
    const auto inRoom = [&](std::size_t i) {
        return widths[i] && room.from <= minors[i].at - *widths[i] / 2 && minors[i].at + *widths[i] / 2 <= room.to;
    };
    // Whether label i keeps `gap` from every label placed.
    const auto clearOfAll = [&](std::size_t i, double gap) {
        const double left = minors[i].at - *widths[i] / 2, right = minors[i].at + *widths[i] / 2;
        return std::all_of(boxes.begin(), boxes.end(), [&](const std::pair<double, double>& b) {
            return right + gap <= b.first || b.second + gap <= left;
        });
    };
    const auto place = [&](std::size_t i) {
        print[i] = true;
        boxes.emplace_back(minors[i].at - *widths[i] / 2, minors[i].at + *widths[i] / 2);
    };
    // A label that fits its step may still run into a major label beside it.
    for (std::size_t i = 0; i < minors.size(); ++i)
        if (minors[i].fits && inRoom(i) && clearOfAll(i, 0))
            place(i);
    if (boxes.size() >= 2)
        return print;
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < minors.size(); ++i)
        if (!print[i] && inRoom(i))
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return minorRank(minors[a].value) < minorRank(minors[b].value); });
    for (const std::size_t i : order) {
        if (minorRank(minors[i].value) >= 2 && boxes.size() >= 2)
            break;
        if (clearOfAll(i, room.gap))
            place(i);
    }
    return print;
}

XLabelFit FitOfXLabels(const std::vector<TickText>& ticks, const std::function<double(const QString&)>& width,
                       double from, double to)
{
    XLabelFit fit;
    std::optional<double> previous; // the width of the last label shown
    std::optional<double> previousAt;
    for (const TickText& t : ticks) {
        const std::optional<double> w = measured(width, t.text);
        if (!w)
            continue;
        fit.widest = std::max(fit.widest, *w);
        if (t.at < from || t.at > to)
            continue;
        ++fit.shown;
        if (previous && t.at - *previousAt < (*previous + *w) / 2)
            fit.apart = false;
        previous = w;
        previousAt = t.at;
    }
    return fit;
}

int XLabelCount(double length, double widest, double spacing, int before)
{
    int n = before;
    const double across = widest * spacing + widest;
    if (across != 0 && std::isfinite(length / across)) {
        try {
            n = platform::CInt16(length / across - 1);
        } catch (...) {
            // a count beyond 16 bits keeps the one before
        }
    }
    return std::max(n, 2);
}

namespace {

// Times the label count is taken again from the labels written (each pass a new tick
// block); the fit seldom needs more than two.
constexpr int kLabelFitPasses = 6;

} // namespace

XLabelTicks FitXLabelCount(XLabelTicks made, const std::function<std::optional<XLabelTicks>(int)>& ticksFor,
                           const std::function<double(const QString&)>& width, const XLabelBand& band)
{
    bool recount = made.exponent;
    for (int pass = 0; pass < kLabelFitPasses; ++pass) {
        const XLabelFit fit = FitOfXLabels(made.labels, width, band.from, band.to);
        if (!recount && fit.apart && fit.shown >= 2)
            return made;
        int n = made.count;
        if (recount || !fit.apart)
            n = XLabelCount(band.length, fit.widest, band.spacing, made.count);
        if (!fit.apart)
            n = std::min(n, made.count - 1);
        else if (fit.shown < 2)
            n = std::max(n, made.count + 1);
        recount = false;
        if (n < 2 || n == made.count)
            return made;
        // The ticks for n labels, or for the nearest count toward the one before for
        // which ticks can be made.
        std::optional<XLabelTicks> next;
        const int toward = n > made.count ? -1 : 1;
        for (int m = n; m != made.count && !next; m += toward)
            next = ticksFor(m);
        if (!next)
            return made;
        if (fit.shown < 2 && !FitOfXLabels(next->labels, width, band.from, band.to).apart)
            return made;
        made = std::move(*next);
    }
    return made;
}

int SpreadXDateLabels(int shownFirst, const std::function<std::optional<std::vector<TickText>>()>& finer,
                      const std::function<double(const QString&)>& width, double gap, double spacing)
{
    if (shownFirst >= 2)
        return 0;
    for (int steps = 1;; ++steps) {
        const std::optional<std::vector<TickText>> labels = finer();
        if (!labels)
            return 0;
        std::vector<std::optional<double>> widths;
        for (const TickText& t : *labels)
            widths.push_back(measured(width, t.text));
        bool differ = true;
        int count = 0;
        const TickText* last = nullptr;
        double lastWidth = 0;
        for (std::size_t i = 0; i < labels->size(); ++i) {
            if (!widths[i])
                continue;
            const TickText& t = (*labels)[i];
            if (last) {
                const double w = (lastWidth + *widths[i]) / 2;
                if (t.at - last->at < w + std::min(gap, w * spacing))
                    return 0;
                differ = differ && t.text != last->text;
            }
            last = &t;
            lastWidth = *widths[i];
            ++count;
        }
        if (count >= 2 && differ)
            return steps;
    }
}

QString WidestYearLabel(const std::function<QString(double)>& text, const std::function<double(const QString&)>& width)
{
    constexpr double kFirst = 36552; // 27 January 2000
    const QDate first = QDate(1899, 12, 30).addDays(std::int64_t(kFirst));
    QString widest;
    double widestWidth = -1;
    for (int m = 0; m < 12; ++m) {
        const double v = kFirst + double(first.daysTo(first.addMonths(m))) + (m % 2 ? 22.0 : 10.0) / 24 + 58.0 / 1440
                         + 58.888 / 86400;
        try {
            const QString t = text(v);
            const std::optional<double> w = measured(width, t);
            if (w && *w > widestWidth) {
                widest = t;
                widestWidth = *w;
            }
        } catch (...) {
            // a date the pattern cannot write is passed over
        }
    }
    return widest;
}

std::vector<PlacedLabel> LayOutYLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& height, double length)
{
    std::vector<PlacedLabel> placed;
    std::optional<double> last;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const std::optional<double> h = measured(height, ticks[k].text);
        if (!h || *h > length)
            continue;
        // A tick within a pixel beyond the band keeps its label whole inside the picture.
        const double from = std::clamp(ticks[k].at - *h / 2, 0.0, length - *h);
        if (last && std::fabs(from - *last) < *h)
            continue;
        placed.push_back({int(k), ticks[k].text, from, *h});
        last = from;
    }
    return placed;
}

} // namespace Orvane4_4
