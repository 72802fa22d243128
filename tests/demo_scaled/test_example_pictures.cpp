// Every example taken through a sequence of steps (crosshairs on and off around
// saved pictures, a zoom, zoom out all) on a screen of scale 1 and, in a child
// process, on one of scale 2 (QT_SCALE_FACTOR, set before the application exists):
// the ranges, the layout and the saved bitmap and metafile of each step are the
// same at both, and crosshairs switched off after a saved picture leave the screen
// as a fresh Refresh draws it.

#include "ToolbarMouse.h"
#include "demo_shell/ShellFixture.h"

#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/CommonDialog.h"
#include "platform/Toolbar.h"
#include "platform/draw/PictureBox.h"
#include "shell/Controls.h"
#include "shell/ExampleRegistry.h"
#include "support/AsUser.h"
#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include <QDataStream>
#include <QFile>
#include <QScrollBar>
#include <QTableView>
#include <QtEndian>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace example_pictures {
using testsupport::PrintTo;

using Orvane4_4::Orvane4Ctl;

// What one step leaves: what the user reads off the chart and the files saved.
struct Record {
    QString step;
    QString ranges;
    QString layout;
    QByteArray bitmap, metafile;
};

QDataStream& operator<<(QDataStream& out, const Record& r)
{
    return out << r.step << r.ranges << r.layout << r.bitmap << r.metafile;
}
QDataStream& operator>>(QDataStream& in, Record& r)
{
    return in >> r.step >> r.ranges >> r.layout >> r.bitmap >> r.metafile;
}

Orvane4_4::ChartState& state(Orvane4Ctl& ctl)
{
    return Orvane4Ctl::Internal::state(ctl);
}

QString ranges(const Orvane4Ctl& ctl)
{
    QStringList out;
    const auto number = [](double v) { return QString::number(v, 'g', 17); };
    for (short i = 1; i <= ctl.NumXScales(); ++i)
        out << QStringLiteral("X%1 %2..%3").arg(i).arg(number(ctl.MinXValue(i)), number(ctl.MaxXValue(i)));
    for (short i = 1; i <= ctl.NumYScales(); ++i)
        out << QStringLiteral("Y%1 %2..%3").arg(i).arg(number(ctl.MinYValue(i)), number(ctl.MaxYValue(i)));
    return out.join(QLatin1Char(' '));
}

// Every child of the control that shows, with its place; the legend's columns too.
QString layout(Orvane4Ctl& ctl)
{
    QStringList out;
    for (const QWidget* w : ctl.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isVisibleTo(&ctl))
            continue;
        const QRect g = w->geometry();
        out << QStringLiteral("%1 %2,%3 %4x%5").arg(w->objectName()).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    }
    const QTableView& grid = *state(ctl).LegendGrid;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        out << QStringLiteral("legend column %1: %2").arg(c).arg(grid.columnWidth(c));
    return out.join(QLatin1Char('\n'));
}

QByteArray takeFile(const QString& path)
{
    QFile f(path);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.close();
    QFile::remove(path);
    return bytes;
}

