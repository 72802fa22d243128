// Tallowby: the program that demonstrates the Orvane4 chart control.

#include "Orvane4_4.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowby"));

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("Tallowby"));
    auto* placeholder = new QLabel(QStringLiteral("Orvane4 chart control"), &window);
    placeholder->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(placeholder);
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
