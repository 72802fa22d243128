// Tallowby: the program that demonstrates the Orvane4 chart control.

#include "Orvane4_4.h"
#include "platform/Container.h"

#include <QApplication>
#include <QMainWindow>

#include <cmath>
#include <vector>

namespace {
// The main form as the chart's container: it names the chart instance and itself.
class FormContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmMain"); }
    bool userMode() const override { return true; }
    void propertyChanged(const QString&) override {}
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowby"));

    FormContainer container;
    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Tallowby"));
    auto* chart = new Orvane4_4::Orvane4Ctl(&window, &container);
    chart->setObjectName(QStringLiteral("Orvane4Ctl1"));
    window.setCentralWidget(chart);
    window.resize(1024, 700);

    // Until the example tree arrives, the chart shows a small sample: three profiles of
    // 200 samples on two stacked plots, the third with markers.
    constexpr int samples = 200;
    constexpr int profiles = 3;
    chart->setTitle(QStringLiteral("Tallowby"));
    chart->setNumProfiles(profiles);
    chart->setNumYScales(2);
    chart->setYStacking(true);
    chart->setNumYStacks(2);
    chart->YScale(1)->setLabelVertical(QStringLiteral("Amplitude"));
    chart->YScale(2)->setLabelVertical(QStringLiteral("Level"));
    std::vector<double> data(std::size_t(samples) * 2 * profiles);
    for (int i = 0; i < samples; ++i) {
        const double t = i * 0.05;
        double* row = &data[std::size_t(i) * 2 * profiles];
        row[0] = t;
        row[1] = std::sin(t) * 10;
        row[2] = t;
        row[3] = std::cos(t * 0.7) * 6 + 2;
        row[4] = t;
        row[5] = 50 + 20 * std::sin(t * 0.3) + (i % 7);
    }
    for (short p = 1; p <= profiles; ++p) {
        chart->Profile(p)->setNumSamples(samples);
        chart->Profile(p)->setMarkerOption(Orvane4_4::loNone);
    }
    chart->Profile(2)->setLineColor(0x0000FF);
    chart->Profile(3)->setYScale(2);
    chart->Profile(3)->setLineColor(0x008000);
    chart->Profile(3)->setMarkerOption(Orvane4_4::loCustom);
    chart->Profile(3)->setMarkerStyle(Orvane4_4::msDiamond);
    chart->Profile(3)->setMarkerSize(3);
    chart->Profile(3)->setMarkerSampleStep(10);
    chart->Profile(3)->setMarkerFillcolor(0x00C000);
    chart->setChartData(data.data(), samples, 2 * profiles);

    window.show();
    chart->Refresh();
    return app.exec();
}
