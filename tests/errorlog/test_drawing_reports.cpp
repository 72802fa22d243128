// The error log of a drawing pass: samples a log scale cannot take are reported in
// a bounded number of lines, once per change of the samples, not on every redraw. A
// log that cannot be written (its name a FIFO that nobody reads) is passed over at
// once: the report still reaches the user, and the drawing never waits on it.
#include "interact/InteractFixture.h"
#include "support/Waits.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <vector>

using namespace Orvane4_4;

namespace {

// A shown control made in a temporary folder (its log folder), logging on with sink.
class DrawingLog : public interacttest::InteractTest {
protected:
    // Profile 1 with `n` samples at X = 0 (Y = 1..n).
    void assignZeros(int n)
    {
        std::vector<double> v;
        for (int k = 0; k < n; ++k) {
            v.push_back(0);
            v.push_back(k + 1);
        }
        ctl->setChartData(v.data(), n, 2);
    }
};

} // namespace

TEST_F(DrawingLog, ValuesALogScaleCannotTakeAreLoggedBoundedAndOncePerDataChange)
{
    const int n = 3000;
    ctl->Profile(1)->setNumSamples(n);
    ctl->Profile(1)->setMarkerOption(loCustom);
    ScaleClass& x = *ctl->XScale(1);
    x.setScaleType(stLog);
    x.setScaleMode(smManual);
    x.setMin(1);
    x.setMax(1000);
    ScaleClass& y = *ctl->YScale(1);
    y.setScaleMode(smManual);
    y.setMin(0);
    y.setMax(n);
    assignZeros(n);
    ctl->Refresh();
    ctl->Refresh();

    // Each segment's two ends and each marker: 2 (n - 1) + n values.
    const int all = 2 * (n - 1) + n;
    const QString prefix = QStringLiteral("[frmMain.Orvane4Ctl1] 3/5/24 2:07:09 PM ");
    const QString summary = prefix + QStringLiteral("Error message: (DrawPlot) ") + QString::number(all - 100)
                            + QStringLiteral(" more values a log scale cannot take were not logged (") + QString::number(all)
                            + QStringLiteral(" in all).");
    QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[0], prefix + QStringLiteral("(DrawPlot - Invalid x-value(s) for log scales.  Refer to profile 1, datapoint "
                                                "index 1 and 2) 5 Invalid procedure call or argument"));
    EXPECT_EQ(lines[99], prefix + QStringLiteral("(DrawPlot - Invalid x-value(s) for log scales.  Refer to profile 1, datapoint "
                                                 "index 50 and 51) 5 Invalid procedure call or argument"));
    EXPECT_EQ(lines[100], summary);
    // One box for the first report, none on the second Refresh.
    ASSERT_EQ(sink.calls().size(), 1);
    EXPECT_TRUE(sink.texts()[0].contains(QStringLiteral("Invalid x-value(s) for log scales"))) << sink.texts()[0].toStdString();

    // New samples are reported again, once.
    sink.clear();
    assignZeros(n);
    ctl->Refresh();
    ctl->Refresh();
    lines = logLines();
    ASSERT_EQ(lines.size(), 202);
    EXPECT_EQ(lines[101], lines[0]);
    EXPECT_EQ(lines[201], summary);
    EXPECT_EQ(sink.calls().size(), 1);
}

TEST_F(DrawingLog, ALogThatIsAFifoDoesNotHoldUpARefreshThatReportsAnError)
{
    const std::string log = dir.filePath(QStringLiteral("OrvaneERR.log")).toStdString();
    QFile::remove(QString::fromStdString(log));
    ASSERT_EQ(::mkfifo(log.c_str(), 0666), 0);
    const int n = 10;
    ctl->Profile(1)->setNumSamples(n);
    ScaleClass& x = *ctl->XScale(1);
    x.setScaleType(stLog);
    x.setScaleMode(smManual);
    x.setMin(1);
    x.setMax(1000);
    assignZeros(n);

    // Should the log be waited on, a reader comes when the wait has become a hang, and
    // says so.
    std::promise<void> refreshed;
    std::future<void> done = refreshed.get_future();
    std::future<bool> unblocked = std::async(std::launch::async, [&] {
        if (done.wait_for(testsupport::kHangGuard) == std::future_status::ready)
            return false;
        const int reader = ::open(log.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        done.wait();
        if (reader >= 0)
            ::close(reader);
        return true;
    });
    ctl->Refresh();
    refreshed.set_value();

    EXPECT_FALSE(unblocked.get()) << "the refresh waited for a reader of the log";
    ASSERT_EQ(sink.calls().size(), 1);
    EXPECT_TRUE(sink.texts()[0].contains(QStringLiteral("Invalid x-value(s) for log scales"))) << sink.texts()[0].toStdString();
    struct stat st {};
    ASSERT_EQ(::lstat(log.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO stays as it was";
}
