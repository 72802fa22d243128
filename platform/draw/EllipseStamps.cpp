#include "platform/draw/EllipseStamps.h"

#include "platform/KeptCache.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace platform::shape {
namespace {

bool stampsOn = true;

struct Key {
    int ratio = 1;
    QRectF box;
    QPen pen;
    bool filled = false;
    bool operator==(const Key& o) const { return ratio == o.ratio && box == o.box && pen == o.pen && filled == o.filled; }
};

size_t qHash(const Key& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.ratio, k.box.x(), k.box.y(), k.box.width(), k.box.height(), k.pen.widthF(),
                      int(k.pen.style()), k.filled);
}

constexpr QRgb kOutline = 0xFFFF0000;
constexpr QRgb kFill = 0xFF00FF00;

// The side of the square picture the ellipse is drawn on, in surface pixels: room
// for the pen round it and a spare pixel each way.
qint64 pictureSide(const Key& key)
{
    const double reach = std::max({std::fabs(key.box.left()), std::fabs(key.box.right()), std::fabs(key.box.top()),
                                   std::fabs(key.box.bottom())});
    return 2 * (qint64(std::ceil(reach + key.pen.widthF())) + 2) + 1;
}

// The ellipse drawn as a surface draws it, in two opaque colours on a clear picture,
// read back as runs of each colour; nothing when a pixel is of any other colour.
std::optional<EllipseStamps> render(const Key& key)
{
    const int side = int(pictureSide(key));
    const int margin = side / 2;
    QImage picture(side * key.ratio, side * key.ratio, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return std::nullopt;
    picture.setDevicePixelRatio(key.ratio);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.translate(margin, margin);
        QPen pen = key.pen;
        pen.setColor(QColor::fromRgb(kOutline));
        p.setPen(pen);
        p.setBrush(key.filled ? QBrush(QColor::fromRgb(kFill)) : QBrush(Qt::NoBrush));
        p.drawEllipse(key.box);
    }
    auto fill = std::make_shared<raster::Stamp>();
    auto outline = std::make_shared<raster::Stamp>();
    const QRgb colours[] = {kOutline, kFill};
    raster::Stamp* const stamps[] = {outline.get(), fill.get()};
    if (!raster::readStamps(picture, QPoint(margin * key.ratio, margin * key.ratio), colours, stamps))
        return std::nullopt;
    return EllipseStamps{fill->runs.empty() ? nullptr : std::move(fill),
                         outline->runs.empty() ? nullptr : std::move(outline)};
}

qsizetype stampBytes(const std::shared_ptr<const raster::Stamp>& stamp)
{
    return stamp ? qsizetype(sizeof(raster::Stamp) + stamp->runs.size() * sizeof(raster::Stamp::Run)) : 0;
}

// The ellipses of a few charts; the bytes bound the rest.
constexpr qsizetype kMaxKeptEllipseStamps = 256;

} // namespace

std::optional<EllipseStamps> ellipseStamps(int ratio, const QRectF& box, const QPen& pen, bool filled)
{
    if (!stampsOn || ratio < 1)
        return std::nullopt;
    Key key{ratio, box, pen, filled};
    key.pen.setColor(Qt::black);
    // An ellipse too large for a picture of its own (as text, kMaxStampPixels) is drawn.
    const qint64 side = pictureSide(key) * ratio;
    if (side * side > text::kMaxStampPixels)
        return std::nullopt;
    thread_local KeptCache<Key, std::optional<EllipseStamps>> kept(kMaxKeptEllipseStamps, text::kMaxKeptStampBytes);
    if (auto found = kept.find(key))
        return *std::move(found);
    std::optional<EllipseStamps> made = render(key);
    const qsizetype bytes = qsizetype(sizeof(Key)) + (made ? stampBytes(made->fill) + stampBytes(made->outline) : 0);
    kept.insert(key, made, bytes);
    return made;
}

void setStamps(bool on)
{
    stampsOn = on;
}

} // namespace platform::shape
