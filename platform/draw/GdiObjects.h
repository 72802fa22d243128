#pragma once
// The handle numbers and font objects of the device-context calls (Gdi.h) that the
// drawing surfaces themselves use, and the calls' constants. The surfaces build on
// this file; Gdi.h, the calls over surfaces, builds on the surfaces.

#include "platform/draw/Fonts.h"

#include <optional>

namespace platform {

namespace gdi {
constexpr int SRCCOPY = 0x00CC0020;
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
} // namespace gdi

// A fresh handle number, unique in the process (never 0).
int newHandle();

// Font objects: created from a description, looked up by handle, and forgotten
// (DeleteObject in Gdi.h refuses while a surface has the font selected).
int CreateFontIndirect(const LogFont& logFont);
std::optional<LogFont> fontObject(int handle);
void removeFontObject(int handle);

} // namespace platform
