// A shown strip chart repaints, at an append, what the append changed: the plot and
// the X strip. A Y caption made of what it was made of before is not printed again, so
// neither it nor the Y strip that copies it repaints. A caption whose text, font,
// colour or background changes is printed anew, and it and the Y strip show what a new
// control given the same settings shows.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "support/PixelDifference.h"
#include "support/Waits.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace append_paints {

using namespace Orvane4_4;

constexpr int kProfiles = 3;
constexpr int kWindow = 40;

// Paint events by receiver, while it lives.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    std::map<const QObject*, int> paints;
    int of(const QObject* o) const
    {
        const auto it = paints.find(o);
        return it == paints.end() ? 0 : it->second;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints[watched];
        return false;
    }
};

std::vector<double> rows(long from, int count)
{
    std::vector<double> v;
    for (long k = from; k < from + count; ++k)
        for (int p = 0; p < kProfiles; ++p)
            v.insert(v.end(), {double(k), 4.0 * p + double(k % 5)});
    return v;
}

void settings(Orvane4Ctl& ctl)
{
    ctl.resize(640, 420);
    ctl.setNumProfiles(kProfiles);
    ctl.Legend()->setVisible(true);
    ctl.YScale(1)->setLabel(QStringLiteral("Volts"));
    for (short p = 1; p <= kProfiles; ++p)
        ctl.Profile(p)->setNumSamples(kWindow);
    ctl.Trend()->setEnable(true);
    ctl.Trend()->setDisplayLength(25);
}

struct Chart {
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);
    long next = 0;

    explicit Chart(bool shown)
    {
        settings(ctl);
        append(kWindow);
        ctl.Refresh();
        if (shown) {
            ctl.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&ctl, testsupport::kHangGuardMs));
            ctl.Refresh();
            testsupport::settleEvents();
        }
    }
    void append(int count)
    {
        ctl.Trend()->AddData(count, rows(next, count), 2 * kProfiles);
        next += count;
    }
};

TEST(AppendPaints, AnAppendThatChangesNoCaptionRepaintsNeitherCaptionNorYStrip)
{
    Chart c(true);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        PaintCounter counter;
        c.append(1);
        c.ctl.Redraw();
        testsupport::settleEvents();
        EXPECT_GE(counter.of(c.s.GraphPictureVisible), 1);
        EXPECT_GE(counter.of(c.s.picXScalesVisible), 1);
        EXPECT_EQ(counter.of(c.s.picYLabel[0]), 0);
        EXPECT_EQ(counter.of(c.s.picYScalesVisible), 0);
    }
}

// What changes between two appends, on the chart and on the control it is compared with.
struct Change {
    const char* name;
    std::function<void(Orvane4Ctl&)> apply;
};

void PrintTo(const Change& c, std::ostream* os)
{
    *os << c.name;
}

class CaptionChange : public ::testing::TestWithParam<Change> {};

TEST_P(CaptionChange, IsPrintedAnewAndShowsWhatANewControlShows)
{
    Chart c(true);
    c.append(1);
    c.ctl.Redraw();
    testsupport::settleEvents();

    PaintCounter counter;
    GetParam().apply(c.ctl);
    c.append(1);
    c.ctl.Redraw();
    testsupport::settleEvents();
    EXPECT_GE(counter.of(c.s.picYLabel[0]), 1);

    // A new control given the final window and the change at once: the same caption
    // picture and the same Y strip.
    Chart want(true);
    GetParam().apply(want.ctl);
    want.append(int(c.next - want.next));
    want.ctl.Refresh();
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::describe(testsupport::pixelDifference(c.s.picYLabel[0]->image(), want.s.picYLabel[0]->image())),
              QString());
    EXPECT_EQ(testsupport::describe(testsupport::pixelDifference(c.s.picYScalesVisible->screenImage(),
                                                                 want.s.picYScalesVisible->screenImage())),
              QString());
}

const Change kChanges[] = {
    {"Text", [](Orvane4Ctl& ctl) { ctl.YScale(1)->setLabel(QStringLiteral("Amps")); }},
    {"TwoLines", [](Orvane4Ctl& ctl) { ctl.YScale(1)->setLabel(QStringLiteral("Volts\r\nRMS")); }},
    {"FontSize", [](Orvane4Ctl& ctl) { ctl.YScale(1)->LabelFont()->setSize(12); }},
    {"FontBold", [](Orvane4Ctl& ctl) { ctl.YScale(1)->LabelFont()->setBold(true); }},
    {"Colour", [](Orvane4Ctl& ctl) { ctl.YScale(1)->LabelFont()->setColor(0x0000ff); }},
    {"BackColour", [](Orvane4Ctl& ctl) { ctl.setBackColor(0x00e0ffff); }},
};

INSTANTIATE_TEST_SUITE_P(Trend, CaptionChange, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

} // namespace append_paints
