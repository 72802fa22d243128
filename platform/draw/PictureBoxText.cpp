// A surface's fonts and the text it prints.
#include "platform/draw/PictureBox.h"

#include "platform/Color.h"
#include "platform/KeptCache.h"
#include "platform/RuntimeError.h"
#include "platform/Screen.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/GdiObjects.h"
#include "platform/draw/PictureBoxShared.h"
#include "platform/draw/PictureLayers.h"
#include "platform/draw/TextStamps.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {
using raster::DeviceScale;

namespace {

PictureBox::PrintObserver& printObserver()
{
    static PictureBox::PrintObserver observer;
    return observer;
}

} // namespace

void PictureBox::fontSettingChanged()
{
    m_qfont = makeFont(m_font);
    m_qfontTwipsPerPixel = twipsPerPixelY();
    m_qfontEpoch = kept::epoch();
    m_dcFontHandle = 0;
}

const QFont& PictureBox::currentFont() const
{
    // Qt finds a font's face again after a change of the font database only for the
    // fonts its cache holds at that change. A font that found its face before an
    // earlier change keeps what it finds next through the following ones: after a face
    // it found was removed it still measures in that face while a painter draws the
    // substitute. So the fonts held are made again whenever the kept epoch moves.
    const std::uint64_t epoch = kept::epoch();
    if (m_dcFontHandle) {
        if (m_dcFontEpoch != epoch) {
            m_dcFont = makeFont(m_dcLogFont);
            m_dcFontEpoch = epoch;
        }
        return m_dcFont;
    }
    // The character height follows the screen metrics in force, the face the
    // substitutions made since.
    if (m_qfontEpoch != epoch || m_qfontTwipsPerPixel != twipsPerPixelY()
        || m_qfont.families() != substitutedFamilies(m_font.name)) {
        m_qfont = makeFont(m_font);
        m_qfontTwipsPerPixel = twipsPerPixelY();
        m_qfontEpoch = epoch;
    }
    return m_qfont;
}

int PictureBox::SelectFont(int fontHandle)
{
    const int previous = selectedFontHandle();
    if (fontHandle == m_ownFontHandle) {
        m_dcFontHandle = 0;
        return previous;
    }
    const std::optional<LogFont> lf = fontObject(fontHandle);
    if (!lf)
        return 0;
    m_dcFontHandle = fontHandle;
    m_dcLogFont = *lf;
    m_dcFont = makeFont(*lf);
    m_dcFontEpoch = kept::epoch();
    m_dcEscapement = lf->escapement;
    return previous;
}

PictureBox::PrintObserver PictureBox::setPrintObserver(PrintObserver observer)
{
    std::swap(printObserver(), observer);
    return observer;
}

void PictureBox::Print(const QString& text, bool newLine)
{
    if (printObserver())
        printObserver()(*this, text, m_currentX, m_currentY);
    const QFont& font = currentFont();
    const CellMetrics cell = cellMetrics(font);
    const QStringList lines = textLines(text);
    const QPoint origin = toDevice(m_currentX, m_currentY);
    const double angle = m_dcFontHandle ? m_dcEscapement / 10.0 : 0.0;

    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, textLineWidthPx(font, line));
    const int lineCount = static_cast<int>(lines.size());

    QTransform placement;
    placement.translate(origin.x(), origin.y());
    placement.rotate(-angle); // counter-clockwise on the screen
    const QRect bounds = placement.mapRect(QRect(0, 0, widest, cell.height() * lineCount));
    growToCover(bounds.adjusted(-1, -1, 1, 1));
    // Glyphs may overhang their advance box; a line's height round it bounds them.
    const QRect reach = bounds.adjusted(-cell.height(), -cell.height(), cell.height(), cell.height());

    if (QImage* img = target(reach)) {
        // Level text at a whole device pixel ratio is stamped: the same pixels as
        // drawing it, found once for the text.
        const double ratio = layers::ratioOf(*img);
        const QColor pen = toQColor(m_foreColor);
        const std::shared_ptr<const raster::Stamp> stamp =
            angle == 0 && ratio == std::floor(ratio) && pen.alpha() == 255
                ? text::stampOf(font, lines, widest, cell.height(), cell.ascent, int(ratio))
                : nullptr;
        if (stamp) {
            const DeviceScale ds{ratio};
            raster::stamp(*img, *stamp, QPoint(ds.edge(origin.x()), ds.edge(origin.y())), ds.rect(reach), pen.rgb());
        } else {
            QPainter p(img);
            preparePainter(p);
            p.setClipRect(reach);
            p.setTransform(placement);
            p.setFont(font);
            p.setPen(pen);
            for (int i = 0; i < lineCount; ++i) {
                if (!lines[i].isEmpty())
                    p.drawText(QPoint(0, i * cell.height() + cell.ascent), lines[i]);
            }
        }
        changed();
    }

    const double lineUnits = cell.height() * unitsPerPixelY(m_scaleMode);
    if (newLine) {
        m_currentX = ScaleLeft();
        m_currentY += lineCount * lineUnits;
    } else {
        m_currentX += textLineWidthPx(font, lines.last()) * unitsPerPixelX(m_scaleMode);
        m_currentY += (lineCount - 1) * lineUnits;
    }
}

double PictureBox::TextWidth(const QString& text) const
{
    return widthMeasure()(text);
}

PictureBox::WidthMeasure PictureBox::widthMeasure() const
{
    return {currentFont(), std::fabs(unitsPerPixelX(m_scaleMode))};
}

double PictureBox::WidthMeasure::operator()(const QString& text) const
{
    return textWidthPx(font, text) * unitsPerPixel;
}

double PictureBox::TextHeight(const QString& text) const
{
    return textHeightPx(currentFont(), text) * std::fabs(unitsPerPixelY(m_scaleMode));
}

} // namespace platform
