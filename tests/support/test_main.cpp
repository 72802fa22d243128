// Shared main of the test programs: an application object on the offscreen
// platform, a scratch current folder, a fixed "." locale, a recording message-box sink by default, and file
// dialogs and other modal dialogs (the printer dialog) answered with Cancel unless
// a test installs its own answer.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/CommonDialog.h"
#include "platform/ModalDialog.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A folder of the run's own as the current folder: what a test leaves in the
    // current folder (the control's error log, by default) never lands where the
    // program was started, which may be the source tree.
    QTemporaryDir scratch;
    if (scratch.isValid())
        QDir::setCurrent(scratch.path());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::CommonDialog::setTestHook([](const platform::CommonDialog&) { return std::nullopt; });
    platform::ModalDialog::setTestHook([](QDialog&) { return int(QDialog::Rejected); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
