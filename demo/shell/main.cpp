// Tallowby: the program that demonstrates the Orvane4 chart control.

#include "Orvane4_4.h"
#include "platform/Container.h"

#include <QApplication>
#include <QMainWindow>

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
    window.show();
    return app.exec();
}
