#pragma once
// Where two pictures of a screen differ, device pixel for device pixel.

#include <QImage>
#include <QRect>
#include <QString>

namespace testsupport {

struct PixelDifference {
    bool sizesDiffer = false;
    qint64 count = 0; // pixels of another colour
    QRect box;        // around them
};

inline PixelDifference pixelDifference(const QImage& a, const QImage& b)
{
    PixelDifference d;
    if (a.size() != b.size()) {
        d.sizesDiffer = true;
        return d;
    }
    const QImage ca = a.convertToFormat(QImage::Format_RGB32), cb = b.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < ca.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(ca.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(cb.constScanLine(y));
        for (int x = 0; x < ca.width(); ++x)
            if (ra[x] != rb[x]) {
                ++d.count;
                d.box |= QRect(x, y, 1, 1);
            }
    }
    return d;
}

// How many pixels of the picture have the colour.
inline qint64 pixelsOf(const QImage& picture, QRgb colour)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    qint64 n = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += row[x] == colour;
    }
    return n;
}

// "N device pixels in x,y wxh", or "sizes differ"; empty where none differ.
inline QString describe(const PixelDifference& d)
{
    if (d.sizesDiffer)
        return QStringLiteral("sizes differ");
    if (d.count == 0)
        return {};
    return QStringLiteral("%1 device pixels in %2,%3 %4x%5").arg(d.count).arg(d.box.x()).arg(d.box.y()).arg(d.box.width()).arg(d.box.height());
}

} // namespace testsupport
