/*
 * Times the first chart paint by filtering the chart's events. The clock runs from construction;
 * once the form is activated, the filter notes the time before a paint is handled, and a queued
 * callback reads the clock again, prints the line and quits.
 */
#include "shell/StartupTimes.h"

#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>

namespace tallowby {

StartupClock::StartupClock()
{
    m_clock.start();
}

void StartupClock::quitAfterFirstPaint(frmMain& form)
{
    m_form = &form;
    form.Orvane4Ctl1->installEventFilter(this);
}

QString StartupClock::report(const frmMain& form, double paintMs, double totalMs)
{
    const frmMain::StartupTimes& t = form.startupTimes();
    return QStringLiteral("startup: data %1 control %2 example %3 paint %4 total %5 (ms)")
        .arg(t.data, 0, 'f', 2)
        .arg(t.control, 0, 'f', 2)
        .arg(t.firstExample, 0, 'f', 2)
        .arg(paintMs, 0, 'f', 2)
        .arg(totalMs, 0, 'f', 2);
}

bool StartupClock::eventFilter(QObject* watched, QEvent* event)
{
    if (m_form && !m_done && watched == m_form->Orvane4Ctl1 && event->type() == QEvent::Paint && m_form->FormActivated) {
        // Set before the callback runs, so a further paint cannot queue a second report.
        m_done = true;
        // With 180 ms here and 200 ms in the callback, paint is 20 and total 200.
        const double start = m_clock.nsecsElapsed() / 1e6;
        // Let the paint run, then report and quit.
        QTimer::singleShot(0, this, [this, start] {
            const double total = m_clock.nsecsElapsed() / 1e6;
            std::printf("%s\n", qPrintable(report(*m_form, total - start, total)));
            std::fflush(stdout);
            QApplication::quit();
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tallowby
