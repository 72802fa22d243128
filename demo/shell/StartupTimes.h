#pragma once
// Tallowby's --startup-times: the stages of a start, printed once the first
// example's chart has been painted, after which the program quits.

#include <QElapsedTimer>
#include <QObject>

namespace tallowby {

class frmMain;

class StartupClock : public QObject {
public:
    // Starts counting now.
    StartupClock();
    // Watches the form's chart; after its first paint following the first example
    // prints the times to standard output and quits the event loop.
    void quitAfterFirstPaint(frmMain& form);

    // The line printed: "startup: data <ms> control <ms> example <ms> paint <ms> total <ms>".
    static QString report(const frmMain& form, double paintMs, double totalMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QElapsedTimer m_clock;
    frmMain* m_form = nullptr;
    bool m_done = false;
};

} // namespace tallowby
