// The toolbar and its buttons object: shared by reference, the relay of button
// changes, and the library's hooks for geometry and pressed states.

#include "SettingsFixture.h"

#include "state/ToolbarButtonClassInternal.h"
#include "state/ToolbarClassInternal.h"

using namespace Orvane4_4;

namespace settings2 {
namespace {

// Checks how a toolbar and its buttons object work together. The toolbar hands out the very object
// it holds, and a change to that object comes out again as ToolbarButtonChange until another
// object takes its place. Recorders and connected handlers show which signals come and in what
// order. The library's hooks, by contrast, store pressed states and geometry without a signal.
TEST_F(SettingsTest, ButtonsIsHeldByReferenceAndOnlyTheHeldObjectIsRelayed)
{
    ToolbarClass toolbar;
    toolbar.setObjectName("toolbar");
    SignalRecorder rec;
    rec.watch(toolbar);

    const auto first = toolbar.Buttons();
    EXPECT_EQ(toolbar.Buttons(), first);
    first->setZoomVisible(false);
    EXPECT_FALSE(toolbar.Buttons()->ZoomVisible());

    const auto b = std::make_shared<ToolbarButtonClass>();
    toolbar.setButtons(b);
    EXPECT_EQ(toolbar.Buttons(), b);
    // Setting Buttons itself raises nothing; the next button change is relayed.
    rec.events.clear();
    // Setting the held object again must not connect the relay twice: the two changes to b below
    // would then give four events instead of two.
    toolbar.setButtons(b);
    EXPECT_EQ(rec.events, QStringList());

    b->setPanVisible(false);
    b->setPanToolTipText("Move");
    // The replaced object still lives through this pointer, but its two changes must no longer
    // reach the toolbar.
    first->setPanVisible(false);
    first->setPrintToolTipText("Old");
    EXPECT_EQ(rec.events, (QStringList{"toolbar.ToolbarButtonChange", "toolbar.ToolbarButtonChange"}));
    EXPECT_EQ(toolbar.Buttons()->PanToolTipText(), "Move");
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(SettingsTest, ButtonsMayOutliveTheirToolbar)
{
    const auto b = std::make_shared<ToolbarButtonClass>();
    int own = 0;
    QObject::connect(b.get(), &ToolbarButtonClass::ButtonStateChange, [&own] { ++own; });
    {
        ToolbarClass toolbar;
        toolbar.setButtons(b);
    }
    // The toolbar is gone by now; its relay must have ended with it, while the test's own handler
    // still runs once.
    b->setCrosshairsVisible(false);
    EXPECT_EQ(own, 1);
    EXPECT_FALSE(b->CrosshairsVisible());
}

// A handler of the event already sees the new value, and runs before the notification.
TEST_F(SettingsTest, EventHandlersSeeTheNewValueBeforeTheNotification)
{
    ToolbarClass toolbar;
    ScrollbarClass scroll;
    TrendClass trend;
    // setDisplayLength(30) below is refused while the mode is off. Done before the handlers are
    // connected, so it adds nothing to seen.
    trend.setEnable(true);
    QStringList seen;
    QObject::connect(&toolbar, &ToolbarClass::ToolbarButtonChange,
                     [&] { seen << QStringLiteral("toolbar sees %1").arg(toolbar.Buttons()->PrintVisible()); });
    // Listens to the buttons object, not the toolbar: the relayed event has to run inside the
    // button's setter, before that object sends its own notification.
    QObject::connect(toolbar.Buttons().get(), &SettingObject::PropertyChanged, [&](const QString& n) { seen << n; });
    QObject::connect(&scroll, &ScrollbarClass::ScrollbarChange, [&] { seen << QStringLiteral("scroll sees %1").arg(scroll.HorizontalVisible()); });
    QObject::connect(&scroll, &SettingObject::PropertyChanged, [&](const QString& n) { seen << n; });
    QObject::connect(&trend, &TrendClass::TrendDispLength, [&] { seen << QStringLiteral("trend sees %1").arg(trend.DisplayLength()); });
    QObject::connect(&trend, &SettingObject::PropertyChanged, [&](const QString& n) { seen << n; });

    toolbar.Buttons()->setPrintVisible(false);
    scroll.setHorizontalVisible(false);
    trend.setDisplayLength(30);
    EXPECT_EQ(seen, (QStringList{"toolbar sees 0", "PrintVisible", "scroll sees 0", "HorizontalVisible", "trend sees 30", "DisplayLength"}));
}

TEST_F(SettingsTest, PressedStatesComeOnlyFromTheHookAndOnlyOneMeansPressed)
{
    struct Row {
        short crosshairs, zoomInOut, zoomOutAll, pan;
        bool expected[4];
    };
    // -1 and 2 in the third row both give false, so being nonzero is not enough. The rows share
    // one object, so a 0 must also clear a state that an earlier row set.
    const Row rows[] = {
        {1, 0, 0, 0, {true, false, false, false}},
        {0, 1, 0, 1, {false, true, false, true}},
        {-1, 2, 1, 0, {false, false, true, false}},
        {0, 0, 0, 0, {false, false, false, false}},
    };
    ToolbarClass toolbar;
    auto& b = *toolbar.Buttons();
    b.setObjectName("buttons");
    toolbar.setObjectName("toolbar");
    SignalRecorder rec;
    rec.watch(b);
    rec.watch(toolbar);
    for (const auto& r : rows) {
        ToolbarButtonClass::Internal::Class_SetPressedStates(b, r.crosshairs, r.zoomInOut, r.zoomOutAll, r.pan);
        const bool got[4] = {b.CrosshairsPressed(), b.ZoomInOutPressed(), b.ZoomOutAllPressed(), b.PanPressed()};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], r.expected[i]) << r.crosshairs << ' ' << r.zoomInOut << ' ' << r.zoomOutAll << ' ' << r.pan << " state " << i;
    }
    EXPECT_EQ(rec.events, QStringList());
}

TEST_F(SettingsTest, ToolbarGeometryComesFromLayoutInLeftWidthTopHeightOrder)
{
    ToolbarClass toolbar;
    toolbar.setObjectName("toolbar");
    SignalRecorder rec;
    rec.watch(toolbar);
    // 15 goes to Left, 4500 to Width, 30 to Top and 420 to Height; unlike numbers make a swap
    // show.
    ToolbarClass::Internal::Class_SetGeometry(toolbar, 15, 4500, 30, 420);
    EXPECT_EQ(toolbar.Left(), 15.0f);
    EXPECT_EQ(toolbar.Width(), 4500.0f);
    EXPECT_EQ(toolbar.Top(), 30.0f);
    EXPECT_EQ(toolbar.Height(), 420.0f);
    EXPECT_EQ(rec.events, QStringList());
}

} // namespace
} // namespace settings2
