// Shared main of the test programs: an application object on the offscreen
// platform, a scratch folder of the run's own (current folder, settings, runtime), a
// fixed "." locale, a recording message-box sink by default, and file dialogs and
// other modal dialogs (the printer dialog) answered with Cancel unless a test
// installs its own answer; Qt's warning of a recursive repaint fails the running
// test. A test program runs as one ctest entry with brief output
// (failures only); should a test crash, the name of the running test is printed
// before the process ends.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include "platform/CommonDialog.h"
#include "platform/ModalDialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>

#include <unistd.h>

namespace {

char runningTest[512];
struct sigaction previousAction[NSIG];

class RunningTestName : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& info) override
    {
        std::snprintf(runningTest, sizeof runningTest, "%s.%s", info.test_suite_name(), info.name());
    }
    void OnTestEnd(const ::testing::TestInfo&) override { runningTest[0] = '\0'; }
};

// Names the running test, then hands the signal to the handler that was there before
// (the default one, or a sanitizer's): a fault repeats when this handler returns, a
// sent signal is sent again.
void onFatalSignal(int sig, siginfo_t* info, void*)
{
    if (runningTest[0] != '\0') {
        const char head[] = "\n[  CRASHED ] ";
        [[maybe_unused]] auto w1 = write(STDERR_FILENO, head, sizeof head - 1);
        [[maybe_unused]] auto w2 = write(STDERR_FILENO, runningTest, std::strlen(runningTest));
        [[maybe_unused]] auto w3 = write(STDERR_FILENO, "\n", 1);
    }
    sigaction(sig, &previousAction[sig], nullptr);
    if (info->si_code <= 0)
        raise(sig);
}

// Qt's warning of a repaint asked for while a paint of the same window is under way
// (work done inside a paint event) fails the running test.
QtMessageHandler previousMessageHandler = nullptr;

void failOnRecursiveRepaint(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("Recursive repaint")))
        ADD_FAILURE() << "Qt warned: " << message.toStdString();
    if (previousMessageHandler)
        previousMessageHandler(type, context, message);
}

void nameCrashes()
{
    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        sigaction(sig, &action, &previousAction[sig]);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // A folder of the run's own, made before the application: the current folder, so
    // that what a test leaves there (the control's error log, by default) never lands
    // where the program was started, which may be the source tree; the folder of the
    // settings that Qt's own dialogs keep, which would otherwise be the user's; and,
    // where the session gives none, the runtime folder, which Qt would otherwise make
    // in the temporary folder and leave there. It goes when the run ends. A run of
    // this program for a death test works in its parent's and leaves without
    // unwinding, so it makes none.
    const bool deathTestChild = std::any_of(argv + 1, argv + argc, [](const char* arg) {
        return std::strncmp(arg, "--gtest_internal_run_death_test", 31) == 0;
    });
    std::optional<QTemporaryDir> scratch;
    if (!deathTestChild) {
        scratch.emplace(QDir::tempPath() + QLatin1Char('/') + QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() + QStringLiteral("-XXXXXX"));
        if (scratch->isValid()) {
            QDir::setCurrent(scratch->path());
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch->filePath(QStringLiteral("config"))));
            const QString runtime = scratch->filePath(QStringLiteral("runtime"));
            if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
                qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        }
    }
    QApplication app(argc, argv);
    previousMessageHandler = qInstallMessageHandler(failOnRecursiveRepaint);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    platform::CommonDialog::setTestHook([](const platform::CommonDialog&) { return std::nullopt; });
    platform::ModalDialog::setTestHook([](QDialog&) { return int(QDialog::Rejected); });
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new RunningTestName);
    nameCrashes();
    return RUN_ALL_TESTS();
}
