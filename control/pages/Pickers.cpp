#include "pages/Pickers.h"

#include "Orvane4_4/FontClass.h"
#include "platform/Color.h"
#include "platform/ModalDialog.h"
#include "platform/Screen.h"
#include "platform/Str.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/PaintedPicture.h"
#include "platform/draw/PictureBox.h"
#include "platform/draw/PixelRaster.h"
#include "render/Markers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGroupBox>
#include <QIcon>
#include <QLayout>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Orvane4_4::pages {

// ---- colour button ----

ColorButton::ColorButton(const QString& objectName, QWidget* parent) : QPushButton(parent)
{
    setObjectName(objectName);
    setToolTip(QStringLiteral("Edit color"));
    setFixedSize(33, 21);
}

void ColorButton::setFaceColor(int color)
{
    m_color = color;
    update();
}

void ColorButton::paintEvent(QPaintEvent*)
{
    // The face is the colour; a plain frame, and a dotted one inside while focused.
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.fillRect(r, isEnabled() ? platform::toQColor(m_color) : palette().color(QPalette::Disabled, QPalette::Button));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Shadow));
    p.drawRect(r);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(r.adjusted(2, 2, -2, -2));
    }
}

namespace {
// Puts a button's custom colours into the colour dialog's process-wide table and
// the previous ones back when it ends, so a button offers only its own.
class SwappedCustomColors {
public:
    explicit SwappedCustomColors(const std::array<int, 16>& colors)
    {
        for (int i = 0; i < 16; ++i) {
            m_saved[std::size_t(i)] = QColorDialog::customColor(i);
            QColorDialog::setCustomColor(i, platform::toQColor(colors[std::size_t(i)]));
        }
    }
    ~SwappedCustomColors()
    {
        for (int i = 0; i < 16; ++i)
            QColorDialog::setCustomColor(i, m_saved[std::size_t(i)]);
    }
    std::array<int, 16> current() const
    {
        std::array<int, 16> out{};
        for (int i = 0; i < 16; ++i)
            out[std::size_t(i)] = platform::fromQColor(QColorDialog::customColor(i));
        return out;
    }
    SwappedCustomColors(const SwappedCustomColors&) = delete;
    SwappedCustomColors& operator=(const SwappedCustomColors&) = delete;

private:
    std::array<QColor, 16> m_saved;
};
} // namespace

