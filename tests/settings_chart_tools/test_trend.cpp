// The trend object's append methods: what their events carry.

#include "SettingsFixture.h"

#include <vector>

using namespace Orvane4_4;

namespace settings2 {
namespace {

struct Received {
    int calls = 0;
    short idxProfile = -99;
    int numSamples = -99;
    platform::Variant data;
    int appendOpt = -99;
};

// Listens to both append events as the control's handlers do.
void listen(TrendClass& trend, Received& all, Received& single)
{
    QObject::connect(&trend, &TrendClass::TrendDataAdded, [&all](int n, platform::Variant v, AppendOpts opt) {
        ++all.calls;
        all.numSamples = n;
        all.data = v;
        all.appendOpt = opt;
    });
    QObject::connect(&trend, &TrendClass::TrendDataAddedSingleProfile, [&single](short idx, int n, platform::Variant v, AppendOpts opt) {
        ++single.calls;
        single.idxProfile = idx;
        single.numSamples = n;
        single.data = v;
        single.appendOpt = opt;
    });
}

platform::VariantArray sampleBlock()
{
    platform::VariantArray a(1, 3, 1, 2);
    for (int r = 1; r <= 3; ++r) {
        a.at(r, 1) = platform::Variant(double(r));
        a.at(r, 2) = platform::Variant(QStringLiteral("y%1").arg(r));
    }
    return a;
}

TEST_F(SettingsTest, AppendEventsCarryTheArgumentsAndACopyOfTheArray)
{
    TrendClass trend;
    attach(trend);
    trend.setEnable(true);
    Received all, single;
    listen(trend, all, single);

    const auto hostArray = std::make_shared<platform::VariantArray>(sampleBlock());
    const platform::Variant data(hostArray);
    trend.AddData(3, data, static_cast<AppendOpts>(5));
    ASSERT_EQ(all.calls, 1);
    EXPECT_EQ(all.numSamples, 3);
    EXPECT_EQ(all.appendOpt, aoAppendToEnd);
    ASSERT_TRUE(all.data.isArray());
    const auto got = all.data.toArray();
    EXPECT_NE(got, hostArray);
    EXPECT_EQ(got->lbound(1), 1);
    EXPECT_EQ(got->ubound(1), 3);
    EXPECT_EQ(got->ubound(2), 2);
    EXPECT_EQ(got->at(2, 1).toDouble(), 2.0);
    EXPECT_EQ(got->at(3, 2).toString(), "y3");
    // The host's array and the handed-on copy are independent.
    hostArray->at(2, 1) = platform::Variant(99.0);
    EXPECT_EQ(got->at(2, 1).toDouble(), 2.0);

    // Nothing beyond the mode is checked here: profile 0, any count, any value go on.
    trend.AddDataSingleProfile(0, 1, data);
    trend.AddDataSingleProfile(7, -4, platform::Variant(QStringLiteral("not an array")));
    ASSERT_EQ(single.calls, 2);
    EXPECT_EQ(single.idxProfile, 7);
    EXPECT_EQ(single.numSamples, -4);
    EXPECT_EQ(single.data.toString(), "not an array");
    EXPECT_EQ(single.appendOpt, aoAppendToEnd);
    EXPECT_EQ(all.calls, 1);
    EXPECT_TRUE(sink.texts().isEmpty());
}

TEST_F(SettingsTest, AppendMethodsRunOnlyWhileTheModeIsOn)
{
    TrendClass trend;
    attach(trend);
    Received all, single;
    listen(trend, all, single);
    const platform::Variant data(sampleBlock());
    for (bool enable : {false, true, false}) {
        trend.setEnable(enable);
        trend.AddData(1, data);
        trend.AddDataSingleProfile(1, 1, data);
    }
    EXPECT_EQ(all.calls, 1);
    EXPECT_EQ(single.calls, 1);
    EXPECT_EQ(sink.texts().size(), 4);
    EXPECT_EQ(logLines().size(), 4);
}

TEST_F(SettingsTest, PlainDoubleBlocksArriveAsTheExchangeLayout)
{
    TrendClass trend;
    trend.setEnable(true);
    Received all, single;
    listen(trend, all, single);

    // Two full rows of four columns; the trailing partial row is not part of the block.
    const std::vector<double> rows{1, 2, 3, 4, 5, 6, 7, 8, 9};
    trend.AddData(2, rows, 4);
    ASSERT_EQ(all.calls, 1);
    EXPECT_EQ(all.numSamples, 2);
    const auto a = all.data.toArray();
    EXPECT_EQ(a->lbound(1), 1);
    EXPECT_EQ(a->ubound(1), 2);
    EXPECT_EQ(a->lbound(2), 1);
    EXPECT_EQ(a->ubound(2), 4);
    EXPECT_EQ(a->at(1, 1).toDouble(), 1.0);
    EXPECT_EQ(a->at(1, 4).toDouble(), 4.0);
    EXPECT_EQ(a->at(2, 1).toDouble(), 5.0);
    EXPECT_EQ(a->at(2, 4).toDouble(), 8.0);

    // X and Y as two columns, as long as the shorter of the two.
    const std::vector<double> x{10, 20, 30}, y{-1, -2};
    trend.AddDataSingleProfile(2, 2, x, y);
    ASSERT_EQ(single.calls, 1);
    EXPECT_EQ(single.idxProfile, 2);
    const auto s = single.data.toArray();
    EXPECT_EQ(s->ubound(1), 2);
    EXPECT_EQ(s->ubound(2), 2);
    EXPECT_EQ(s->at(2, 1).toDouble(), 20.0);
    EXPECT_EQ(s->at(2, 2).toDouble(), -2.0);

    // No columns: an empty block, which the control's handler refuses when it reads it.
    trend.AddData(1, rows, 0);
    EXPECT_EQ(all.calls, 2);
    EXPECT_EQ(all.data.toArray()->count(1), 0);
}

} // namespace
} // namespace settings2
