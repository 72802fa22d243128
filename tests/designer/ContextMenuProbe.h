#pragma once
// Right-clicks a control and reports whether it took the context menu event and
// which entries its menu offered; the menu is closed, or one entry chosen.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWidget>

struct ContextMenuProbe {
    bool accepted = false;
    QStringList entries;
};

inline ContextMenuProbe rightClick(QWidget& target, const QString& choose = {})
{
    ContextMenuProbe probe;
    // The menu runs its own loop; a zero timer reads it once it is up.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            probe.entries << a->text();
            if (a->text() == choose)
                chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        }
        menu->close();
    });
    const QPoint at(10, 10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target.mapToGlobal(at));
    event.ignore();
    QApplication::sendEvent(&target, &event);
    probe.accepted = event.isAccepted();
    return probe;
}
