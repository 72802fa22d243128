// A scale drawn once with date-time labels and then made numeric, with a range beyond
// the days a date-time scale can draw, by any road a host takes (the setters, a saved
// bag read into the control, late-bound writes): the next Refresh draws the numeric
// range whole and reports nothing, as a control that never showed dates does.

#include "Pictures.h"
#include "render/RenderFixture.h"

#include "Orvane4_4/Dispatch.h"
#include "platform/PropertyBag.h"
#include "support/ParamName.h"

#include <QImage>

#include <ostream>
#include <string>
#include <vector>

namespace date_time_pass {
using testsupport::PrintTo;

using namespace Orvane4_4;

constexpr double kMin = 0;
constexpr double kMax = 5'000'000; // five times the last drawable day

struct Axis {
    const char* name;
    bool x;
    bool log;
};

std::shared_ptr<ScaleClass> scaleOf(Orvane4Ctl& ctl, const Axis& a)
{
    return a.x ? ctl.XScale(1) : ctl.YScale(1);
}

// The numeric settings every road gives scale 1 of its axis.
void setNumeric(Orvane4Ctl& ctl, const Axis& a)
{
    ScaleClass& scale = *scaleOf(ctl, a);
    scale.setScaleMode(smManual);
    scale.setFormatStyle(fsNumeric);
    scale.setScaleType(a.log ? stLog : stLinear);
    scale.setMin(kMin);
    scale.setMax(kMax);
}

void byLateBinding(Orvane4Ctl& ctl, const Axis& a)
{
    const auto id = [](const QObject& o, const char* name) { return *DispIdOfName(o, QString::fromLatin1(name)); };
    const platform::Variant got =
        Invoke(ctl, id(ctl, a.x ? "XScale" : "YScale"), InvokeKind::Get, {platform::Variant(std::int16_t(1))});
    const std::shared_ptr<QObject> scale = got.toObject();
    const auto let = [&](const char* name, const platform::Variant& v) {
        Invoke(*scale, id(*scale, name), InvokeKind::Let, {v});
    };
    let("ScaleMode", platform::Variant(std::int32_t(smManual)));
    let("FormatStyle", platform::Variant(std::int32_t(fsNumeric)));
    let("ScaleType", platform::Variant(std::int32_t(a.log ? stLog : stLinear)));
    let("Min", platform::Variant(kMin));
    let("Max", platform::Variant(kMax));
}

// A host loading saved settings: the bag of a control given the numeric settings.
void byBag(Orvane4Ctl& ctl, const Axis& a)
{
    Orvane4Ctl source;
    setNumeric(source, a);
    platform::PropertyBag bag;
    source.WriteProperties(bag);
    ctl.ReadProperties(bag);
}

struct Road {
    const char* name;
    void (*apply)(Orvane4Ctl& ctl, const Axis& a);
};

struct Ranges {
    double min, max, absMin, absMax;
    bool operator==(const Ranges&) const = default;
};

Ranges rangesOf(const Orvane4Ctl& ctl, const Axis& a)
{
    if (a.x)
        return {ctl.MinXValue(1), ctl.MaxXValue(1), ctl.AbsMinXValue(1), ctl.AbsMaxXValue(1)};
    return {ctl.MinYValue(1), ctl.MaxYValue(1), ctl.AbsMinYValue(1), ctl.AbsMaxYValue(1)};
}

std::string show(const Ranges& r)
{
    return std::to_string(r.min) + " to " + std::to_string(r.max) + ", absolute " + std::to_string(r.absMin) + " to "
        + std::to_string(r.absMax);
}

void PrintTo(const Ranges& r, std::ostream* os)
{
    *os << show(r);
}

struct Case {
    std::string name;
    Axis axis;
    Road road;
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<Case> cases()
{
    const Axis axes[] = {
        {"X", true, false},
        {"Y", false, false},
        {"XLog", true, true},
        {"YLog", false, true},
    };
    const Road roads[] = {
        {"Setters", setNumeric},
        {"SavedBag", byBag},
        {"LateBinding", byLateBinding},
    };
    std::vector<Case> all;
    for (const Axis& a : axes)
        for (const Road& r : roads)
            all.push_back({std::string(a.name) + "By" + r.name, a, r});
    return all;
}

class DateTimePass : public rendertest::RenderTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DateTimePass, ANumericScaleDrawsItsWholeRangeAsOnAControlThatNeverShowedDates)
{
    const Axis& a = GetParam().axis;
    const Road& road = GetParam().road;

    Orvane4Ctl shown(nullptr, &container);
    shown.resize(600, 400);
    ScaleClass& scale = *scaleOf(shown, a);
    scale.setScaleMode(smManual);
    scale.setFormatStyle(fsDateTime);
    scale.setMin(45000); // 15 March 2023
    scale.setMax(45010);
    shown.Refresh();
    ASSERT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('\n').toStdString();

    road.apply(shown, a);
    shown.Refresh();
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(scaleOf(shown, a)->Max(), kMax);

    boxes.clear();
    Orvane4Ctl fresh(nullptr, &container);
    fresh.resize(600, 400);
    road.apply(fresh, a);
    fresh.Refresh();
    ASSERT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('\n').toStdString();

    const Ranges expected = rangesOf(fresh, a);
    ASSERT_DOUBLE_EQ(expected.max, kMax) << show(expected); // 10 to the power of its logarithm on a log scale
    EXPECT_EQ(rangesOf(shown, a), expected);
    EXPECT_EQ(kept_test::differing(shown.grab().toImage(), fresh.grab().toImage()), 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, DateTimePass, ::testing::ValuesIn(cases()), testsupport::ParamName());

} // namespace date_time_pass
