// What a new object of each class holds, and that creating one reports nothing.

#include "SettingsFixture.h"
#include "support/NewObjectDefaults.h"

using namespace Orvane4_4;

namespace settings2 {
namespace {

// Creates each setting object on its own, without attaching a log context, and compares its
// getters with the values a caller meets before setting anything. The fixture's message sink stays
// in place during all the constructions, and the check at the end shows that none of them put up a
// message box. The buttons class is looked at twice, as a free-standing object and as the one a
// toolbar owns.
TEST_F(SettingsTest, NewObjectsHoldTheirCreationDefaultsAndReportNothing)
{
    const auto cross = std::make_shared<CrossHairsClass>();
    EXPECT_TRUE(cross->HorizontalVisible());
    EXPECT_TRUE(cross->VerticalVisible());
    EXPECT_EQ(cross->Width(), 1);
    EXPECT_EQ(cross->Color(), 255);
    EXPECT_TRUE(cross->CoordsVisible());
    EXPECT_EQ(cross->CoordsBackcolor(), 65535);
    EXPECT_FALSE(cross->YCoordInLegend());

    const auto legend = std::make_shared<LegendClass>();
    EXPECT_TRUE(legend->Visible());
    EXPECT_FALSE(legend->BorderVisible());
    EXPECT_FALSE(legend->YScaleVisible());

    const auto scroll = std::make_shared<ScrollbarClass>();
    EXPECT_TRUE(scroll->HorizontalVisible());
    EXPECT_TRUE(scroll->VerticalVisible());

    const auto stack = std::make_shared<YStackClass>();
    EXPECT_TRUE(stack->Visible());
    EXPECT_EQ(stack->HeightPercentage(), 100.0f);
    EXPECT_EQ(stack->NumYScales(), 1);
    EXPECT_EQ(stack->Left(), 0.0f);
    EXPECT_EQ(stack->Top(), 0.0f);
    EXPECT_EQ(stack->Width(), 0.0f);
    EXPECT_EQ(stack->Height(), 0.0f);

    const auto print = std::make_shared<PrintClass>();
    EXPECT_EQ(print->BottomMargin(), 0.75);
    EXPECT_EQ(print->LeftMargin(), 0.75);
    EXPECT_EQ(print->RightMargin(), 0.75);
    EXPECT_EQ(print->TopMargin(), 0.75);
    EXPECT_EQ(print->Orientation(), poPortrait);
    EXPECT_TRUE(print->ShowDialog());

    const auto trend = std::make_shared<TrendClass>();
    EXPECT_FALSE(trend->Enable());
    EXPECT_EQ(trend->DisplayLength(), 1.0);

    const auto toolbar = std::make_shared<ToolbarClass>();
    EXPECT_TRUE(toolbar->Visible());
    EXPECT_EQ(toolbar->Left(), 0.0f);
    EXPECT_EQ(toolbar->Top(), 0.0f);
    EXPECT_EQ(toolbar->Width(), 0.0f);
    EXPECT_EQ(toolbar->Height(), 0.0f);
    // Has to be an ASSERT: the pointer is dereferenced further down, and a null one must end the
    // test here.
    ASSERT_NE(toolbar->Buttons(), nullptr);

    // Created without a toolbar, so the defaults are shown to come from the class itself.
    const auto b = std::make_shared<ToolbarButtonClass>();
    testsupport::expectNewButtons(*b);

    // The toolbar's own buttons object starts with the same defaults.
    EXPECT_EQ(toolbar->Buttons()->PrintToolTipText(), "Print Chart");
    EXPECT_TRUE(toolbar->Buttons()->ZoomOutAllPressed());

    // Checked last so that it covers every constructor above.
    EXPECT_TRUE(sink.texts().isEmpty());
}

} // namespace
} // namespace settings2
