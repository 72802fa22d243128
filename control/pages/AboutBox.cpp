// The About box: the product banner, the library's version and an OK button that
// closes it. Every step of showing it is passed over silently when it fails.
#include "Orvane4_4.h"
#include "state/StepTrap.h"
#include "pages/Brand.h"
#include "platform/ModalDialog.h"
#include "platform/RuntimeError.h"
#include "platform/draw/Label.h"
#include "platform/draw/TwipsWidget.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace Orvane4_4 {
namespace {

// The dialog's size and its controls' places, in twips.
constexpr double kAboutWidth = 6510;
constexpr double kAboutHeight = 2130;
constexpr int kDarkBlue = 0xC00000; // blue 192, red in the low byte

QRect pixelRect(double left, double top, double width, double height)
{
    return QRect(platform::twipsToPixelsX(left), platform::twipsToPixelsY(top), platform::twipsToPixelsX(width),
                 platform::twipsToPixelsY(height));
}

// "Version " and the library's major, minor and revision numbers, in decimal.
QString versionCaption()
{
    return QStringLiteral("Version %1.%2.%3").arg(ORVANE_VERSION_MAJOR).arg(ORVANE_VERSION_MINOR).arg(ORVANE_VERSION_PATCH);
}

// Builds the dialog with its controls and its version caption.
QDialog* loadAboutDialog(QWidget* owner)
{
    auto* dlg = new QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dlg->setObjectName(QStringLiteral("dlgAbout"));
    dlg->setWindowTitle(QStringLiteral("About Orvane4"));
    dlg->setWindowIcon(pages::ProductIcon());
    dlg->setFixedSize(platform::twipsToPixelsX(kAboutWidth), platform::twipsToPixelsY(kAboutHeight));

    auto* banner = new QLabel(dlg);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setGeometry(pixelRect(120, 120, 4260, 1170));
    platform::setLabelPicture(*banner, pages::BannerPicture());

    auto* version = new platform::Label(dlg);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->Move(3120, 960, 1170, 240);
    version->setAlignment(platform::Label::RightJustify);
    version->setBackStyle(platform::Label::Transparent);
    version->setForeColor(kDarkBlue);
    platform::FontSpec font;
    font.name = QStringLiteral("MS Sans Serif");
    font.size = 9.75;
    font.bold = true;
    version->setFontSpec(font);
    version->setAutoSize(true);

    auto* by = new platform::Label(dlg);
    by->setObjectName(QStringLiteral("ByLabel"));
    by->Move(2040, 1560, 255, 255);
    by->setCaption(QStringLiteral("By"));

    auto* ok = new QPushButton(QStringLiteral("OK"), dlg);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(pixelRect(5040, 240, 1260, 345));
    // The default button takes Enter; Esc and the close box reject the dialog,
    // which ends it as OK does.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dlg, &QDialog::accept);

    // The caption comes from the running library, whatever was set before.
    Steps::quietly([&] { version->setCaption(versionCaption()); });
    return dlg;
}

// Centres the dialog's outer frame on the primary screen.
void centreOnScreen(QDialog& dlg)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        throw platform::RuntimeError(platform::err::ObjectNotSet, QStringLiteral("No screen"));
    const QRect area = screen->geometry();
    const QSize outer = dlg.frameGeometry().size();
    dlg.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

} // namespace

void Orvane4Ctl::ShowAboutBox()
{
    // A new dialog per call, owned by the control's window so that it has no task
    // bar entry; the guard notices when the window goes while the dialog is open.
    QPointer<QDialog> dlg;
    Steps::quietly([&] { dlg = loadAboutDialog(window()); });
    Steps::quietly([&] {
        if (dlg)
            centreOnScreen(*dlg);
    });
    Steps::quietly([&] {
        if (dlg)
            platform::ModalDialog::exec(*dlg);
    });
    Steps::quietly([&] { delete dlg.data(); });
}

} // namespace Orvane4_4
