#pragma once
// What a new profile and a new set of toolbar buttons hold, checked alike whether the
// object stands alone or a host reads it from a new control.

#include <Orvane4_4.h>

#include <gtest/gtest.h>

#include <QString>

namespace testsupport {

// A new profile's line, markers, steps and legend entry.
inline void expectNewProfileLook(const Orvane4_4::ProfileClass& p)
{
    using namespace Orvane4_4;
    EXPECT_EQ(p.LineOption(), loCustom);
    EXPECT_EQ(p.LineColor(), 0);
    EXPECT_EQ(p.LineWidth(), woOnePoint);
    EXPECT_EQ(p.LineStyle(), soSolid);
    EXPECT_EQ(p.MarkerOption(), loCustom);
    EXPECT_EQ(p.MarkerBordercolor(), 0);
    EXPECT_EQ(p.MarkerFillcolor(), 0);
    EXPECT_EQ(p.MarkerSize(), 2);
    EXPECT_EQ(p.MarkerStyle(), msCircle);
    EXPECT_TRUE(p.Visible());
    EXPECT_EQ(p.SampleStep(), 1);
    EXPECT_EQ(p.MarkerSampleStep(), 1);
    EXPECT_FALSE(p.StairMode());
    EXPECT_TRUE(p.DisplayInLegend());
}

// New toolbar buttons: all shown, their tool tips, which is pressed, the export's road.
inline void expectNewButtons(const Orvane4_4::ToolbarButtonClass& b)
{
    using namespace Orvane4_4;
    EXPECT_TRUE(b.CrosshairsVisible());
    EXPECT_TRUE(b.ZoomVisible());
    EXPECT_TRUE(b.PanVisible());
    EXPECT_TRUE(b.ExportDataVisible());
    EXPECT_TRUE(b.SaveImageVisible());
    EXPECT_TRUE(b.PrintVisible());
    EXPECT_EQ(b.CrosshairsToolTipText(), QStringLiteral("Crosshairs"));
    EXPECT_EQ(b.ZoomInOutToolTipText(), QStringLiteral("Zoom in/out"));
    EXPECT_EQ(b.ZoomOutAllToolTipText(), QStringLiteral("Zoom out all"));
    EXPECT_EQ(b.PanToolTipText(), QStringLiteral("Pan"));
    EXPECT_EQ(b.ExportDataToolTipText(), QStringLiteral("Export Data"));
    EXPECT_EQ(b.SaveImageToolTipText(), QStringLiteral("Save Image"));
    EXPECT_EQ(b.PrintToolTipText(), QStringLiteral("Print Chart"));
    EXPECT_FALSE(b.CrosshairsPressed());
    EXPECT_FALSE(b.ZoomInOutPressed());
    EXPECT_TRUE(b.ZoomOutAllPressed());
    EXPECT_FALSE(b.PanPressed());
    EXPECT_EQ(b.ExportDataDestination(), edFile);
    EXPECT_EQ(b.ExportDataDelimiter(), QStringLiteral("\t"));
    EXPECT_FALSE(b.ExportDataVisibleProfilesOnly());
}

} // namespace testsupport
