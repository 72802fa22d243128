// A form saved by the designer, built by uic: setupUi restores each chart from its
// PropertyBag text; a damaged text is reported and leaves defaults.
#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "ui_ChartForm.h"

#include <gtest/gtest.h>

using namespace Orvane4_4;

TEST(DesignedForm, SetupUiRestoresTheSavedSettingsAndReportsADamagedText)
{
    platform::RecordingMessageSink sink;
    QWidget form;
    Ui::ChartForm ui;
    ui.setupUi(&form);

    Orvane4Ctl& chart = *ui.chart;
    EXPECT_EQ(chart.NumProfiles(), 3);
    EXPECT_EQ(chart.NumYScales(), 2);
    EXPECT_EQ(chart.BackColor(), 0x00FF00);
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
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, 2), QColor(0, 255, 0));
}