bool ColorButton::pick()
{
    QColorDialog dialog(platform::toQColor(m_color), this);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    const SwappedCustomColors swapped(CustomColors);
    if (platform::ModalDialog::exec(dialog) != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor().isValid() ? dialog.selectedColor() : dialog.currentColor();
    CustomColors = swapped.current();
    setFaceColor(platform::fromQColor(chosen));
    return true;
}

// ---- font picker ----

namespace {
struct NamedColor {
    const char* name;
    int color;
};
// The basic colours the font dialog offers, as the desktop's font dialog names them.
constexpr NamedColor kFontColors[] = {
    {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
    {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
};

QIcon swatch(int color)
{
    platform::PaintedPicture picture{QSize(16, 12), [](QPainter&, const QSize&) {}};
    picture.ground = platform::toQColor(color);
    picture.format = QImage::Format_RGB32;
    return platform::paintedIcon(picture);
}
} // namespace

FontPickerDialog::FontPickerDialog(QWidget* parent) : QFontDialog(parent)
{
    setOption(QFontDialog::DontUseNativeDialog);
    m_color = new QComboBox(this);
    m_color->setObjectName(QStringLiteral("fontColor"));
    for (const NamedColor& c : kFontColors)
        m_color->addItem(swatch(c.color), QString::fromLatin1(c.name), c.color);
    // The colour sits with strikeout and underline, in the effects group.
    for (QGroupBox* group : findChildren<QGroupBox*>()) {
        if (group->findChild<QCheckBox*>() && group->layout()) {
            group->layout()->addWidget(m_color);
            return;
        }
    }
    if (layout())
        layout()->addWidget(m_color);
}

int FontPickerDialog::fontColor() const
{
    return m_color->currentData().toInt();
}

void FontPickerDialog::setFontColor(int color)
{
    int index = m_color->findData(color);
    if (index < 0) {
        m_color->addItem(swatch(color), QStringLiteral("Custom"), color);
        index = m_color->count() - 1;
    }
    m_color->setCurrentIndex(index);
}

bool PickFont(FontClass& font, QWidget* parent)
{
    try {
        FontPickerDialog dialog(parent);
        QFont shown(font.Name());
        if (std::isfinite(font.Size()) && font.Size() > 0)
            shown.setPointSizeF(font.Size());
        shown.setItalic(font.Italic());
        shown.setBold(font.Bold());
        shown.setStrikeOut(font.Strikethru());
        shown.setUnderline(font.Underline());
        dialog.setCurrentFont(shown);
        dialog.setFontColor(font.Color());
        // The dialog offers only faces it has, styles of the face it shows and whole
        // sizes: a face it lacks comes up as another (its style "Normal"), 8.25 points
        // as 8. So a property is written only where the user moved it off what the
        // dialog offered; one left alone keeps the font's own value.
        const QFont offered = dialog.currentFont();
        if (platform::ModalDialog::exec(dialog) != QDialog::Accepted)
            return false;
        const QFont chosen = dialog.currentFont();
        const int color = dialog.fontColor();
        if (chosen.family() != offered.family())
            font.setName(chosen.family());
        if (chosen.pointSizeF() > 0 && chosen.pointSizeF() != offered.pointSizeF())
            font.setSize(float(chosen.pointSizeF()));
        font.setColor(color);
        if (chosen.italic() != offered.italic())
            font.setItalic(chosen.italic());
        if (chosen.bold() != offered.bold())
            font.setBold(chosen.bold());
        if (chosen.strikeOut() != offered.strikeOut())
            font.setStrikethru(chosen.strikeOut());
        if (chosen.underline() != offered.underline())
            font.setUnderline(chosen.underline());
        return true;
    } catch (...) {
        return false;
    }
}

// ---- samples and picture lists ----

void drawLineSample(platform::PictureBox& pic, int style, int width, int color)
{
    const double cy = std::floor(std::round(pic.ScaleHeight()) / 2);
    pic.setDrawStyle(short(style - 1));
    pic.setDrawWidth(short(width));
    pic.setForeColor(color);
    pic.Line(0, cy, pic.ScaleWidth(), cy);
}

void drawMarkerSample(platform::PictureBox& pic, int style, int r, int cx, int cy, int border, int fill)
{
    pic.setDrawWidth(1);
    pic.setFillStyle(platform::PictureBox::FillSolid);
    pic.setFillColor(fill);
    pic.setForeColor(border);
    DrawMarkerShape(pic, style, r, cx, cy);
}

namespace {

QSize pictureSize(PictureList list)
{
    return list == PictureList::MarkerStyle ? QSize(15, 15) : QSize(100, 15);
}

void sizeInPixels(platform::PictureBox& pic, int width, int height)
{
    pic.Move(0, 0, width * platform::twipsPerPixelX(), height * platform::twipsPerPixelY());
}

// Picture `item` of a list on a white ground at `ratio`, drawn on a surface of the
// picture's device size (surfaces draw in device pixels): line widths, the marker's
// size and place scale with the ratio; above ratio 1 a line style's line is as
// thick as the ratio and its dashes keep their logical lengths.
QImage listPicture(PictureList list, int item, qreal ratio)
{
    const QSize size = pictureSize(list);
    const QSize device(qRound(size.width() * ratio), qRound(size.height() * ratio));
    const auto scaled = [ratio](int logical) { return std::max(1, qRound(logical * ratio)); };
    // The surface is sized and drawn on in device pixels: it must not draw at the
    // screen's ratio once more, which would make the picture that much larger.
    const platform::ScopedUnitDeviceRatio deviceUnits;
    platform::PictureBox pic;
    pic.setBorderStyle(0);
    sizeInPixels(pic, device.width(), device.height());
    pic.setScaleMode(platform::PictureBox::Pixels);
    pic.setAutoRedraw(true);
    pic.setBackColor(0xFFFFFF);
    pic.Cls();
    if (list == PictureList::LineStyle && ratio != 1) {
        QImage image = pic.image();
        const platform::raster::DashPattern* dash = platform::raster::DashPattern::forStyle(item - 1);
        const int top = qRound(std::floor(size.height() / 2.0) * ratio);
        for (int y = top; y < top + scaled(1) && y < image.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (!dash || dash->on[std::size_t(int(x / ratio) % dash->length)])
                    row[x] = qRgb(0, 0, 0);
        }
        image.setDevicePixelRatio(ratio);
        return image;
    }
    if (list == PictureList::LineStyle)
        drawLineSample(pic, item, 1, 0);
    else if (list == PictureList::LineWidth)
        drawLineSample(pic, 1, scaled(item), 0);
    else {
        const int centre = qRound(7.5 * ratio - 0.5);
        drawMarkerSample(pic, item, scaled(5), centre, centre, 0, 0x808080);
    }
    QImage image = pic.image();
    image.setDevicePixelRatio(ratio);
    return image;
}

// The pictures of one list, made once per process and drawn at the ratio asked for.
const std::vector<QIcon>& pictures(PictureList list)
{
    static std::vector<QIcon> lists[3];
    std::vector<QIcon>& icons = lists[int(list)];
    if (!icons.empty())
        return icons;
    for (int item = 1; item <= (list == PictureList::MarkerStyle ? 4 : 5); ++item) {
        platform::PaintedPicture picture{pictureSize(list), [list, item](QPainter& p, const QSize&) {
                                             // A picture that could not be made has no device: nothing to draw.
                                             if (!p.isActive())
                                                 return;
                                             p.setCompositionMode(QPainter::CompositionMode_Source);
                                             p.drawImage(QPoint(0, 0), listPicture(list, item, p.device()->devicePixelRatio()));
                                         }};
        picture.ground = QColor();
        picture.format = QImage::Format_RGB32;
        icons.push_back(platform::paintedIcon(picture));
    }
    return icons;
}

// A combo box of pictures. Its picture size is set when it is first shown: setting
// it builds the drop-down list, which a page that is never shown does not need.
class PictureCombo : public QComboBox {
public:
    PictureCombo(PictureList list, QWidget* parent) : QComboBox(parent), m_list(list) {}

protected:
    void showEvent(QShowEvent* event) override
    {
        if (iconSize() != pictureSize(m_list))
            setIconSize(pictureSize(m_list));
        QComboBox::showEvent(event);
    }

private:
    PictureList m_list;
};

} // namespace

QComboBox* newPictureCombo(PictureList list, const QString& objectName, QWidget* parent)
{
    auto* combo = new PictureCombo(list, parent);
    combo->setObjectName(objectName);
    for (const QIcon& icon : pictures(list))
        combo->addItem(icon, QString());
    combo->setCurrentIndex(0);
    return combo;
}

int pictureValue(const QComboBox& combo)
{
    return combo.currentIndex() + 1;
}

void showPictureValue(QComboBox& combo, int value)
{
    if (value >= 1 && value <= combo.count())
        combo.setCurrentIndex(value - 1);
}

platform::PictureBox* newSamplePicture(int width, int height, const QString& objectName, QWidget*& holder)
{
    holder = new QWidget;
    holder->setFixedSize(width, height);
    auto* pic = new platform::PictureBox(holder);
    pic->setObjectName(objectName);
    pic->setBorderStyle(0);
    sizeInPixels(*pic, width, height);
    pic->setScaleMode(platform::PictureBox::Pixels);
    return pic;
}

std::optional<double> numericValue(const QString& text)
{
    const std::optional<double> v = platform::parseNumber(text);
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

CountText checkCountText(const QString& text, int limit, int& value)
{
    if (text.isEmpty())
        return CountText::Empty;
    if (text.front() == QLatin1Char('0'))
        return CountText::Zero;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return CountText::NotDigits;
    // Digits without a leading zero: more of them than the limit has is above it.
    if (text.size() > QString::number(limit).size() || text.toLongLong() > limit)
        return CountText::AboveLimit;
    value = text.toInt();
    return CountText::Valid;
}

} // namespace Orvane4_4::pages
