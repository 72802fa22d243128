// Sample data in and out through every data member, directly and by dispatch
// identifier.

#include "HostFixture.h"

#include <cmath>
#include <cstring>
#include <vector>

using namespace Orvane4_4;
using namespace hosttest;
using platform::Variant;

namespace {

// Compares representations, not values: a NaN matches an identical NaN, and 0.0 differs from -0.0,
// unlike with ==. The tests use it where a cell must come back exactly, above all the kNull
// marker.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

using HostData = Host;

TEST_F(HostData, ChartDataWithOddLowerBoundsReadsOnlyTheExchangeCells)
{
    // Logging must be on before the bad cell is set, since the test later counts the lines in the
    // log file.
    enableLog();
    ctl->setNumProfiles(2);
    ctl->Profile(1)->setNumSamples(5);
    ctl->Profile(2)->setNumSamples(3);
    // The setters above may notify too; clearing here lets the test expect ChartData as the sole
    // notification.
    container.notifications.clear();

    // Rows -2..7 and columns 0..5: only rows 1..n of columns 1..4 belong to the layout.
    auto a = hostArray(-2, 7, 0, 5);
    // Text is the filler because it isn't numeric: a read outside the layout would add an error
    // line and break the count of one below. Rows 4 and 5 of columns 3 and 4 keep this text as
    // well, since profile 2 has only 3 samples.
    for (int r = -2; r <= 7; ++r)
        for (int c = 0; c <= 5; ++c)
            a->at(r, c) = Variant(QStringLiteral("not read"));
    for (int r = 1; r <= 5; ++r) {
        a->at(r, 1) = Variant(double(r));
        a->at(r, 2) = Variant(double(10 * r));
    }
    // Columns 3 and 4 are the X and Y of profile 2, and each cell tries another conversion: True
    // becomes -1, Empty becomes 0, the text 2.5 becomes a number, and abc can't be converted, so
    // it becomes 0 and is reported.
    a->at(1, 3) = Variant(true);
    a->at(2, 3) = Variant();
    a->at(3, 3) = Variant(QStringLiteral("2.5"));
    a->at(1, 4) = Variant(std::int16_t(7));
    a->at(2, 4) = Variant(QStringLiteral("abc"));
    a->at(3, 4) = Variant(kNull);
    ctl->setChartData(Variant(a));

    auto back = arrayOf(ctl->ChartData());
    // arrayOf gives a null pointer for anything but an array, so the test must stop here before
    // dereferencing it.
    ASSERT_TRUE(back);
    ASSERT_EQ(back->lbound(1), 1);
    ASSERT_EQ(back->ubound(1), 5);
    ASSERT_EQ(back->lbound(2), 1);
    ASSERT_EQ(back->ubound(2), 4);
    // Five rows come back because profile 1 has the larger sample count; profile 2 is padded with
    // 0 in rows 4 and 5.
    const double expected[5][4] = {
        {1, 10, -1, 7}, {2, 20, 0, 0}, {3, 30, 2.5, kNull}, {4, 40, 0, 0}, {5, 50, 0, 0}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(sameBits(back->at(r, c).toDouble(), expected[r - 1][c - 1])) << r << "," << c;

    // One bad cell: one line, one summary box, the setting kept.
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    // In the message, index 2 is the profile and row 2 the sample, not the column of the array,
    // which is 4.
    EXPECT_TRUE(logged(QStringLiteral("ChartData"),
                       QStringLiteral("Y data not numeric.  Defaulting to 0.  (Data obtained: abc, at index: 2, row: 2)")));
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral("An error was encountered with one or more ChartData values.\rRefer to the error "
                                         "log file (")
                          + folder.path() + QStringLiteral("/OrvaneERR.log) for more details.")});
    EXPECT_TRUE(ctl->LogFile()->DisplayErrorMsg());
    EXPECT_EQ(container.notifications, QStringList{QStringLiteral("ChartData")});

    // The host keeps its own array: changing it afterwards does not reach the chart.
    a->at(1, 1) = Variant(99.0);
    EXPECT_EQ(arrayOf(ctl->ChartData())->at(1, 1).toDouble(), 1.0);
}

