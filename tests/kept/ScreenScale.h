#pragma once
// The tests of this folder that draw a whole chart run once at the screen scale of
// the program and once more in a child on a screen of scale 2, where text is stamped
// at device pixel ratio 2.

#include "support/AsUser.h"

#include <gtest/gtest.h>

namespace kept_test {

// Runs the current test again in a child with QT_SCALE_FACTOR=2 (nothing in that child).
inline void againAtScaleTwo()
{
    if (testsupport::inRerunChild())
        return;
    const testsupport::UserRunResult run = testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", "2"}});
    EXPECT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

} // namespace kept_test
