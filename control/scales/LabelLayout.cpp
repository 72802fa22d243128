#include "scales/LabelLayout.h"

#include "platform/draw/DeviceScale.h"

#include <cmath>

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

} // namespace

namespace {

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

std::vector<PlacedLabel> LayOutYLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& height, double length)
{
    std::vector<PlacedLabel> placed;
    std::optional<double> last;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        const std::optional<double> h = measured(height, ticks[k].text);
        if (!h || *h > length || (last && std::fabs(ticks[k].at - *last) < *h))
            continue;
        placed.push_back({int(k), ticks[k].text, ticks[k].at - *h / 2, *h});
        last = ticks[k].at;
    }
    return placed;
}

} // namespace Orvane4_4