// The places of the scroll bars a picture shows: their arrows are drawn by the style
// at the screen's scale and are left out of the comparison.
std::vector<QRect> barPlaces(Orvane4Ctl& ctl)
{
    std::vector<QRect> out;
    for (const QWidget* bar : ctl.findChildren<QScrollBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (bar->isVisibleTo(&ctl))
            out.push_back(bar->geometry());
    return out;
}

// Paints the places black in the 24-bit rows of a saved bitmap and, where the same rows
// lie in the metafile's block copy, there too.
void blankPlaces(QByteArray& bitmap, QByteArray& metafile, const std::vector<QRect>& places)
{
    if (places.empty() || bitmap.size() < 54)
        return;
    const auto le32 = [&](int at) { return qFromLittleEndian<qint32>(bitmap.constData() + at); };
    const int offset = le32(10), width = le32(18), height = le32(22);
    const qsizetype stride = (qsizetype(width) * 3 + 3) & ~qsizetype(3);
    const qsizetype inMetafile = metafile.indexOf(bitmap.mid(offset));
    for (const QRect& r : places)
        for (int y = std::max(r.top(), 0); y <= std::min(r.bottom(), height - 1); ++y) {
            const int left = std::max(r.left(), 0), right = std::min(r.right(), width - 1);
            if (left > right)
                continue;
            const qsizetype row = qsizetype(height - 1 - y) * stride + qsizetype(left) * 3;
            const qsizetype length = qsizetype(right - left + 1) * 3;
            std::fill_n(bitmap.data() + offset + row, length, '\0');
            if (inMetafile >= 0)
                std::fill_n(metafile.data() + inMetafile + row, length, '\0');
        }
}

using toolbar_mouse::click;
using toolbar_mouse::settle;
using toolbar_mouse::zoomWithTheMouse;

// Save Image on the toolbar, the file dialog answered with `file` and the filter of
// its format (1 bitmap, 2 metafile).
QByteArray saveImage(Orvane4Ctl& ctl, const QString& file, int filter)
{
    const platform::CommonDialog::Hook previous = platform::CommonDialog::setTestHook(
        [&](const platform::CommonDialog&) { return std::optional(platform::CommonDialog::Answer{file, filter}); });
    click(ctl, "SaveImage");
    platform::CommonDialog::setTestHook(previous);
    return takeFile(file);
}

void crosshairs(Orvane4Ctl& ctl)
{
    click(ctl, "Crosshairs");
}

struct Step {
    const char* name;
    void (*apply)(Orvane4Ctl&);
    // Whether the screen must then be what a Refresh draws.
    bool asRefreshed = false;
};

// Each step is followed by a picture saved as a bitmap and one as a metafile.
const Step kSteps[] = {
    {"shown", [](Orvane4Ctl&) {}},
    {"crosshairs on", crosshairs},
    {"crosshairs on, again", [](Orvane4Ctl&) {}},
    {"crosshairs off after a picture", crosshairs, true},
    {"zoomed", [](Orvane4Ctl& c) { zoomWithTheMouse(c); }},
    {"zoomed, crosshairs on", crosshairs},
    {"zoomed, crosshairs off", crosshairs, true},
    {"zoomed out", [](Orvane4Ctl& c) { click(c, "ZoomOutAll"); }},
};

// The examples are taken in shards, each with a child of its own: every fourth one
// from the shard's number on.
struct Shard {
    const char* name;
    int first;
};
constexpr int kShards = 4;

class ExamplePictures : public shelltest::ShellTest, public ::testing::WithParamInterface<Shard> {
protected:
    // The shard's examples through the steps, the records of each in order; the steps
    // after which the screen was not what a Refresh draws are added to `stale`, those
    // whose saved pictures changed the screen to `changed`.
    std::vector<Record> walk(QStringList& stale, QStringList& changed)
    {
        // Examples that show the time of day take it from a clock that stands still.
        const testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
        std::vector<Record> out;
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        const QString bitmap = dir.filePath(QStringLiteral("chart.bmp")), metafile = dir.filePath(QStringLiteral("chart.emf"));
        const std::vector<int> numbers = tallowby::RegisteredExamples();
        for (std::size_t k = std::size_t(GetParam().first); k < numbers.size(); k += kShards) {
            const int number = numbers[k];
            tallowby::ResetRnd();
            form->ShowExample(short(number));
            // The trending examples' appends would come at other moments at each scale.
            for (tallowby::Timer* timer : {form->Timer1, form->Timer2, form->Timer3})
                timer->setEnabled(false);
            settle();
            const QString example = QStringLiteral("C%1").arg(number, 3, 10, QLatin1Char('0'));
            Orvane4Ctl& ctl = chart();
            for (const Step& step : kSteps) {
                step.apply(ctl);
                Record r;
                r.step = example + QLatin1Char(' ') + QLatin1String(step.name);
                r.ranges = ranges(ctl);
                r.layout = layout(ctl);
                const QImage shown = ctl.grab().toImage();
                r.bitmap = saveImage(ctl, bitmap, 1);
                r.metafile = saveImage(ctl, metafile, 2);
                blankPlaces(r.bitmap, r.metafile, barPlaces(ctl));
                settle();
                if (ctl.grab().toImage() != shown)
                    changed << r.step;
                // (A Refresh of a trend takes it back to the trend's own window.)
                if (step.asRefreshed && !ctl.Trend()->Enable()) {
                    ctl.Refresh();
                    settle();
                    if (ctl.grab().toImage() != shown)
                        stale << r.step;
                }
                out.push_back(std::move(r));
            }
        }
        return out;
    }
};

constexpr char kRecordsVariable[] = "ORVANE_EXAMPLE_PICTURES_RECORDS";

TEST_P(ExamplePictures, AtScaleTwoAsAtScaleOneAndCrosshairsOffLeavesNoStaleScreen)
{
    if (testsupport::inRerunChild()) {
        ASSERT_EQ(form->devicePixelRatio(), 2);
        QStringList stale, changed;
        const std::vector<Record> records = walk(stale, changed);
        EXPECT_TRUE(stale.isEmpty()) << "stale at scale 2:\n" << stale.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(changed.isEmpty()) << "changed by saving at scale 2:\n" << changed.join(QLatin1Char('\n')).toStdString();
        QFile file(qEnvironmentVariable(kRecordsVariable));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QDataStream out(&file);
        out << qint64(records.size());
        for (const Record& r : records)
            out << r;
        return;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("records"));
    const testsupport::UserRunResult run =
        testsupport::rerunWithEnvironment({{"QT_SCALE_FACTOR", "2"}, {kRecordsVariable, path.toStdString()}});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;

    QStringList stale, changed;
    const std::vector<Record> one = walk(stale, changed);
    EXPECT_TRUE(stale.isEmpty()) << "stale at scale 1:\n" << stale.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(changed.isEmpty()) << "changed by saving at scale 1:\n" << changed.join(QLatin1Char('\n')).toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QDataStream in(&file);
    qint64 count = 0;
    in >> count;
    ASSERT_EQ(count, qint64(one.size()));
    // The steps where scale 2 differs, by what differs.
    QStringList ranges, layouts, bitmaps, metafiles;
    for (const Record& a : one) {
        Record b;
        in >> b;
        ASSERT_EQ(b.step.toStdString(), a.step.toStdString());
        EXPECT_FALSE(a.bitmap.isEmpty()) << a.step.toStdString();
        if (b.ranges != a.ranges)
            ranges << a.step + QStringLiteral(": ") + b.ranges + QStringLiteral(" against ") + a.ranges;
        if (b.layout != a.layout)
            layouts << a.step;
        if (b.bitmap != a.bitmap)
            bitmaps << a.step;
        if (b.metafile != a.metafile)
            metafiles << a.step;
    }
    const auto list = [](const QStringList& steps) { return steps.join(QLatin1Char('\n')).toStdString(); };
    EXPECT_TRUE(ranges.isEmpty()) << list(ranges);
    EXPECT_TRUE(layouts.isEmpty()) << list(layouts);
    EXPECT_TRUE(bitmaps.isEmpty()) << list(bitmaps);
    EXPECT_TRUE(metafiles.isEmpty()) << list(metafiles);
    EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Shards, ExamplePictures,
                         ::testing::Values(Shard{"First", 0}, Shard{"Second", 1}, Shard{"Third", 2}, Shard{"Fourth", 3}),
                         testsupport::ParamName());

} // namespace example_pictures
