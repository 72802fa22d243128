#pragma once
// The interaction modes: the toolbar's click handler, the workers of the public
// mode methods, the plot pointers, and the binding of the toolbar, the scroll bars
// and the plot picture to their handlers.

#include <QString>

namespace platform {
struct PaintedPicture;
}

namespace Orvane4_4 {

struct ChartState;

// Handler of the toolbar's button click; the key selects the action.
void PicToolbar_ButtonClick(ChartState& s, const QString& key);

void SetToolbarZoom(ChartState& s, bool selected);
void SetToolbarPan(ChartState& s, bool selected);
void Set_ZoomOutAll(ChartState& s);
void Set_Crosshairs(ChartState& s, bool selected);

// Draws the three pointer pictures and connects the toolbar, the scroll bars and
// the plot picture's mouse to the control's handlers. Once per control, when its
// children are made: restoring settings replaces member objects, not children.
void BindInteraction(ChartState& s);

// The side in logical pixels of the plot pointers' pictures.
constexpr int kPointerSide = 32;

// The picture of the plot pointer `kind` ("ZoomInImage", "ZoomInImageBlackBG" or
// "PanImage", the names of the pictures' children), drawn at any ratio.
platform::PaintedPicture PointerPicture(const QString& kind);

// Milliseconds between the Print button and printing.
constexpr int kPrintWaitMs = 500;

} // namespace Orvane4_4
