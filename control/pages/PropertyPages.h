#pragma once
// The chart's property pages as one modal dialog (tabs in the control's order).

#include <QList>

class QWidget;

namespace Orvane4_4 {

class Orvane4Ctl;

namespace pages {

// Opens the pages on the selected controls (the first one's values are shown) and
// returns when the dialog closes: true when OK or Apply changed the controls.
// Never throws.
bool ShowChartPropertyPages(const QList<Orvane4Ctl*>& selectedControls, QWidget* parent);

} // namespace pages
} // namespace Orvane4_4
