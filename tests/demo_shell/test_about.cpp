// The About box.

#include "ShellFixture.h"

#include "shell/Twips.h"
#include "shell/frmAbout.h"

#include "platform/ModalDialog.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

using namespace shelltest;
using tallowby::frmAbout;

namespace {

// Checks the About box by two routes: from the form's menu, where a hook receives the dialog and
// supplies its result, and as a box the test builds and shows itself, which mouse clicks can
// reach. SetUp swaps the web site opener for one that appends to `opened`, so a click on the logo
// or the link is judged by the addresses collected there. TearDown puts the old opener back, since
// the lambda points into the fixture and must not outlive it.
class AboutTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        previousOpener = frmAbout::setWebSiteOpener([this](const QUrl& url) { opened << url; });
    }
    void TearDown() override
    {
        frmAbout::setWebSiteOpener(previousOpener);
        ShellTest::TearDown();
    }
    frmAbout::WebSiteOpener previousOpener;
    QList<QUrl> opened;
};

TEST_F(AboutTest, MenuShowsTheBoxModallyWithItsTexts)
{
    int shown = 0;
    platform::ScopedModalDialogHook hook([&](QDialog& dialog) {
        ++shown;
        auto* about = qobject_cast<frmAbout*>(&dialog);
        // An ASSERT returns without a value and does not compile in a lambda that returns int,
        // hence the EXPECT with its own return.
        EXPECT_NE(about, nullptr);
        if (!about)
            return int(QDialog::Rejected);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("About Orvane Demo"));
        EXPECT_EQ(about->size(), QSize(tallowby::twips::toPixelsX(6030), tallowby::twips::toPixelsY(2220)));
        // The pattern wants three numbers, as in "Demo v1.2.3"; the comparison after it ties them
        // to the version macros.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Demo v\\d+\\.\\d+\\.\\d+$")).match(about->lblVersion->text()).hasMatch())
            << about->lblVersion->text().toStdString();
        EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Demo v%1.%2.%3")
                                                 .arg(TALLOWBY_VERSION_MAJOR)
                                                 .arg(TALLOWBY_VERSION_MINOR)
                                                 .arg(TALLOWBY_VERSION_PATCH));
        EXPECT_EQ(about->lblVersion->alignment() & Qt::AlignRight, Qt::AlignRight);
        EXPECT_EQ(about->lblBy->text(), QStringLiteral("by"));
        EXPECT_EQ(about->lblMaker->text(), frmAbout::MakerName());
        EXPECT_EQ(about->lblWebSite->label()->text(), frmAbout::WebSiteAddress());
        EXPECT_EQ(about->lblWebSite->toolTip(), frmAbout::WebSiteAddress());
        EXPECT_EQ(about->imgOrvaneLogo->toolTip(), frmAbout::WebSiteAddress());
        EXPECT_EQ(about->OKButton->text(), QStringLiteral("OK"));
        EXPECT_TRUE(QUrl(frmAbout::WebSiteAddress()).scheme() == QStringLiteral("https"));
        return int(QDialog::Accepted);
    });
    form->mnu_About->trigger();
    // The checks above run inside the hook, so without this count a menu item that opened no box
    // would pass.
    EXPECT_EQ(shown, 1);
}

// Every text of the box is shown whole inside its label, and every label inside
// the box; the web address keeps its right edge.
TEST_F(AboutTest, EveryTextFitsItsLabel)
{
    frmAbout about(form.get());
    about.show();
    const QLabel* labels[] = {about.lblVersion, about.lblBy, about.lblMaker, about.lblWebSite->label()};
    for (const QLabel* label : labels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_GE(label->contentsRect().height(), label->fontMetrics().height());
        // mapTo adds up the offsets of the parents in between, so the link's inner label is
        // measured in the box's coordinates too.
        const QRect inBox(label->mapTo(&about, QPoint(0, 0)), label->size());
        EXPECT_TRUE(about.rect().contains(inBox));
    }
    // 3660 + 2235 = 5895 twips, converted once as a sum: two parts rounded apart could miss by a
    // pixel.
    EXPECT_EQ(about.lblWebSite->x() + about.lblWebSite->width(), tallowby::twips::toPixelsX(3660 + 2235));
}

TEST_F(AboutTest, LogoAndLinkOpenTheWebSiteAndTheBoxStays)
{
    frmAbout about(form.get());
    about.show();
    QTest::mouseClick(about.imgOrvaneLogo, Qt::LeftButton);
    QTest::mouseClick(about.lblWebSite, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl(frmAbout::WebSiteAddress()));
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_TRUE(about.isVisible());
    QTest::mouseClick(about.OKButton, Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
    EXPECT_EQ(about.result(), int(QDialog::Accepted));
}

TEST_F(AboutTest, ClosingTheBoxKeepsTheExampleShown)
{
    // 21 differs from example 1, which a new form shows, so a fall back to the first example on
    // activation would be seen.
    form->ShowExample(21);
    platform::ScopedModalDialogHook hook([](QDialog&) { return int(QDialog::Rejected); });
    form->mnu_About->trigger();
    form->Form_Activate();
    EXPECT_EQ(form->CurrentExample, 21);
}

} // namespace
