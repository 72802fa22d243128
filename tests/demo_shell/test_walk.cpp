// Every node clicked, in every view, in order and in a shuffled order, twice over;
// screenshots of each view; start-up with data files that cannot be read.

#include "ShellFixture.h"

#include "shell/ExampleRegistry.h"

#include "platform/Color.h"

#include <QDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <algorithm>
#include <random>

using namespace shelltest;
using tallowby::ExampleTree;

namespace {

short mapped(short n)
{
    return n == 4 ? 126 : n == 5 ? 66 : n == 6 ? 87 : n;
}

class WalkTest : public ShellTest {
protected:
    // A mouse click on the node; in the "Chart" view, where the tree is hidden, the
    // tree's click notification itself.
    void click(QTreeWidgetItem* item)
    {
        if (form->TreeView->isHidden()) {
            emit form->TreeView->NodeClick(item);
            return;
        }
        form->TreeView->scrollToItem(item);
        QTest::mouseClick(form->TreeView->viewport(), Qt::LeftButton, {}, form->TreeView->visualItemRect(item).center());
    }
    // Clicks every node of `order`; after an example node CurrentExample is its
    // mapped number, after a group node it is unchanged.
    void walk(const QList<QTreeWidgetItem*>& order)
    {
        for (QTreeWidgetItem* item : order) {
            const QString key = ExampleTree::keyOf(item);
            SCOPED_TRACE(key.toStdString());
            const short before = form->CurrentExample;
            click(item);
            const short expected = key.startsWith(QLatin1Char('C')) ? mapped(short(key.right(3).toInt())) : before;
            EXPECT_EQ(form->CurrentExample, expected);
            EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
            boxes.clear();
        }
    }
};

TEST_F(WalkTest, EveryNodeInEveryViewInAnyOrder)
{
    boxes.clear(); // a start-up box about the data is the start-up test's business
    QList<QTreeWidgetItem*> nodes = form->TreeView->nodesInOrder();
    std::mt19937 shuffle(17);
    for (int view : {0, 2, 1, 0}) {
        SCOPED_TRACE(view);
        form->optView[view]->click();
        walk(nodes);
        std::shuffle(nodes.begin(), nodes.end(), shuffle);
        walk(nodes);
    }
}

// Hatching redraws on a manual range before its first Refresh; after a trend example
// that Refresh leaves trend mode while the windows are still the trend's.
TEST_F(WalkTest, HatchingAfterATrendExampleRaisesNoBox)
{
    boxes.clear();
    for (short trend : {85, 87}) {
        SCOPED_TRACE(trend);
        form->ShowExample(trend);
        form->ShowExample(43);
        EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
        boxes.clear();
    }
}

// Each view's picture shows what the view is for: the blue description text, the
// chart's profile line, or both; the line of a hidden chart is nowhere in it.
TEST_F(WalkTest, ScreenshotOfEachViewShowsItsPanes)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QColor text(0, 0, 255);
    // The start-up chart's second profile, drawn in a colour of its own.
    ASSERT_GE(chart().NumProfiles(), 2);
    const QColor line = platform::toQColor(chart().Profile(2)->LineColor());
    ASSERT_NE(line, text);
    struct ViewCase {
        const char* name;
        bool showsText, showsChart;
    };
    const ViewCase views[3] = {{"text-and-chart", true, true}, {"text", true, false}, {"chart", false, true}};
    for (int view = 0; view < 3; ++view) {
        SCOPED_TRACE(views[view].name);
        form->optView[view]->click();
        QApplication::processEvents();
        const QImage shot = form->grab().toImage();
        const QString path = folder + QStringLiteral("/tallowby-%1.png").arg(QLatin1String(views[view].name));
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
        EXPECT_EQ(shot.size(), form->size());
        EXPECT_EQ(PixelsOfColour(shot, form.get(), form->txtDescription, text) > 20, views[view].showsText);
        EXPECT_EQ(PixelsOfColour(shot, form.get(), form->Orvane4Ctl1, line) > 20, views[view].showsChart);
        EXPECT_EQ(PixelsOfColour(shot, form.get(), form.get(), line) > 20, views[view].showsChart);
    }
}

TEST(DataFaultTest, UnreadableDataIsNamedOnceAndTheProgramRunsOn)
{
    platform::RecordingMessageSink boxes;
    const QStringList folders = {QStringLiteral("/nonexistent/tallowby-data")};
    tallowby::frmMain form(folders);
    form.show();
    form.Form_Activate();
    const QList<tallowby::DataFileFault> faults = form.dataFileFaults();
    ASSERT_EQ(boxes.calls().size(), faults.isEmpty() ? 0 : 1);
    if (!faults.isEmpty()) {
        EXPECT_EQ(boxes.calls()[0].text, tallowby::DataFilesMessage(faults, folders));
    }
    EXPECT_EQ(form.CurrentExample, 1);

    // An example whose file failed shows the reset chart and names the file.
    form.Data068 = {};
    tallowby::ScopedExample needsData(68, [](tallowby::frmMain& f) {
        if (!tallowby::DataFileAvailable(f, f.Data068))
            return;
        ADD_FAILURE() << "an empty array is never read";
    });
    form.Orvane4Ctl1->setNumProfiles(4);
    form.ShowExample(68);
    EXPECT_EQ(form.CurrentExample, 68);
    EXPECT_EQ(form.Orvane4Ctl1->NumProfiles(), 1);
    EXPECT_TRUE(form.txtDescription->Text().contains(tallowby::DataFileName(form.Data068, form)));
    EXPECT_TRUE(form.txtDescription->Text().contains(folders[0]));
    EXPECT_EQ(form.txtDescription->uniformColour(), 255 << 16);
}

} // namespace
