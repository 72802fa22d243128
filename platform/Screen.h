#pragma once
// Screen metrics: twips per pixel from the primary screen's logical dpi.

namespace platform {

double twipsPerPixelX();
double twipsPerPixelY();
// Overrides both metrics (tests); 0 returns to the screen's values.
void setTwipsPerPixelOverride(double tppX, double tppY);

} // namespace platform
