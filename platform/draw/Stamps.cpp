#include "platform/draw/Stamps.h"

#include "platform/draw/PixelRaster.h"

#include <algorithm>
#include <cstring>

namespace platform::raster {
namespace {

// A copy of a few pixels (a row of stamps set together): 16-byte blocks, the last one
// overlapping, copied inline rather than through a call per row.
inline void copySmall(uchar* to, const uchar* from, std::size_t bytes)
{
    if (bytes >= 16) {
        std::size_t at = 0;
        for (; at + 16 < bytes; at += 16)
            std::memcpy(to + at, from + at, 16);
        std::memcpy(to + bytes - 16, from + bytes - 16, 16);
    } else if (bytes >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + bytes - 8, from + bytes - 8, 8);
    } else if (bytes >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + bytes - 4, from + bytes - 4, 4);
    }
}

// Calls take(colour, row, from, to) for each run of one colour other than 0 along
// the picture's rows (columns from..to-1); stops at the first call that returns false.
template <class Take>
bool forEachRun(const QImage& picture, Take&& take)
{
    const ReadableRows rows = readableRows(picture);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* const px = rows.row(y);
        for (int x = 0; x < picture.width();) {
            const QRgb c = px[x];
            if (c == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < picture.width() && px[x] == c)
                ++x;
            if (!take(c, y, from, x))
                return false;
        }
    }
    return true;
}

void addRun(Stamp& to, QPoint origin, int row, int from, int end)
{
    const QPoint at = QPoint(from, row) - origin;
    to.runs.push_back({at.y(), at.x(), end - origin.x()});
    to.bounds |= QRect(at, QPoint(end - 1 - origin.x(), at.y()));
}

} // namespace

bool readStamps(const QImage& picture, QPoint origin, std::span<const QRgb> colours, std::span<Stamp* const> stamps)
{
    return forEachRun(picture, [&](QRgb c, int row, int from, int end) {
        const auto which = std::find(colours.begin(), colours.end(), c);
        if (which == colours.end())
            return false;
        addRun(*stamps[std::size_t(which - colours.begin())], origin, row, from, end);
        return true;
    });
}

void readColourStamps(const QImage& picture, QPoint origin, std::vector<QRgb>& colours, std::vector<Stamp>& stamps)
{
    colours.clear();
    stamps.clear();
    forEachRun(picture, [&](QRgb c, int row, int from, int end) {
        auto which = std::find(colours.begin(), colours.end(), c);
        if (which == colours.end()) {
            colours.push_back(c);
            stamps.emplace_back();
            which = colours.end() - 1;
        }
        addRun(stamps[std::size_t(which - colours.begin())], origin, row, from, end);
        return true;
    });
}

void stamp(QImage& image, const Stamp& stamp, QPoint origin, const QRect& clip, QRgb color)
{
    const QRect area = clip & image.rect() & stamp.bounds.translated(origin);
    if (area.isEmpty())
        return;
    const WritableRows rows = writableRows(image);
    for (const Stamp::Run& run : stamp.runs) {
        const int row = origin.y() + run.row;
        const int from = std::max(origin.x() + run.from, area.left());
        const int to = std::min(origin.x() + run.to, area.right() + 1);
        if (row < area.top() || row > area.bottom() || from >= to)
            continue;
        QRgb* const line = rows.row(row);
        std::fill(line + from, line + to, color);
    }
}

void stampMany(QImage& image, std::span<const Stamp> stamps, std::span<const QRgb> colours,
               std::span<const QPoint> origins, const QRect& clip)
{
    const QRect area = clip & image.rect();
    QRect bounds;
    for (const Stamp& s : stamps)
        bounds |= s.bounds;
    if (area.isEmpty() || bounds.isEmpty() || origins.empty())
        return;
    // The stamps' pixels, set together in their colours, and the runs of set pixels
    // along each row whatever their colours: a row of a drawing in a fill and an
    // outline is then one copy rather than one per colour.
    const int width = bounds.width(), height = bounds.height();
    std::vector<QRgb> pixels(std::size_t(width) * std::size_t(height));
    std::vector<unsigned char> set(pixels.size());
    for (std::size_t i = 0; i < stamps.size() && i < colours.size(); ++i)
        for (const Stamp::Run& run : stamps[i].runs) {
            const std::size_t at = std::size_t(run.row - bounds.top()) * std::size_t(width) + std::size_t(run.from - bounds.left());
            const std::size_t n = std::size_t(run.to - run.from);
            std::fill_n(pixels.begin() + std::ptrdiff_t(at), n, colours[i]);
            std::fill_n(set.begin() + std::ptrdiff_t(at), n, 1);
        }
    struct Copy {
        int row, from, to; // relative to the origin, as a stamp's runs
        const QRgb* pixels;
    };
    std::vector<Copy> copies;
    for (int y = 0; y < height; ++y) {
        const std::size_t line = std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width;) {
            if (!set[line + std::size_t(x)]) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < width && set[line + std::size_t(x)])
                ++x;
            copies.push_back({bounds.top() + y, bounds.left() + from, bounds.left() + x, pixels.data() + line + from});
        }
    }
    // The rows are reached from the image's bits, taken once: scanLine() on a
    // writable image checks for sharing at every call.
    const WritableRows rows = writableRows(image);
    // Each copy's place in the image relative to the origin's pixel, for origins
    // whose stamps lie inside the area whole.
    struct Place {
        qsizetype to;
        const uchar* from;
        std::size_t bytes;
    };
    std::vector<Place> places;
    places.reserve(copies.size());
    for (const Copy& c : copies)
        places.push_back({rows.at(c.from, c.row) - rows.bits, reinterpret_cast<const uchar*>(c.pixels),
                          std::size_t(c.to - c.from) * sizeof(QRgb)});
    // The origins whose stamps reach into the area, and those whose stamps lie in it whole.
    const QRect reach(QPoint(area.left() - bounds.right(), area.top() - bounds.bottom()),
                      QPoint(area.right() - bounds.left(), area.bottom() - bounds.top()));
    const QRect inside(QPoint(area.left() - bounds.left(), area.top() - bounds.top()),
                       QPoint(area.right() - bounds.right(), area.bottom() - bounds.bottom()));
    // Point-in-rectangle tests for rectangles known to be valid, inline.
    const auto within = [](const QRect& r, QPoint p) {
        return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
    };
    const bool anyInside = inside.isValid();
    for (std::size_t i = 0; i < origins.size(); ++i) {
        const QPoint at = origins[i];
        if (!within(reach, at) || (i > 0 && at == origins[i - 1]))
            continue;
        if (anyInside && within(inside, at)) {
            uchar* const corner = rows.at(at.x(), at.y());
            for (const Place& p : places)
                copySmall(corner + p.to, p.from, p.bytes);
            continue;
        }
        for (const Copy& c : copies) {
            const int row = at.y() + c.row;
            const int from = std::max(at.x() + c.from, area.left());
            const int to = std::min(at.x() + c.to, area.right() + 1);
            if (row < area.top() || row > area.bottom() || from >= to)
                continue;
            std::memcpy(rows.row(row) + from, c.pixels + (from - at.x() - c.from),
                        std::size_t(to - from) * sizeof(QRgb));
        }
    }
}

} // namespace platform::raster
