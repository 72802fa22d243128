// A painted icon's disabled and active forms follow the application's palette:
// after a palette change a disabled button shows the grey of the new palette, as
// a button with Qt's own icon of the same picture does.

#include "platform/draw/PaintedPicture.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QToolButton>

#include <gtest/gtest.h>

namespace icon_palette {

// The button as a user sees it: disabled, showing the icon.
QImage disabledButton(const QIcon& icon)
{
    QToolButton button;
    button.setIcon(icon);
    button.setIconSize(QSize(16, 16));
    button.setFixedSize(24, 24);
    button.setEnabled(false);
    return button.grab().toImage();
}

TEST(IconPalette, APaletteChangeGivesADisabledButtonTheNewGrey)
{
    const QIcon painted = platform::paintedIcon({QSize(16, 16), [](QPainter& p, const QSize&) {
                                                     p.fillRect(2, 2, 12, 12, Qt::red);
                                                     p.fillRect(5, 5, 6, 6, Qt::blue);
                                                 }});
    const QPixmap normal = painted.pixmap(QSize(16, 16));
    struct PaletteBack {
        QPalette palette = QApplication::palette();
        ~PaletteBack() { QApplication::setPalette(palette); }
    } back;

    const QImage before = disabledButton(painted);
    EXPECT_EQ(before, disabledButton(QIcon(normal)));

    QApplication::setPalette(QPalette(QColor(30, 40, 120)));
    const QImage after = disabledButton(painted);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, disabledButton(QIcon(normal)));
}

} // namespace icon_palette
