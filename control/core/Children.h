#pragma once
// The control's child windows with their initial settings.

class QWidget;

namespace Orvane4_4 {

struct ChartState;

// Creates every child window of the control (hidden surfaces work without a window).
void CreateChildWindows(ChartState& s, QWidget* control);
// Hides the coordinate read-outs and empties their texts.
void InitCoordinateReadouts(ChartState& s);
// Gives the first X and Y read-out labels the read-out font (Arial 8 pt).
void SetReadoutFonts(ChartState& s);

} // namespace Orvane4_4
