// Every node of these branches shown through the tree's dispatcher, in both
// orders and again, rendered with no message box; one picture per example is kept
// under the build folder.

#include "ExamplesFixture.h"

#include "platform/PropertyBag.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace examplestest;

namespace {

class WalkTest : public ShellTest {
protected:
    // The chart's whole state as the control saves it.
    QByteArray savedState()
    {
        platform::PropertyBag bag;
        chart().WriteProperties(bag);
        return bag.toText();
    }
};

TEST_F(WalkTest, EveryNodeRendersWithoutAMessageBox)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/demo_examples_basics");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* key : ExampleKeys()) {
        form->ShowExample(KeyNumber(key));
        const QImage picture = chart().Image();
        EXPECT_FALSE(picture.isNull()) << key;
        EXPECT_FALSE(form->txtDescription->Text().isEmpty()) << key;
        EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/%1.png").arg(QLatin1String(key)))) << key;
    }
    // Backwards, and each example again at once, at two window sizes.
    const auto& keys = ExampleKeys();
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) {
        form->resize((it - keys.rbegin()) % 2 ? QSize(700, 500) : QSize(1400, 950));
        form->ShowExample(KeyNumber(*it));
        form->ShowExample(KeyNumber(*it));
        EXPECT_FALSE(chart().Image().isNull()) << *it;
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WalkTest, EveryViewTakesEveryExampleAtTwoSizes)
{
    for (int view = 0; view < 3; ++view) {
        form->optView[std::size_t(view)]->setValue(true);
        for (const char* key : ExampleKeys()) {
            form->ShowExample(KeyNumber(key));
            form->resize(QSize(640, 480));
            form->LayoutForm();
            form->resize(QSize(1500, 1000));
            form->LayoutForm();
        }
    }
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WalkTest, AliasShowsTheFiveScalesExample)
{
    form->ShowExample(5);
    EXPECT_EQ(form->CurrentExample, 66);
    EXPECT_EQ(chart().NumYScales(), 5);
    EXPECT_TRUE(form->txtDescription->Text().startsWith(QLatin1String("5 Y Scales, 3x2 Stacked")));
}

// An example shown twice in a row leaves the same chart (with the random values
// held fixed).
TEST_F(WalkTest, ReselectingGivesTheSameChart)
{
    const tallowby::ScopedRnd fixed([] { return 0.375f; });
    for (const char* key : ExampleKeys()) {
        if (KeyNumber(key) == 26)
            continue; // 8000 profiles: covered by the settings table
        form->ShowExample(KeyNumber(key));
        const QByteArray first = savedState();
        form->ShowExample(KeyNumber(key));
        EXPECT_EQ(savedState(), first) << key;
    }
}

} // namespace

namespace {

// A data file missing at start-up: its examples say so and set up nothing; the
// others run.
TEST(MissingDataFileTest, ExampleNamesTheFileAndLeavesTheResetChart)
{
    platform::setTwipsPerPixelOverride(15, 15);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir data(shelltest::BuildDataFolders().first());
    for (const QString& name : data.entryList(QDir::Files)) {
        if (name != QLatin1String("041.txt")) {
            ASSERT_TRUE(QFile::copy(data.filePath(name), folder.filePath(name)));
        }
    }
    platform::RecordingMessageSink boxes;
    tallowby::frmMain form({folder.path()});
    form.show();
    form.Form_Activate();
    ASSERT_EQ(boxes.calls().size(), 1); // the start-up message naming the file
    form.ShowExample(41);
    EXPECT_TRUE(form.txtDescription->Text().contains(QLatin1String("041.txt")));
    EXPECT_EQ(form.Orvane4Ctl1->NumProfiles(), 1);
    EXPECT_EQ(form.CurrentExample, 41);
    form.ShowExample(42);
    EXPECT_EQ(form.Orvane4Ctl1->NumProfiles(), 8);
    EXPECT_EQ(boxes.calls().size(), 1);
    platform::setTwipsPerPixelOverride(0, 0);
}

} // namespace
