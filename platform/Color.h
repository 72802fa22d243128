#pragma once
// Colours as the control stores them: an int with red in the low byte, green in
// the second and blue in the third (0x00BBGGRR). A value with the high bit set
// (0x800000nn) names a system colour by its index nn instead.

#include <QColor>

namespace platform {

// Colour from red, green and blue (each 0..255, clamped).
int RGB(int red, int green, int blue);

// The colour an int stands for; a system colour is looked up in a fixed table of
// desktop defaults (an unknown index gives black).
QColor toQColor(int color);

// The int form of an opaque colour.
int fromQColor(const QColor& color);

// Well-known system colours.
namespace syscolor {
constexpr int ScrollBar = static_cast<int>(0x80000000u);
constexpr int WindowBackground = static_cast<int>(0x80000005u);
constexpr int WindowText = static_cast<int>(0x80000008u);
constexpr int ButtonFace = static_cast<int>(0x8000000Fu);
constexpr int ButtonShadow = static_cast<int>(0x80000010u);
constexpr int ButtonText = static_cast<int>(0x80000012u);
constexpr int ButtonHighlight = static_cast<int>(0x80000014u);
constexpr int DarkShadow3D = static_cast<int>(0x80000015u);
constexpr int Light3D = static_cast<int>(0x80000016u);
}

} // namespace platform
