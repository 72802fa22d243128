// How hosts reach the property pages: ShowPropertyPages, and at design time the
// control's context menu.
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "pages/PropertyPages.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>

namespace Orvane4_4 {

bool Orvane4Ctl::ShowPropertyPages(QWidget* parent)
{
    return pages::ShowChartPropertyPages({this}, parent ? parent : this);
}

void Orvane4Ctl::contextMenuEvent(QContextMenuEvent* event)
{
    // At run time the right button belongs to the chart (and the host): the event
    // goes on to the host's widgets.
    if (!DesignTime(*d)) {
        event->ignore();
        return;
    }
    event->accept();
    QMenu menu;
    QAction* properties = menu.addAction(QStringLiteral("Properties\u2026"));
    // The control may be gone when the menu returns (a host reacting to the pages).
    QPointer<Orvane4Ctl> self(this);
    if (menu.exec(event->globalPos()) == properties && self)
        ShowPropertyPages();
}

} // namespace Orvane4_4
