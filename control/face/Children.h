#pragma once
// The control's child windows with their initial settings.

class QIcon;
class QString;
class QWidget;

namespace Orvane4_4 {

struct ChartState;

// The pictogram of the toolbar button `key`, 16 x 16, painted at the ratio asked for.
QIcon ToolbarIcon(const QString& key);
// Creates every child window of the control (hidden surfaces work without a window).
void CreateChildWindows(ChartState& s, QWidget* control);
// Hides the coordinate read-outs and empties their texts.
void InitCoordinateReadouts(ChartState& s);
// Gives the first X and Y read-out labels the read-out font (Arial 8 pt).
void SetReadoutFonts(ChartState& s);

} // namespace Orvane4_4
