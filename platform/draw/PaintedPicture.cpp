#include "platform/draw/PaintedPicture.h"

#include "platform/KeptCache.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace platform {
namespace {

// The picture drawn for `logical` pixels at `ratio`.
QImage render(const PaintedPicture& picture, const QSize& logical, qreal ratio)
{
    QImage image(qRound(logical.width() * ratio), qRound(logical.height() * ratio), picture.format);
    if (picture.ground.isValid())
        image.fill(picture.ground);
    // A painter on an image that carries a ratio draws scaled by it.
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    if (picture.antialiased)
        p.setRenderHint(QPainter::Antialiasing);
    picture.paint(p, logical);
    return image;
}

class PaintedIconEngine : public QIconEngine {
public:
    explicit PaintedIconEngine(PaintedPicture picture) : m_picture(std::move(picture)) {}

    QIconEngine* clone() const override { return new PaintedIconEngine(m_picture); }
    QString key() const override { return QStringLiteral("platform::PaintedPicture"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_picture.size}; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        return m_picture.anySize ? size : fitted(size);
    }

    // A ratio of at most 1 asks here, for the logical size.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return cached(size, 1, mode, state);
    }

    // A ratio above 1 asks here, for the logical size times the ratio.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const qreal ratio = scale > 0 ? scale : 1;
        return cached(QSize(qRound(size.width() / ratio), qRound(size.height() / ratio)), ratio, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1;
        const QPixmap pm = cached(rect.size(), ratio, mode, state);
        const QSize shown = (pm.deviceIndependentSize()).toSize();
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2, (rect.height() - shown.height()) / 2), shown),
                            pm);
    }

private:
    // The picture's size, shrunk (keeping its shape) to fit `size` when larger.
    QSize fitted(const QSize& size) const
    {
        const QSize own = m_picture.size;
        if (own.width() <= size.width() && own.height() <= size.height())
            return own;
        return own.scaled(size, Qt::KeepAspectRatio);
    }

    QPixmap make(const QSize& logical, qreal ratio, QIcon::Mode mode, QIcon::State state) const
    {
        QPixmap normal;
        if (m_picture.anySize || fitted(logical) == m_picture.size) {
            normal = QPixmap::fromImage(render(m_picture, m_picture.anySize ? logical : m_picture.size, ratio));
        } else {
            // Asked for less than its size: the picture drawn smaller, at the same resolution.
            const QSize shown = fitted(logical);
            const qreal shrink = qreal(shown.width()) / m_picture.size.width();
            normal = QPixmap::fromImage(render(m_picture, m_picture.size, ratio * shrink));
            normal.setDevicePixelRatio(ratio);
        }
        if (mode == QIcon::Normal)
            return normal;
        // The other modes as a plain pixmap icon makes them (the style's greyed picture).
        return QIcon(normal).pixmap(normal.deviceIndependentSize().toSize(), ratio, mode, state);
    }

    QPixmap cached(const QSize& logical, qreal ratio, QIcon::Mode mode, QIcon::State state)
    {
        // The disabled and active forms are the style's, made with the application's
        // palette: a pixmap made with another palette is not the one asked for.
        const qint64 palette = mode == QIcon::Normal ? 0 : QGuiApplication::palette().cacheKey();
        const Entry::Key key{logical, ratio, mode, state, palette};
        // A picture may hold text, drawn in the faces installed when it was made.
        if (const std::uint64_t now = kept::epoch(); now != m_epoch) {
            m_cache.clear();
            m_epoch = now;
        }
        for (const Entry& e : m_cache)
            if (e.key == key)
                return e.pixmap;
        kept::listen();
        // A few sizes and ratios at most are asked for; a long list means they keep changing.
        if (m_cache.size() >= kCacheSize)
            m_cache.clear();
        m_cache.push_back({key, make(logical, ratio, mode, state)});
        return m_cache.back().pixmap;
    }

    struct Entry {
        struct Key {
            QSize logical;
            qreal ratio;
            QIcon::Mode mode;
            QIcon::State state;
            qint64 palette; // the cache key of the application's palette; 0 for the normal form
            bool operator==(const Key&) const = default;
        } key;
        QPixmap pixmap;
    };
    static constexpr std::size_t kCacheSize = 8;

    PaintedPicture m_picture;
    std::vector<Entry> m_cache;
    std::uint64_t m_epoch = kept::epoch();
};

// Watches a widget for a change of its device-pixel ratio. A move to another screen
// sends a screen-change event, and every change of ratio repaints the window, so
// either event finds the new ratio.
class RatioFollower : public QObject {
public:
    RatioFollower(QWidget& widget, std::function<void(qreal)> apply)
        : QObject(&widget), m_widget(widget), m_apply(std::move(apply)), m_ratio(widget.devicePixelRatio())
    {
        widget.installEventFilter(this);
        m_apply(m_ratio);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ScreenChangeInternal:
        case QEvent::Show:
        case QEvent::Paint:
            if (const qreal now = m_widget.devicePixelRatio(); now != m_ratio) {
                m_ratio = now;
                m_apply(now);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& m_widget;
    std::function<void(qreal)> m_apply;
    qreal m_ratio;
};

} // namespace

QImage renderPicture(const PaintedPicture& picture, qreal ratio)
{
    return render(picture, picture.size, ratio);
}

QIcon paintedIcon(const PaintedPicture& picture)
{
    return QIcon(new PaintedIconEngine(picture));
}

void setLabelPicture(QLabel& label, const PaintedPicture& picture)
{
    followDevicePixelRatio(label, [&label, picture](qreal ratio) { label.setPixmap(QPixmap::fromImage(renderPicture(picture, ratio))); });
}

void followDevicePixelRatio(QWidget& widget, std::function<void(qreal ratio)> apply)
{
    new RatioFollower(widget, std::move(apply));
}

} // namespace platform
