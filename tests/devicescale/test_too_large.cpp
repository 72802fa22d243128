// A control larger than the drawing buffers the process can have: what cannot be
// made (a surface's layer, the window's backing store, a capture) is drawn without,
// the control says so once through its error road, and goes on.

#include "ScaleCases.h"
#include "Orvane4_4.h"
#include "support/AddressSpaceCap.h"
#include "support/AsUser.h"
#include "support/ParamName.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace too_large {

using namespace Orvane4_4;

// A sanitizer build reserves terabytes of address space for its shadow memory, so
// it cannot run under an address limit at all.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

using devicescale_test::ScaleCase;

const ScaleCase kScaleCases[] = {devicescale_test::kScaleOne, devicescale_test::kScaleTwo};

class TooLarge : public ::testing::TestWithParam<ScaleCase> {};

// Runs the test again in a child on a screen of the case's scale and checks that it
// passed there: true in the parent, which has nothing more to do.
bool ranInChild(const ScaleCase& c)
{
    if (testsupport::inRerunChild())
        return false;
    const testsupport::UserRunResult run = testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", c.scale}});
    EXPECT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return true;
}

// In a child on a screen of the case's scale, with room for less than the window's
// backing store of a 16384 x 8192 control (and so for none of its plot-sized
// layers either): shown, redrawn and saved, it draws what it can; made smaller
// again, it draws as ever.
TEST_P(TooLarge, AControlBeyondItsBuffersIsShownAndSavedWithoutThem)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "a sanitizer build cannot run under an address limit";
    if (ranInChild(GetParam()))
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
    if (ranInChild(GetParam()))
        return;
    QTemporaryDir logFolder;
    ASSERT_TRUE(logFolder.isValid());
    ASSERT_TRUE(QDir::setCurrent(logFolder.path()));
    const platform::RecordingMessageSink boxes;
    const testsupport::AddressSpaceCap cap(rlim_t(512) << 20);
    ASSERT_TRUE(cap.active());

    Orvane4Ctl ctl;
    ctl.LogFile()->setEnable(true);
    ctl.LogFile()->setDisplayErrorMsg(true);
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
    // The log's lines of error 7.
    const auto outOfMemory = [&] {
        QFile log(logFolder.filePath(QStringLiteral("OrvaneERR.log")));
        if (!log.open(QIODevice::ReadOnly))
            return qsizetype(0);
        return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral(") 7 Out of memory")).size();
    };
    ctl.show();
    EXPECT_TRUE(draw(QSize(20000, 20000), 2).isNull());
    ASSERT_EQ(boxes.calls().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(boxes.calls().front().text.contains(QStringLiteral("7 Out of memory")));
    EXPECT_EQ(outOfMemory(), 1);

    const QImage picture = draw(QSize(400, 300), 1);
    ASSERT_EQ(picture.size(), QSize(400, 300));
    EXPECT_GT(picture.convertToFormat(QImage::Format_Indexed8).colorCount(), 2) << "the chart is drawn";
    EXPECT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(outOfMemory(), 1);

    draw(QSize(20000, 20000), 1);
    EXPECT_EQ(outOfMemory(), 2);
}

INSTANTIATE_TEST_SUITE_P(Limits, TooLarge, ::testing::ValuesIn(kScaleCases), testsupport::ParamName());

} // namespace too_large
