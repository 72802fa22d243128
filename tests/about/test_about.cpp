// The About box: the running library's version, its look, and a new centred
// dialog for every call, answered through the modal-dialog hook.
#include "Orvane4_4.h"
#include "platform/ModalDialog.h"
#include "platform/draw/Label.h"
#include "support/ParamName.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace Orvane4_4;

namespace {
using testsupport::PrintTo;

// The version in the file name of the loaded control library, e.g. "4.0" of
// libOrvane4_4.so.4.0, as major.minor.revision.
QString loadedLibraryVersion()
{
    Dl_info info{};
    // dladdr names the loaded object that holds the given address, so the address of the class's
    // static meta-object leads to the file the class was loaded from. A failed lookup gives an
    // empty string, which the test rejects.
    if (!dladdr(static_cast<const void*>(&Orvane4Ctl::staticMetaObject), &info) || !info.dli_fname)
        return {};
    // The library may be loaded through a symbolic link with a shorter suffix, so the path is
    // resolved to the real file first. A file that does not exist gives an empty path, which then
    // fails the search for ".so.".
    const QString file = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
    const qsizetype at = file.lastIndexOf(QStringLiteral(".so."));
    if (at < 0)
        return {};
    // The 4 skips ".so." itself: "libOrvane4_4.so.4.0" leaves "4.0", which splits into two parts
    // and is padded with one "0" to give "4.0.0".
    QStringList parts = file.mid(at + 4).split(QLatin1Char('.'));
    while (parts.size() < 3)
        parts << QStringLiteral("0");
    return parts.join(QLatin1Char('.'));
}

// Matches object name and type together and gives null when either differs, so callers test the
// pointer before using it.
template <class T>
T* child(QDialog& dlg, const char* name)
{
    return dlg.findChild<T*>(QLatin1String(name));
}

TEST(AboutBox, VersionLabelReadsTheLoadedLibraryVersionInDarkBlueBold)
{
    const QString version = loadedLibraryVersion();
    ASSERT_FALSE(version.isEmpty());
    Orvane4Ctl ctl;
    int shown = 0;
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        ++shown;
        auto* label = child<platform::Label>(dlg, "lblVersion");
        EXPECT_TRUE(label);
        // An ASSERT macro returns void and can't be used in a lambda that returns int, so a
        // missing label leaves here before it is dereferenced.
        if (!label)
            return int(QDialog::Rejected);
        EXPECT_EQ(label->Caption(), QStringLiteral("Version ") + version);
        EXPECT_EQ(label->FontName(), QStringLiteral("MS Sans Serif"));
        EXPECT_DOUBLE_EQ(label->FontSize(), 9.75);
        EXPECT_TRUE(label->FontBold());
        EXPECT_EQ(label->ForeColor(), 0xC00000);
        EXPECT_EQ(label->Alignment(), platform::Label::RightJustify);
        EXPECT_EQ(label->BackStyle(), platform::Label::Transparent);
        // Sized to its text.
        EXPECT_EQ(label->pixelGeometry().size(), label->textSizePx());
        return int(QDialog::Accepted);
    });
    ctl.ShowAboutBox();
    // The checks above sit in the hook and would be skipped unnoticed if no dialog came up; the
    // count proves that it ran exactly once.
    EXPECT_EQ(shown, 1);
}

TEST(AboutBox, FixedDialogWithBannerIconAndDefaultOk)
{
    Orvane4Ctl ctl;
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        // 6510 x 2130 twips at 15 twips a pixel, and not resizable.
        EXPECT_EQ(dlg.size(), QSize(434, 142));
        EXPECT_EQ(dlg.minimumSize(), dlg.maximumSize());
        EXPECT_FALSE(dlg.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(dlg.windowIcon().isNull());
        const auto* banner = child<QLabel>(dlg, "Image1");
        EXPECT_TRUE(banner && banner->pixmap().size() == QSize(284, 78));
        const auto* ok = child<QPushButton>(dlg, "cmdOK");
        EXPECT_TRUE(ok && ok->text() == QStringLiteral("OK") && ok->isDefault());
        const auto* by = child<platform::Label>(dlg, "ByLabel");
        EXPECT_TRUE(by && by->Caption() == QStringLiteral("By"));
        return int(QDialog::Accepted);
    });
    ctl.ShowAboutBox();
}

TEST(AboutBox, TwoCallsShowTwoFreshCentredDialogsAndReleaseThem)
{
    Orvane4Ctl ctl; // never shown
    // A QPointer turns null when its object is destroyed, so these tell after the calls whether
    // each dialog was deleted.
    std::vector<QPointer<QDialog>> dialogs;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        dialogs.emplace_back(&dlg);
        // Centres are whole pixels, so an even and an odd extent can differ by one through
        // rounding alone.
        EXPECT_LE(std::abs(dlg.frameGeometry().center().x() - screen.center().x()), 1);
        EXPECT_LE(std::abs(dlg.frameGeometry().center().y() - screen.center().y()), 1);
        auto* label = child<platform::Label>(dlg, "lblVersion");
        EXPECT_TRUE(label && label->Caption().startsWith(QStringLiteral("Version ")));
        // A change to this dialog must not reach the next one.
        if (label)
            label->setCaption(QStringLiteral("changed"));
        return int(QDialog::Accepted);
    });
    ctl.ShowAboutBox();
    ctl.ShowAboutBox();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[0].isNull());
    EXPECT_TRUE(dialogs[1].isNull());
}

struct CloseCase {
    const char* name;
    Qt::Key key;
    int result;
};

class AboutBoxKeys : public ::testing::TestWithParam<CloseCase> {};

TEST_P(AboutBoxKeys, KeyClosesTheDialog)
{
    Orvane4Ctl ctl;
    bool finished = false;
    // -1 is neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a result that was not set
    // can't match a case.
    int result = -1;
    platform::ScopedModalDialogHook hook([&](QDialog& dlg) {
        QObject::connect(&dlg, &QDialog::finished, [&](int r) {
            finished = true;
            result = r;
        });
        // The key is delivered synchronously, so the dialog has handled it by the time
        // dlg.result() is read below.
        dlg.show();
        QTest::keyClick(&dlg, GetParam().key);
        return dlg.result();
    });
    ctl.ShowAboutBox();
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(EnterAndEsc, AboutBoxKeys,
                         ::testing::Values(CloseCase{"Enter", Qt::Key_Return, QDialog::Accepted},
                                           CloseCase{"Esc", Qt::Key_Escape, QDialog::Rejected}),
                         testsupport::ParamName());

// The outer call enters the hook with shown at 1 and opens the second box; that one enters with 2,
// skips the nested call and throws. The first run of the hook then throws for the outer box.
TEST(AboutBox, CallWhileOpenAndFailingDialogsReachNoCaller)
{
    Orvane4Ctl ctl;
    int shown = 0;
    platform::ScopedModalDialogHook hook([&](QDialog&) -> int {
        ++shown;
        if (shown == 1)
            ctl.ShowAboutBox(); // a second box over the first
        throw std::runtime_error("dialog failed");
    });
    EXPECT_NO_THROW(ctl.ShowAboutBox());
    EXPECT_EQ(shown, 2);
}

} // namespace
