// Shared main of the test programs: an application object on the offscreen
// platform, a fixed "." locale, a recording message-box sink by default, and file
// dialogs and modal dialogs answered with Cancel unless a test installs its own answer.

#include <QApplication>
#include <QLocale>

#include "platform/CommonDialog.h"
#include "platform/ModalDialog.h"

#include <QDialog>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::CommonDialog::setTestHook([](const platform::CommonDialog&) { return std::nullopt; });
    platform::ModalDialog::setTestHook([](QDialog&) { return int(QDialog::Rejected); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
