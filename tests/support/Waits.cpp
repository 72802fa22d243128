#include "support/Waits.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>

namespace testsupport {
namespace {

// The words of the marker message: what it is, and which marker.
constexpr std::uint32_t kMarker = 0x4F563442;

// Takes the marker out of the stream of X events (Qt would warn of a message it does
// not know) and notes which one came.
class MarkerFilter : public QAbstractNativeEventFilter {
public:
    std::uint32_t last = 0;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format != 32 || client->data.data32[0] != kMarker)
            return false;
        last = client->data.data32[1];
        return true;
    }
};

// A window of this process on the server to send the marker to, 0 where none has one.
xcb_window_t someWindow()
{
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle())
            return xcb_window_t(w->winId());
    return 0;
}

} // namespace

void syncWindowSystem()
{
    // The offscreen platform may answer for an X connection of its own (for its GL),
    // which carries none of the windows' events.
    const bool onX = qGuiApp && QGuiApplication::platformName() == QLatin1String("xcb");
    auto* x11 = onX ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    const xcb_window_t window = x11 ? someWindow() : 0;
    if (!window) {
        if (qGuiApp)
            QGuiApplication::sync();
        return;
    }
    // Qt reads the X connection on a thread of its own and hands the events over to the
    // event loop; a round trip (QGuiApplication::sync) returns once the server's answer
    // is read, maybe before that thread has handed over the events sent before it (the
    // exposure of what a closed box covered). The server sends a message to one of our
    // windows after every event our earlier requests made, and the reading thread hands
    // events over in order: once the loop has seen the message, it has seen them all.
    static MarkerFilter filter;
    static bool installed = false;
    if (!installed) {
        QCoreApplication::instance()->installNativeEventFilter(&filter);
        installed = true;
    }
    static std::uint32_t serial = 0;
    const std::uint32_t awaited = ++serial;
    xcb_client_message_event_t marker;
    std::memset(&marker, 0, sizeof marker);
    marker.response_type = XCB_CLIENT_MESSAGE;
    marker.format = 32;
    marker.window = window;
    marker.type = XCB_ATOM_INTEGER;
    marker.data.data32[0] = kMarker;
    marker.data.data32[1] = awaited;
    xcb_connection_t* connection = x11->connection();
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&marker));
    xcb_flush(connection);
    // The wait for the marker wakes now and then, so that a marker the server never
    // sends (a window destroyed on the way) ends the wait at the hang guard.
    QTimer wake;
    wake.start(100);
    const QDeadlineTimer guard(kHangGuardMs);
    while (filter.last != awaited && !guard.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace testsupport
