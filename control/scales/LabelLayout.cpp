#include "scales/LabelLayout.h"

#include <algorithm>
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

std::vector<PlacedLabel> LayOutXLabels(const std::vector<TickText>& ticks,
                                       const std::function<double(const QString&)>& width, const XLabelRoom& room)
{
    std::vector<std::optional<double>> widths;
    widths.reserve(ticks.size());
    for (const TickText& t : ticks)
        widths.push_back(measured(width, t.text));
    std::vector<PlacedLabel> placed;
    std::optional<double> lastRight;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        if (!widths[k])
            continue;
        const double w = *widths[k];
        double left = ticks[k].at - w / 2;
        if (left >= room.from && left + w <= room.to) {
            if (lastRight && left < *lastRight)
                continue;
        } else if (w > room.to - room.from) {
            continue;
        } else if (left < room.from) {
            left = room.from;
            // A label moved in at the left keeps clear of the next one's place.
            if (k + 1 < ticks.size() && widths[k + 1] && left + w + room.gap > ticks[k + 1].at - *widths[k + 1] / 2)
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
