// A control larger than the drawing buffers the process can have: what cannot be
// made (a surface's layer, the window's backing store, a capture) is drawn without,
// the control says so once through its error road, and goes on.

#include "ScaleCases.h"
#include "Orvane4_4.h"
#include "support/AddressSpaceCap.h"
#include "support/AsUser.h"
#include "support/OffscreenScreens.h"
#include "support/ParamName.h"
#include "support/Sanitizers.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace too_large {
using testsupport::PrintTo;

using namespace Orvane4_4;

// A sanitizer build reserves terabytes of address space for its shadow memory, so
// it cannot run under an address limit at all.
const bool kAddressSanitizer = testsupport::underAddressSanitizer();

using devicescale_test::ScaleCase;

const ScaleCase kScaleCases[] = {devicescale_test::kScaleOne, devicescale_test::kScaleTwo};

// A control in a fresh log folder, its boxes recorded, in a child on a screen of
// the case's scale (ranInChild).
class TooLarge : public ::testing::TestWithParam<ScaleCase> {
protected:
    // Runs the test again in a child on a screen of the case's scale (the screens of
    // Qt's offscreen platform in `screens`, a file, when given) and checks that it
    // passed there: true in the parent, which has nothing more to do.
    bool ranInChild(const QString& screens = QString())
    {
        if (testsupport::inRerunChild())
            return false;
        std::vector<std::pair<std::string, std::string>> env{{"QT_SCALE_FACTOR", GetParam().scale}};
        if (!screens.isEmpty())
            env.push_back({"QT_QPA_PLATFORM", testsupport::offscreenWithScreens(screens)});
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(env);
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return true;
    }

    // The log's lines of error 7, and of those the ones a procedure wrote.
    QStringList outOfMemory() const
    {
        QFile log(logFolder.filePath(QStringLiteral("OrvaneERR.log")));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral(") 7 Out of memory"));
    }
    qsizetype outOfMemoryFrom(const QString& procedure) const
    {
        return outOfMemory().filter(QLatin1Char('(') + procedure + QStringLiteral(" - ")).size();
    }
    std::string boxTexts() const { return boxes.texts().join(QLatin1Char('|')).toStdString(); }

    // The child's controls log into the folder.
    void SetUp() override
    {
        ASSERT_TRUE(logFolder.isValid());
        if (testsupport::inRerunChild()) {
            ASSERT_TRUE(QDir::setCurrent(logFolder.path()));
        }
    }

    // The control logs and shows its boxes.
    static void logHere(Orvane4Ctl& ctl)
    {
        ctl.LogFile()->setEnable(true);
        ctl.LogFile()->setDisplayErrorMsg(true);
    }

    QTemporaryDir logFolder;
    const platform::RecordingMessageSink boxes;
};

// In a child on a screen of the case's scale, with room for less than the window's
// backing store of a 16384 x 8192 control (and so for none of its plot-sized
// layers either): shown, redrawn and saved, it draws what it can; made smaller
// again, it draws as ever.
TEST_P(TooLarge, AControlBeyondItsBuffersIsShownAndSavedWithoutThem)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "a sanitizer build cannot run under an address limit";
    if (ranInChild())
        return;
    const QSize huge(16384, 8192);
    const double ratio = qApp->devicePixelRatio();
    const double backingStore = 4.0 * huge.width() * huge.height() * ratio * ratio;
    const testsupport::AddressSpaceCap cap(rlim_t(backingStore * 3 / 4));
    ASSERT_TRUE(cap.active());

    Orvane4Ctl ctl;
    ctl.resize(huge);
    ctl.Legend()->setVisible(true);
    ctl.show();
    ctl.Refresh();
    ctl.repaint();
    QCoreApplication::processEvents();
    ctl.Image();
    ctl.resize(400, 300);
    ctl.Refresh();
    ctl.repaint();
    EXPECT_FALSE(ctl.Image().isNull());
}

