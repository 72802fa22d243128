#pragma once
// The modes of the built-in toolbar and the application of the toolbar settings.

namespace Orvane4_4 {

struct ChartState;

// Clears every mode and pending toolbar action, resets the four mode buttons
// (zoom-out-all pressed unless trending), hides the scroll bars. Failures are
// passed over statement by statement.
void InitToolbarState(ChartState& s);

// Shows, hides and titles the toolbar's buttons from the Toolbar settings and sizes
// the bar to the buttons shown. A failure is reported under
// "ApplyToolbarButtonSettings" and never reaches the caller.
void ApplyToolbarButtonSettings(ChartState& s);

// Hands the toolbar buttons' pressed states to the Toolbar settings' Buttons object.
void PublishPressedStates(ChartState& s);

} // namespace Orvane4_4
