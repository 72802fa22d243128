// The host toolbar: its buttons and pictures, and the form's handlers that drive
// the chart's modes from it and keep its pressed states in step with the chart.

#include "shell/HostToolbar.h"

#include "shell/ExampleRegistry.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "platform/draw/PaintedPicture.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QToolButton>

namespace tallowby {

namespace {

const QString Caption = QStringLiteral("Tallowby");

// ---- pictures, 24 x 24, drawn on a transparent ground ----

void magnifier(QPainter& p, QColor glass)
{
    // The handle's thick brown pen and the glass brush stay set on the painter afterwards, so a
    // caller that draws a sign on the glass must set its own pen first.
    p.setPen(QPen(QColor(40, 40, 40), 2));
    p.setBrush(glass);
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.setPen(QPen(QColor(90, 60, 30), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
}

// The index counts from 1 and follows the order of Buttons(), so a button inserted or moved there
// needs its case renumbered here. An index without a case draws nothing and leaves the picture
// transparent.
void drawPicture(QPainter& p, int index)
{
    const QColor ink(30, 30, 30);
    switch (index) {
    case 1: // crosshairs
        p.setPen(QPen(QColor(200, 0, 0), 1.5));
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(7, 7, 10, 10));
        break;
    case 2: // zoom in and out
        magnifier(p, QColor(220, 240, 255));
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        p.drawLine(QPointF(9.5, 6.5), QPointF(9.5, 12.5));
        break;
    case 3: { // zoom level
        magnifier(p, QColor(255, 245, 200));
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(ink);
        p.drawText(QRectF(3, 3, 13, 13), Qt::AlignCenter, QStringLiteral("%"));
        break;
    }
    case 4: // zoom out all
        p.setPen(QPen(QColor(0, 90, 160), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(2.5, 2.5, 19, 19));
        magnifier(p, QColor(220, 240, 255));
        p.setPen(QPen(ink, 1.5));
        p.drawLine(QPointF(6.5, 9.5), QPointF(12.5, 9.5));
        break;
    case 5: { // pan: arrows to four sides
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 110, 0));
        const QPointF c(12, 12);
        // One upward arrow is drawn four times, turned a quarter further each time about the
        // centre. Its tip (0, -11) lands at (12, 1) on the first turn and at (23, 12) on the
        // second. Saving and restoring the painter keeps the shifts and turns from adding up.
        for (int turn = 0; turn < 4; ++turn) {
            p.save();
            p.translate(c);
            p.rotate(90 * turn);
            p.drawPolygon(QPolygonF({QPointF(0, -11), QPointF(-4, -6), QPointF(4, -6)}));
            p.drawRect(QRectF(-1, -7, 2, 6));
            p.restore();
        }
        break;
    }
    case 6: // save the image: a small picture
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(170, 210, 255));
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(QColor(60, 150, 60));
        p.drawPolygon(QPolygonF({QPointF(3, 19), QPointF(9, 11), QPointF(13, 16), QPointF(16, 13), QPointF(21, 19)}));
        p.setBrush(QColor(250, 210, 0));
        p.drawEllipse(QRectF(15, 6, 4, 4));
        break;
    case 7: // export the data: a sheet of rows with an arrow
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3.5, 2.5, 12, 18));
        for (int y = 6; y <= 16; y += 3)
            p.drawLine(QPointF(5.5, y), QPointF(13.5, y));
        p.setPen(QPen(QColor(0, 120, 200), 2));
        p.drawLine(QPointF(12, 17), QPointF(21, 17));
        p.drawLine(QPointF(18, 14), QPointF(21, 17));
        p.drawLine(QPointF(18, 20), QPointF(21, 17));
        break;
    case 8: // page set-up: a page with dashed margins
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 15, 21));
        p.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(7.5, 4.5, 9, 15));
        break;
    case 9: // print: a printer with its sheet
        p.setPen(QPen(ink, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 11, 8));
        p.setBrush(QColor(150, 150, 160));
        p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 15.5, 11, 6));
        break;
    case 10: { // help: a question mark in a circle
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 90, 190));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QFont f = p.font();
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    default:
        break;
    }
}

