#include "platform/draw/DeviceRatio.h"

#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureLayers.h"
#include "platform/KeptCache.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace platform {
namespace {
double g_override = 0;
// The ratio of the innermost ScopedPictureRatio; 0 while none lives.
double g_scopedRatio = 0;
} // namespace

double screenDeviceRatio()
{
    if (g_override > 0)
        return std::max(1.0, g_override);
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app ? std::max(1.0, app->devicePixelRatio()) : 1.0;
}

double surfaceDeviceRatio(double windowRatio)
{
    if (g_scopedRatio > 0)
        return g_scopedRatio;
    if (g_override > 0)
        return std::max(1.0, g_override);
    return std::max(1.0, windowRatio);
}

void setDeviceRatioOverride(double ratio)
{
    g_override = ratio > 0 ? ratio : 0;
}

ScopedPictureRatio::ScopedPictureRatio(double ratio) : m_previous(g_scopedRatio)
{
    g_scopedRatio = std::max(1.0, ratio);
}

ScopedPictureRatio::~ScopedPictureRatio()
{
    g_scopedRatio = m_previous;
}

QCursor ratioCursor(const QPixmap& picture, int hotX, int hotY)
{
    const bool hotSpotInImagePixels = QGuiApplication::platformName() == QLatin1String("xcb");
    const qreal ratio = picture.devicePixelRatio();
    if (hotSpotInImagePixels)
        return QCursor(picture, qRound(hotX * ratio), qRound(hotY * ratio));
    return QCursor(picture, hotX, hotY);
}

namespace layers {

using raster::DeviceScale;

namespace {

// A surface's handler, and whether a call of it waits in the event queue.
struct RatioHandler {
    std::function<void()> call;
    bool queued = false;
};

QHash<const QObject*, RatioHandler>& ratioHandlers()
{
    static QHash<const QObject*, RatioHandler> handlers;
    return handlers;
}

// The ratio of the window a surface shows in. Qt finds a widget's screen anew at every
// ask; within a steady span no surface changes screens, so each surface's is read once
// in it (the overrides above still apply at every ask).
double windowRatio(const QWidget& surface)
{
    thread_local kept::SteadyReads<const QWidget*, double> reads;
    return reads.get(&surface, [&] { return surface.devicePixelRatioF(); });
}

} // namespace

double wantedRatio(const QWidget& surface, double fixedRatio)
{
    if (fixedRatio > 0)
        return fixedRatio;
    return surfaceDeviceRatio(windowRatio(surface));
}

bool adoptRatio(QImage& layer, QImage& overlay, double ratio)
{
    if (ratio == ratioOf(layer))
        return false;
    const QSize device = DeviceScale{ratio}.size(sizePx(layer));
    const auto rescaled = [&](const QImage& img) {
        if (img.isNull())
            return img;
        QImage out = img.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        out.setDevicePixelRatio(ratio);
        return out;
    };
    overlay = rescaled(overlay);
    layer = rescaled(layer);
    return true;
}

// The handler runs from the event queue, once however many paints ask for it
// before it runs, and not when the surface was drawn at the screen's ratio in the
// meantime (a paint while a picture was taken at ratio 1, whose taker draws the
// chart at the screen's ratio again when done).
void notifyRatioChange(const QWidget& surface, std::function<bool()> stillOff)
{
    const auto it = ratioHandlers().find(&surface);
    if (it == ratioHandlers().end() || it->queued)
        return;
    it->queued = true;
    const QObject* key = &surface;
    QMetaObject::invokeMethod(const_cast<QWidget*>(&surface), [key, stillOff = std::move(stillOff)] {
        const auto handler = ratioHandlers().find(key);
        if (handler == ratioHandlers().end())
            return;
        handler->queued = false;
        if (!stillOff())
            return;
        const std::function<void()> call = handler->call;
        call();
    }, Qt::QueuedConnection);
}

void forgetSurface(const QObject* surface)
{
    ratioHandlers().remove(surface);
}

} // namespace layers

void setDeviceRatioHandler(QWidget& surface, std::function<void()> handler)
{
    if (handler)
        layers::ratioHandlers().insert(&surface, layers::RatioHandler{std::move(handler)});
    else
        layers::forgetSurface(&surface);
}

} // namespace platform
