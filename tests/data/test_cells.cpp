/*
 * Checks single-cell access to the stored samples, where Row and Column pick one double that Data
 * reads or writes. Each test lays out profiles, sets that position through the control, then
 * compares the stored arrays with what was logged, shown in a box and notified. Position and data
 * are checked at different times: the setters test a range, while a row past the profile's end
 * comes to light only when Data is used. Logs and notifications pile up in the shared fixture, so
 * tests clear them just before the step they measure.
 */
#include "DataFixture.h"

#include "state/DataStore.h"

#include <cstdint>
#include <cstring>

using namespace data_test;

namespace {
// Compares doubles by bit pattern, since == cannot tell -0 from 0 and a near miss of the NULL
// value prints much the same.
std::uint64_t bitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
} // namespace

TEST_F(DataTest, RowAndColumnAcceptOnlyTheirRanges)
{
    setProfiles({10, 10, 10});
    struct Case {
        bool row;
        int value;
        bool accepted;
    };
    // Three profiles give two columns each, so 6 is the last valid column and 7 is refused. Row's
    // limit is 1000000 although the profiles hold 10 samples.
    const Case cases[] = {
        {true, 0, false}, {true, 1000001, false}, {true, -5, false}, {true, 1000000, true}, {true, 1, true},
        {false, 0, false}, {false, 7, false}, {false, 6, true}, {false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row ? "Row " : "Column ") + std::to_string(c.value));
        clearLog();
        container.changed.clear();
        // Written straight to the state, and different from the accepted values, so a refused
        // value shows up as 3 or 2 left in place.
        s().Row = 3;
        s().Column = 2;
        if (c.row)
            ctl->setRow(c.value);
        else
            ctl->setColumn(short(c.value));
        const int now = c.row ? ctl->Row() : ctl->Column();
        const QString name = c.row ? "Row" : "Column";
        if (c.accepted) {
            EXPECT_EQ(now, c.value);
            EXPECT_EQ(container.changed, QStringList{name});
            EXPECT_TRUE(logLines().isEmpty());
        } else {
            EXPECT_EQ(now, c.row ? 3 : 2);
            EXPECT_TRUE(container.changed.isEmpty());
            const QString message = name + " value (" + QString::number(c.value) + ") out of range";
            EXPECT_EQ(logLines(), QStringList{messageLine("Let " + name, message)});
            EXPECT_EQ(boxes.texts(), QStringList{"(Let " + name + ") - " + message});
        }
    }
}