// Where "Export" writes: ChartData.txt in the user's documents folder when it can
// be written, else in the home folder.
QString defaultExportPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents location can be empty or name a folder that does not exist, so it is checked
    // before use. This only picks the folder; whether the file itself can be written shows when
    // the export runs.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || !QFileInfo(folder).isWritable())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("ChartData.txt"));
}

} // namespace

// The order sets both the place on the bar and the picture number. The key becomes the button's
// object name and the text that tbrChart_ButtonClick compares, so a key changed here must change
// there and in SyncHostToolbarButtons too. The last field makes a button stay down when clicked.
const std::vector<HostToolbar::ButtonInfo>& HostToolbar::Buttons()
{
    static const std::vector<ButtonInfo> buttons = {
        {"Crosshairs", "Cursor", true},   {"ZoomInOut", "Zoom", true},   {"ZoomLevel", "Zoom Level", false},
        {"ZoomOutAll", "Zoom Out All", true}, {"Pan", "Pan", true},      {"Save", "Save", false},
        {"Export", "Export", false},      {"PageSetup", "Page Setup", false}, {"Print", "Print", false},
        {"Help", "Help", false},
    };
    return buttons;
}

const std::vector<std::pair<const char*, int>>& HostToolbar::ZoomLevels()
{
    // The number is the percentage sent with ButtonMenuClick, which the form divides by 100: 150
    // becomes a ratio of 1.5. The entry for 100 leads to a full zoom out instead of a zoom window.
    static const std::vector<std::pair<const char*, int>> levels = {
        {"100%", 100}, {"125%", 125}, {"150%", 150}, {"200%", 200}, {"300%", 300}, {"400%", 400}};
    return levels;
}

platform::PaintedPicture HostToolbar::Picture(int index)
{
    // The index is captured by value, because the painting function is kept in the picture and can
    // run after this call has returned.
    platform::PaintedPicture picture{QSize(24, 24), [index](QPainter& p, const QSize&) { drawPicture(p, index); }};
    picture.antialiased = true;
    picture.format = QImage::Format_ARGB32_Premultiplied;
    return picture;
}

