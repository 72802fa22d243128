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

    // Until the example tree arrives, the chart shows a small sample: two profiles
    // of 200 samples each.
    constexpr int samples = 200;
    chart->setTitle(QStringLiteral("Tallowby"));
    chart->setNumProfiles(2);
    chart->YScale(1)->setLabelVertical(QStringLiteral("Amplitude"));
    std::vector<double> data(std::size_t(samples) * 4);
    for (int i = 0; i < samples; ++i) {
        const double t = i * 0.05;
        double* row = &data[std::size_t(i) * 4];
        row[0] = t;
        row[1] = std::sin(t) * 10;
        row[2] = t;
        row[3] = std::cos(t * 0.7) * 6 + 2;
    }
    for (short p = 1; p <= 2; ++p)
        chart->Profile(p)->setNumSamples(samples);
    chart->Profile(2)->setLineColor(0x0000FF);
    chart->setChartData(data.data(), samples, 4);

    window.show();
    chart->Refresh();
    return app.exec();
}