TEST_F(DataTest, DataAddressesTheCellOfTheExchangeLayout)
{
    setProfiles({3, 3});
    // Sample i becomes X = 10 + i and Y = -(10 + i), so a value read back tells which cell it came
    // from.
    fill(1, 10);
    fill(2, 20);
    ctl->setRow(2);
    ctl->setColumn(3);
    EXPECT_EQ(ctl->Data(), 22); // X(1) of profile 2
    ctl->setColumn(4);
    EXPECT_EQ(ctl->Data(), -22); // Y(1) of profile 2

    s().RescaleNeeded = false;
    s().ChartDataLoaded = false;
    container.changed.clear();
    ctl->setData(7.5);
    // Row counts from 1 and the vector from 0, so Row 2 is index 1.
    EXPECT_EQ(Y(2)[1], 7.5);
    EXPECT_EQ(X(2)[1], 22);
    EXPECT_TRUE(s().RescaleNeeded);
    EXPECT_TRUE(s().ChartDataLoaded);
    EXPECT_EQ(container.changed, QStringList{"Data"});
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(DataTest, NullSamplesKeepTheirExactBits)
{
    setProfiles({3});
    ctl->setRow(3);
    ctl->setColumn(2);
    container.changed.clear();
    ctl->SetNULLData();
    EXPECT_EQ(bitsOf(ctl->Data()), 0x7FEFDCF158ADBB99ull);
    EXPECT_TRUE(IsNullValue(Y(1)[2]));
    EXPECT_TRUE(container.changed.isEmpty()); // SetNULLData sends no notification
    EXPECT_TRUE(s().ChartDataLoaded);

    ctl->setColumn(1);
    container.changed.clear();
    ctl->setData(1.79E+308);
    EXPECT_EQ(bitsOf(X(1)[2]), 0x7FEFDCF158ADBB99ull);
    EXPECT_EQ(container.changed, QStringList{"Data"});
    EXPECT_EQ(s().log.StepText, "Set X Data, 1.79E+308, for Profile 1 at row 3");

    // The getters hand it back unchanged; only exact equality marks a sample NULL.
    EXPECT_EQ(bitsOf(ctl->ChartData().toArray()->at(3, 2).toDouble()), 0x7FEFDCF158ADBB99ull);
    // One step below the NULL value and the largest double above it are both ordinary samples.
    EXPECT_FALSE(IsNullValue(std::nextafter(1.79E+308, 0.0)));
    EXPECT_FALSE(IsNullValue(std::numeric_limits<double>::max()));
}

TEST_F(DataTest, ARowBeyondTheProfileIsReportedAndStoresNothing)
{
    setProfiles({5, 3});
    fill(2, 20);
    // Row 4 would fit profile 1, but column 3 belongs to profile 2, which has 3 samples.
    ctl->setRow(4);
    ctl->setColumn(3);
    s().RescaleNeeded = false;
    s().ChartDataLoaded = false;
    container.changed.clear();
    const QString message = "Row value (4) not valid for profile 2.";

    EXPECT_EQ(ctl->Data(), 0.0);
    ctl->setData(9);
    ctl->SetNULLData();

    EXPECT_EQ(logLines(), (QStringList{messageLine("Get Data", message), messageLine("Let Data", message), messageLine("SetNULLData", message)}));
    EXPECT_EQ(boxes.calls().size(), 3);
    EXPECT_EQ(X(2), (std::vector<double>{21, 22, 23}));
    EXPECT_FALSE(s().RescaleNeeded);
    EXPECT_FALSE(s().ChartDataLoaded);
    EXPECT_TRUE(container.changed.isEmpty());
}

TEST_F(DataTest, CellsBeyondTheOldLengthAreReachableAfterNumSamplesGrows)
{
    setProfiles({100});
    s().Profile[0]->setNumSamples(200);
    ctl->setRow(150);
    ctl->setColumn(1);
    ctl->setData(4.5);
    EXPECT_EQ(ctl->Data(), 4.5);
    ctl->setColumn(2);
    ctl->SetNULLData();
    EXPECT_TRUE(IsNullValue(ctl->Data()));
    EXPECT_EQ(X(1).size(), 200u);
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(DataTest, AColumnLeftBeyondTheProfilesFailsTwiceWithOneBox)
{
    setProfiles({3, 3, 3, 3});
    ctl->setColumn(7);
    // Column 7 is the X of profile 4, as (7 + 1) / 2 = 4, and that profile is now gone.
    setProfiles({3, 3}); // fewer profiles; Column keeps its value
    EXPECT_EQ(ctl->Column(), 7);
    // Lets the first failure show its box; the flag it sets then holds back later ones.
    s().log.ErrorMsgShown = false;
    container.changed.clear();

    EXPECT_EQ(ctl->Data(), 0.0);
    EXPECT_EQ(logLines(), (QStringList{failureLine("Get Data", "Profile=4", 9), failureLine("Get Data", "Get X Data for Profile 4 at row 1", 9)}));
    EXPECT_EQ(boxes.calls().size(), 1);

    // Empties the recorded lines and boxes but leaves ErrorMsgShown set, so the failing write logs
    // two lines without a box.
    clearLog();
    ctl->setData(1);
    EXPECT_EQ(logLines().size(), 2);
    EXPECT_TRUE(container.changed.isEmpty());
    EXPECT_TRUE(boxes.calls().isEmpty()); // ErrorMsgShown is still set
}