TEST_F(HostData, DoubleOverloadsMatchTheVariantPath)
{
    ctl->setNumProfiles(2);
    ctl->Profile(1)->setNumSamples(3);
    ctl->Profile(2)->setNumSamples(3);
    // Row by row, each row holding X and Y of profile 1, then X and Y of profile 2. Row 2, column
    // 3 is element (2 - 1) * 4 + 3 - 1 = 6, which is 200.
    const std::vector<double> block = {1, 10, 100, 1000, 2, 20, 200, 2000, 3, 30, 300, 3000};
    ctl->setChartData(block.data(), 3, 4);
    auto back = arrayOf(ctl->ChartData());
    ASSERT_TRUE(back);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(back->at(r, c).toDouble(), block[std::size_t((r - 1) * 4 + c - 1)]) << r << "," << c;

    // X and Y alternate, and the count passed is of pairs, not doubles: 3 for these six values.
    // Row 2 is elements 2 and 3, so 6 and 60.
    const std::vector<double> pairs = {5, 50, 6, 60, 7, 70};
    ctl->setProfileData(2, pairs.data(), 3);
    auto p2 = arrayOf(ctl->ProfileData(2));
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->ubound(1), 3);
    EXPECT_EQ(p2->ubound(2), 2);
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(p2->at(r, 1).toDouble(), pairs[std::size_t(2 * (r - 1))]);
        EXPECT_EQ(p2->at(r, 2).toDouble(), pairs[std::size_t(2 * (r - 1) + 1)]);
    }
    // Profile 1 is untouched.
    EXPECT_EQ(arrayOf(ctl->ProfileXData(1))->at(2).toDouble(), 2.0);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(HostData, ProfileArraysOneAxisAtATime)
{
    ctl->setNumProfiles(2);
    ctl->Profile(2)->setNumSamples(4);
    auto y = std::make_shared<platform::VariantArray>(0, 6); // lower bound 0: element 0 is not read
    // Seven elements for a profile of 4 samples: 101 to 104 are taken, while 100 at index 0 and
    // the two past the fourth sample are ignored.
    for (int i = 0; i <= 6; ++i)
        y->at(i) = Variant(double(100 + i));
    ctl->setProfileYData(2, Variant(y));
    auto x = std::make_shared<platform::VariantArray>(1, 4);
    for (int i = 1; i <= 4; ++i)
        x->at(i) = Variant(double(-i));
    ctl->setProfileXData(2, Variant(x));

    auto xs = arrayOf(ctl->ProfileXData(2));
    auto ys = arrayOf(ctl->ProfileYData(2));
    ASSERT_TRUE(xs && ys);
    EXPECT_EQ(xs->lbound(), 1);
    EXPECT_EQ(xs->ubound(), 4);
    EXPECT_EQ(ys->ubound(), 4);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(xs->at(i).toDouble(), -i);
        EXPECT_EQ(ys->at(i).toDouble(), 100 + i);
    }
    // The same cells through the whole-chart layout: profile 2 is columns 3 and 4.
    auto all = arrayOf(ctl->ChartData());
    ASSERT_TRUE(all);
    // Profile 1 still has its initial 100 samples, and the largest count sets the number of rows.
    EXPECT_EQ(all->ubound(1), 100);
    EXPECT_EQ(all->at(4, 3).toDouble(), -4.0);
    EXPECT_EQ(all->at(4, 4).toDouble(), 104.0);
    // Row 5 is past profile 2's last sample, so it reads 0 although the host's Y array held 105
    // there.
    EXPECT_EQ(all->at(5, 4).toDouble(), 0.0);
}

TEST_F(HostData, CellCursorAndNullSamples)
{
    ctl->setNumProfiles(3);
    container.notifications.clear();
    // Row and Column choose the cell that Data reads and writes. Profile p has X in column 2p - 1
    // and Y in column 2p, so columns 3 and 4 are profile 2 and column 6 is the Y of profile 3.
    ctl->setRow(2);
    ctl->setColumn(3);
    ctl->setData(12.5);
    ctl->setColumn(4);
    ctl->setData(-3);
    EXPECT_EQ(arrayOf(ctl->ProfileData(2))->at(2, 1).toDouble(), 12.5);
    EXPECT_EQ(arrayOf(ctl->ProfileData(2))->at(2, 2).toDouble(), -3.0);
    EXPECT_EQ(ctl->Data(), -3.0);

    ctl->setColumn(6);
    ctl->setRow(100);
    ctl->SetNULLData();
    EXPECT_TRUE(sameBits(ctl->Data(), kNull));
    EXPECT_TRUE(sameBits(arrayOf(ctl->ProfileYData(3))->at(100).toDouble(), kNull));
    // SetNULLData changes the cell without a notification, so the list ends with the Row set just
    // before it.
    EXPECT_EQ(container.notifications,
              (QStringList{QStringLiteral("Row"), QStringLiteral("Column"), QStringLiteral("Data"), QStringLiteral("Column"),
                           QStringLiteral("Data"), QStringLiteral("Column"), QStringLiteral("Row")}));
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}

