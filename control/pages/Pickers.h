#pragma once
// What the property pages share besides their frame: the colour button with its
// own custom colours, the font picker, the picture lists (line styles, line widths,
// marker styles) shown as icon-only combo boxes, the line and marker samples drawn
// with the control's own pens and markers, and the numeric test of page texts.

#include <QComboBox>
#include <QFontDialog>
#include <QPushButton>

#include <array>
#include <optional>

namespace platform {
class PictureBox;
}

namespace Orvane4_4 {
class FontClass;
}

namespace Orvane4_4::pages {

// A button whose face is the colour it edits (red in the low byte), with the tool
// tip "Edit color" and 16 custom colours of its own.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(const QString& objectName, QWidget* parent = nullptr);

    int faceColor() const { return m_color; }
    void setFaceColor(int color);

    // The custom colours this button offers in its colour dialog; black when made.
    std::array<int, 16> CustomColors{};

    // Opens the colour dialog on the face colour with this button's custom colours
    // (swapped into the dialog's process-wide ones for the while, and back). On OK
    // the face takes the chosen colour and the table the custom colours as the dialog
    // left them, and the answer is true; on Cancel nothing changes.
    bool pick();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_color = 0;
};

// The font dialog with the colour choice beside strikeout and underline.
class FontPickerDialog : public QFontDialog {
    Q_OBJECT
public:
    explicit FontPickerDialog(QWidget* parent = nullptr);

    int fontColor() const;
    void setFontColor(int color);

private:
    QComboBox* m_color = nullptr;
};

// Loads the font dialog from `font`, shows it and on OK writes name, size, colour
// and the four flags back into it. Cancel, or any failure on the way, ends it
// silently with the font unchanged; the answer says whether the font was written.
bool PickFont(FontClass& font, QWidget* parent);

// The three picture lists; an item's value is its position from 1.
enum class PictureList { LineStyle, LineWidth, MarkerStyle };

// A combo box of the list's pictures, no texts, item 1 chosen.
QComboBox* newPictureCombo(PictureList list, const QString& objectName, QWidget* parent);
// The value of the chosen item (its position from 1), 0 when none is chosen.
int pictureValue(const QComboBox& combo);
// Chooses the item of value v; a value without an item chooses nothing.
void showPictureValue(QComboBox& combo, int value);

// A line across the middle of a pixel-scaled picture: pen style `style` - 1,
// `width` pixels wide, in `color`.
void drawLineSample(platform::PictureBox& pic, int style, int width, int color);
// One marker of `style` and size (half side) `r` centred at (cx, cy), with pen
// width 1, solid fill in `fill`, outline in `border` and the picture's current pen
// style.
void drawMarkerSample(platform::PictureBox& pic, int style, int r, int cx, int cy, int border, int fill);

// A sample picture of width x height pixels, no border, drawn in pixels, held in a
// fixed-size holder widget that can sit in a layout.
platform::PictureBox* newSamplePicture(int width, int height, const QString& objectName, QWidget*& holder);

// The number a page text stands for in the locale (a sign and an exponent taken),
// nothing when it is not a finite number.
std::optional<double> numericValue(const QString& text);

// A count typed as decimal digits (no sign, no leading zero) from 1 to `limit`.
enum class CountText { Valid, Empty, Zero, NotDigits, AboveLimit };
// Checks in that order: empty, a first "0", a character that is not a digit, above
// the limit (any number of digits). `value` receives a valid count.
CountText checkCountText(const QString& text, int limit, int& value);

} // namespace Orvane4_4::pages
