#include "render/Markers.h"

#include "Orvane4_4/Enums.h"
#include "state/ChartState.h"
#include "platform/KeptCache.h"
#include "platform/RuntimeError.h"
#include "platform/Screen.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace Orvane4_4 {
namespace {

constexpr std::size_t kChunk = 1 << 14;

const QString& procName()
{
    static const QString proc = QStringLiteral("DrawPlot");
    return proc;
}

void reportLogFailure(ChartState& s, const MarkerJob& job, char axis, std::int64_t k)
{
    ReportLogValues(s.log, job, 1, [&] {
        return QStringLiteral("Invalid %1-value for log scales.  Refer to profile %2, datapoint index %3")
            .arg(QChar::fromLatin1(axis))
            .arg(job.profile + 1)
            .arg(k + 1);
    });
}

// Half the side of a marker's square beyond its size: the pen and one spare pixel.
constexpr int kMarkerMargin = 2;

// The pixels of the marker, as stamps: drawn twice on a scratch surface over two
// different back colours; a pixel that comes out the same both times belongs to the
// marker (nothing is blended, so this is exact), and is set in that colour wherever
// the marker is drawn.
const MarkerStamps& markerStamps(ProfileDrawCache& cache, const platform::PictureBox& pic, int style, int size)
{
    if (!cache.scratch) {
        cache.scratch = std::make_unique<platform::PictureBox>();
        cache.scratch->setBorderStyle(0);
        cache.scratch->setAutoRedraw(true);
    }
    // The stamps hold the device pixels of the surface they are set on: the scratch
    // surface draws at its ratio, whatever screen either is on.
    const double ratio = pic.drawingRatio();
    const MarkerStampKey key{style, size, pic.FillColor(), pic.ForeColor(), pic.DrawStyle(), ratio, platform::kept::epoch()};
    if (key == cache.markerKey)
        return cache.marker;
    platform::PictureBox& sc = *cache.scratch;
    sc.setDrawingRatio(ratio);
    const int c = size + kMarkerMargin;
    const int side = 2 * c + 1;
    sc.Move(0, 0, side * platform::twipsPerPixelX(), side * platform::twipsPerPixelY());
    sc.setScaleMode(platform::PictureBox::Pixels);
    sc.setDrawWidth(1);
    sc.setDrawStyle(pic.DrawStyle());
    sc.setFillStyle(platform::PictureBox::FillSolid);
    sc.setFillColor(pic.FillColor());
    sc.setForeColor(pic.ForeColor());
    QImage first, second;
    for (int pass = 0; pass < 2; ++pass) {
        sc.setBackColor(pass == 0 ? 0x000000 : 0xFFFFFF);
        sc.Cls();
        DrawMarkerShape(sc, style, size, c, c);
        (pass == 0 ? first : second) = sc.image().convertToFormat(QImage::Format_ARGB32);
    }
    // Side x side pixels of the surface, at its ratio: the pixels
    // alike in both, opaque, the others clear.
    const QSize device = first.size().boundedTo(second.size());
    QImage steady(device, QImage::Format_ARGB32);
    steady.fill(0);
    const platform::raster::ReadableRows firstRows = platform::raster::readableRows(first);
    const platform::raster::ReadableRows secondRows = platform::raster::readableRows(second);
    const platform::raster::WritableRows steadyRows = platform::raster::writableRows(steady);
    for (int y = 0; y < device.height(); ++y) {
        const QRgb* a = firstRows.row(y);
        const QRgb* b = secondRows.row(y);
        QRgb* out = steadyRows.row(y);
        for (int x = 0; x < device.width(); ++x)
            if (a[x] == b[x])
                out[x] = a[x] | 0xFF000000u;
    }
    platform::raster::readColourStamps(steady, QPoint(0, 0), cache.marker.colours, cache.marker.stamps);
    cache.marker.ratio = first.devicePixelRatio();
    cache.markerKey = key;
    return cache.marker;
}

// a / b rounded down, for b > 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The device pixels of a diamond as vertical spans, its inside and its outline.
// Lengths are doubled, so that the middle of its box, on a device pixel's edge or
// centre, is a whole number (device pixel u lies at 2u + 1) and the diamond comes
// out exactly symmetric.
struct DeviceDiamond {
    std::vector<platform::raster::ColumnSpan> inside, outline;

