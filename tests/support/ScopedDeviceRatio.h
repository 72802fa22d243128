#pragma once
// A device pixel ratio for every drawing surface while a test needs one, whatever
// the screen's; restored when it goes out of scope, so a failing test leaves
// nothing behind for the next one.

#include "platform/draw/DeviceRatio.h"

namespace testsupport {

// Makes every surface draw at `ratio` while alive.
class ScopedDeviceRatio {
public:
    explicit ScopedDeviceRatio(double ratio) { platform::setDeviceRatioOverride(ratio); }
    ~ScopedDeviceRatio() { platform::setDeviceRatioOverride(0); }
    ScopedDeviceRatio(const ScopedDeviceRatio&) = delete;
    ScopedDeviceRatio& operator=(const ScopedDeviceRatio&) = delete;
};

} // namespace testsupport
