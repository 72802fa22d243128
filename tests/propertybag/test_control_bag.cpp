// Saving a control's settings to a bag and restoring a control from one.
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "face/Persistence.h"
#include "platform/MessageBox.h"
#include "platform/PropertyBag.h"
#include "support/AddressSpaceCap.h"
#include "support/ParamName.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <map>

using namespace Orvane4_4;
using platform::PropertyBag;
using platform::Variant;
using platform::VarType;

namespace {
using testsupport::PrintTo;

// Shared helpers for the control tests. No test hands the message sink to a control; it is built
// with the fixture, before the controls of the test body, and gathers the boxes they would show.
class BagTest : public ::testing::Test {
protected:
    static PropertyBag saved(Orvane4Ctl& c)
    {
        PropertyBag bag;
        c.WriteProperties(bag);
        return bag;
    }
    static PropertyBag bagOf(const QByteArray& lines) { return PropertyBag::fromText("OrvanePropertyBag\t1\n" + lines); }

    platform::RecordingMessageSink boxes;
};

// Same keys in the same order with the same types and bit-identical values.
void expectSameBags(const PropertyBag& a, const PropertyBag& b)
{
    // When the keys differ, this leaves the helper at once, but the calling test goes on. Order
    // counts as well as content.
    ASSERT_EQ(a.keys(), b.keys());
    for (const QString& k : a.keys()) {
        const Variant x = a.value(k), y = b.value(k);
        EXPECT_EQ(x.type(), y.type()) << k.toStdString();
        EXPECT_EQ(x.toString(), y.toString()) << k.toStdString();
        EXPECT_EQ(std::bit_cast<std::uint64_t>(x.rawDouble()), std::bit_cast<std::uint64_t>(y.rawDouble())) << k.toStdString();
    }
}

TEST_F(BagTest, NewControlSavedAtOnceWritesOnlyTheFirstProfileLabel)
{
    Orvane4Ctl ctl;
    const PropertyBag bag = saved(ctl);
    // Everything equal to its default is left out, which leaves one key. Keys count from 0 while
    // the objects and their labels count from 1, so Profile0Label holds "Profile1".
    EXPECT_EQ(bag.keys(), QStringList{"Profile0Label"});
    EXPECT_EQ(bag.value("Profile0Label").toString(), "Profile1");
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(BagTest, KeysAreIndexedFromZeroAndStacksComeBeforeTheOptions)
{
    // With 11 profiles the last index is 10, so Profile10 has keys and Profile11 has none. The
    // vertical label belongs to the Y scales and has no X key.
    const QStringList keys = PropertyBagKeys(11);
    for (const char* k : {"X0XGridOption", "Profile10Visible", "YStack3HeightPercentage", "Y2LabelVerticalFontSize", "Y9TicksFontUnderline"})
        EXPECT_TRUE(keys.contains(k)) << k;
    EXPECT_FALSE(keys.contains("X0LabelVertical"));
    EXPECT_FALSE(keys.contains("Profile11Visible"));
    const auto at = [&](const char* k) { return keys.indexOf(k); };
    // The order is the stacking switch, the number of stacks, then for each stack its visibility,
    // height and count of scales before the next stack begins. The scrollbar options, X scales, Y
    // scales and profiles follow. Bags are compared with their order, so moving a key changes what
    // a saved bag looks like.
    EXPECT_LT(at("YStacking"), at("YStack0Visible"));
    EXPECT_LT(at("YStack0Visible"), at("YStack0HeightPercentage"));
    EXPECT_LT(at("YStacking"), at("NumYStacks"));
    EXPECT_LT(at("NumYStacks"), at("YStack0Visible"));
    EXPECT_LT(at("YStack0HeightPercentage"), at("YStack0NumYScales"));
    EXPECT_LT(at("YStack0NumYScales"), at("YStack1Visible"));
    EXPECT_LT(at("YStack9NumYScales"), at("ScrollbarHorizontal"));
    EXPECT_LT(at("X0Max"), at("X1XGridOption"));
    EXPECT_LT(at("X9Max"), at("Y0YGridOption"));
    EXPECT_LT(at("Y9Max"), at("Profile0Visible"));
}

TEST_F(BagTest, ValuesAreWrittenWithTheirKeysTypes)
{
    Orvane4Ctl ctl;
    // Values equal to their defaults would be left out of the bag, so the settings are moved off
    // them first: the font size from 8, the spacing from 1 and the stack height from 100.
    ctl.XScale(1)->LabelFont()->setSize(12);
    ctl.XScale(1)->setTickLabelSpacing(2);
    ctl.Profile(1)->setMarkerSize(5);
    ctl.YStack(1)->setHeightPercentage(50);
    const PropertyBag bag = saved(ctl);
    EXPECT_EQ(bag.value("X0LabelFontSize").type(), VarType::Single);
    EXPECT_EQ(bag.value("X0TickLabelSpacing").type(), VarType::Double);
    EXPECT_EQ(bag.value("Profile0MarkerSize").type(), VarType::Integer);
    EXPECT_EQ(bag.value("YStack0HeightPercentage").type(), VarType::Single);
}

// A valid value other than the default for every key pattern, by its suffix.
Variant nonDefault(const QString& key)
{
    // Cuts a key down to the part that decides its value. Profile0Label becomes Label and X0Min
    // becomes Min, but YStack0Visible keeps its prefix and becomes YStackVisible, because a
    // stack's keys share endings with other keys. NumYStacks has no index, doesn't match and is
    // used whole.
    static const QRegularExpression indexed("^(YStack|Profile|X|Y)\\d+(.*)$");
    const auto m = indexed.match(key);
    const QString suffix = m.hasMatch() ? m.captured(1).left(m.captured(1).startsWith("YStack") ? 6 : 0) + m.captured(2) : key;
    static const std::map<QString, Variant> fonts = {
        {"Name", Variant("Courier New")}, {"Size", Variant(9.5f)},   {"Color", Variant(std::int32_t(0x112233))},
        {"Italic", Variant(true)},        {"Bold", Variant(true)},   {"Strikethru", Variant(true)},
        {"Underline", Variant(true)}};
    // Font keys are told apart by their ending alone, so Y0LabelVerticalFontSize takes the Size
    // value. No ending in the table is the tail of another, so the order in which they are tried
    // doesn't matter.
    if (suffix.contains("Font")) {
        for (const auto& [end, v] : fonts)
            if (suffix.endsWith(end))
                return v;
    }
    // The values have to be valid together as well as one by one: a profile may use scale 2
    // because both scale counts are 2, and Min stays below Max. The types matter too, since the
    // bags are compared by type: MarkerSize is 16-bit while LineWidth is 32-bit.
    static const std::map<QString, Variant> values = {
        {"NumProfiles", Variant(std::int16_t(2))}, {"NumYScales", Variant(std::int16_t(2))},
        {"NumXScales", Variant(std::int16_t(2))}, {"YStacking", Variant(true)},
        {"NumYStacks", Variant(std::int16_t(2))}, {"YStackNumYScales", Variant(std::int16_t(2))},
        {"YStackVisible", Variant(false)}, {"YStackHeightPercentage", Variant(40.5f)},
        {"BackColor", Variant(std::int32_t(0x808080))}, {"PlotBackColor", Variant(std::int32_t(0))},
        {"PlotBorderOption", Variant(std::int32_t(0))}, {"PlotBorderLineStyle", Variant(std::int32_t(2))},
        {"PlotBorderLineWidth", Variant(std::int32_t(2))}, {"PlotBorderLineColor", Variant(std::int32_t(0xFF))},
        {"LegendBorderVisible", Variant(true)}, {"LegendYScaleVisible", Variant(true)},
        {"CrosshairsColor", Variant(std::int32_t(0xFF00))}, {"CrosshairsWidth", Variant(std::int32_t(3))},
        {"CoordsBackcolor", Variant(std::int32_t(0xFF))}, {"YCoordInLegend", Variant(true)},
        {"XGridOption", Variant(std::int32_t(0))}, {"XGridStyle", Variant(std::int32_t(2))},
        {"XGridWidth", Variant(std::int32_t(3))}, {"XGridColor", Variant(std::int32_t(0xFF))},
        {"YGridOption", Variant(std::int32_t(0))}, {"YGridStyle", Variant(std::int32_t(2))},
        {"YGridWidth", Variant(std::int32_t(3))}, {"YGridColor", Variant(std::int32_t(0xFF))},
        {"Visible", Variant(false)}, {"Label", Variant(QString::fromUtf8("Depth\tm\\ ∑\r\nsecond"))},
        {"LabelVertical", Variant("Vert")}, {"FormatStyle", Variant(std::int32_t(1))},
        {"NumericFormat", Variant("0.00")}, {"DateTimeFormat", Variant("hh:mm")},
        {"TickLabelSpacing", Variant(0.1)}, {"ScaleType", Variant(std::int32_t(1))},
        {"ScaleMode", Variant(std::int32_t(1))}, {"Min", Variant(0.1 + 0.2)}, {"Max", Variant(1e300 / 3)},
        {"YScale", Variant(std::int16_t(2))}, {"XScale", Variant(std::int16_t(2))},
        {"NumSamples", Variant(std::int32_t(250))}, {"LineOption", Variant(std::int32_t(0))},
        {"LineColor", Variant(std::int32_t(0x123))}, {"LineStyle", Variant(std::int32_t(3))},
        {"LineWidth", Variant(std::int32_t(4))}, {"MarkerOption", Variant(std::int32_t(0))},
        {"MarkerBordercolor", Variant(std::int32_t(0x456))}, {"MarkerFillcolor", Variant(std::int32_t(0x789))},
        {"MarkerStyle", Variant(std::int32_t(3))}, {"MarkerSize", Variant(std::int16_t(7))}};
    // A key that defaults to False needs a row in the table. Without one it would get False below,
    // be left out when the control is saved, and make the two bags differ.
    const auto it = values.find(suffix);
    if (it != values.end())
        return it->second;
    return Variant(false); // the remaining keys are visibility switches that default to True
}

TEST_F(BagTest, EveryKeyPatternRoundTripsThroughTextIntoANewControl)
{
    PropertyBag given;
    // Two profiles are asked for to match the NumProfiles value of 2; keys of further profiles
    // would not be read back.
    for (const QString& key : PropertyBagKeys(2))
        given.WriteProperty(key, nonDefault(key), Variant("never"));
    // Shows that every key was really stored, and that the list holds no key twice, before the
    // round trip is judged.
    ASSERT_EQ(given.count(), PropertyBagKeys(2).size());

    Orvane4Ctl ctl(PropertyBag::fromText(given.toText()));
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join("\n").toStdString();
    // A key the control failed to take in would still have its default, be left out of the saved
    // bag and show up as a difference in the key lists.
    expectSameBags(saved(ctl), given);
}

TEST_F(BagTest, ConfiguredChartSavedToAFileComesBackIdentical)
{
    Orvane4Ctl ctl;
    // The counts come first, because a profile can only be put on Y scale 2 once that scale
    // exists.
    ctl.setNumProfiles(3);
    ctl.setNumYScales(2);
    ctl.Profile(3)->setYScale(2);
    ctl.Profile(2)->setLineColor(0xFF);
    ctl.YScale(2)->setLabel("Pressure\r\nkPa");
    ctl.XScale(1)->setScaleMode(smManual);
    ctl.XScale(1)->setMin(-0.1);
    // One third has no exact binary form, so the equality check after loading fails if the file
    // loses even the last bit.
    ctl.XScale(1)->setMax(1.0 / 3);
    QTemporaryDir dir;
    const QString path = dir.filePath("form.bag");
    saved(ctl).saveFile(path);

    Orvane4Ctl back(PropertyBag::loadFile(path));
    expectSameBags(saved(back), saved(ctl));
    EXPECT_EQ(back.NumProfiles(), 3);
    EXPECT_EQ(back.XScale(1)->Max(), 1.0 / 3);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(BagTest, EmptyBagGivesANewControlWithoutAnyReport)
{
    Orvane4Ctl fresh;
    // Braces are needed: with parentheses this line would declare a function. The bag is built
    // without text and so has no problems to report.
    Orvane4Ctl ctl{PropertyBag()};
    EXPECT_EQ(ctl.Profile(1)->Label(), "Profile1");
    EXPECT_TRUE(boxes.calls().isEmpty());
    expectSameBags(saved(ctl), saved(fresh));
    EXPECT_EQ(ctl.XScale(1)->Label(), "Time (s)");
    EXPECT_EQ(ctl.Profile(1)->NumSamples(), 100);
    // The restoring constructor must size the sample arrays as well as set the count, here 100
    // values for the first profile.
    EXPECT_EQ(Orvane4Ctl::Internal::state(ctl).m_ChartData[0].X.size(), 100u);
}

TEST_F(BagTest, AllTenAxesAreRestoredWhateverTheCounts)
{
    // Index 9 in a key is object 10. The counts stay at 1, yet the settings of the scales and
    // stacks beyond them are restored, so they are there when a count is raised later.
    Orvane4Ctl ctl(bagOf("X9Label\tBSTR\tFar\nY9YGridColor\tI4\t255\nYStack9Visible\tBOOL\t0\n"));
    EXPECT_EQ(ctl.NumXScales(), 1);
    EXPECT_EQ(ctl.XScale(10)->Label(), "Far");
    EXPECT_EQ(ctl.YGrid(10)->LineColor(), 255);
    EXPECT_FALSE(ctl.YStack(10)->Visible());
}

TEST_F(BagTest, AutomaticScaleKeepsItsStoredRange)
{
    // A range is stored whatever the mode. Restoring 2 to 5 must neither switch the scale to
    // manual nor replace the range while the mode is automatic.
    Orvane4Ctl ctl(bagOf("X0Min\tR8\t2\nX0Max\tR8\t5\n"));
    EXPECT_EQ(ctl.XScale(1)->ScaleMode(), smAuto);
    EXPECT_EQ(ctl.XScale(1)->Min(), 2);
    EXPECT_EQ(ctl.XScale(1)->Max(), 5);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(BagTest, NonZeroBooleanReadsTrue)
{
    Orvane4Ctl ctl(bagOf("LegendBorderVisible\tBOOL\t5\n"));
    EXPECT_TRUE(ctl.Legend()->BorderVisible());
}

TEST_F(BagTest, RefusedValueIsReportedWithTheObjectsOwnMessageAndTheDefaultKept)
{
    // There is one Y scale, so scale 3 is refused and the profile stays on scale 1; a line width
    // of 9 is refused and stays 1. Both refusals share one box, and its message counts the profile
    // from 1 although the key says 0.
    Orvane4Ctl ctl(bagOf("NumProfiles\tI2\t2\nProfile0YScale\tI2\t3\nProfile1LineWidth\tI4\t9\n"));
    EXPECT_EQ(ctl.Profile(1)->YScale(), 1);
    EXPECT_EQ(ctl.Profile(2)->LineWidth(), 1);
    ASSERT_EQ(boxes.calls().size(), 1); // one box per restore
    EXPECT_TRUE(boxes.texts()[0].contains("Profile 1 - Invalid input (3) for YScale.  Valid range is 1..1 (NumYScales)."))
        << boxes.texts()[0].toStdString();
}

// A font size no font takes is refused while restoring, not left to fail the first
// drawing.
TEST_F(BagTest, FontSizeNoFontTakesIsRefusedAtRestore)
{
    // 5000 and 0 are both refused and leave the size at 8, while the valid 20 between the same
    // kinds of keys is still taken.
    Orvane4Ctl ctl(bagOf("X0TicksFontSize\tR4\t5000\nY0LabelVerticalFontSize\tR4\t0\nX0LabelFontSize\tR4\t20\n"));
    EXPECT_EQ(ctl.XScale(1)->TicksFont()->Size(), 8.0f);
    EXPECT_EQ(ctl.YScale(1)->LabelVerticalFont()->Size(), 8.0f);
    EXPECT_EQ(ctl.XScale(1)->LabelFont()->Size(), 20.0f);
    ASSERT_EQ(boxes.calls().size(), 1); // one box per restore
    EXPECT_TRUE(boxes.texts()[0].contains("Invalid input for Size.")) << boxes.texts()[0].toStdString();
    // Emptied so that the last check sees only what the drawing reports.
    boxes.clear();
    ctl.resize(600, 400);
    ctl.show();
    ctl.Refresh();
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(BagTest, ProfileKeysPastTheStoredCountAreNotRead)
{
    // Index 1 is the second profile, but the count is 1. Scale 9 would be refused with a box if
    // the key were read, so the absence of a box shows it was passed over.
    Orvane4Ctl ctl(bagOf("Profile1Label\tBSTR\t\nProfile1YScale\tI2\t9\n"));
    EXPECT_EQ(ctl.NumProfiles(), 1);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(BagTest, LiveControlRestoredDropsUnpersistedStateAndHeldObjects)
{
    Orvane4Ctl ctl;
    ctl.setNumProfiles(2);
    ctl.setNumYScales(2);
    ctl.setYStacking(true);
    ctl.setNumYStacks(2);
    // Confirms that the second stack was accepted; otherwise finding one stack after the restore
    // would prove nothing.
    ASSERT_EQ(ctl.NumYStacks(), 2);
    ctl.setXScaleFactor(3, 5);
    ctl.setYScaleFactor(1, 5);
    ctl.setTitle("Old");
    const auto held = ctl.Profile(1);
    const auto heldButtons = ctl.Toolbar()->Buttons();
    // The bag names just one label. The stack count returns to its default because its key is
    // absent, and the scale factors and title are reset although a bag doesn't carry them.
    ctl.ReadProperties(bagOf("Profile0Label\tBSTR\tRestored\n"));
    EXPECT_EQ(ctl.NumYStacks(), 1);
    EXPECT_EQ(ctl.XScaleFactor(3), 1);
    EXPECT_EQ(ctl.YScaleFactor(1), 1);
    EXPECT_EQ(ctl.Title(), "");
    // Restoring replaces the profile objects, so one fetched earlier no longer belongs to the
    // control and has to be fetched again.
    EXPECT_NE(ctl.Profile(1), held);
    EXPECT_EQ(ctl.Profile(1)->Label(), "Restored");
    heldButtons->setPanVisible(false); // an object the control let go of changes nothing
    EXPECT_TRUE(ctl.Toolbar()->Buttons()->PanVisible());
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join("\n").toStdString();
}

// ---- stacked charts ----

// A chart of several stacks: its counts, each stack's scales and share, and a
// profile on each Y scale with data of its own.
struct StackedCase {
    const char* name;
    short yScales;                   // one profile per Y scale, profile p on scale p
    std::vector<short> stackScales;  // each stack's count of Y scales
    std::vector<float> stackHeights; // each stack's share of the plot height
};

// Gives each profile 20 rows of x and y in turn. Odd profiles rise, profile 1 from 0 to 57, and
// even ones fall from 100 to 24, so a profile drawn on the wrong scale or stack changes the
// picture. Samples aren't part of a bag, so a restored control needs this call again before it is
// drawn.
void loadStackedData(Orvane4Ctl& c)
{
    for (short p = 1; p <= c.NumProfiles(); ++p) {
        std::vector<double> rows;
        for (int k = 0; k < 20; ++k)
            rows.insert(rows.end(), {double(k), p % 2 ? 3.0 * k * p : 100.0 - 4.0 * k});
        c.setProfileData(p, rows.data(), 20);
    }
}

// The order matters: profiles before Y scales, since there can't be more Y scales than profiles;
// scales before the profiles are put on them; and the number of stacks after the scales, since it
// can't exceed them. The sample count is set before the data is loaded.
void makeStacked(Orvane4Ctl& c, const StackedCase& k)
{
    c.setNumProfiles(k.yScales);
    c.setNumYScales(k.yScales);
    for (short p = 1; p <= k.yScales; ++p) {
        c.Profile(p)->setYScale(p);
        c.Profile(p)->setNumSamples(20);
        // A different colour for each profile, cut to 24 bits. The product would first pass that
        // width at profile 8.
        c.Profile(p)->setLineColor((0x2080C0 * p) & 0xFFFFFF);
        c.YScale(p)->setLabel(QStringLiteral("Scale %1").arg(p));
    }
    c.setYStacking(true);
    c.setNumYStacks(short(k.stackScales.size()));
    for (short st = 1; st <= short(k.stackScales.size()); ++st) {
        c.YStack(st)->setNumYScales(k.stackScales[std::size_t(st - 1)]);
        c.YStack(st)->setHeightPercentage(k.stackHeights[std::size_t(st - 1)]);
    }
    loadStackedData(c);
}

// Original and restored chart are drawn at the same size and converted to the same pixel format,
// so that the images can be compared directly.
QImage drawn(Orvane4Ctl& c)
{
    c.resize(520, 420);
    c.show();
    c.Refresh();
    return c.Image().convertToFormat(QImage::Format_RGB32);
}

// The bag as a build that kept no stack counts wrote it.
PropertyBag withoutStackCounts(const PropertyBag& bag)
{
    // Anchored at both ends, so it drops NumYStacks and YStack0NumYScales but keeps the chart's
    // own NumYScales.
    static const QRegularExpression stackCount("^(NumYStacks|YStack\\d+NumYScales)$");
    PropertyBag old;
    for (const QString& k : bag.keys())
        if (!stackCount.match(k).hasMatch())
            old.WriteProperty(k, bag.value(k), Variant());
    return old;
}

class StackedChart : public BagTest, public ::testing::WithParamInterface<StackedCase> {};

TEST_P(StackedChart, SavedAndRestoredDrawsAsTheOriginal)
{
    const StackedCase& k = GetParam();
    Orvane4Ctl ctl;
    makeStacked(ctl, k);
    const QImage want = drawn(ctl);

    Orvane4Ctl back(PropertyBag::fromText(saved(ctl).toText()));
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join("\n").toStdString();
    EXPECT_EQ(back.NumYStacks(), ctl.NumYStacks());
    // Goes through all ten stacks, including those past the current count, because their settings
    // are kept as well.
    for (short st = 1; st <= 10; ++st)
        EXPECT_EQ(back.YStack(st)->NumYScales(), ctl.YStack(st)->NumYScales()) << st;
    // Without the samples the restored chart would differ from the original for a reason that has
    // nothing to do with the bag.
    loadStackedData(back);
    const QImage got = drawn(back);
    ASSERT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want) << "the restored chart draws otherwise";
    expectSameBags(saved(back), saved(ctl));
}

// A bag written before the stack counts were kept restores as it always has: one
// stack holding one scale, with no report.
TEST_P(StackedChart, BagWithoutTheStackCountsGivesOneStack)
{
    Orvane4Ctl ctl;
    makeStacked(ctl, GetParam());
    Orvane4Ctl back(PropertyBag::fromText(withoutStackCounts(saved(ctl)).toText()));
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join("\n").toStdString();
    EXPECT_EQ(back.NumYStacks(), 1);
    for (short st = 1; st <= 10; ++st)
        EXPECT_EQ(back.YStack(st)->NumYScales(), 1) << st;
    // Only the counts fall back. Stacking stays on and the first stack keeps its stored height,
    // even when that is 35 and no longer fills the plot.
    EXPECT_TRUE(back.YStacking());
    EXPECT_EQ(back.YStack(1)->HeightPercentage(), ctl.YStack(1)->HeightPercentage());
}

// In each case the stacks' scales add up to the number of Y scales, as in 1 + 2 = 3, and the
// heights add up to 100.
INSTANTIATE_TEST_SUITE_P(
    BagTest, StackedChart,
    ::testing::Values(StackedCase{"TwoStacksOfOneScale", 2, {1, 1}, {50, 50}},
                      StackedCase{"SecondStackHoldsTwoScales", 3, {1, 2}, {35, 65}},
                      StackedCase{"ThreeStacksFirstHoldsTwo", 4, {2, 1, 1}, {50, 25, 25}}),
    testsupport::ParamName());

struct StackCountCase {
    const char* name;
    QByteArray lines;
    short stacks;
    std::vector<short> stackScales; // of the first stacks
};

class BadStackCounts : public BagTest, public ::testing::WithParamInterface<StackCountCase> {};

// A stack count beyond the Y scales, or a stack holding more scales than there
// are, is reported (one box) and replaced; the chart then draws without a report.
TEST_P(BadStackCounts, AreReportedAndReplaced)
{
    const StackCountCase& c = GetParam();
    // Every case starts from two Y scales with stacking on, so two is the limit the stack counts
    // are measured against.
    Orvane4Ctl ctl(bagOf("NumProfiles\tI2\t3\nNumYScales\tI2\t2\nYStacking\tBOOL\t-1\n" + c.lines));
    EXPECT_EQ(ctl.NumYStacks(), c.stacks);
    for (std::size_t i = 0; i < c.stackScales.size(); ++i)
        EXPECT_EQ(ctl.YStack(short(i + 1))->NumYScales(), c.stackScales[i]) << i;
    ASSERT_EQ(boxes.calls().size(), 1);
    // Leaves the restore's own report behind, so that the check after drawing shows the replaced
    // counts can be drawn without another one.
    boxes.clear();
    drawn(ctl);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join("\n").toStdString();
}

// Three stacks on two scales become 2 and zero stacks become 1. In the last case YStack1 is the
// second stack; its 3 scales exceed the 2 there are, so it goes back to 1 and doesn't drop to 2.
INSTANTIATE_TEST_SUITE_P(
    BagTest, BadStackCounts,
    ::testing::Values(StackCountCase{"MoreStacksThanScales", "NumYStacks\tI2\t3\n", 2, {1, 1}},
                      StackCountCase{"NoStacks", "NumYStacks\tI2\t0\n", 1, {1}},
                      StackCountCase{"StackWithMoreScalesThanThereAre", "NumYStacks\tI2\t2\nYStack1NumYScales\tI2\t3\n", 2, {1, 1}}),
    testsupport::ParamName());

struct CountCase {
    const char* name;
    QByteArray lines;
    short profiles, xScales, yScales;
};

class BadCounts : public BagTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BadCounts, AreCorrectedBeforeAnythingIsSizedAndReported)
{
    const CountCase& c = GetParam();
    Orvane4Ctl ctl(bagOf(c.lines));
    EXPECT_EQ(ctl.NumProfiles(), c.profiles);
    EXPECT_EQ(ctl.NumXScales(), c.xScales);
    EXPECT_EQ(ctl.NumYScales(), c.yScales);
    // Looks at the stored profiles themselves, since a corrected count is of no use if the list
    // was sized from the bad one.
    EXPECT_EQ(Orvane4Ctl::Internal::state(ctl).Profile.size(), std::size_t(c.profiles));
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("out of range")) << boxes.texts()[0].toStdString();
    ctl.Refresh();
}

// 9000 profiles fall back to 1 and aren't cut to the highest count; the 3 X scales then drop to 1
// with them, and still a single box appears. With 20 profiles, 11 X scales become 10. With 2
// profiles, 5 Y scales become 2, and a negative count becomes 1.
INSTANTIATE_TEST_SUITE_P(
    BagTest, BadCounts,
    ::testing::Values(CountCase{"NoProfiles", "NumProfiles\tI2\t0\n", 1, 1, 1},
                      CountCase{"TooManyProfiles", "NumProfiles\tI2\t9000\nNumXScales\tI2\t3\n", 1, 1, 1},
                      CountCase{"ElevenXScales", "NumProfiles\tI2\t20\nNumXScales\tI2\t11\n", 20, 10, 1},
                      CountCase{"MoreYScalesThanProfiles", "NumProfiles\tI2\t2\nNumYScales\tI2\t5\n", 2, 1, 2},
                      CountCase{"NegativeYScales", "NumYScales\tI2\t-4\n", 1, 1, 1}),
    testsupport::ParamName());

TEST_F(BagTest, UnreadableValuesKeepTheDefaultAndAreReportedOnce)
{
    // Infinity and a text where a count belongs each leave the default in place. The good label
    // after them is still read, and the two problems share one box.
    Orvane4Ctl ctl(bagOf("X0TickLabelSpacing\tR8\tinf\nNumProfiles\tBSTR\tmany\nY0Label\tBSTR\tkept\n"));
    EXPECT_EQ(ctl.XScale(1)->TickLabelSpacing(), 1);
    EXPECT_EQ(ctl.NumProfiles(), 1);
    EXPECT_EQ(ctl.YScale(1)->Label(), "kept");
    EXPECT_EQ(boxes.calls().size(), 1);
}

TEST_F(BagTest, ProblemsOfTheBagTextAreReportedWithTheirLine)
{
    Orvane4Ctl ctl(bagOf("Y0Label\tBSTR\tfirst\nY0Label\tBSTR\tsecond\nbroken line\nLegendVisible\tBOOL\t0\n"));
    EXPECT_EQ(ctl.YScale(1)->Label(), "first");
    EXPECT_FALSE(ctl.Legend()->Visible());
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("Property bag line 3")) << boxes.texts()[0].toStdString();
}

struct HugeIndexCase {
    const char* name;
    QByteArray line;
};

class HugeIndex : public BagTest, public ::testing::WithParamInterface<HugeIndexCase> {};

TEST_P(HugeIndex, IsABadLineReportedWithItsNumberAndSizesNothing)
{
    const PropertyBag bag = bagOf(GetParam().line + "\nY0Label\tBSTR\tkept\n");
    // Built before the memory limit is set, so that in the second round the limit bears on the
    // restore alone.
    Orvane4Ctl live;
    // Limits the address space to 512 MiB while the test runs. A list sized from a huge index then
    // fails to allocate and shows up as an exception, where it might otherwise succeed unnoticed.
    const testsupport::AddressSpaceCap cap(rlim_t(512) << 20);
    // Without a working limit the test would pass without having shown anything, so it stops here.
    ASSERT_TRUE(cap.active());
    for (const bool restoring : {true, false}) {
        SCOPED_TRACE(restoring ? "restoring constructor" : "ReadProperties");
        boxes.clear();
        std::unique_ptr<Orvane4Ctl> made;
        // Both ways of restoring go through the same checks: a new control built from the bag,
        // then one that already exists.
        EXPECT_NO_THROW(restoring ? void(made = std::make_unique<Orvane4Ctl>(bag)) : live.ReadProperties(bag));
        // If the constructor raised, the failure is already recorded and there is no control to
        // look at, so the loop moves on to the other way.
        if (restoring && !made)
            continue;
        Orvane4Ctl& c = restoring ? *made : live;
        EXPECT_EQ(c.NumProfiles(), 1);
        // The first scale, profile and stack keep their defaults, which shows that the bad index
        // wasn't turned into a small one and applied there.
        EXPECT_EQ(c.XScale(1)->Label(), "Time (s)");
        EXPECT_TRUE(c.Profile(1)->Visible());
        EXPECT_EQ(c.YStack(1)->HeightPercentage(), 100.0f);
        EXPECT_EQ(c.YScale(1)->Label(), "kept");
        ASSERT_EQ(boxes.calls().size(), 1);
        EXPECT_TRUE(boxes.texts()[0].contains("Property bag line 2")) << boxes.texts()[0].toStdString();
    }
}

// Two billion still fits a 32-bit integer, so converting the digits isn't enough to refuse it;
// twenty nines fit no 64-bit integer either. The last three lie close to the limits: counted from
// 0, X10 and YStack10 would be an eleventh scale and stack.
INSTANTIATE_TEST_SUITE_P(
    BagTest, HugeIndex,
    ::testing::Values(HugeIndexCase{"ScaleTwoBillion", "X2000000000Label\tBSTR\tfar"},
                      HugeIndexCase{"ProfileHundredMillion", "Profile100000000Visible\tBOOL\t0"},
                      HugeIndexCase{"StackTwoBillion", "YStack2000000000HeightPercentage\tR4\t50"},
                      HugeIndexCase{"BeyondAWholeNumber", "Y99999999999999999999LabelFontSize\tR4\t12"},
                      HugeIndexCase{"FirstProfileTooMany", "Profile8000Visible\tBOOL\t0"},
                      HugeIndexCase{"EleventhScale", "X10Label\tBSTR\tfar"},
                      HugeIndexCase{"EleventhStack", "YStack10HeightPercentage\tR4\t50"}),
    testsupport::ParamName());

TEST_F(BagTest, MissingFileGivesDefaultsAndOneReport)
{
    QTemporaryDir dir;
    // The failed load doesn't raise. Its problem travels inside the empty bag and reaches the user
    // when the control is restored from it, with the error number in the text.
    Orvane4Ctl ctl(PropertyBag::loadFile(dir.filePath("none.bag")));
    EXPECT_EQ(ctl.Profile(1)->Label(), "Profile1");
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains("53 "));
}

} // namespace
