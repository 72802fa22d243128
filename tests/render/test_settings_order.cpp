// The layout does not depend on when a setting came: a chart given its settings
// before its first show, or through steps between Refreshes, is laid out and drawn as
// a chart given the same settings once shown.

#include "Orvane4_4.h"
#include "Orvane4_4/Dispatch.h"
#include "face/TypeLibrary.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Color.h"
#include "platform/PropertyBag.h"
#include "platform/draw/PictureBox.h"

#include "support/PixelDifference.h"
#include "support/PrintQString.h"
#include "support/ScopedDeviceRatio.h"

#include <gtest/gtest.h>

#include <tuple>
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

// ---- Y stacking with a Y scale that no stack holds ----

constexpr int kAmpsLine = 0x2080C0, kAmpsGrid = 0x30A040;

// Two Y scales, "Volts" and "Amps", each with a profile and a grid of its own colour;
// stacking on, one stack holding one scale: "Amps" is held by no stack.
void twoScalesStacked(Orvane4Ctl& c)
{
    c.setNumProfiles(2);
    c.setNumYScales(2);
    c.Profile(2)->setYScale(2);
    c.YScale(1)->setLabel(QStringLiteral("Volts"));
    c.YScale(2)->setLabel(QStringLiteral("Amps"));
    c.Profile(2)->setLineColor(kAmpsLine);
    c.YGrid(2)->setLineOption(loCustom);
    c.YGrid(2)->setLineColor(kAmpsGrid);
    c.YGrid(2)->setLineWidth(1);
    for (short p = 1; p <= 2; ++p) {
        std::vector<double> rows;
        for (int k = 0; k < 20; ++k)
            rows.insert(rows.end(), {double(k), p == 1 ? 3.0 * k : 100.0 - 4.0 * k});
        c.Profile(p)->setNumSamples(20);
        c.setProfileData(p, rows.data(), 20);
    }
    c.setYStacking(true);
}

struct StackSequence {
    const char* name;
    std::vector<Step> steps;
};

const StackSequence kStackSequences[] = {
    {"two stacks, then one", {[](Orvane4Ctl& c) {
                                  twoScalesStacked(c);
                                  c.setNumYStacks(2);
                              },
                              [](Orvane4Ctl& c) { c.setNumYStacks(1); }}},
    {"one stack holding both, then one scale", {[](Orvane4Ctl& c) {
                                                    twoScalesStacked(c);
                                                    c.YStack(1)->setNumYScales(2);
                                                },
                                                [](Orvane4Ctl& c) { c.YStack(1)->setNumYScales(1); }}},
    {"stacking off, then on", {[](Orvane4Ctl& c) {
                                   twoScalesStacked(c);
                                   c.setYStacking(false);
                               },
                               [](Orvane4Ctl& c) { c.setYStacking(true); }}},
    {"one stack, then two stacks of which the second is hidden",
     {twoScalesStacked, [](Orvane4Ctl& c) {
          c.setNumYStacks(2);
          c.YStack(2)->setVisible(false);
      }}},
};

TEST(SettingsOrder, AYScaleThatNoStackHoldsIsDrawnAlikeInEveryOrder)
{
    for (const Ratio& ratio : kRatios) {
        const testsupport::ScopedDeviceRatio scoped(ratio.value);
        for (const StackSequence& seq : kStackSequences) {
            SCOPED_TRACE(std::string(seq.name) + ", " + ratio.name);
            Orvane4Ctl changed;
            changed.resize(500, 350);
            changed.show();
            for (const Step step : seq.steps) {
                step(changed);
                changed.Refresh();
            }
            const Outcome got = taken(changed);

            Orvane4Ctl fresh;
            fresh.resize(500, 350);
            for (const Step step : seq.steps)
                step(fresh);
            fresh.show();
            fresh.Refresh();
            const Outcome want = taken(fresh);

            expectSame(got, want);
        }
    }
}

qint64 countOf(const QImage& picture, int color)
{
    return testsupport::pixelsOf(picture, platform::toQColor(color).rgb());
}

// The scale in no stack shows nowhere: neither its caption, nor its profile, nor its
// grid; the stack shows its own scale.
TEST(SettingsOrder, AYScaleThatNoStackHoldsShowsNothing)
{
    Orvane4Ctl c;
    c.resize(500, 350);
    twoScalesStacked(c);
    c.show();
    c.Refresh();
    const ChartState& s = state(c);
    EXPECT_FALSE(s.picYLabel[1]->isVisibleTo(&c));
    EXPECT_TRUE(s.picYLabel[0]->isVisibleTo(&c));
    const QImage plot = s.GraphPictureVisible->image();
    EXPECT_EQ(countOf(plot, kAmpsLine), 0);
    EXPECT_EQ(countOf(plot, kAmpsGrid), 0);
    EXPECT_GT(countOf(plot, c.Profile(1)->LineColor()), 0);
}

} // namespace settings_order
