// The stack's hooks: geometry from layout, the share without its check, and the
// bound of NumYScales.

#include "SettingsFixture.h"

#include "state/YStackClassInternal.h"

using namespace Orvane4_4;

namespace settings2 {
namespace {

TEST_F(SettingsTest, StackHooksStoreWithoutCheckReportOrNotification)
{
    YStackClass stack;
    attach(stack);
    stack.setObjectName("stack");
    SignalRecorder rec;
    rec.watch(stack);

    YStackClass::Internal::Class_SetGeometry(stack, 100, 2000, 300, 4000);
    EXPECT_EQ(stack.Left(), 100.0f);
    EXPECT_EQ(stack.Width(), 2000.0f);
    EXPECT_EQ(stack.Top(), 300.0f);
    EXPECT_EQ(stack.Height(), 4000.0f);

    // A share the Let itself would refuse.
    YStackClass::Internal::Class_SetHeightPercentage(stack, 0);
    EXPECT_EQ(stack.HeightPercentage(), 0.0f);

    YStackClass::Internal::Class_SetNumYScalesUB(stack, 3);
    EXPECT_EQ(rec.events, QStringList());
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(SettingsTest, NumYScalesFollowsTheBoundAtTheMomentItIsSet)
{
    YStackClass stack;
    attach(stack);
    stack.setNumYScales(2);
    EXPECT_EQ(stack.NumYScales(), 1);
    expectOneReport("YStack.NumYScales", "Invalid input for NumYScales.");

    resetReports();
    YStackClass::Internal::Class_SetNumYScalesUB(stack, 3);
    stack.setNumYScales(2);
    EXPECT_EQ(stack.NumYScales(), 2);
    stack.setNumYScales(3);
    EXPECT_EQ(stack.NumYScales(), 3);
    EXPECT_TRUE(sink.texts().isEmpty());
    stack.setNumYScales(4);
    EXPECT_EQ(stack.NumYScales(), 3);
    expectOneReport("YStack.NumYScales", "Invalid input for NumYScales.");

    // Lowering the bound later leaves the value alone.
    YStackClass::Internal::Class_SetNumYScalesUB(stack, 1);
    EXPECT_EQ(stack.NumYScales(), 3);
}

} // namespace
} // namespace settings2
