#include "pages/Brand.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace Orvane4_4::pages {
namespace {

const QString kProductName = QStringLiteral("Orvane4");

// A dark blue field with a faint grid and a rising trace along its lower part,
// and the product name on top, sized to the field.
QPixmap paintBrand(QSize size, bool framed)
{
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF field(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);

    QLinearGradient ground(field.topLeft(), field.bottomRight());
    ground.setColorAt(0, QColor(16, 40, 96));
    ground.setColorAt(1, QColor(8, 18, 48));
    const qreal corner = framed ? 0 : size.width() / 8.0;
    p.setPen(framed ? QPen(QColor(96, 128, 192), 1) : Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(field, corner, corner);

    // Grid and trace stay in the lower two fifths, below the name.
    const QRectF plot(field.left() + field.width() * 0.06, field.top() + field.height() * 0.58, field.width() * 0.88,
                      field.height() * 0.34);
    p.setPen(QPen(QColor(64, 96, 160, 140), 1));
    for (int i = 1; i < 8; ++i)
        p.drawLine(QPointF(plot.left() + plot.width() * i / 8, plot.top()), QPointF(plot.left() + plot.width() * i / 8, plot.bottom()));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    QPainterPath trace;
    static constexpr double kLevels[] = {0.15, 0.35, 0.25, 0.55, 0.45, 0.8, 0.65, 0.95};
    for (int i = 0; i < 8; ++i) {
        const QPointF pt(plot.left() + plot.width() * i / 7, plot.bottom() - plot.height() * kLevels[i]);
        i ? trace.lineTo(pt) : trace.moveTo(pt);
    }
    p.setPen(QPen(QColor(255, 176, 32), std::max(1.0, size.height() / 40.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(std::max(5, int(size.height() * (framed ? 0.42 : 0.3))));
    QFontMetricsF fm(font);
    while (font.pixelSize() > 5 && fm.horizontalAdvance(kProductName) > field.width() * 0.9) {
        font.setPixelSize(font.pixelSize() - 1);
        fm = QFontMetricsF(font);
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(field.left(), field.top(), field.width(), field.height() * 0.58), Qt::AlignCenter, kProductName);
    return pm;
}

} // namespace

QPixmap BannerPixmap()
{
    return paintBrand(QSize(284, 78), true);
}

QIcon ProductIcon()
{
    QIcon icon;
    for (int side : {16, 32, 64})
        icon.addPixmap(paintBrand(QSize(side, side), false));
    return icon;
}

} // namespace Orvane4_4::pages
