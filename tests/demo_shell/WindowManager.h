#pragma once
// A window manager (openbox) on a private X server's display (support/XServer.h), and
// what it made of a window as the X server has it: the frame's place in device
// pixels, read back with the X utilities (xwininfo, xprop), not from Qt, which rounds
// it to logical pixels. Where openbox or the utilities are missing, why() says so.

#include "support/Waits.h"
#include "support/XServer.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <optional>
#include <string>

namespace shelltest {

// What an X utility prints for these arguments on this display ("" for the
// environment's), empty where it did not run.
inline QString xOutput(const QString& program, const QStringList& arguments, const std::string& display = {})
{
    QProcess process;
    if (!display.empty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
        process.setProcessEnvironment(environment);
    }
    process.start(program, arguments);
    if (!process.waitForFinished(testsupport::kHangGuardMs) || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

class WindowManager {
public:
    explicit WindowManager(const std::string& display)
    {
        for (const char* tool : {"openbox", "xprop", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                m_why = std::string("no ") + tool + " on the PATH";
                return;
            }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
        m_process.setProcessEnvironment(environment);
        // Ready once it runs: it sets _NET_CLIENT_LIST early in its start, but a window
        // mapped before its start ends is taken as one that was there already, which
        // it frames but never activates. The start command runs after the start.
        m_process.start(QStringLiteral("openbox"),
                        {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                         QStringLiteral("xprop -root -f _TEST_WM_RUNNING 32c -set _TEST_WM_RUNNING 1")});
        const QDeadlineTimer ready(testsupport::kHangGuardMs);
        while (!ready.hasExpired() && m_process.state() != QProcess::NotRunning) {
            if (xOutput(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_TEST_WM_RUNNING")}, display)
                    .contains(QStringLiteral("= 1"))) {
                m_ready = true;
                return;
            }
            QThread::msleep(20);
        }
        m_why = "openbox did not start: " + m_process.readAllStandardError().toStdString();
    }
    ~WindowManager() { testsupport::XServer::stop(m_process); }
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool ready() const { return m_ready; }
    const std::string& why() const { return m_why; }

private:
    QProcess m_process;
    bool m_ready = false;
    std::string m_why;
};

// A shown top-level window as the X server has it, in device pixels: the window's
// own place and, around it, its frame: the place less the frame's extents that the
// window manager set on it.
struct PlaceOnTheServer {
    QRect window;
    QRect frame;
};

// None until the window manager has set the frame's extents.
inline std::optional<PlaceOnTheServer> placeOnTheServer(const QWidget& window)
{
    const QString id = QStringLiteral("0x%1").arg(window.winId(), 0, 16);
    const QString place = xOutput(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const QString extents = xOutput(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const auto number = [&place](const char* label) {
        const QRegularExpressionMatch m =
            QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)")).match(place);
        return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
    };
    const QRegularExpressionMatch sides =
        QRegularExpression(QStringLiteral("= (\\d+), (\\d+), (\\d+), (\\d+)")).match(extents);
    const auto x = number("Absolute upper-left X"), y = number("Absolute upper-left Y");
    const auto width = number("Width"), height = number("Height");
    if (!sides.hasMatch() || !x || !y || !width || !height)
        return std::nullopt;
    const int left = sides.captured(1).toInt(), right = sides.captured(2).toInt();
    const int top = sides.captured(3).toInt(), bottom = sides.captured(4).toInt();
    const QRect inner(*x, *y, *width, *height);
    return PlaceOnTheServer{inner, inner.adjusted(-left, -top, right, bottom)};
}

} // namespace shelltest
