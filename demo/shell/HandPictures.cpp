/*
 * Draws an open or closed hand from vector shapes on a 32 x 32 logical grid, and saves both at
 * ratio 1 as icon files.
 */
#include "shell/HandPictures.h"

#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace tallowby {

QImage HandPicture(bool closed, qreal ratio)
{
    // Rounded up so that a fractional size loses no edge: ratio 1.1 gives 35.2, hence 36 pixels.
    const int side = qCeil(32 * ratio);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (ratio != 1)
        p.scale(ratio, ratio);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(Qt::white);
    // The palm.
    QPainterPath palm;
    palm.addRoundedRect(QRectF(8.5, 14.5, 15, 13), 4, 4);
    // Four fingers: long when open, folded stubs when closed.
    const double fingerTop = closed ? 11.5 : 4.5;
    for (int i = 0; i < 4; ++i) {
        const double left = 8.5 + i * 3.8;
        // The outer fingers start 2 lower, yet each ends at y = 20: an open first finger has top
        // 6.5 and height 13.5.
        const double top = fingerTop + (i == 0 || i == 3 ? 2 : 0);
        palm.addRoundedRect(QRectF(left, top, 3.6, 18 - top + 2), 1.8, 1.8);
    }
    // The thumb, spread when open, tucked when closed.
    QPainterPath thumb;
    if (closed)
        thumb.addRoundedRect(QRectF(5.5, 16.5, 6, 4), 2, 2);
    else {
        thumb.moveTo(9, 22);
        thumb.lineTo(3.5, 15);
        thumb.quadTo(2.5, 12.5, 5, 13);
        thumb.lineTo(10, 18);
        thumb.closeSubpath();
    }
    p.drawPath(palm.united(thumb).simplified());
    // Creases between the fingers.
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    for (int i = 1; i < 4; ++i) {
        // The middle of the 0.2 gap between neighbours: for i = 1 the gap is 12.1 to 12.3 and x is
        // 12.2.
        const double x = 8.5 + i * 3.8 - 0.1;
        p.drawLine(QPointF(x, fingerTop + 3), QPointF(x, 17));
    }
    p.end();
    // Set only after painting, since QPainter applies an image's ratio itself and would scale
    // twice.
    image.setDevicePixelRatio(ratio);
    return image;
}

bool WriteHandCursorFiles(const QString& folder)
{
    const QDir dir(folder);
    bool ok = true;
    for (const bool closed : {false, true}) {
        QImageWriter writer(dir.filePath(closed ? QStringLiteral("HandClosed.ico") : QStringLiteral("Hand.ico")), "ico");
        // The write comes before "&& ok" so that the second file is still attempted when the first
        // fails.
        ok = writer.write(HandPicture(closed)) && ok;
    }
    return ok;
}

} // namespace tallowby
