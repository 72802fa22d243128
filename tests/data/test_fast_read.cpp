// Reading a profile's samples as plain doubles: views into the store and copies
// into a host buffer, checked against the Variant getters they stand beside.

#include "DataFixture.h"

#include <cstring>
#include <span>

using namespace data_test;

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::vector<double> valuesOf(const Variant& v)
{
    std::vector<double> out;
    auto a = v.toArray();
    const Variant* cell = a->data();
    for (int i = 0, n = a->count(1) * (a->dims() == 2 ? a->count(2) : 1); i < n; ++i)
        out.push_back(cell[i].toDouble());
    return out;
}

// Equal bit for bit, so that NULL samples and -0 count.
void expectSameBits(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(sameBits(got[i], want[i])) << "at " << i << ": " << got[i] << " vs " << want[i];
}

} // namespace

// The stored doubles come out as the Variant getters give them: NULL samples as the
// NULL value, and no scale factor applied.
TEST_F(DataTest, FastReadsGiveWhatTheVariantGettersGive)
{
    setProfiles({4, 5});
    fill(1, 10);
    fill(2, 20);
    X(2)[1] = kNullValue;
    Y(2)[4] = kNullValue;
    Y(2)[0] = -0.0;
    ctl->setXScaleFactor(1, 1000);
    ctl->setYScaleFactor(1, 0.001);
    container.changed.clear();

    const std::span<const double> xs = ctl->ProfileXDataView(2);
    const std::span<const double> ys = ctl->ProfileYDataView(2);
    expectSameBits({xs.begin(), xs.end()}, valuesOf(ctl->ProfileXData(2)));
    expectSameBits({ys.begin(), ys.end()}, valuesOf(ctl->ProfileYData(2)));

    std::vector<double> pairs(10), x(5), y(5);
    EXPECT_EQ(ctl->ProfileData(2, pairs.data(), 5), 5);
    EXPECT_EQ(ctl->ProfileXData(2, x.data(), 5), 5);
    EXPECT_EQ(ctl->ProfileYData(2, y.data(), 5), 5);
    expectSameBits(pairs, valuesOf(ctl->ProfileData(2)));
    expectSameBits(x, valuesOf(ctl->ProfileXData(2)));
    expectSameBits(y, valuesOf(ctl->ProfileYData(2)));
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_TRUE(container.changed.isEmpty()); // reading notifies nothing
}

// A copy writes no more than the buffer holds and always answers the sample count,
// so a host can size its buffer first.
TEST_F(DataTest, FastCopiesStopAtTheHostsBuffer)
{
    setProfiles({6});
    fill(1, 0);
    std::vector<double> pairs(6, -99.0);
    EXPECT_EQ(ctl->ProfileData(1, nullptr, 0), 6);
    EXPECT_EQ(ctl->ProfileData(1, pairs.data(), 2), 6);
    EXPECT_EQ(pairs, (std::vector<double>{1, -1, 2, -2, -99, -99}));
    std::vector<double> y(3, -99.0);
    EXPECT_EQ(ctl->ProfileYData(1, y.data(), -5), 6);
    EXPECT_EQ(y, (std::vector<double>{-99, -99, -99}));
}

// A view follows the store up to the next write; after a change of sample count it
// reads the resized arrays.
TEST_F(DataTest, FastViewsShowTheStoreAsItIsNow)
{
    setProfiles({3});
    fill(1, 0);
    EXPECT_EQ(ctl->ProfileXDataView(1).size(), 3u);
    ctl->Profile(1)->setNumSamples(5);
    const std::span<const double> xs = ctl->ProfileXDataView(1);
    EXPECT_EQ(std::vector<double>(xs.begin(), xs.end()), (std::vector<double>{1, 2, 3, 0, 0}));
    ctl->Profile(1)->setNumSamples(2);
    const std::span<const double> ys = ctl->ProfileYDataView(1);
    EXPECT_EQ(std::vector<double>(ys.begin(), ys.end()), (std::vector<double>{-1, -2}));
    EXPECT_EQ(ctl->ProfileData(1, nullptr, 0), 2);
}

// A refused index and a failed read are reported exactly as the Variant getters
// report them, and nothing is read.
TEST_F(DataTest, FastReadsReportAsTheVariantGettersDo)
{
    setProfiles({4, 6});
    fill(1, 10);
    struct Case {
        const char* name;
        std::function<Variant(short)> variant;
        std::function<bool(short)> fastGivesNothing;
    };
    double buffer[12] = {};
    const Case cases[] = {
        {"ProfileData", [&](short i) { return ctl->ProfileData(i); }, [&](short i) { return ctl->ProfileData(i, buffer, 6) == -1; }},
        {"ProfileXData", [&](short i) { return ctl->ProfileXData(i); },
         [&](short i) { return ctl->ProfileXDataView(i).empty() && ctl->ProfileXData(i, buffer, 6) == -1; }},
        {"ProfileYData", [&](short i) { return ctl->ProfileYData(i); },
         [&](short i) { return ctl->ProfileYDataView(i).empty() && ctl->ProfileYData(i, buffer, 6) == -1; }},
    };
    Y(2).resize(2); // shorter than its sample count, with no resize pending
    for (const Case& c : cases) {
        for (short index : {short(0), short(3), short(-1), short(2)}) {
            if (index == 2 && std::string(c.name) == "ProfileXData")
                continue; // X of profile 2 is whole: nothing fails
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(index));
            clearLog();
            s().log.ErrorMsgShown = false;
            EXPECT_TRUE(c.variant(index).isEmpty());
            const QStringList variantLines = logLines();
            const QStringList variantBoxes = boxes.texts();
            ASSERT_FALSE(variantLines.isEmpty());

            clearLog();
            s().log.ErrorMsgShown = false;
            EXPECT_TRUE(c.fastGivesNothing(index));
            QStringList expected;
            const int calls = std::string(c.name) == "ProfileData" ? 1 : 2;
            for (int i = 0; i < calls; ++i)
                expected << variantLines;
            EXPECT_EQ(logLines(), expected);
            EXPECT_EQ(boxes.texts().value(0), variantBoxes.value(0));
        }
    }
    EXPECT_EQ(buffer[0], 0.0);
    EXPECT_EQ(X(1), (std::vector<double>{11, 12, 13, 14}));
}
