#pragma once
// Exact pixel drawing on 32-bit images for the drawing surfaces: thin lines that
// include their first pixel and leave out their last, in either direction, with
// the desktop pens' dash patterns; and round dots of a pen width.

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace platform::raster {

// On/off pixels of a thin pen's dash style, repeating along the line.
struct DashPattern {
    std::array<bool, 24> on{};
    int length = 1;
    // The pattern of a DrawStyle value (0 solid .. 4 dash-dot-dot); nullptr for a
    // solid line.
    static const DashPattern* forStyle(int drawStyle);
};

// The pixels of a 32-bit image reached directly: the first byte and the length of a
// row in bytes, taken together. Every site that walks an image's pixels by address
// takes them here: writableRows where it writes, readableRows where it only reads.
template <class Byte>
struct PixelRows {
    using Pixel = std::conditional_t<std::is_const_v<Byte>, const QRgb, QRgb>;
    Byte* bits;
    qsizetype stride;
    // Pixel (x, y).
    Byte* at(int x, int y) const { return bits + qsizetype(y) * stride + qsizetype(x) * 4; }
    // The pixels of row y.
    Pixel* row(int y) const { return reinterpret_cast<Pixel*>(bits + qsizetype(y) * stride); }
};
using WritableRows = PixelRows<uchar>;
using ReadableRows = PixelRows<const uchar>;

// bits() gives an image that shares its pixels with another (a layer two surfaces
// hold) pixels of its own, a copy whose rows may be of another length than the
// shared ones' (a layer's rows are padded): so the length is read after bits(),
// never beside it in one expression, whose order is not fixed.
inline WritableRows writableRows(QImage& image)
{
    uchar* const bits = image.bits();
    return {bits, image.bytesPerLine()};
}
// An image only read is never copied: its own pixels, at its own row length.
inline ReadableRows readableRows(const QImage& image)
{
    return {image.constBits(), image.bytesPerLine()};
}

// Draws the pixels from a towards b, a included and b left out, clipped to the
// image (which must hold 32-bit pixels). The dash pattern starts at phase; the
// phase after the line is returned so that joined lines continue the pattern.
int line(QImage& image, QPoint a, QPoint b, QRgb color, const DashPattern* dash = nullptr, int phase = 0);

// A vertical run of pixels: column x, rows top..bottom (both included).
struct ColumnSpan {
    int x, top, bottom;
};

// Appends a span to `out`, merged into out's last span when both lie in one column
// and overlap or touch.
void appendColumnSpan(std::vector<ColumnSpan>& out, ColumnSpan span);

// Appends to `out` the pixels line(a, b) sets inside `within` (a valid rectangle
// of the same pixel grid), as vertical spans in the order of the line: one per
// column the line crosses, merged as appendColumnSpan merges them, so the joined
// pieces of a line that runs down and up one column become one span. The work is bounded by
// `within`, however long the line.
void appendLineSpans(QPoint a, QPoint b, const QRect& within, std::vector<ColumnSpan>& out);

// Thin solid lines drawn as one batch: exactly the pixels line() sets for each line
// on its own, clipped to the image the same way, but written in cache order.
// Lines that step along Y more than along X become vertical runs, one per column
// they cross. Tall runs are held back; finish() sorts them into tiles of 16
// columns and fills the tiles band by band, each pixel row of a tile at once, so
// that a row of 16 pixels costs one cache line rather than 16. Short runs, and
// lines that run mostly along X (they walk along rows already), are drawn at
// once. Only one batch at a time may be open per thread.
class SolidLineBatch {
public:
    SolidLineBatch(QImage& image, QRgb color);
    SolidLineBatch(const SolidLineBatch&) = delete;
    SolidLineBatch& operator=(const SolidLineBatch&) = delete;
    // The line from a towards b, a included and b left out.
    void add(QPoint a, QPoint b);
    // Column x, rows top..bottom (both included), clipped to the image.
    void addSpan(int x, int top, int bottom)
    {
        top = std::max(top, 0);
        bottom = std::min(bottom, m_height - 1);
        if (x < 0 || x >= m_width || top > bottom)
            return;
        addRun(x, top, bottom);
    }
    // Writes the held-back runs; the batch may take more lines afterwards.
    void finish();
    // The pixels the batch draws on and its colour, for lines whose walk writes its
    // pixels at once.
    const WritableRows& rows() const { return m_rows; }
    QSize size() const { return {m_width, m_height}; }
    QRgb color() const { return m_color; }

    using Run = ColumnSpan;

    // Runs this tall or taller are held back and filled by tiles in finish(). Shorter
    // ones are written at once: their pixel rows stay in the cache while the
    // neighbouring columns are drawn, so sorting them gains nothing.
    static constexpr int kShortRun = 32;

private:
    // A short run is written at once, inline: most spans of a line are a few
    // pixels tall, so a call per span would cost more than its pixels.
    void addRun(int x, int top, int bottom)
    {
        if (bottom - top >= kShortRun) {
            holdRun(x, top, bottom);
            return;
        }
        uchar* at = m_rows.at(x, top);
        for (int y = top; y <= bottom; ++y, at += m_rows.stride)
            *reinterpret_cast<QRgb*>(at) = m_color;
    }
    void holdRun(int x, int top, int bottom);
    QImage& m_image;
    WritableRows m_rows;
    QRgb m_color;
    int m_width, m_height;
    std::vector<Run>& m_runs;
};

// Whether the drawing surfaces draw batches of thin solid lines with
// SolidLineBatch (the default) or line by line with line(); the pixels are the
// same either way, so this only serves comparisons of the two.
bool batchesSolidLines();
void setBatchesSolidLines(bool on);

// Fills every pixel whose centre lies within radius of centre (in pixel
// coordinates, where pixel (x, y) has its centre at (x + 0.5, y + 0.5)).
void disc(QImage& image, QPointF centre, double radius, QRgb color);

} // namespace platform::raster
