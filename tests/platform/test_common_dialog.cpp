// The Save As dialog as the real file dialog shows it: each description|pattern
// pair of the filter reads as its description, and with no initial folder the
// dialog opens in the user's documents folder, or the home folder without one.
#include "platform/CommonDialog.h"
#include "platform/ModalDialog.h"

#include "support/ParamName.h"
#include "support/ScopedPlatform.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {
using testsupport::PrintTo;

// Sets an environment variable while alive and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name)
    {
        if (qEnvironmentVariableIsSet(name))
            m_saved = qgetenv(name);
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_saved)
            qputenv(m_name, *m_saved);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<QByteArray> m_saved;
};

// A home folder of its own (the dialog's settings are the run's, kept apart from the
// user's by the shared main), and the real file dialog in place of the test answer:
// show() runs ShowSave and gives what the dialog showed, then cancels it.
class RealFileDialog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.isValid()); }
    void TearDown() override { platform::CommonDialog::setTestHook(m_previous); }

    struct Shown {
        QStringList filters;
        QString folder;
    };
    Shown show(platform::CommonDialog& dlg)
    {
        Shown shown;
        platform::ScopedModalDialogHook hook([&](QDialog& d) {
            auto* files = qobject_cast<QFileDialog*>(&d);
            EXPECT_TRUE(files);
            if (files) {
                d.show();
                if (const auto* combo = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                    for (int i = 0; i < combo->count(); ++i)
                        shown.filters += combo->itemText(i);
                shown.folder = files->directory().absolutePath();
            }
            return int(QDialog::Rejected);
        });
        dlg.ShowSave();
        return shown;
    }

    QTemporaryDir home;
    ScopedEnv homeEnv{"HOME", QFile::encodeName(home.path())};

private:
    platform::CommonDialog::Hook m_previous = platform::CommonDialog::setTestHook({});
};

struct FilterCase {
    const char* name;
    const char* filter;
    QStringList shown;
};

class DialogFilters : public RealFileDialog, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(DialogFilters, ReadAsTheirDescriptions)
{
    platform::CommonDialog dlg;
    dlg.Filter = QString::fromLatin1(GetParam().filter);
    EXPECT_EQ(show(dlg).filters, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    CommonDialog, DialogFilters,
    ::testing::Values(FilterCase{"SaveImage", "Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf",
                                 {"Bitmap (*.bmp)", "Enhanced Metafile (*.emf)"}},
                      FilterCase{"ExportData", "(*.txt)|*.txt", {"(*.txt)"}},
                      // A description without its patterns gets them, where the dialog reads them.
                      FilterCase{"PatternsNotInTheDescription", "Text|*.txt;*.csv", {"Text (*.txt *.csv)"}}),
    testsupport::ParamName());

TEST_F(RealFileDialog, WithoutAnInitialFolderOpensInTheDocumentsFolderElseHome)
{
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    platform::CommonDialog dlg;
    EXPECT_EQ(show(dlg).folder, home.filePath(QStringLiteral("Documents")));

    ASSERT_TRUE(QDir(home.path()).rmdir(QStringLiteral("Documents")));
    EXPECT_EQ(show(dlg).folder, home.path());

    QTemporaryDir given;
    dlg.InitDir = given.path();
    EXPECT_EQ(show(dlg).folder, given.path());
}

} // namespace