    // The box [x0, x1) x [y0, y1) of device pixels, the outline `band` (doubled)
    // deep along each axis.
    DeviceDiamond(int x0, int x1, int y0, int y1, std::int64_t band)
    {
        const std::int64_t cx = std::int64_t(x0) + x1, cy = std::int64_t(y0) + y1;
        const std::int64_t rx = std::int64_t(x1) - x0, ry = std::int64_t(y1) - y0;
        const std::int64_t ix = rx - band, iy = ry - band;
        // The rows of the column whose centres lie within `reach` of the middle.
        const auto rows = [&](std::int64_t reach) {
            return std::pair(-floorDiv(reach + 1 - cy, 2), floorDiv(cy + reach - 1, 2));
        };
        for (int u = x0; u < x1; ++u) {
            // The diamond's edge passes the column `du` from the middle at
            // ry (rx - du) / rx from the middle. Where the middle lies between two
            // device pixels the centres can miss a tip: the middle row (rows) reaches
            // across the whole box and the middle column (columns) down it, so the
            // diamond always fills its box tip to tip.
            const std::int64_t du = std::llabs(2 * std::int64_t(u) + 1 - cx);
            std::int64_t reach = std::max<std::int64_t>(ry * (rx - du) / rx, (cy & 1) ? 0 : 1);
            if (du <= 1)
                reach = std::max(reach, ry - 1);
            const auto [top, bottom] = rows(reach);
            if (top > bottom)
                continue;
            std::int64_t innerTop = bottom + 1, innerBottom = bottom;
            if (ix > 0 && iy > 0 && du <= ix)
                std::tie(innerTop, innerBottom) = rows(iy * (ix - du) / ix);
            if (innerTop > innerBottom) {
                outline.push_back({u, int(top), int(bottom)});
                continue;
            }
            inside.push_back({u, int(innerTop), int(innerBottom)});
            if (top < innerTop)
                outline.push_back({u, int(top), int(innerTop - 1)});
            if (innerBottom < bottom)
                outline.push_back({u, int(innerBottom + 1), int(bottom)});
        }
    }
};

// a / b rounded up, for b > 0.
std::int64_t ceilDiv(std::int64_t a, std::int64_t b)
{
    return -floorDiv(-a, b);
}

// The device pixels of a triangle pointing up as vertical spans, its inside and its
// outline: the box [x0, x1) x [y0, y1) of device pixels, its apex the middle of the
// top row, its base the bottom row. Lengths along X are doubled, as in
// DeviceDiamond, so that it comes out exactly symmetric about its middle column.
// The inside is what is left of the triangle with `band` device pixels taken off
// across and along every edge, so that the outline is that deep at least.
struct DeviceTriangle {
    std::vector<platform::raster::ColumnSpan> inside, outline;