HostToolbar::HostToolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    int index = 0;
    for (const ButtonInfo& info : Buttons()) {
        ++index;
        auto* b = new QToolButton(this);
        const QString key = QLatin1String(info.key);
        // button() finds a button by this name, and through it so do isPressed, setPressed and
        // click.
        b->setObjectName(key);
        b->setText(QLatin1String(info.caption));
        b->setIcon(platform::paintedIcon(Picture(index)));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCheckable(info.twoState);
        addWidget(b);
        m_buttons.push_back(b);
        // A checkable button has already flipped its own state when clicked is emitted, so the
        // receiver must set it again if the chart ends up in another state.
        connect(b, &QToolButton::clicked, this, [this, key] { emit ButtonClick(key); });
        if (key == QLatin1String("ZoomLevel")) {
            m_zoomMenu = new QMenu(b);
            for (const auto& [text, value] : ZoomLevels()) {
                QAction* item = m_zoomMenu->addAction(QLatin1String(text));
                item->setData(value);
                // The value is copied under a new name because a structured binding cannot be
                // captured directly before C++20, and because the action outlives the loop.
                connect(item, &QAction::triggered, this, [this, v = value] { emit ButtonMenuClick(v); });
            }
            b->setMenu(m_zoomMenu);
            // In this mode only the arrow opens the menu. A click on the rest of the button still
            // emits ButtonClick with "ZoomLevel".
            b->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
}

QToolButton* HostToolbar::button(const QString& key) const
{
    // An unknown key gives nullptr, which isPressed reports as not pressed and which setPressed
    // and click ignore.
    for (QToolButton* b : m_buttons)
        if (b->objectName() == key)
            return b;
    return nullptr;
}

bool HostToolbar::isPressed(const QString& key) const
{
    const QToolButton* b = button(key);
    return b && b->isChecked();
}

void HostToolbar::setPressed(const QString& key, bool pressed)
{
    // setChecked raises toggled only; ButtonClick follows clicked, a user's action.
    if (QToolButton* b = button(key))
        b->setChecked(pressed);
}

void HostToolbar::click(const QString& key)
{
    // Goes the same way as a user's click: a checkable button flips, clicked is emitted and
    // ButtonClick follows. A disabled button does nothing.
    if (QToolButton* b = button(key))
        b->click();
}

// ---- the form's handlers ----

void frmMain::tbrChart_ButtonClick(const QString& key)
{
    Orvane4_4::Orvane4Ctl& chart = *Orvane4Ctl1;
    const auto buttons = chart.Toolbar()->Buttons();
    if (key == QLatin1String("Crosshairs")) {
        // The new state is the opposite of the chart's, not of the host button's, which the click
        // has already flipped. When the mode goes off, the empty key passed on releases every
        // two-state button and ends the other modes.
        const bool on = !buttons->CrosshairsPressed();
        chart.SetCrosshairs(on);
        SyncHostToolbarButtons(on ? key : QString());
    } else if (key == QLatin1String("ZoomInOut")) {
        const bool on = !buttons->ZoomInOutPressed();
        chart.SetZoom(on);
        SyncHostToolbarButtons(on ? key : QString());
    } else if (key == QLatin1String("ZoomLevel") || key == QLatin1String("ZoomOutAll")) {
        // A click on the face of Zoom Level does the same as Zoom Out All. If the Zoom Out All
        // button was already down, the click has just released it, so it is pressed again.
        chart.SetZoomOutAll();
        tbrChart->setPressed(QStringLiteral("ZoomOutAll"), true);
        SyncHostToolbarButtons(QStringLiteral("ZoomOutAll"));
    } else if (key == QLatin1String("Pan")) {
        const bool on = !buttons->PanPressed();
        chart.SetPan(on);
        // The chart refuses pan mode until it has been zoomed in; the button shows
        // what the chart took.
        SyncHostToolbarButtons(on && buttons->PanPressed() ? key : QString());
    } else if (key == QLatin1String("Save")) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Emptied first, so that an image found there afterwards is not one left from an earlier
        // copy. The previous contents are lost even when the chart gives no image.
        clipboard->clear();
        const QImage image = chart.Image();
        if (!image.isNull())
            clipboard->setImage(image);
        if (!image.isNull() && !clipboard->image().isNull())
            platform::MessageBox::show(QStringLiteral("Chart image copied to clipboard"), Caption);
        else
            platform::MessageBox::show(QStringLiteral("The chart image could not be copied to the clipboard"), Caption);
    } else if (key == QLatin1String("Export")) {
        const QString path = exportPathOverride.isEmpty() ? defaultExportPath() : exportPathOverride;
        const QFileInfo before(path);
        const bool existed = before.exists();
        // The outcome of the export is judged from the file itself: a file that was not there
        // before counts as written once it exists, and an existing one only if its modification
        // time has changed. The time must therefore be read before the chart saves.
        const QDateTime stamp = existed ? before.fileTime(QFileDevice::FileModificationTime) : QDateTime();
        chart.SaveChartDataToFile(path);
        // A second QFileInfo is made because the first may answer from the details it cached
        // before the save.
        const QFileInfo after(path);
        const bool written =
            after.exists() && (!existed || after.fileTime(QFileDevice::FileModificationTime) != stamp);
        const QString shown = QDir::toNativeSeparators(path);
        platform::MessageBox::show(written ? QStringLiteral("Chart data saved to ") + shown
                                           : QStringLiteral("Chart data could not be saved to ") + shown,
                                   Caption);
    } else if (key == QLatin1String("PageSetup")) {
        platform::MessageBox::show(QStringLiteral("Display your own Page Setup"), Caption);
    } else if (key == QLatin1String("Print")) {
        chart.PrintChart();
    } else if (key == QLatin1String("Help")) {
        platform::MessageBox::show(QStringLiteral("Display your own help file"), Caption);
    }
}

