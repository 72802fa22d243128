// The layout does not depend on when a setting came: a chart given its settings
// before its first show, or through steps between Refreshes, is laid out and drawn as
// a chart given the same settings once shown.

#include "Orvane4_4.h"
#include "Orvane4_4/Dispatch.h"
#include "face/TypeLibrary.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/PropertyBag.h"
#include "platform/draw/PictureBox.h"

#include "support/PixelDifference.h"
#include "support/PrintQString.h"
#include "support/ScopedDeviceRatio.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orvane4_4;

namespace settings_order {

using Step = void (*)(Orvane4Ctl&);

ChartState& state(Orvane4Ctl& c) { return Orvane4Ctl::Internal::state(c); }

// What a host reads back and sees: the published geometry, the place of every shown
// child, the captured picture, and the visible plot and Y strip as drawn on the screen.
struct Outcome {
    std::vector<float> geometry;
    QStringList shown;
    QImage image, plot, yStrip;
};

Outcome taken(Orvane4Ctl& c)
{
    Outcome o;
    const auto tb = c.Toolbar();
    o.geometry = {tb->Left(), tb->Top(), tb->Width(), tb->Height()};
    for (short i = 1; i <= 2; ++i) {
        const auto st = c.YStack(i);
        o.geometry.insert(o.geometry.end(), {st->Left(), st->Top(), st->Width(), st->Height()});
    }
    for (const QWidget* w : c.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(&c)) {
            const QRect g = w->geometry();
            o.shown << QStringLiteral("%1 %2,%3 %4x%5").arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        }
    o.plot = state(c).GraphPictureVisible->image();
    o.yStrip = state(c).picYScalesVisible->image();
    o.image = c.Image();
    return o;
}

void expectSame(const Outcome& got, const Outcome& want)
{
    EXPECT_EQ(got.geometry, want.geometry);
    EXPECT_EQ(got.shown, want.shown);
    for (const auto& [name, a, b] : {std::tuple{"Image()", got.image, want.image}, std::tuple{"plot", got.plot, want.plot},
                                     std::tuple{"Y strip", got.yStrip, want.yStrip}}) {
        const testsupport::PixelDifference d = testsupport::pixelDifference(a, b);
        EXPECT_EQ(d.count, 0) << name << ": " << testsupport::describe(d).toStdString();
        EXPECT_FALSE(d.sizesDiffer) << name;
    }
}

struct Ratio {
    const char* name;
    double value;
};
const Ratio kRatios[] = {{"ratio 1", 1.0}, {"ratio 2", 2.0}};

// ---- Toolbar button settings before and after the first show ----

// A property of the toolbar's buttons written late-bound, as a script does.
void letButtons(Orvane4Ctl& c, const char* property, const platform::Variant& value)
{
    const std::int32_t id = *typelib::dispIdOfName(*typelib::findInterface("_ToolbarButtonClass"), property);
    Invoke(*c.Toolbar()->Buttons(), id, InvokeKind::Let, {value});
}

// Settings read from a property bag, as a form restores them.
void fromBag(Orvane4Ctl& c, Step settings)
{
    Orvane4Ctl source;
    source.Toolbar()->setVisible(true);
    settings(source);
    platform::PropertyBag bag;
    source.WriteProperties(bag);
    c.ReadProperties(bag);
}

struct ToolbarRow {
    const char* name;
    Step settings; // the toolbar shown, and a setting of its buttons
};

const ToolbarRow kToolbarRows[] = {
    {"a button hidden", [](Orvane4Ctl& c) { c.Toolbar()->Buttons()->setPanVisible(false); }},
    {"a tool tip", [](Orvane4Ctl& c) { c.Toolbar()->Buttons()->setPanToolTipText(QStringLiteral("Move")); }},
    {"every button hidden",
     [](Orvane4Ctl& c) {
         auto& b = *c.Toolbar()->Buttons();
         b.setCrosshairsVisible(false);
         b.setZoomVisible(false);
         b.setPanVisible(false);
         b.setSaveImageVisible(false);
         b.setExportDataVisible(false);
         b.setPrintVisible(false);
     }},
    {"a button hidden, late-bound", [](Orvane4Ctl& c) { letButtons(c, "ZoomVisible", platform::Variant(false)); }},
    {"a tool tip, late-bound", [](Orvane4Ctl& c) { letButtons(c, "PrintToolTipText", platform::Variant(QStringLiteral("Paper"))); }},
    {"a button hidden, from a bag",
     [](Orvane4Ctl& c) { fromBag(c, [](Orvane4Ctl& source) { source.Toolbar()->Buttons()->setSaveImageVisible(false); }); }},
};

TEST(SettingsOrder, ToolbarButtonSettingsBeforeTheFirstShowLayOutAsAfterIt)
{
    for (const Ratio& ratio : kRatios) {
        const testsupport::ScopedDeviceRatio scoped(ratio.value);
        for (const ToolbarRow& row : kToolbarRows) {
            SCOPED_TRACE(std::string(row.name) + ", " + ratio.name);
            Orvane4Ctl early;
            early.resize(500, 350);
            early.Toolbar()->setVisible(true);
            row.settings(early);
            early.show();
            early.Refresh();
            const Outcome got = taken(early);

            Orvane4Ctl late;
            late.resize(500, 350);
            late.show();
            late.Toolbar()->setVisible(true);
            late.Refresh();
            row.settings(late);
            late.Refresh();
            const Outcome want = taken(late);

            expectSame(got, want);
            EXPECT_EQ(late.Toolbar()->Height(), float(22 * state(late).TwipsPerPixelY)); // the buttons' height
        }
    }
}

} // namespace settings_order
