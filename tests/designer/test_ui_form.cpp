// A form saved by the designer, built by uic: setupUi restores each chart from its
// PropertyBag text; a damaged text is reported and leaves defaults. The restored
// chart, restored again as often as a host likes, handles each click once.
#include "Orvane4_4.h"
#include "platform/CommonDialog.h"
#include "platform/MessageBox.h"
#include "platform/PropertyBag.h"
#include "support/ParamName.h"
#include "ui_ChartForm.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace Orvane4_4;

// The generated setupUi assigns the PropertyBag texts, so the restore runs inside that one call
// and the checks below read its result through the control's own getters.
TEST(DesignedForm, SetupUiRestoresTheSavedSettingsAndReportsADamagedText)
{
    // Must exist before setupUi, which is when the damaged text is reported.
    platform::RecordingMessageSink sink;
    QWidget form;
    Ui::ChartForm ui;
    ui.setupUi(&form);

    Orvane4Ctl& chart = *ui.chart;
    EXPECT_EQ(chart.NumProfiles(), 3);
    EXPECT_EQ(chart.NumYScales(), 2);
    EXPECT_EQ(chart.BackColor(), 0x00FF00);
    // The tab belongs to the label. Bag lines also use tabs between name, type and value, so this
    // checks that a tab inside a value survives the round trip.
    EXPECT_EQ(chart.XScale(1)->Label(), QStringLiteral("Distance\tm"));
    EXPECT_EQ(chart.Profile(2)->Label(), QStringLiteral("Pressure"));
    EXPECT_EQ(chart.Profile(2)->YScale(), 2);

    // Only the damaged chart reports, once; its count keeps the default.
    ASSERT_EQ(sink.calls().size(), 1);
    EXPECT_TRUE(sink.texts().join(QString()).contains(QStringLiteral("Property bag line 2")));
    EXPECT_EQ(ui.damagedChart->NumProfiles(), 1);
    EXPECT_EQ(ui.damagedChart->BackColor(), 0xC0C0C0);

    // Shown, the chart is drawn in its restored back colour.
    form.show();
    const QImage shot = chart.grab().toImage();
    // Samples the middle column two rows below the top edge. 0x00FF00 has its full byte in the
    // middle, so it is green whether red or blue comes first.
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 2), QColor(0, 255, 0));
}

namespace {
using testsupport::PrintTo;

// Answers the control's file dialogs with Cancel, counting them by title.
class CountedFileDialogs {
public:
    // setTestHook hands back the hook it replaces, which is kept for the destructor. m_shown is
    // declared before m_previous, so the counter exists by the time the hook is installed.
    CountedFileDialogs()
        : m_previous(platform::CommonDialog::setTestHook([this](const platform::CommonDialog& d) {
              ++m_shown[d.DialogTitle];
              // The first showing of a title creates its entry at 0 and raises it to 1. The empty
              // optional stands for Cancel.
              return std::optional<platform::CommonDialog::Answer>();
          }))
    {
    }
    ~CountedFileDialogs() { platform::CommonDialog::setTestHook(std::move(m_previous)); }
    // The installed hook captures this, so a copy would count nothing and would put the previous
    // hook back a second time.
    CountedFileDialogs(const CountedFileDialogs&) = delete;
    CountedFileDialogs& operator=(const CountedFileDialogs&) = delete;

    // A title that was not shown gives 0, without adding an entry.
    int shown(const char* title) const { return m_shown.value(QString::fromLatin1(title)); }

private:
    QHash<QString, int> m_shown;
    platform::CommonDialog::Hook m_previous;
};

// What a host or form loader does to the chart after setupUi restored it.
struct RestoreCase {
    const char* name;
    // A plain function pointer, so the cases below can use only lambdas without captures.
    void (*again)(Orvane4Ctl&);
};

class RestoredFormChart : public ::testing::TestWithParam<RestoreCase> {
protected:
    void SetUp() override
    {
        // The order matters: restore from the form, restore again as the case asks, then load data
        // and show, so the clicks meet a chart that has been through all its restores.
        ui.setupUi(&form);
        GetParam().again(chart());
        // A straight line on profile 1, so that a drag on the plot zooms in.
        std::vector<double> xy;
        // Stored as x, y pairs: k = 23 adds (23, 3). The 100 passed below counts points, while the
        // vector holds 200 doubles.
        for (int k = 0; k < 100; ++k)
            xy.insert(xy.end(), {double(k), double(k % 10)});
        chart().setProfileData(1, xy.data(), 100);
        form.show();
        chart().Refresh();
        sink.clear(); // the form's damaged chart has reported its bag
    }

