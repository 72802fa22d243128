#pragma once
// Faults of a filled, outlined shape (a marker) on a plain picture, device pixel by
// device pixel: holes inside it, gaps in its outline, and asymmetry about the
// middle of its box; and where a diamond's dashed outline differs from the one
// drawn at ratio 1.

#include "platform/draw/DeviceRaster.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace testsupport {

struct ShapeFaults {
    int holes = 0;    // back-colour pixels the outside cannot reach (4-connected)
    int open = 0;     // pixels of the inside next to the outside: a gap in the outline
    int lopsided = 0; // pixels whose mirror image across the box's middle differs
    int uneven = 0;   // pixels whose mirror image across the box's middle column differs
    QRect box;        // every pixel not in the back colour

    // The faults of a marker of `shape` (msDiamond or msTriangle) drawn at `ratio`, for
    // a test's message, empty when there are none: holes, gaps in the outline, and a
    // diamond off its symmetry about its middle; a triangle off its symmetry about
    // its middle column above ratio 1 (at 1 its sides are drawn as two different
    // lines).
    std::string markerFaults(bool diamond, double ratio) const
    {
        std::string out;
        const auto add = [&](const char* what, int n) {
            if (n)
                out += std::string(what) + " " + std::to_string(n) + "; ";
        };
        add("holes", holes);
        add("open", open);
        if (diamond)
            add("lopsided", lopsided);
        else if (ratio != 1.0)
            add("uneven", uneven);
        return out;
    }
};

// `back` and `outline` are colours as RGB values (0xRRGGBB); every pixel that is
// neither is taken for the inside.
inline ShapeFaults shapeFaults(const QImage& picture, QRgb back, QRgb outline)
{
    const QImage img = picture.convertToFormat(QImage::Format_RGB32);
    const int w = img.width(), h = img.height();
    back |= 0xFF000000u;
    outline |= 0xFF000000u;
    ShapeFaults f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (img.pixel(x, y) != back)
                f.box |= QRect(x, y, 1, 1);
    // The outside: back-colour pixels reached from the picture's edge.
    std::vector<char> outside(std::size_t(w) * std::size_t(h), 0);
    std::deque<QPoint> todo;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h || outside[std::size_t(y) * w + x] || img.pixel(x, y) != back)
            return;
        outside[std::size_t(y) * w + x] = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!todo.empty()) {
        const QPoint p = todo.front();
        todo.pop_front();
        visit(p.x() - 1, p.y());
        visit(p.x() + 1, p.y());
        visit(p.x(), p.y() - 1);
        visit(p.x(), p.y() + 1);
    }
    const auto isOutside = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h || outside[std::size_t(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            f.holes += c == back && !isOutside(x, y);
            f.open += c != back && c != outline
                      && (isOutside(x - 1, y) || isOutside(x + 1, y) || isOutside(x, y - 1) || isOutside(x, y + 1));
            if (f.box.contains(x, y)) {
                const int mx = f.box.left() + f.box.right() - x, my = f.box.top() + f.box.bottom() - y;
                f.lopsided += c != img.pixel(mx, y) || c != img.pixel(x, my);
                f.uneven += c != img.pixel(mx, y);
            }
        }
    return f;
}

// Faults of a diamond `size` pixels from logical pixel `centre` to its tips, drawn with
// a dashed pen on a picture of a device ratio above 1 (`dashed`), against the same
// diamond drawn with a solid pen (`solid`, of the same ratio) and with the dashed pen
// at ratio 1 (`unit`): pixels that differ from the solid drawing other than outline
// pixels left in the back colour, and, unless `unit` is null, outline pixels left
// out where the outline at ratio 1 is drawn, or drawn where it is left out, at the
// logical pixel of the same column on the same side of the middle row (the tips
// being their own).
inline int diamondDashFaults(const QImage& dashed, const QImage& solid, const QImage& unit, double ratio, QPoint centre,
                             int size, QRgb back, QRgb outline)
{
    const QImage a = dashed.convertToFormat(QImage::Format_RGB32), s = solid.convertToFormat(QImage::Format_RGB32);
    const QImage u = unit.convertToFormat(QImage::Format_RGB32);
    back |= 0xFF000000u;
    outline |= 0xFF000000u;
    const platform::raster::DeviceScale ds{ratio};
    int faults = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const QRgb want = s.pixel(x, y), got = a.pixel(x, y);
            if (want != outline) {
                faults += got != want;
                continue;
            }
            if (u.isNull()) {
                faults += got != outline && got != back;
                continue;
            }
            const int dx = ds.pixelAt(x) - centre.x(), dy = ds.pixelAt(y) - centre.y();
            const bool below = dy > 0 || (dy == 0 && dx > 0);
            const QPoint onUnit(centre.x() + dx, centre.y() + (below ? 1 : -1) * (size - std::abs(dx)));
            const bool drawn = u.valid(onUnit) && u.pixel(onUnit) == outline;
            faults += got != (drawn ? outline : back);
        }
    return faults;
}

} // namespace testsupport
