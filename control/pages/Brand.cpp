#include "pages/Brand.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace Orvane4_4::pages {
namespace {

const QString kProductName = QStringLiteral("Orvane4");

// A faint grid and a rising trace in the given box.
void drawChart(QPainter& p, const QRectF& box, const QColor& grid, qreal traceWidth)
{
    p.setPen(QPen(grid, 1));
    for (int i = 1; i < 8; ++i)
        p.drawLine(QPointF(box.left() + box.width() * i / 8, box.top()), QPointF(box.left() + box.width() * i / 8, box.bottom()));
    p.drawLine(box.bottomLeft(), box.bottomRight());
    static constexpr double kLevels[] = {0.15, 0.35, 0.25, 0.55, 0.45, 0.8, 0.65, 0.95};
    QPainterPath trace;
    for (int i = 0; i < 8; ++i) {
        const QPointF pt(box.left() + box.width() * i / 7, box.bottom() - box.height() * kLevels[i]);
        i ? trace.lineTo(pt) : trace.moveTo(pt);
    }
    p.setPen(QPen(QColor(232, 140, 16), traceWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
}

// The product name in bold, as large as fits the box.
void drawName(QPainter& p, const QRectF& box, const QColor& color, Qt::Alignment align)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(5, int(box.height())));
    while (font.pixelSize() > 5 && QFontMetricsF(font).horizontalAdvance(kProductName) > box.width())
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, align | Qt::AlignVCenter, kProductName);
}

} // namespace

// A light field, so that the About box's dark blue version text, which lies over
// its lower right part, stays readable; the chart keeps to the left of that part.
platform::PaintedPicture BannerPicture()
{
    platform::PaintedPicture picture{QSize(284, 78), [](QPainter& p, const QSize& size) {
                                         QLinearGradient ground(0, 0, 0, 78);
                                         ground.setColorAt(0, QColor(255, 255, 255));
                                         ground.setColorAt(1, QColor(214, 226, 246));
                                         p.fillRect(QRect(QPoint(0, 0), size), ground);
                                         p.setPen(QPen(QColor(0, 0, 160), 1));
                                         p.drawRect(QRectF(0.5, 0.5, 283, 77));
                                         drawName(p, QRectF(12, 6, 170, 40), QColor(0, 0, 160), Qt::AlignLeft);
                                         drawChart(p, QRectF(12, 48, 170, 22), QColor(160, 180, 220), 2);
                                     }};
    picture.antialiased = true;
    picture.ground = QColor(); // the gradient covers it whole
    picture.format = QImage::Format_RGB32;
    return picture;
}

// A dark rounded square with the chart below the name, its proportions and line
// widths following the side it is drawn at.
QIcon ProductIcon()
{
    platform::PaintedPicture picture{QSize(64, 64), [](QPainter& p, const QSize& size) {
                                         const int side = std::min(size.width(), size.height());
                                         QLinearGradient ground(0, 0, side, side);
                                         ground.setColorAt(0, QColor(16, 40, 96));
                                         ground.setColorAt(1, QColor(8, 18, 48));
                                         p.setPen(Qt::NoPen);
                                         p.setBrush(ground);
                                         p.drawRoundedRect(QRectF(0, 0, side, side), side / 8.0, side / 8.0);
                                         const qreal m = side * 0.06;
                                         drawName(p, QRectF(m, m, side - 2 * m, side * 0.3), Qt::white, Qt::AlignHCenter);
                                         drawChart(p, QRectF(m, side * 0.5, side - 2 * m, side * 0.4), QColor(64, 96, 160, 140),
                                                   std::max(1.0, side / 40.0));
                                     }};
    picture.antialiased = true;
    picture.format = QImage::Format_ARGB32_Premultiplied;
    picture.anySize = true;
    return platform::paintedIcon(picture);
}

} // namespace Orvane4_4::pages
