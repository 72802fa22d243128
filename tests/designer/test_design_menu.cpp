// Hosts reach the property pages through ShowPropertyPages, and at design time
// through the control's context menu; at run time the right button stays the chart's.
#include "ContextMenuProbe.h"
#include "Orvane4_4.h"
#include "platform/ModalDialog.h"
#include "support/ParamName.h"

#include <QDialog>

#include <gtest/gtest.h>

using namespace Orvane4_4;

namespace {
using testsupport::PrintTo;

// Every dialog is cancelled, so nothing is applied.
int cancelAll(QDialog&)
{
    return QDialog::Rejected;
}

// accepted tells whether the control keeps the right click; where it is false no menu is expected,
// so entries is empty.
struct MenuCase {
    const char* name;
    bool userMode;
    bool accepted;
    QStringList entries;
};

class ContextMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(ContextMenu, OffersThePagesOnlyAtDesignTime)
{
    platform::WidgetContainer container(nullptr);
    // The mode is set before the control is created in the container, and the container, declared
    // first, outlives the control.
    container.setUserMode(GetParam().userMode);
    Orvane4Ctl ctl(nullptr, &container);
    const ContextMenuProbe probe = rightClick(ctl);
    EXPECT_EQ(probe.accepted, GetParam().accepted);
    EXPECT_EQ(probe.entries, GetParam().entries);
}

INSTANTIATE_TEST_SUITE_P(Modes, ContextMenu,
                         ::testing::Values(MenuCase{"RunTimeLeavesTheEventToTheHost", true, false, {}},
                                           MenuCase{"DesignTimeOffersProperties", false, true, {QStringLiteral("Properties\u2026")}}),
                         testsupport::ParamName());

TEST(ContextMenu, ChoosingPropertiesWithCancelledPagesChangesNothing)
{
    platform::WidgetContainer container(nullptr);
    container.setUserMode(false);
    Orvane4Ctl ctl(nullptr, &container);
    // A colour other than the default is in the bag, so pages that reset the control on Cancel
    // would show up in the comparison.
    ctl.setBackColor(0x123456);
    const QString before = ctl.PropertyBag();
    // The hook has to stand before the click, since the pages are answered while the click is
    // still being handled.
    platform::ScopedModalDialogHook hook(cancelAll);
    rightClick(ctl, QStringLiteral("Properties\u2026"));
    EXPECT_EQ(ctl.PropertyBag(), before);
}

TEST(ShowPropertyPages, CancelledPagesChangeNothingOnAHiddenControlTwice)
{
    Orvane4Ctl ctl;
    ctl.setNumProfiles(4);
    const QString before = ctl.PropertyBag();
    platform::ScopedModalDialogHook hook(cancelAll);
    EXPECT_FALSE(ctl.ShowPropertyPages());
    QWidget host;
    // The pages are asked for again, now with a host widget; the one comparison of the bag
    // afterwards covers both calls.
    EXPECT_FALSE(ctl.ShowPropertyPages(&host));
    EXPECT_EQ(ctl.PropertyBag(), before);
}

} // namespace