TEST_F(HostData, ByDispatchIdentifier)
{
    // Written out as numbers so that a member answering under another identifier fails the test;
    // XScale further down is looked up by name instead.
    constexpr std::int32_t kNumProfiles = 0x6803002C;
    constexpr std::int32_t kChartData = 0x6803001F;
    constexpr std::int32_t kProfileData = 0x6803001E;
    constexpr std::int32_t kRow = 0x6803001B;
    constexpr std::int32_t kColumn = 0x6803001A;
    constexpr std::int32_t kData = 0x68030019;
    constexpr std::int32_t kSetNULLData = 0x60030057;
    constexpr std::int32_t kRefresh = 0x60030053;
    constexpr std::int32_t kMinXValue = 0x6803000E;

    Invoke(*ctl, kNumProfiles, InvokeKind::Let, {Variant(std::int16_t(2))});
    EXPECT_EQ(Invoke(*ctl, kNumProfiles, InvokeKind::Get).toInt16(), 2);

    ctl->Profile(1)->setNumSamples(2);
    ctl->Profile(2)->setNumSamples(2);
    auto a = hostArray(1, 2, 1, 4);
    const double cells[2][4] = {{10, 1, 10, 5}, {20, 2, 20, 6}};
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c)
            a->at(r, c) = Variant(cells[r - 1][c - 1]);
    Invoke(*ctl, kChartData, InvokeKind::Let, {Variant(a)});
    auto back = arrayOf(Invoke(*ctl, kChartData, InvokeKind::Get));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(2, 4).toDouble(), 6.0);
    auto p2 = arrayOf(Invoke(*ctl, kProfileData, InvokeKind::Get, {Variant(std::int16_t(2))}));
    ASSERT_TRUE(p2);
    EXPECT_EQ(p2->at(1, 2).toDouble(), 5.0);

    Invoke(*ctl, kRow, InvokeKind::Let, {Variant(std::int32_t(2))});
    Invoke(*ctl, kColumn, InvokeKind::Let, {Variant(std::int16_t(2))});
    // The cursor is on row 2, column 2, the second Y of profile 1, so 7.5 replaces the 2 from the
    // array and the NULL then replaces 7.5.
    Invoke(*ctl, kData, InvokeKind::Let, {Variant(7.5)});
    EXPECT_EQ(Invoke(*ctl, kData, InvokeKind::Get).toDouble(), 7.5);
    EXPECT_EQ(ctl->Row(), 2);
    EXPECT_EQ(ctl->Column(), 2);
    Invoke(*ctl, kSetNULLData, InvokeKind::Method);
    EXPECT_TRUE(sameBits(ctl->Data(), kNull));

    Invoke(*ctl, kRefresh, InvokeKind::Method);
    // The limits lie 5% beyond the extreme values themselves, not 5% of the span: X runs from 10
    // to 20, giving 10 * 0.95 = 9.5 and 20 * 1.05 = 21. Likewise Y gives 1 * 0.95 = 0.95 and 6 *
    // 1.05 = 6.3.
    EXPECT_DOUBLE_EQ(Invoke(*ctl, kMinXValue, InvokeKind::Get, {Variant(std::int16_t(1))}).toDouble(), 9.5);
    EXPECT_DOUBLE_EQ(ctl->MaxXValue(1), 21.0);
    // The NULL sample takes no part in the Y range: Y is 1, 5 and 6.
    EXPECT_DOUBLE_EQ(ctl->AbsMinYValue(1), 0.95);
    EXPECT_DOUBLE_EQ(ctl->AbsMaxYValue(1), 6.3);

    // Setting objects are shared, not copied, through late binding too.
    auto obj = Invoke(*ctl, *DispIdOfName(*ctl, QStringLiteral("XScale")), InvokeKind::Get, {Variant(std::int16_t(1))});
    EXPECT_EQ(obj.toObject().get(), ctl->XScale(1).get());
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join('|').toStdString();
}
