// A shown strip chart repaints, at an append, what the append changed: the plot and
// the X strip. A Y caption made of what it was made of before is not printed again, so
// neither it nor the Y strip that copies it repaints; a legend whose rows show what
// they showed is filled again without a repaint. A caption whose text, font,
// colour or background changes is printed anew, and it and the Y strip show what a new
// control given the same settings shows.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/MessageBox.h"
#include "render/Legend.h"
#include "support/PixelDifference.h"
#include "support/Waits.h"

#include <QApplication>
#include <QBackingStore>
#include <QTableView>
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

// What the window shows on the screen against what a whole repaint of it shows: a part
// whose repaint was left out differs.
QString unpainted(Orvane4Ctl& ctl)
{
    const auto shown = [&] {
        QPaintDevice* device = ctl.backingStore() ? ctl.backingStore()->paintDevice() : nullptr;
        return device && device->devType() == QInternal::Image ? static_cast<const QImage*>(device)->copy() : QImage();
    };
    const QImage before = shown();
    if (before.isNull())
        return QStringLiteral("no window pixels");
    ctl.update();
    testsupport::settleEvents();
    return testsupport::describe(testsupport::pixelDifference(before, shown()));
}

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

TEST(AppendPaints, AnAppendThatChangesNoCaptionNorLegendRepaintsNoneOfThem)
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
        EXPECT_EQ(counter.of(c.s.LegendGrid), 0);
        EXPECT_EQ(counter.of(c.s.LegendGrid->viewport()), 0);
        EXPECT_EQ(unpainted(c.ctl), QString());
    }
}

// A legend row that changes between two appends is repainted, and the legend shows what
// a new control given the same settings shows.
TEST(AppendPaints, ALegendRowThatChangesIsRepaintedAsANewControlShowsIt)
{
    Chart c(true);
    PaintCounter counter;
    c.ctl.Profile(2)->setLabel(QStringLiteral("Pressure"));
    c.append(1);
    c.ctl.Redraw();
    testsupport::settleEvents();
    EXPECT_GE(counter.of(c.s.LegendGrid->viewport()), 1);
    EXPECT_EQ(unpainted(c.ctl), QString());

    Chart want(true);
    want.ctl.Profile(2)->setLabel(QStringLiteral("Pressure"));
    want.append(int(c.next - want.next));
    want.ctl.Refresh();
    testsupport::settleEvents();
    EXPECT_EQ(testsupport::describe(testsupport::pixelDifference(c.s.LegendGrid->grab().toImage(), want.s.LegendGrid->grab().toImage())),
              QString());
}

// A legend fill whose failure is reported in a message box: while the box lets the
// event loop run, the grid shows the rows it showed before the fill, and once the fill
// is done the window shows what a whole repaint shows.
TEST(AppendPaints, ALegendFillShowsWholeRowsWhileItsMessageBoxIsUp)
{
    Chart c(true);
    c.ctl.LogFile()->setDisplayErrorMsg(true);
    c.ctl.CrossHairs()->setYCoordInLegend(true);
    c.ctl.SetCrosshairs(true);
    testsupport::settleEvents();
    QTableView& grid = *c.s.LegendGrid;
    const QImage before = grid.grab().toImage();

    int boxes = 0;
    QStringList during;
    const auto previous = platform::MessageBox::setSink([&](const platform::MessageBoxCall&) {
        ++boxes;
        grid.viewport()->update(); // as an expose of the grid while the box is up
        testsupport::settleEvents();
        during << testsupport::describe(testsupport::pixelDifference(grid.grab().toImage(), before));
    });
    SetLegendValueLookup([](ChartState&, short, double) { return QStringLiteral("not a number"); });
    c.ctl.Redraw();
    SetLegendValueLookup(nullptr);
    platform::MessageBox::setSink(previous);
    testsupport::settleEvents();

    EXPECT_GE(boxes, 1);
    EXPECT_EQ(during.join(QString()), QString());
    EXPECT_EQ(unpainted(c.ctl), QString());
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
