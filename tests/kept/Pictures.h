#pragma once
// Pictures that children of this folder's tests saved, compared by the parent.

#include <QImage>

namespace kept_test {

// Pixels that differ; -1 when the sizes or ratios do.
inline int differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.devicePixelRatio() != b.devicePixelRatio())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            n += x.pixel(col, row) != y.pixel(col, row);
    return n;
}

} // namespace kept_test
