#pragma once
// How a test waits for what the event loop or another process brings, so that it
// holds on a busy machine (three times as many busy processes as cores beside it) and
// under the sanitizers as it does on a quiet one:
// - for a condition, a signal, a thread or a child: until it comes, with kHangGuardMs
//   as the bound that tells a hang from a slow machine. A wait that ends when its
//   condition holds costs nothing more for a large bound;
// - for a timer: for its tick (its signal, or what the tick changes), never for a
//   time chosen a little longer than its interval;
// - for what a user's event loop handles between two actions: settleEvents(), passes
//   through the event loop rather than a time, since a busy machine makes a pass
//   longer but never runs fewer of them;
// - that nothing comes: waitPast() the time by which it would have come, and the loop
//   run after that time.
// ctest's own timeout (tests/CMakeLists.txt) stops a program that hangs anywhere else,
// its children with it.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTest>

#include <chrono>

namespace testsupport {

// The bound of a wait for what should come at once or at a timer's next tick.
inline constexpr int kHangGuardMs = 60 * 1000;
inline constexpr std::chrono::milliseconds kHangGuard{kHangGuardMs};

// Waits until the event loop has been handed every event the window system sent for
// what this process asked of it so far; on X, the events the server sent before
// answering (support/Waits.cpp), elsewhere what QGuiApplication::sync waits for.
void syncWindowSystem();

// Lets run what the event loop handles between two actions of a user: posted events,
// the zero-time timers of item views and layouts and what they post in turn, paints,
// and where the window system is a server (X), the events it sends back for what Qt
// asked of it (syncWindowSystem). Passes through the loop until three in a row find
// nothing to do, ten at least and a hundred at most (a timer that keeps coming due
// keeps the loop busy).
inline void settleEvents()
{
    int idle = 0;
    for (int pass = 0; pass < 100 && (pass < 10 || idle < 3); ++pass) {
        syncWindowSystem();
        QAbstractEventDispatcher* dispatcher = QCoreApplication::eventDispatcher();
        const bool handled = dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        idle = handled ? 0 : idle + 1;
    }
}

// Waits `ms` at least and then lets the loop run (settleEvents): every timer of that
// interval or less that was started before has come due and been handled, however
// long the machine took. For a test that checks that nothing fires.
inline void waitPast(int ms)
{
    QTest::qWait(ms);
    settleEvents();
}

} // namespace testsupport
