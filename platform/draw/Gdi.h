#pragma once
// Handle-based graphics functions over the drawing surfaces, for code written
// against the desktop's device-context calls. A device context is a
// PictureBox::hDC(), a window a PictureBox::hWnd(); font objects are made here.
// All functions return 0 (or the documented failure value) for a handle they do
// not know, and never throw. They belong to the user-interface thread. The handles
// and font objects the surfaces themselves use are in GdiObjects.h, below them.

#include "platform/draw/GdiObjects.h"

#include <QRect>

#include <optional>

namespace platform {


// Block copy between the drawing layers of two surfaces, in pixels, with the
// plain copy operation (the only one supported). Non-zero on success.
int BitBlt(int hdcDest, int x, int y, int cx, int cy, int hdcSrc, int xSrc, int ySrc, int rop = gdi::SRCCOPY);
// Stretched block copy; the destination's stretch mode picks nearest pixel or smoothing.
int StretchBlt(int hdcDest, int x, int y, int cx, int cy, int hdcSrc, int xSrc, int ySrc, int cxSrc, int cySrc,
               int rop = gdi::SRCCOPY);
// Returns the previous mode, 0 on failure.
int SetStretchBltMode(int hdc, int mode);
int SetGraphicsMode(int hdc, int mode);

// Capabilities of a surface's device context (the screen's): dpi, size in pixels
// and millimetres (from the primary screen), colour depth. 0 for other indexes.
int GetDeviceCaps(int hdc, int index);

// The screen as a reference device: its size in pixels and in millimetres.
struct ScreenDevice {
    QSize pixels;
    QSize millimetres;
};
// Replaces what GetDeviceCaps reports for the screen's size (tests); nothing
// returns to the screen's own values.
void setScreenDeviceOverride(std::optional<ScreenDevice> device);

// The device context of a window (its surface's own), and releasing it (1).
int GetDC(int hwnd);
int ReleaseDC(int hwnd, int hdc);
// The inner area of a window in pixels, with its top-left at (0, 0).
bool GetClientRect(int hwnd, QRect& rect);

// Font objects (made by CreateFontIndirect, GdiObjects.h): selected into a device
// context (the previous selection is returned, 0 on failure), and deleted (refused
// while selected anywhere).
int SelectObject(int hdc, int object);
int DeleteObject(int object);

// a x b / c, rounded half away from zero; -1 when c is 0 or the result does not
// fit 32 bits.
int MulDiv(int a, int b, int c);

} // namespace platform
