// Tallowby on a laptop's screen, 1366 x 768 at scale 2 (and the stacked overview at
// 1.5 and 1.75 too), in a child process whose screen is set before the application
// exists: the examples whose stacks are short or whose captions are long, as the
// window opens there, show every tick label and caption inside the chart, none over
// another, and a caption too long for its scale shortened at its end with an
// ellipsis, not cut at both ends. "Extended DateTime" zoomed twice, to a range whose
// first date stands at the plot's left edge, keeps that date whole at the chart's.

#include "ToolbarMouse.h"
#include "demo_shell/ShellFixture.h"

#include "support/AsUser.h"
#include "support/OffscreenScreens.h"
#include "support/ParamName.h"
#include "support/ScaleLabels.h"
#include "support/Waits.h"

#include <QTemporaryDir>
#include <QTest>

namespace labels_on_a_laptop {

struct ExampleCase {
    const char* name;
    short example;
    const char* scale;
    // Rubber bands drawn before the labels are read, each from the plot's pixel
    // column given to its middle; 0 ends the list.
    int zooms[3];
};

void PrintTo(const ExampleCase& c, std::ostream* os)
{
    *os << c.name;
}

class LabelsOnALaptop : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(LabelsOnALaptop, EveryLabelIsWholeInsideTheChartAndNoneLiesOverAnother)
{
    const ExampleCase& c = GetParam();
    if (!testsupport::inRerunChild()) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString config = dir.filePath(QStringLiteral("screens.json"));
        ASSERT_TRUE(testsupport::writeOffscreenScreens(config, {{"laptop", QSize(1366, 768), 1}}));
        const testsupport::UserRunResult run = testsupport::rerunWithEnvironment(
            {{"QT_QPA_PLATFORM", testsupport::offscreenWithScreens(config)}, {"QT_SCALE_FACTOR", c.scale}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return;
    }
    ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), QString::fromLatin1(c.scale).toDouble());
    platform::RecordingMessageSink boxes;
    tallowby::ResetRnd();
    tallowby::frmMain form(shelltest::BuildDataFolders());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form, testsupport::kHangGuardMs));
    form.Form_Activate();
    form.ShowExample(c.example);
    // A trend's appends would move its scales between the drawing and the reading.
    for (tallowby::Timer* timer : {form.Timer1, form.Timer2, form.Timer3})
        timer->setEnabled(false);
    testsupport::settleEvents();
    Orvane4_4::Orvane4Ctl& ctl = *form.Orvane4Ctl1;
    for (const int x : c.zooms)
        if (x > 0)
            toolbar_mouse::zoomWithTheMouse(ctl, x);

    const std::vector<testsupport::ShownLabel> labels = testsupport::readScaleLabels(ctl);
    QStringList all;
    for (const testsupport::ShownLabel& l : labels)
        all << testsupport::describe(l);
    EXPECT_FALSE(labels.empty());
    const QStringList faults = testsupport::labelFaults(labels, QSizeF(ctl.size()));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString() << "\nof the chart's labels:\n"
                                  << all.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Examples, LabelsOnALaptop,
                         ::testing::Values(ExampleCase{"OverviewYStackedAtTwo", 202, "2", {}},
                                           ExampleCase{"OverviewYStackedAtOneAndThreeQuarters", 202, "1.75", {}},
                                           ExampleCase{"OverviewYStackedAtOneAndAHalf", 202, "1.5", {}},
                                           ExampleCase{"TrendingAnalogAndBoolean", 6, "2", {}},
                                           ExampleCase{"ThreeYScalesStacked", 65, "2", {}},
                                           ExampleCase{"DateTime2", 69, "2", {}},
                                           ExampleCase{"ExtendedDateTimeZoomedTwice", 70, "2", {1, 78}},
                                           ExampleCase{"Boolean", 77, "2", {}},
                                           ExampleCase{"ThreeRandomStacked", 82, "2", {}},
                                           ExampleCase{"AnalogAndBoolean", 87, "2", {}}),
                         testsupport::ParamName());

} // namespace labels_on_a_laptop
