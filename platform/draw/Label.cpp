/*
 * Shows a caption of one or more lines and, with AutoSize on, resizes the widget to it. Measuring
 * and painting both take their lines from shownLines, so the fitted size and the drawn text agree
 * on line breaks and access-key marks. Setters that change the text or its font refit before
 * repainting, while colours, alignment and back style only repaint. The mouse handlers turn
 * presses and releases into Click and DblClick through one pressed flag.
 */
#include "platform/draw/Label.h"

#include "platform/Color.h"
#include "platform/KeptCache.h"
#include "platform/RuntimeError.h"
#include "platform/Screen.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace platform {
namespace {

QStringList splitLabelLines(const QString& text)
{
    QStringList lines;
    QString line;
    // A carriage return swallows a line feed right after it, so "A\r\nB" gives two lines, but
    // "A\n\rB" gives three, the middle one empty.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(line);
            line.clear();
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c.category() != QChar::Other_Control) {
            // Other control characters, a tab among them, are dropped and take no width.
            line.append(c);
        }
    }
    // Added even when empty: an empty caption still counts as one line, and a trailing break adds
    // a blank one.
    lines.append(line);
    return lines;
}

} // namespace

Label::Label(QWidget* parent)
    : TwipsWidget(parent)
    , m_backColor(syscolor::ButtonFace)
    , m_foreColor(syscolor::ButtonText)
{
    // The size fitted to the text is measured in the face found: a face added or
    // removed since may serve the label's font now.
    kept::onFontsChanged(this, [this] {
        fitToText();
        update();
    });
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    fitToText();
    update();
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    fitToText();
}

void Label::setAlignment(short alignment)
{
    // Checked before the assignment, so a refused value leaves the old alignment in place.
    if (alignment < LeftJustify || alignment > Center)
        throw RuntimeError(err::InvalidPropertyValue);
    m_alignment = alignment;
    update();
}

void Label::setBackStyle(short style)
{
    if (style != Transparent && style != Opaque)
        throw RuntimeError(err::InvalidPropertyValue);
    m_backStyle = style;
    update();
}

void Label::setBackColor(int color)
{
    m_backColor = color;
    update();
}

void Label::setForeColor(int color)
{
    m_foreColor = color;
    update();
}

void Label::setUseMnemonic(bool on)
{
    m_useMnemonic = on;
    fitToText();
    update();
}

QFont Label::qfont() const
{
    return makeFont(m_font);
}

void Label::fontSettingChanged()
{
    fitToText();
    update();
}

QList<Label::ShownLine> Label::shownLines() const
{
    QList<ShownLine> shown;
    for (const QString& line : splitLabelLines(m_caption)) {
        ShownLine s;
        if (!m_useMnemonic) {
            s.text = line;
        } else {
            for (qsizetype i = 0; i < line.size(); ++i) {
                // An "&" that ends its line has nothing to mark and is shown as it stands.
                if (line.at(i) == u'&' && i + 1 < line.size()) {
                    ++i;
                    // The first mark in a line wins, and the index counts shown characters, not
                    // typed ones: "Save && E&xit" shows "Save & Exit" with underlined = 8.
                    if (line.at(i) != u'&' && s.underlined < 0)
                        s.underlined = static_cast<int>(s.text.size());
                }
                s.text.append(line.at(i));
            }
        }
        shown.append(s);
    }
    return shown;
}

QStringList Label::displayLines() const
{
    QStringList lines;
    for (const ShownLine& s : shownLines())
        lines.append(s.text);
    return lines;
}

QSize Label::textSizePx() const
{
    // The advances kept for the font: a layout sets the same captions at every redraw.
    const QFont f = qfont();
    int widest = 0;
    const QStringList lines = displayLines();
    for (const QString& line : lines)
        widest = std::max(widest, textLineWidthPx(f, line));
    return QSize(widest, cellMetrics(f).height() * static_cast<int>(lines.size()));
}

double Label::lineHeight() const
{
    return cellMetrics(qfont()).height() * twipsPerPixelY();
}

void Label::fitToText()
{
    // Turning AutoSize off therefore leaves the label at its last fitted size.
    if (!m_autoSize)
        return;
    const QSize px = textSizePx();
    // The label keeps its left and top edges and takes the text's size.
    setWidth(px.width() * twipsPerPixelX());
    setHeight(px.height() * twipsPerPixelY());
}

void Label::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_backStyle == Opaque)
        p.fillRect(rect(), toQColor(m_backColor));
    const QFont f = qfont();
    const QFontMetrics fm(f);
    const CellMetrics cell = cellMetrics(f);
    p.setFont(f);
    const QColor fore = toQColor(m_foreColor);
    p.setPen(fore);
    int top = 0;
    for (const ShownLine& line : shownLines()) {
        const int w = fm.horizontalAdvance(line.text);
        // Text wider than the label gets a negative x unless left-aligned, which cuts off its
        // beginning: 100 pixels centred in 60 start at -20.
        int x = 0;
        if (m_alignment == RightJustify)
            x = width() - w;
        else if (m_alignment == Center)
            x = (width() - w) / 2;
        // The point given to drawText lies on the baseline, so the ascent is added to the line's
        // top.
        p.drawText(QPoint(x, top + cell.ascent), line.text);
        if (line.underlined >= 0) {
            // The underline is placed by measuring the text before the marked character; it lies
            // one row under the baseline and is at least one pixel wide.
            const int from = x + fm.horizontalAdvance(line.text.left(line.underlined));
            const int to = from + fm.horizontalAdvance(line.text.at(line.underlined));
            p.fillRect(QRect(from, top + cell.ascent + 1, std::max(1, to - from), 1), fore);
        }
        top += cell.height();
    }
}

void Label::mousePressEvent(QMouseEvent*)
{
    m_pressed = true;
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the label and released outside makes no click.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt sends one more release after a double click; with the flag cleared, that release emits no
    // second Click.
    m_pressed = false;
    emit DblClick();
}

} // namespace platform