    DeviceTriangle(int x0, int x1, int y0, int y1, int band)
    {
        const std::int64_t cx = std::int64_t(x0) + x1, rx = std::int64_t(x1) - x0, h = std::int64_t(y1) - y0;
        // The first row of column u, whose centre lies on or below the sides; the
        // middle column (or the two beside a middle between pixels) reaches the apex,
        // and every column holds the base.
        std::vector<std::int64_t> tops(static_cast<std::size_t>(rx));
        for (int u = x0; u < x1; ++u) {
            const std::int64_t du = std::llabs(2 * std::int64_t(u) + 1 - cx);
            const std::int64_t top = du <= 1 ? y0 : ceilDiv(2 * std::int64_t(y0) * rx + 2 * h * du - rx, 2 * rx);
            tops[std::size_t(u - x0)] = std::min<std::int64_t>(top, std::int64_t(y1) - 1);
        }
        const auto topAt = [&](std::int64_t u) {
            return u < x0 || u >= x1 ? std::numeric_limits<std::int64_t>::max() / 2 : tops[std::size_t(u - x0)];
        };
        const std::int64_t innerBottom = std::int64_t(y1) - 1 - band;
        for (int u = x0; u < x1; ++u) {
            const std::int64_t top = topAt(u), bottom = std::int64_t(y1) - 1;
            const std::int64_t innerTop = std::max({top + band, topAt(std::int64_t(u) - band), topAt(std::int64_t(u) + band)});
            if (innerTop > innerBottom) {
                outline.push_back({u, int(top), int(bottom)});
                continue;
            }
            inside.push_back({u, int(innerTop), int(innerBottom)});
            outline.push_back({u, int(top), int(innerTop - 1)});
            outline.push_back({u, int(innerBottom + 1), int(bottom)});
        }
    }
};

// Draws a shape's device spans: the inside in the fill colour, the outline in the
// fore colour, which the picture keeps.
bool drawDeviceShape(platform::PictureBox& pic, double ratio, const std::vector<platform::raster::ColumnSpan>& inside,
                     const std::vector<platform::raster::ColumnSpan>& outline)
{
    const int fill = pic.FillColor(), border = pic.ForeColor();
    pic.setForeColor(fill);
    const bool drawn = pic.drawColumnSpans(inside.data(), int(inside.size()), QRect(), ratio);
    pic.setForeColor(border);
    return drawn && pic.drawColumnSpans(outline.data(), int(outline.size()), QRect(), ratio);
}

// The pixels of a diamond's device outline a dashed pen sets. Drawn ring by ring,
// each side of the outline is one line from a tip to the next, clockwise from the
// right tip, its dashes counted in logical pixels from that tip; a device pixel
// takes the dash of the logical pixel that holds it, by the side its quadrant
// (about the logical middle pixel) lies on.
std::vector<platform::raster::ColumnSpan> dashedOutline(const std::vector<platform::raster::ColumnSpan>& outline,
                                                        const platform::raster::DashPattern& dash,
                                                        const platform::raster::DeviceScale& ds, int size, int cx, int cy)
{
    std::vector<platform::raster::ColumnSpan> out;
    for (const platform::raster::ColumnSpan& span : outline) {
        const int dx = ds.pixelAt(span.x) - cx;
        for (int v = span.top; v <= span.bottom; ++v) {
            const int dy = ds.pixelAt(v) - cy;
            int k = dx; // top tip to right tip
            if (dx > 0 && dy >= 0)
                k = size - dx; // right tip to bottom tip
            else if (dx <= 0 && dy > 0)
                k = -dx; // bottom tip to left tip
            else if (dx < 0 && dy <= 0)
                k = size + dx; // left tip to top tip
            // A side's far tip is the next side's first pixel.
            if (k < 0 || k >= size)
                k = 0;
            if (dash.on[std::size_t(k % dash.length)])
                platform::raster::appendColumnSpan(out, {span.x, v, v});
        }
    }
    return out;
}

} // namespace

bool DrawDeviceDiamond(platform::PictureBox& pic, int size, int cx, int cy)
{
    const double ratio = pic.drawingRatio();
    const short style = pic.DrawStyle();
    if (ratio == 1.0 || size < 1 || style == platform::PictureBox::Invisible)
        return false;
    // The box of the diamond drawn ring by ring at ratio 1, in device pixels: the
    // diamond fills it symmetrically about its middle, tip to tip, its outline one
    // pixel deep, `ratio` device pixels rounded (a whole number of them, so that
    // it is as deep wherever the middle falls). The inside is whole whatever the
    // pen; a dashed pen's gaps leave the outline's pixels as they were.
    const platform::raster::DeviceScale ds{ratio};
    DeviceDiamond d(ds.edge(cx - size), ds.edge(cx + size + 1), ds.edge(cy - size), ds.edge(cy + size + 1),
                    2 * std::max<std::int64_t>(1, std::lround(ratio)));
    if (const platform::raster::DashPattern* dash = platform::raster::DashPattern::forStyle(style))
        d.outline = dashedOutline(d.outline, *dash, ds, size, cx, cy);
    return drawDeviceShape(pic, ratio, d.inside, d.outline);
}

bool DrawDeviceTriangle(platform::PictureBox& pic, int size, int cx, int cy)
{
    const double ratio = pic.drawingRatio();
    const short style = pic.DrawStyle();
    if (ratio == 1.0 || size < 1 || (style != platform::PictureBox::Solid && style != platform::PictureBox::InsideSolid))
        return false;
    // As a diamond: the box of the triangle drawn ring by ring at ratio 1, its outline
    // a whole number of device pixels deep.
    const platform::raster::DeviceScale ds{ratio};
    const DeviceTriangle t(ds.edge(cx - size), ds.edge(cx + size + 1), ds.edge(cy - size), ds.edge(cy + size + 1),
                           std::max(1, int(std::lround(ratio))));
    return drawDeviceShape(pic, ratio, t.inside, t.outline);
}