void frmMain::tbrChart_ButtonMenuClick(int value)
{
    Orvane4_4::Orvane4Ctl& chart = *Orvane4Ctl1;
    const double ratio = value / 100.0;
    // 100 / 100.0 is exactly 1, so the comparison is reliable. The whole range then goes through
    // the zoom-out call, and its button shows as pressed.
    if (ratio == 1) {
        chart.SetZoomOutAll();
        SyncHostToolbarButtons(QStringLiteral("ZoomOutAll"));
        return;
    }
    // The middle 1/ratio of the full range of both first scales.
    const auto middle = [ratio](double lo, double hi) {
        // Half of what the zoom leaves out is cut from each end. For 0 to 10 at 200%, 10 - 5
        // leaves 5, the margin is 2.5 and the window runs from 2.5 to 7.5.
        const double margin = ((hi - lo) - (hi - lo) / ratio) / 2;
        return std::pair{lo + margin, hi - margin};
    };
    const auto [xMin, xMax] = middle(chart.AbsMinXValue(1), chart.AbsMaxXValue(1));
    const auto [yMin, yMax] = middle(chart.AbsMinYValue(1), chart.AbsMaxYValue(1));
    // Zoom mode is turned on just for setting the window and off again after it. The empty key
    // then releases all four two-state buttons, including Zoom Out All, since the chart no longer
    // shows the full range.
    chart.SetZoom(true);
    chart.SetZoomWindow(xMin, xMax, 1, yMin, yMax, 1);
    chart.SetZoom(false);
    SyncHostToolbarButtons(QString());
}

// Leaves at most one host button down, the one named by ActiveKey, and ends the chart modes that
// do not match it. It never starts a mode, so callers switch the chart first and then pass the
// key, or an empty string for none.
void frmMain::SyncHostToolbarButtons(const QString& ActiveKey)
{
    Orvane4_4::Orvane4Ctl& chart = *Orvane4Ctl1;
    const auto buttons = chart.Toolbar()->Buttons();
    const auto mode = [&](const char* key, bool pressedInChart, void (Orvane4_4::Orvane4Ctl::*off)(bool)) {
        const bool active = ActiveKey == QLatin1String(key);
        tbrChart->setPressed(QLatin1String(key), active);
        // The off call is made only for a mode the chart reports as on, so modes already off are
        // left alone.
        if (!active && pressedInChart)
            (chart.*off)(false);
    };
    mode("Crosshairs", buttons->CrosshairsPressed(), &Orvane4_4::Orvane4Ctl::SetCrosshairs);
    mode("ZoomInOut", buttons->ZoomInOutPressed(), &Orvane4_4::Orvane4Ctl::SetZoom);
    // Zoom Out All has no lasting mode in the chart to switch off, so only its button is set.
    tbrChart->setPressed(QStringLiteral("ZoomOutAll"), ActiveKey == QLatin1String("ZoomOutAll"));
    mode("Pan", buttons->PanPressed(), &Orvane4_4::Orvane4Ctl::SetPan);
}

namespace host_toolbar {
// The lambda captures nothing, which lets it convert to the plain function pointer FormHook. The
// form is the context object of both connections, so they end with it and the captured reference
// is not used after its destruction.
const bool hooked = RegisterFormHook([](frmMain& form) {
    QObject::connect(form.tbrChart, &HostToolbar::ButtonClick, &form, [&form](const QString& key) {
        RunGuarded(QStringLiteral("tbrChart_ButtonClick"), [&] { form.tbrChart_ButtonClick(key); });
    });
    QObject::connect(form.tbrChart, &HostToolbar::ButtonMenuClick, &form, [&form](int value) {
        RunGuarded(QStringLiteral("tbrChart_ButtonMenuClick"), [&] { form.tbrChart_ButtonMenuClick(value); });
    });
});
} // namespace host_toolbar

} // namespace tallowby
