#include "platform/KeptCache.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>

#include <atomic>

namespace platform::kept {
namespace {

std::atomic<std::uint64_t> changes{0};

// Watches the application for what kept drawings are made from. Palette and font
// changes come as events to the application object; the font database, the screens
// and each screen's resolution say so by signals.
class ChangeListener : public QObject {
public:
    explicit ChangeListener(QGuiApplication& app) : QObject(&app)
    {
        app.installEventFilter(this);
        connect(&app, &QGuiApplication::fontDatabaseChanged, this, &forgetAll);
        connect(&app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
            watch(screen);
            forgetAll();
        });
        connect(&app, &QGuiApplication::screenRemoved, this, &forgetAll);
        connect(&app, &QGuiApplication::primaryScreenChanged, this, &forgetAll);
        for (QScreen* screen : app.screens())
            watch(screen);
    }

private:
    // Text is measured at the screens' dots per inch: a screen whose resolution
    // changes makes what was measured and stamped for it stale.
    void watch(QScreen* screen)
    {
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &forgetAll);
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, &forgetAll);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees every object's events: only its own count.
        if (watched == parent()
            && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ApplicationFontChange))
            forgetAll();
        return false;
    }
};

} // namespace

std::uint64_t epoch()
{
    return changes.load(std::memory_order_relaxed);
}

namespace {

struct SteadySpans {
    int depth = 0;
    std::uint64_t current = 0; // 0 outside a span
    std::uint64_t last = 0;    // the last number given out
};

SteadySpans& steadySpans()
{
    thread_local SteadySpans spans;
    return spans;
}

} // namespace

Steady::Steady()
{
    SteadySpans& spans = steadySpans();
    if (spans.depth++ == 0)
        spans.current = ++spans.last;
}

Steady::~Steady()
{
    SteadySpans& spans = steadySpans();
    if (--spans.depth == 0)
        spans.current = 0;
}

std::uint64_t steadySpan()
{
    return steadySpans().current;
}

void interruptSteady()
{
    SteadySpans& spans = steadySpans();
    if (spans.depth > 0)
        spans.current = ++spans.last;
}

void forgetAll()
{
    changes.fetch_add(1, std::memory_order_relaxed);
}

void listen()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    // Only the application's thread gets here, so the pointer needs no lock; it
    // clears itself with the application.
    static QPointer<ChangeListener> listener;
    if (!listener)
        listener = new ChangeListener(*app);
}

void onFontsChanged(QObject* context, std::function<void()> react)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    // Connected after the listener's, so that it runs once the epoch moved.
    listen();
    QObject::connect(app, &QGuiApplication::fontDatabaseChanged, context, std::move(react));
}

} // namespace platform::kept
