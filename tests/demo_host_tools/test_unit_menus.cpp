// Unit menus on the scales and the hand pointers over a scale that can be dragged.

#include "Shell2Fixture.h"

#include "shell/HandPictures.h"
#include "platform/draw/DeviceRatio.h"

#include <QAction>
#include <QImageWriter>
#include <QMenu>
#include <QTemporaryDir>

using namespace shell2test;

namespace {

class UnitMenuTest : public Shell2Test {
protected:
    void SetUp() override
    {
        Shell2Test::SetUp();
        form->popupMenu = [this](QMenu*, const QPoint&) { ++popups; };
    }
    QStringList items()
    {
        QStringList list;
        for (QAction* a : form->mnuScaleUnits)
            list << (a->isChecked() ? QStringLiteral("*") : QString()) + a->text();
        return list;
    }
    void rightPress(bool y, short index) { form->Orvane4Ctl1_ScaleMouseDown(y, 2, index, 100, 100); }
    void showFiveScales(short example)
    {
        showChart(example, {{{0, 1}}, {{0, 1}}, {{0, 1}}, {{0, 1}}, {{0, 1}}}, 0, 100, -50, 50, [](tallowby::frmMain& f) {
            Orvane4Ctl& c = *f.Orvane4Ctl1;
            c.setNumYScales(5);
            for (short i = 1; i <= 5; ++i)
                c.Profile(i)->setYScale(i);
            c.setYStacking(true);
            c.setNumYStacks(2);
            c.YStack(1)->setNumYScales(3);
            c.YStack(2)->setNumYScales(2);
            c.Scrollbars()->setHorizontalVisible(false);
            c.Scrollbars()->setVerticalVisible(false);
        });
    }
    int popups = 0;
};

TEST_F(UnitMenuTest, RotarySpeedMenuChecksTheBaseUnit)
{
    showChart(41, {{{0, 1}}});
    rightPress(false, 1);
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(form->mnuScale->property("Tag").toString(), QStringLiteral("X1-35"));
    EXPECT_EQ(items(), (QStringList{QString::fromUtf8("°/s"), QString::fromUtf8("°/min"), "rad/s", "rad/min", "rev/s", "*rpm"}));
}

TEST_F(UnitMenuTest, ChosenUnitSetsFactorAndCaptionAndIsFoundAgain)
{
    showFiveScales(123);
    rightPress(true, 1);
    ASSERT_EQ(form->mnuScale->property("Tag").toString(), QStringLiteral("Y1-0"));
    const int in = int(items().indexOf(QStringLiteral("in")));
    ASSERT_GT(in, 0);
    form->mnuScaleUnits[std::size_t(in)]->trigger();
    EXPECT_EQ(chart().YScaleFactor(1), 39.3700787401575);
    EXPECT_EQ(chart().YScale(1)->Label(), QStringLiteral("in"));
    rightPress(true, 1);
    EXPECT_TRUE(form->mnuScaleUnits[std::size_t(in)]->isChecked());
    EXPECT_EQ(items().filter(QStringLiteral("*")).size(), 1);

    rightPress(false, 1);
    form->mnuScaleUnits[1]->trigger(); // "ms"
    EXPECT_EQ(chart().XScale(1)->Label(), QStringLiteral("Time (ms)"));
    EXPECT_EQ(chart().XScaleFactor(1), 1000);
}

TEST_F(UnitMenuTest, ScalesWithoutAMenuShowNone)
{
    struct Case {
        short example;
        bool y;
        short index;
    };
    showChart(41, {{{0, 1}}});
    for (const Case c : {Case{41, true, 2}, Case{41, false, 2}}) {
        rightPress(c.y, c.index);
        EXPECT_EQ(popups, 0) << c.example << (c.y ? " Y" : " X") << c.index;
    }
    showChart(79, {{{0, 1}}});
    rightPress(true, 1);
    rightPress(false, 1);
    showFiveScales(123);
    rightPress(false, 2);
    rightPress(true, 6);
    EXPECT_EQ(popups, 0);
}

TEST_F(UnitMenuTest, ScalesBelongToTheirStacks)
{
    showFiveScales(123);
    const short expected[] = {0, 1, 1, 1, 2, 2, 0};
    for (short n = 1; n <= 6; ++n)
        EXPECT_EQ(form->YStackOfYScale(n), expected[n]) << n;
    chart().setYStacking(false);
    EXPECT_EQ(form->YStackOfYScale(5), 1);
}

TEST_F(UnitMenuTest, HandsShowOnlyWhileZoomedInOverTheDraggablePart)
{
    showFiveScales(123);
    QTemporaryDir folder;
    ASSERT_TRUE(tallowby::WriteHandCursorFiles(folder.path()));
    form->cursorFolderOverride = folder.path();
    const auto stack2 = chart().YStack(2);
    const float x = stack2->Left() - 100, y = stack2->Top() + stack2->Height() / 2;
    form->Orvane4Ctl1_ScaleMouseMove(true, 0, 4, x, y);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor); // not zoomed in
    form->ChartZoomedIn = true;
    form->Orvane4Ctl1_ScaleMouseMove(true, 0, 4, x, y);
    EXPECT_EQ(form->cursor().shape(), Qt::BitmapCursor);
    // Within 20 twips of the plot's left edge: back to the default pointer.
    form->Orvane4Ctl1_ScaleMouseMove(true, 0, 4, stack2->Left() - 10, y);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    // A left press there leaves the pointer; in the region it closes the hand.
    form->Orvane4Ctl1_ScaleMouseDown(true, 1, 4, stack2->Left() - 10, y);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    // With the files missing, Qt's own hands.
    form->cursorFolderOverride = folder.filePath(QStringLiteral("missing"));
    form->Orvane4Ctl1_ScaleMouseDown(true, 1, 4, x, y);
    EXPECT_EQ(form->cursor().shape(), Qt::ClosedHandCursor);
    // With the vertical scroll bar setting on, no hands over the Y scales.
    chart().Scrollbars()->setVerticalVisible(true);
    form->Orvane4Ctl1_ScaleMouseMove(true, 0, 4, x, y);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    // The X scale keeps its hands while its horizontal setting is off.
    const auto stack1 = chart().YStack(1);
    form->Orvane4Ctl1_ScaleMouseMove(false, 0, 1, stack1->Left() + 100, stack1->Top() + stack1->Height() + 100);
    EXPECT_EQ(form->cursor().shape(), Qt::OpenHandCursor);
    form->Orvane4Ctl1_ScaleMouseMove(false, 0, 1, stack1->Left() + 10, stack1->Top() + stack1->Height() + 100);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
}

