// The redraw road: Refresh, Redraw and the control's paint, resize and show handlers.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

void Orvane4Ctl::Refresh() {}
void Orvane4Ctl::Redraw() {}
void Orvane4Ctl::paintEvent(QPaintEvent* event) { QWidget::paintEvent(event); }
void Orvane4Ctl::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }
void Orvane4Ctl::showEvent(QShowEvent* event) { QWidget::showEvent(event); }

} // namespace Orvane4_4
