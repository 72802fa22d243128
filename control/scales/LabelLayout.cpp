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

// The X labels laid out as LayOutXLabels says; with judged, also whether they read
// well (JudgeXLabels): clear of the one before by `gap`, none left out in the room for
// want of it, and none reading as its neighbour.
std::vector<PlacedLabel> xLabelsLaidOut(const std::vector<TickText>& ticks,
                                        const std::function<double(const QString&)>& width, const XLabelRoom& room,
                                        double gap = 0, bool* judged = nullptr)
{
    std::vector<std::optional<double>> widths;
    widths.reserve(ticks.size());
    for (const TickText& t : ticks)
        widths.push_back(measured(width, t.text));
    // Where a label centred under its tick starts once printed, so that two that touch
    // stay apart on their pixels.
    const auto centred = [&](std::size_t k) {
        const double left = ticks[k].at - *widths[k] / 2;
        return room.pixel > 0 ? platform::raster::roundToPixel(left / room.pixel) * room.pixel : left;
    };
    bool apart = true;
    std::vector<PlacedLabel> placed;
    std::optional<double> lastRight;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        if (!widths[k])
            continue;
        const double w = *widths[k];
        double left = centred(k);
        if (left >= room.from && left + w <= room.to) {
            if (lastRight && left < *lastRight + gap)
                apart = false;
            if (lastRight && left < *lastRight)
                continue;
        } else if (w > room.to - room.from) {
            continue;
        } else if (left < room.from) {
            left = room.from;
            // A label moved in at the left keeps clear of the next one's place.
            const std::size_t next = k + 1;
            if (next < ticks.size() && widths[next] && left + w + room.gap > centred(next))
                continue;
        } else {
            left = room.to - w;
            if (lastRight && left < *lastRight + room.gap)
                continue;
        }
        if (!placed.empty() && placed.back().text == ticks[k].text)
            apart = false;
        placed.push_back({int(k), ticks[k].text, left, w});
        lastRight = left + w;
    }
    if (judged)
        *judged = apart;
    return placed;
}

} // namespace

std::vector<PlacedLabel> LayOutXLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& width, const XLabelRoom& room)
{
    return xLabelsLaidOut(ticks, width, room);
}

XLabelJudgement JudgeXLabels(const std::vector<TickText>& ticks, const std::function<double(const QString&)>& width,
                             const XLabelRoom& room, double gap)
{
    XLabelJudgement j;
    j.shown = int(xLabelsLaidOut(ticks, width, room, gap, &j.apart).size());
    return j;
}

int SearchXStep(const std::function<std::optional<XLabelJudgement>(int)>& judge, int most)
{
    const std::optional<XLabelJudgement> first = judge(0);
    if (!first)
        return 0;
    int kept = 0;
    int keptShown = first->apart ? first->shown : -1;
    // Finer steps while their labels read well: the one that shows the most is kept.
    for (int i = 1; first->apart && i <= most; ++i) {
        const std::optional<XLabelJudgement> j = judge(i);
        if (!j || !j->apart)
            break;
        if (j->shown > keptShown) {
            kept = i;
            keptShown = j->shown;
        }
    }
    if (keptShown >= 2)
        return kept;
    // Coarser steps where the labels run into each other or show fewer than two: the
    // first whose labels read well, two of them; else the first with a lone one.
    std::optional<int> lone;
    for (int i = -1; i >= -most; --i) {
        const std::optional<XLabelJudgement> j = judge(i);
        if (!j)
            break;
        if (!j->apart)
            continue;
        if (j->shown >= 2)
            return i;
        if (j->shown > keptShown && !lone)
            lone = i;
    }
    return lone ? *lone : kept;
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