bool DrawMarkerShape(platform::PictureBox& pic, int style, int size, int cx, int cy)
{
    const int s = size;
    const int fill = pic.FillColor();
    const int border = pic.ForeColor();
    switch (style) {
    case msCircle:
        pic.Circle(cx, cy, s);
        return true;
    case msSquare:
        pic.Line(cx - s, cy - s, cx + s, cy + s, std::nullopt, platform::PictureBox::LineShape::Box);
        return true;
    case msDiamond:
        if (DrawDeviceDiamond(pic, s, cx, cy))
            return true;
        pic.Circle(cx, cy, 1);
        for (int j = 1; j <= s; ++j) {
            const int c = j < s ? fill : border;
            pic.Line(cx + j, cy, cx, cy + j, c);
            pic.Line(cx, cy + j, cx - j, cy, c);
            pic.Line(cx - j, cy, cx, cy - j, c);
            pic.Line(cx, cy - j, cx + j, cy, c);
        }
        pic.setForeColor(border);
        return true;
    case msTriangle:
        if (DrawDeviceTriangle(pic, s, cx, cy))
            return true;
        pic.Circle(cx, cy, 1);
        for (int j = 1; j <= s; ++j) {
            const int c = j < s ? fill : border;
            pic.Line(cx + j, cy + j, cx - j, cy + j, c);
            pic.Line(cx - j, cy + j, cx, cy - j, c);
            pic.Line(cx, cy - j, cx + j, cy + j, c);
        }
        return true;
    default:
        return false;
    }
}

void DrawProfileMarkers(ChartState& s, platform::PictureBox& pic, const MarkerJob& job)
{
    if (!job.x || !job.y || job.count < 1 || job.step < 1)
        return;
    ProfileDrawCache& cache = profileCache(s);
    const bool knownStyle = job.style >= msCircle && job.style <= msTriangle;
    const MarkerStamps* marker = knownStyle ? &markerStamps(cache, pic, job.style, job.size) : nullptr;
    const int half = job.size + kMarkerMargin;
    const QRect clip = job.box.rect();
    auto& spots = cache.spots;
    spots.clear();
    auto flush = [&] {
        if (marker && !spots.empty())
            pic.drawStamps(marker->stamps, marker->colours, marker->ratio, spots.data(), int(spots.size()), clip);
        spots.clear();
    };

    // With X in order only the markers near the plot box are visited: one further
    // out than `half` pixels sets no pixel of it, and cannot be a repeat of one
    // nearer (its position differs), so leaving it out changes nothing.
    const std::int64_t lastJ = (job.count - 1) / job.step;
    SampleWindow w{0, lastJ, false};
    if (knownStyle && cache.allowColumnRanges)
        w = SamplesInView(job, job.box.L - half - 1, job.box.R + half + 1);

    bool haveLast = false, styleReported = false;
    double lastX = 0, lastY = 0;
    for (std::int64_t j = w.j0; j <= w.j1; ++j) {
        const std::int64_t k = j * job.step;
        const double xs = job.x[k], ys = job.y[k];
        double px = 0, py = 0;
        const MapResult rx = mapValue(job.xmap, xs, px);
        const MapResult ry = mapValue(job.ymap, ys, py);
        if (rx == MapResult::Null || ry == MapResult::Null)
            continue;
        if (rx == MapResult::Invalid)
            reportLogFailure(s, job, 'x', k);
        if (ry == MapResult::Invalid)
            reportLogFailure(s, job, 'y', k);
        if (rx != MapResult::Ok || ry != MapResult::Ok)
            continue;
        const double x = job.xmap.scale * xs, y = job.ymap.scale * ys;
        const bool xOut = x < job.minX || x > job.maxX;
        const bool yOut = y < job.minY || y > job.maxY;
        if (xOut && yOut)
            continue;
        if (haveLast && px == lastX && py == lastY)
            continue;
        if (!knownStyle) {
            if (!styleReported) {
                // Reported once per pass: one report per sample would flood the log
                // and the message boxes with the same text.
                s.log.ErrorMessage = QStringLiteral("SW error - Marker Style(%1)").arg(job.style);
                LogErrorMessage(s.log, procName(), s.log.ErrorMessage);
                styleReported = true;
            }
        } else {
            // The centre is rounded once, so every marker is the same picture.
            spots.emplace_back(platform::raster::roundToPixel(px) - half, platform::raster::roundToPixel(py) - half);
            if (spots.size() >= kChunk)
                flush();
        }
        haveLast = true;
        lastX = px;
        lastY = py;
    }
    flush();
    s.log.StepText =
        QStringLiteral("Draw markers for profile %1, datapoint index %2").arg(job.profile + 1).arg(lastJ * job.step + 1);
}

} // namespace Orvane4_4
