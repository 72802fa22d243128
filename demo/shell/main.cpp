// Tallowby: the program that demonstrates the Orvane4 chart control.

#include "Orvane4_4.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowby"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Tallowby"));
    auto* chart = new Orvane4_4::Orvane4Ctl(&window);
    chart->setObjectName(QStringLiteral("Orvane4Ctl1"));
    window.setCentralWidget(chart);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