    Orvane4Ctl& chart() { return *ui.chart; }
    QToolButton& toolButton(const char* key)
    {
        auto* b = chart().findChild<QToolButton*>(QString::fromLatin1(key));
        // Throwing names the missing key in the test's failure, where a null pointer could not be
        // returned as a reference.
        if (!b)
            throw std::runtime_error(std::string("no toolbar button ") + key);
        return *b;
    }
    QWidget& plot() { return *chart().findChild<QWidget*>(QStringLiteral("GraphPictureVisible")); }

    // Declared before form and ui, so it is recording when setupUi runs and outlives both.
    platform::RecordingMessageSink sink;
    QWidget form;
    Ui::ChartForm ui;
};

} // namespace

// Handlers connected again by a restore would answer one click several times, which shows as a
// count above the expected one.
TEST_P(RestoredFormChart, HandlesEachClickOnce)
{
    CountedFileDialogs dialogs;
    const auto buttons = [&] { return chart().Toolbar()->Buttons(); };
    QSignalSpy plotDowns(&chart(), &Orvane4Ctl::PlotMouseDown);
    QSignalSpy zoomsDone(&chart(), &Orvane4Ctl::ZoomInComplete);
    QSignalSpy exports(&chart(), &Orvane4Ctl::ExportDataButtonSelected);

    QTest::mouseClick(&toolButton("ZoomInOut"), Qt::LeftButton);
    EXPECT_TRUE(buttons()->ZoomInOutPressed());

    // On a plot of 400 x 300 pixels the drag runs from (100, 75) to (300, 225), with a move
    // through the midpoint (200, 150) before the end.
    const QPoint from(plot().width() / 4, plot().height() / 4), to(plot().width() * 3 / 4, plot().height() * 3 / 4);
    QTest::mousePress(&plot(), Qt::LeftButton, {}, from);
    QTest::mouseMove(&plot(), (from + to) / 2);
    QTest::mouseMove(&plot(), to);
    QTest::mouseRelease(&plot(), Qt::LeftButton, {}, to);
    EXPECT_EQ(plotDowns.count(), 1);
    EXPECT_EQ(zoomsDone.count(), 1);

    QTest::mouseClick(&toolButton("Pan"), Qt::LeftButton);
    EXPECT_TRUE(buttons()->PanPressed());
    QTest::mouseClick(&toolButton("Crosshairs"), Qt::LeftButton);
    EXPECT_TRUE(buttons()->CrosshairsPressed());
    QTest::mousePress(&plot(), Qt::LeftButton, {}, from);
    QTest::mouseRelease(&plot(), Qt::LeftButton, {}, from);
    // The spy is not cleared, so 2 is the drag's press plus this one.
    EXPECT_EQ(plotDowns.count(), 2);

    QTest::mouseClick(&toolButton("ExportData"), Qt::LeftButton);
    EXPECT_EQ(exports.count(), 1);
    EXPECT_EQ(dialogs.shown("Export Data"), 1);
    QTest::mouseClick(&toolButton("SaveImage"), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown("Save Image"), 1);
    // SetUp emptied the sink, so this covers the clicks alone: cancelling both dialogs must not
    // raise a message.
    EXPECT_TRUE(sink.calls().isEmpty()) << sink.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(DesignedForm, RestoredFormChart,
                         ::testing::Values(RestoreCase{"AsSetUp", [](Orvane4Ctl&) {}},
                                           RestoreCase{"PropertyBagSetThreeTimesMore",
                                                       [](Orvane4Ctl& c) {
                                                           // The text is read before it is assigned, so each
                                                           // round starts from what the previous one left.
                                                           for (int i = 0; i < 3; ++i)
                                                               c.setPropertyBag(c.PropertyBag());
                                                       }},
                                           RestoreCase{"ReadProperties",
                                                       [](Orvane4Ctl& c) {
                                                           platform::PropertyBag bag;
                                                           c.WriteProperties(bag);
                                                           c.ReadProperties(bag);
                                                       }}),
                         testsupport::ParamName());
