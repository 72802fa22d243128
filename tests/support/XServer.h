#pragma once
// A private X server (Xvfb) for a test's child process, on a display number it
// picks itself, with one screen of the given size in device pixels. When Xvfb is
// missing or gives no display, display() is empty and why() says what went wrong.

#include "support/Waits.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSize>
#include <QStandardPaths>
#include <QString>

#include <string>

namespace testsupport {

class XServer {
public:
    // Ends a server (or a program on it) this side started: asks it to end, then
    // kills it if it has not ended in a few seconds.
    static void stop(QProcess& process)
    {
        process.terminate();
        if (!process.waitForFinished(3000))
            process.kill();
        process.waitForFinished(1000);
    }

    explicit XServer(QSize screen = QSize(1600, 1200))
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            m_why = "no Xvfb on the PATH";
            return;
        }
        // -displayfd writes the display number to standard output once it is ready.
        m_process.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                  QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                  QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
        QByteArray out;
        const QDeadlineTimer ready(kHangGuardMs);
        while (!out.contains('\n') && !ready.hasExpired() && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            out += m_process.readAllStandardOutput();
        }
        bool ok = false;
        const int n = out.trimmed().toInt(&ok);
        if (ok)
            m_display = ":" + std::to_string(n);
        else
            m_why = "Xvfb gave no display: " + m_process.readAllStandardError().toStdString();
    }
    ~XServer() { stop(m_process); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return m_display; }
    const std::string& why() const { return m_why; }

private:
    QProcess m_process;
    std::string m_display;
    std::string m_why;
};

} // namespace testsupport
