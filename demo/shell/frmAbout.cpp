/*
 * Builds and runs the About box, whose controls are placed in twips and whose logo is painted in
 * code rather than loaded. The constructor sets up everything, and a click on the logo or on the
 * address leads to OpenWebSite. That hands the address to a replaceable opener shared by the whole
 * program, or to the desktop when none is set. A replacement therefore affects boxes that already
 * exist as well as later ones.
 */
#include "shell/frmAbout.h"

#include "shell/Controls.h"
#include "shell/Twips.h"

#include "platform/ModalDialog.h"
#include "platform/draw/PaintedPicture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tallowby {

namespace {
// The one opener, made empty on first use. The function returns a reference so that OpenWebSite
// can call it and setWebSiteOpener can replace it in place.
frmAbout::WebSiteOpener& opener()
{
    static frmAbout::WebSiteOpener current;
    return current;
}

QFont makeFont(const QString& face, double points, bool bold)
{
    QFont f(face);
    // The floating-point setter keeps sizes such as 9.75 and 8.25, which an integer point size
    // would lose.
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QColor oleColour(int c)
{
    // Red is in the lowest byte and blue in the third: 255 gives pure red, 255 << 16 pure blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// Our logo: the program's name on a band of three chart lines.
platform::PaintedPicture logo(QSize size)
{
    platform::PaintedPicture picture{size, [](QPainter& p, const QSize& size) {
                                         const QColor colours[3] = {QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 128, 0)};
                                         for (int k = 0; k < 3; ++k) {
                                             QPainterPath path;
                                             for (int x = 0; x <= size.width(); x += 4) {
                                                 // y grows downwards, so each curve lies 12% of the
                                                 // height above the one before. At a height of 78
                                                 // pixels the middle lines are at 58.5, 49.14 and
                                                 // 39.78, with a swing of 10 pixels either way. The
                                                 // 40.0 * k shifts the phase so the curves don't run
                                                 // parallel.
                                                 const double y = size.height() * (0.75 - 0.12 * k) - 10 * std::sin((x + 40.0 * k) / 30.0);
                                                 x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
                                             }
                                             p.setPen(QPen(colours[k], 2));
                                             p.drawPath(path);
                                         }
                                         // The name is drawn after the curves so that it lies on
                                         // top of them.
                                         p.setPen(Qt::black);
                                         p.setFont(makeFont(QStringLiteral("Arial"), 24, true));
                                         p.drawText(QRect(QPoint(0, 0), size).adjusted(10, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                                    QStringLiteral("Orvane 4"));
                                     }};
    picture.antialiased = true;
    picture.ground = Qt::white;
    picture.format = QImage::Format_RGB32;
    return picture;
}
} // namespace

// The inner QLabel does the drawing and the layout keeps it filling this widget. A QLabel with
// plain text or a picture leaves mouse events unhandled, so they pass up to this widget.
ClickableLabel::ClickableLabel(QWidget* parent) : QWidget(parent), m_label(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    setCursor(Qt::PointingHandCursor);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed even when the pointer has since left it.
    // The rectangle test lets the user cancel a click by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

QString frmAbout::MakerName()
{
    return QStringLiteral("Orvane Charting");
}

QString frmAbout::WebSiteAddress()
{
    return QStringLiteral("https://www.example.com/orvane");
}

QString frmAbout::VersionText()
{
    return QStringLiteral("Demo v%1.%2.%3").arg(TALLOWBY_VERSION_MAJOR).arg(TALLOWBY_VERSION_MINOR).arg(TALLOWBY_VERSION_PATCH);
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    using namespace twips;
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Orvane Demo"));
    setFixedSize(toPixelsX(6030), toPixelsY(2220));
    // Changing window flags hides a widget that is already visible, so this is done before the box
    // is shown.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    imgOrvaneLogo = new ClickableLabel(this);
    imgOrvaneLogo->setObjectName(QStringLiteral("imgOrvaneLogo"));
    Move(imgOrvaneLogo, 120, 120, 4215, 1170);
    // The logo is painted at the label's current size, so the Move above has to come first.
    platform::setLabelPicture(*imgOrvaneLogo->label(), logo(imgOrvaneLogo->size()));
    imgOrvaneLogo->setToolTip(WebSiteAddress());

    lblVersion = new QLabel(this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    // This place overlaps the bottom of the logo. The label is created after the logo and so is
    // stacked above it.
    Move(lblVersion, 1980, 1020, 2295, 315);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblVersion->setFont(makeFont(QStringLiteral("Arial"), 9.75, true));
    lblVersion->setStyleSheet(QStringLiteral("color: %1").arg(oleColour(255 << 16).name()));

    lblBy = new QLabel(QStringLiteral("by"), this);
    lblBy->setObjectName(QStringLiteral("lblBy"));
    Move(lblBy, 1980, 1620, 360, 300);
    lblBy->setFont(makeFont(QStringLiteral("MS Sans Serif"), 9.75, false));
    lblMaker = new QLabel(MakerName(), this);
    lblMaker->setObjectName(QStringLiteral("lblMaker"));
    Move(lblMaker, 2340, 1620, 3000, 300);
    lblMaker->setFont(makeFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    lblMaker->setStyleSheet(QStringLiteral("color: %1").arg(oleColour(255).name()));

    lblWebSite = new ClickableLabel(this);
    lblWebSite->setObjectName(QStringLiteral("lblWebSite"));
    Move(lblWebSite, 3660, 1920, 2235, 255);
    lblWebSite->label()->setText(WebSiteAddress());
    lblWebSite->label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblWebSite->label()->setFont(makeFont(QStringLiteral("Arial"), 8.25, false));
    lblWebSite->label()->setStyleSheet(QStringLiteral("color: %1").arg(oleColour(255 << 16).name()));
    lblWebSite->setToolTip(WebSiteAddress());
    // The address is shown whole: the label grows to the left from its right edge
    // when the address is wider than its place, as far as the box's margin allows.
    const int needed = lblWebSite->label()->sizeHint().width();
    if (needed > lblWebSite->width()) {
        // QRect::right() is left + width - 1, hence the + 1 below. At 15 twips per pixel the label
        // starts at 244 and is 149 wide, so right is 392. An address needing 170 pixels moves left
        // to 223 with a width of 170; one needing 400 stops at the margin, 8, and gets 385.
        const int right = lblWebSite->geometry().right();
        const int left = std::max(toPixelsX(120), right + 1 - needed);
        lblWebSite->setGeometry(left, lblWebSite->y(), right + 1 - left, lblWebSite->height());
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    Move(OKButton, 4740, 360, 1215, 375);
    OKButton->setDefault(true);

    connect(imgOrvaneLogo, &ClickableLabel::Click, this, &frmAbout::OpenWebSite);
    connect(lblWebSite, &ClickableLabel::Click, this, &frmAbout::OpenWebSite);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    // Load: the version text.
    lblVersion->setText(VersionText());
}

void frmAbout::OpenWebSite()
{
    // The result is ignored: when nothing opens, the box simply stays.
    const QUrl url(WebSiteAddress());
    RunGuarded(QStringLiteral("OpenWebSite"), [&] {
        // The opener is looked up at click time, so one set after the box was built is still used.
        if (opener())
            opener()(url);
        else
            QDesktopServices::openUrl(url);
    });
}

frmAbout::WebSiteOpener frmAbout::setWebSiteOpener(WebSiteOpener replacement)
{
    // A moved-from std::function has an unspecified value, so the assignment that follows is
    // needed even when the replacement is empty. Returning the old opener lets a caller put it
    // back later.
    WebSiteOpener previous = std::move(opener());
    opener() = std::move(replacement);
    return previous;
}

int frmAbout::showModal()
{
    return platform::ModalDialog::exec(*this);
}

} // namespace tallowby