// The hands are drawn at the screen's resolution: the shipped pictures become the
// same drawing at the device pixel ratio, with the hot spot still in the middle,
// while a picture of the user's own in the file is shown as it is.
TEST_F(UnitMenuTest, HandsAreDrawnAtTheScreensResolution)
{
    showFiveScales(123);
    QTemporaryDir folder;
    ASSERT_TRUE(tallowby::WriteHandCursorFiles(folder.path()));
    form->cursorFolderOverride = folder.path();
    form->ChartZoomedIn = true;
    const auto stack2 = chart().YStack(2);
    const float x = stack2->Left() - 100, y = stack2->Top() + stack2->Height() / 2;
    struct RatioBack {
        ~RatioBack() { platform::setDeviceRatioOverride(0); }
    } ratioBack;
    struct Row {
        double ratio;
        int deviceSide;
    };
    for (const Row& r : {Row{1, 32}, Row{1.5, 48}, Row{2, 64}}) {
        platform::setDeviceRatioOverride(r.ratio);
        for (const bool closed : {false, true}) {
            if (closed)
                form->Orvane4Ctl1_ScaleMouseDown(true, 1, 4, x, y);
            else
                form->Orvane4Ctl1_ScaleMouseMove(true, 0, 4, x, y);
            const QCursor shown = form->cursor();
            ASSERT_EQ(shown.shape(), Qt::BitmapCursor) << r.ratio;
            const QImage picture = shown.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(picture.size(), QSize(r.deviceSide, r.deviceSide)) << r.ratio << closed;
            EXPECT_EQ(picture.devicePixelRatio(), r.ratio);
            EXPECT_EQ(picture, tallowby::HandPicture(closed, r.ratio)) << r.ratio << closed;
        }
    }
    // A picture of the user's own, 32 x 32: shown as it is at ratio 2.
    QImage own(32, 32, QImage::Format_ARGB32);
    own.fill(Qt::red);
    ASSERT_TRUE(QImageWriter(QDir(folder.path()).filePath(QStringLiteral("Hand.ico")), "ico").write(own));
    platform::setDeviceRatioOverride(2);
    form->Orvane4Ctl1_ScaleMouseMove(true, 0, 4, x, y);
    const QImage shownOwn = form->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shownOwn.size(), QSize(32, 32));
    EXPECT_EQ(shownOwn.pixel(16, 16), QColor(Qt::red).rgba());
}

} // namespace
