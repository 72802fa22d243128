// Tallowby: the program that demonstrates the Orvane4 chart control.
//
// --startup-times: quits once the first example's chart has been painted and
// prints the times of the start-up's stages in milliseconds.

#include "shell/StartupTimes.h"
#include "shell/frmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowby"));
    const bool reportTimes = QCoreApplication::arguments().contains(QStringLiteral("--startup-times"));

    tallowby::StartupClock clock;
    tallowby::frmMain form;
    if (reportTimes)
        clock.quitAfterFirstPaint(form);
    form.show();
    return app.exec();
}
