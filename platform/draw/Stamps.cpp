#include "platform/draw/Stamps.h"

#include <algorithm>

namespace platform::raster {

bool readStamps(const QImage& picture, QPoint origin, std::span<const QRgb> colours, std::span<Stamp* const> stamps)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto* px = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width();) {
            const QRgb c = px[x];
            if (c == 0) {
                ++x;
                continue;
            }
            const auto which = std::find(colours.begin(), colours.end(), c);
            if (which == colours.end())
                return false;
            const int from = x;
            while (x < picture.width() && px[x] == c)
                ++x;
            Stamp& to = *stamps[std::size_t(which - colours.begin())];
            const QPoint at = QPoint(from, y) - origin;
            to.runs.push_back({at.y(), at.x(), x - origin.x()});
            to.bounds |= QRect(at, QPoint(x - 1 - origin.x(), at.y()));
        }
    }
    return true;
}

void stamp(QImage& image, const Stamp& stamp, QPoint origin, const QRect& clip, QRgb color)
{
    const QRect area = clip & image.rect() & stamp.bounds.translated(origin);
    if (area.isEmpty())
        return;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (const Stamp::Run& run : stamp.runs) {
        const int row = origin.y() + run.row;
        const int from = std::max(origin.x() + run.from, area.left());
        const int to = std::min(origin.x() + run.to, area.right() + 1);
        if (row < area.top() || row > area.bottom() || from >= to)
            continue;
        auto* line = reinterpret_cast<QRgb*>(bits + qsizetype(row) * stride);
        std::fill(line + from, line + to, color);
    }
}

} // namespace platform::raster