// In a child on a screen of the case's scale, under an address limit far below its
// buffers: a 20,000 x 20,000 control refreshed, painted and captured twice says so
// once, error 7 in one box and one line of the log. Made small enough it draws
// again, with nothing more to say; made too large again, it says so again.
TEST_P(TooLarge, AControlBeyondItsBuffersSaysSoOnceAndDrawsAgainWhenItFits)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "a sanitizer build cannot run under an address limit";
    if (ranInChild())
        return;
    const testsupport::AddressSpaceCap cap(rlim_t(512) << 20);
    ASSERT_TRUE(cap.active());

    Orvane4Ctl ctl;
    logHere(ctl);
    const auto draw = [&](QSize size, int times) {
        ctl.resize(size);
        QImage picture;
        for (int i = 0; i < times; ++i) {
            ctl.Refresh();
            ctl.repaint();
            QCoreApplication::processEvents();
            picture = ctl.Image();
        }
        return picture;
    };
    ctl.show();
    EXPECT_TRUE(draw(QSize(20000, 20000), 2).isNull());
    ASSERT_EQ(boxes.calls().size(), 1) << boxTexts();
    EXPECT_TRUE(boxes.calls().front().text.contains(QStringLiteral("7 Out of memory")));
    EXPECT_EQ(outOfMemory().size(), 1);

    const QImage picture = draw(QSize(400, 300), 1);
    ASSERT_EQ(picture.size(), QSize(400, 300));
    EXPECT_GT(picture.convertToFormat(QImage::Format_Indexed8).colorCount(), 2) << "the chart is drawn";
    EXPECT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(outOfMemory().size(), 1);

    draw(QSize(20000, 20000), 1);
    EXPECT_EQ(outOfMemory().size(), 2);
}

// The render's road alone: on a screen 16384 pixels wide, a control of 800 x 600,
// whose window's buffer is made, drawn with a short title of 300 points; under an
// address limit below the layer of a title reaching past the largest side a layer
// has (16384 device pixels), given such a title, refreshed, painted and captured
// twice. It says so once, from the render (the capture's or the refresh's).
TEST_P(TooLarge, ALayerBeyondTheLimitInAControlThatFitsIsReportedOnceByTheRender)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "a sanitizer build cannot run under an address limit";
    const QString screens = logFolder.filePath(QStringLiteral("screens.json"));
    if (!testsupport::inRerunChild()) {
        ASSERT_TRUE(testsupport::writeOffscreenScreens(screens, {{"wide", QSize(16384, 4096), 1}}));
    }
    if (ranInChild(screens))
        return;
    Orvane4Ctl ctl;
    logHere(ctl);
    ctl.resize(800, 600);
    ctl.TitleFont()->setSize(300);
    ctl.setTitle(QStringLiteral("T"));
    ctl.show();
    const auto draw = [&] {
        ctl.Refresh();
        ctl.repaint();
        QCoreApplication::processEvents();
        return ctl.Image();
    };
    draw();
    ASSERT_TRUE(boxes.calls().isEmpty()) << boxTexts();
    const testsupport::AddressSpaceCap cap(rlim_t(16) << 20);
    ASSERT_TRUE(cap.active());
    ctl.setTitle(QString(200, QLatin1Char('W')));
    draw();
    const QImage picture = draw();
    ASSERT_EQ(boxes.calls().size(), 1) << boxTexts();
    EXPECT_TRUE(boxes.calls().front().text.contains(QStringLiteral("7 Out of memory"))) << boxTexts();
    EXPECT_EQ(outOfMemory().size(), 1) << outOfMemory().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outOfMemoryFrom(QStringLiteral("GenerateChart")) + outOfMemoryFrom(QStringLiteral("CaptureChartImage")), 1)
        << outOfMemory().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(picture.size(), QSize(800, 600));
}

// The window's road alone: a control of 6000 x 4000 drawn while there is room, then,
// with no room left for its window's buffer, shown: it says so once, from the paint,
// and the layers it has need nothing new.
TEST_P(TooLarge, AWindowBeyondItsBufferWithItsLayersMadeIsReportedOnceByThePaint)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "a sanitizer build cannot run under an address limit";
    if (ranInChild())
        return;
    Orvane4Ctl ctl;
    logHere(ctl);
    ctl.resize(6000, 4000);
    ctl.Refresh();
    const testsupport::AddressSpaceCap cap(rlim_t(32) << 20);
    ASSERT_TRUE(cap.active());
    ctl.show();
    ctl.repaint();
    QCoreApplication::processEvents();
    ctl.repaint();
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.calls().size(), 1) << boxTexts();
    EXPECT_TRUE(boxes.calls().front().text.contains(QStringLiteral("7 Out of memory"))) << boxTexts();
    EXPECT_EQ(outOfMemoryFrom(QStringLiteral("UserControl_Paint")), 1) << outOfMemory().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(outOfMemory().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, TooLarge, ::testing::ValuesIn(kScaleCases), testsupport::ParamName());

} // namespace too_large
