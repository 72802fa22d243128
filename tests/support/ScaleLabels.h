#pragma once
// What a reader finds on a chart's scales: every text the scale pictures print (tick
// labels and the Y scales' upright captions), with the box it takes in the control,
// and the faults a reader meets among them: a text cut by the control's edge or by
// its picture, a text over another, a caption cut at its ends.

#include "Orvane4_4.h"
#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/YStackClass.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Screen.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureBox.h"
#include "scales/ScalePictures.h"

#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace testsupport {

struct ShownLabel {
    QString scale; // "X1", "Y2": the scale's number as a host counts it
    QString text;
    bool caption = false; // a line of a scale's caption: upright on a Y scale
    QRectF box;           // in the control's pixels
    QRectF picture;       // the box of the picture that prints it, in the control's pixels
    QString whole;        // for a caption, the line it shows
};

namespace scalelabels {

inline bool shownY(Orvane4_4::ChartState& s, int i)
{
    if (!s.YScaleState[std::size_t(i)].Visible)
        return false;
    return !s.YStacking || s.YStack[std::size_t(s.StackOfYScale[std::size_t(i)])]->Visible();
}

// A caption's lines: a carriage return (with a line feed after it) ends one.
inline QStringList lines(const QString& caption)
{
    QStringList out = caption.split(QLatin1Char('\r'));
    for (QString& line : out)
        if (line.startsWith(QLatin1Char('\n')))
            line.remove(0, 1);
    return out;
}

inline bool endsWithEllipsis(const QString& text)
{
    return text.endsWith(QChar(0x2026)) || text.endsWith(QLatin1String("..."));
}

// Stacks of one Y scale each, of the heights given in percent: scale i runs from -i
// to i under the caption "Stack i".
inline void stacks(Orvane4_4::Orvane4Ctl& c, std::initializer_list<float> heights)
{
    const short n = short(heights.size());
    c.setNumProfiles(n);
    c.setNumYScales(n);
    c.setNumYStacks(n);
    for (short i = 1; i <= n; ++i) {
        c.YStack(i)->setNumYScales(1);
        c.YStack(i)->setHeightPercentage(heights.begin()[i - 1]);
        c.YScale(i)->setScaleMode(Orvane4_4::smManual);
        c.YScale(i)->setMin(-i);
        c.YScale(i)->setMax(i);
        c.YScale(i)->setLabelVertical(QStringLiteral("Stack %1").arg(i));
    }
    c.setYStacking(true);
}

} // namespace scalelabels

// While it lives, reads every text the chart's shown scale pictures print, with its
// box in the control's pixels: those of a screen's drawing, a capture's or a print's.
// `keep` picks the drawings that count (every one without it): a print's are those
// at the printer's ratio.
class ScaleLabelReader {
public:
    using Keep = std::function<bool(const platform::PictureBox&)>;
    explicit ScaleLabelReader(Orvane4_4::Orvane4Ctl& ctl, Keep keep = {})
        : m_ctl(ctl), m_s(Orvane4_4::Orvane4Ctl::Internal::state(ctl)), m_keep(std::move(keep))
    {
        m_previous = platform::PictureBox::setPrintObserver(
            [this](const platform::PictureBox& pic, const QString& text, double x, double y) { seen(pic, text, x, y); });
    }
    ~ScaleLabelReader() { platform::PictureBox::setPrintObserver(std::move(m_previous)); }
    ScaleLabelReader(const ScaleLabelReader&) = delete;
    ScaleLabelReader& operator=(const ScaleLabelReader&) = delete;

    // The texts read so far, each with the place its picture has now: a picture takes
    // its last height once its caption is printed.
    std::vector<ShownLabel> labels() const
    {
        std::vector<ShownLabel> out = m_labels;
        for (std::size_t k = 0; k < out.size(); ++k)
            out[k].picture = place(*m_pictures[k]);
        return out;
    }
    void clear()
    {
        m_labels.clear();
        m_pictures.clear();
    }

private:
    static QRectF place(const platform::PictureBox& pic)
    {
        const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
        return QRectF(pic.Left() / tx, pic.Top() / ty, pic.Width() / tx, pic.Height() / ty);
    }

    // The scale a picture draws ("X1", "Y2") and the lines of its caption; an empty
    // name for any other picture.
    std::pair<QString, QStringList> scaleOf(const platform::PictureBox& pic) const
    {
        using scalelabels::lines;
        for (short i = 0; i < m_s.NumXScales && i < Orvane4_4::kMaxScales; ++i)
            if (m_s.XScaleState[std::size_t(i)].Visible && m_s.picXScale[std::size_t(i)] == &pic)
                return {QStringLiteral("X%1").arg(i + 1), lines(m_ctl.XScale(short(i + 1))->Label())};
        for (short i = 0; i < m_s.NumYScales && i < Orvane4_4::kMaxScales; ++i)
            if (scalelabels::shownY(m_s, i) && m_s.picYScale[std::size_t(i)] == &pic)
                return {QStringLiteral("Y%1").arg(i + 1), lines(m_ctl.YScale(short(i + 1))->LabelVertical())};
        return {};
    }

    void seen(const platform::PictureBox& pic, const QString& text, double x, double y)
    {
        if (text.trimmed().isEmpty() || (m_keep && !m_keep(pic)))
            return;
        const auto [scale, captionLines] = scaleOf(pic);
        if (scale.isEmpty())
            return;
        const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
        ShownLabel l;
        l.scale = scale;
        l.text = text;
        const QRectF at = place(pic);
        const double w = pic.TextWidth(text) / tx, h = pic.TextHeight(text) / ty;
        for (const QString& line : captionLines)
            if (text == line
                || (scalelabels::endsWithEllipsis(text)
                    && line.startsWith(text.left(text.size() - (text.endsWith(QChar(0x2026)) ? 1 : 3)).trimmed())))
                l.caption = true, l.whole = line;
        // A text is printed from the whole pixel nearest to where it starts, as every
        // drawing call rounds a position; an upright caption runs up from there.
        const double left = platform::raster::roundToPixel(x / tx), top = platform::raster::roundToPixel(y / ty);
        l.box = l.caption && scale.startsWith(QLatin1Char('Y')) ? QRectF(at.left() + left, at.top() + top - w, h, w)
                                                                : QRectF(at.left() + left, at.top() + top, w, h);
        // A picture prints each of its texts once a drawing: one it printed at the same
        // place before starts a new drawing, which took the place of the last.
        const auto again = [&](std::size_t k) {
            return m_pictures[k] == &pic && m_labels[k].text == text && m_labels[k].box == l.box;
        };
        for (std::size_t k = 0; k < m_labels.size(); ++k)
            if (again(k)) {
                for (std::size_t j = m_labels.size(); j-- > 0;)
                    if (m_pictures[j] == &pic) {
                        m_labels.erase(m_labels.begin() + std::ptrdiff_t(j));
                        m_pictures.erase(m_pictures.begin() + std::ptrdiff_t(j));
                    }
                break;
            }
        m_labels.push_back(l);
        m_pictures.push_back(&pic);
    }

    Orvane4_4::Orvane4Ctl& m_ctl;
    Orvane4_4::ChartState& m_s;
    Keep m_keep;
    platform::PictureBox::PrintObserver m_previous;
    std::vector<ShownLabel> m_labels;
    std::vector<const platform::PictureBox*> m_pictures;
};

// Draws every shown scale picture of the chart again as its last render left it and
// reads what each prints, in the control's pixels.
inline std::vector<ShownLabel> readScaleLabels(Orvane4_4::Orvane4Ctl& ctl)
{
    Orvane4_4::ChartState& s = Orvane4_4::Orvane4Ctl::Internal::state(ctl);
    ScaleLabelReader reader(ctl);
    for (short i = 0; i < s.NumXScales && i < Orvane4_4::kMaxScales; ++i)
        if (s.XScaleState[std::size_t(i)].Visible)
            (s.XScaleState[std::size_t(i)].LogScale ? Orvane4_4::DrawXScaleLog : Orvane4_4::DrawXScaleLinear)(s, i);
    for (short i = 0; i < s.NumYScales && i < Orvane4_4::kMaxScales; ++i)
        if (scalelabels::shownY(s, i))
            (s.YScaleState[std::size_t(i)].LogScale ? Orvane4_4::DrawYScaleLog : Orvane4_4::DrawYScaleLinear)(s, i);
    return reader.labels();
}

inline QString describe(const ShownLabel& l)
{
    return QStringLiteral("%1 \"%2\" at %3..%4 x %5..%6")
        .arg(l.scale, l.text)
        .arg(l.box.left(), 0, 'f', 1)
        .arg(l.box.right(), 0, 'f', 1)
        .arg(l.box.top(), 0, 'f', 1)
        .arg(l.box.bottom(), 0, 'f', 1);
}

// Every fault a reader meets among the labels of a control `size` pixels large: a
// text not wholly inside the control and its picture, two texts whose boxes share
// more than half a pixel's rim (tick labels one line apart touch, and overlap by
// nothing), a caption line shown cut other than at its end with an ellipsis.
inline QStringList labelFaults(const std::vector<ShownLabel>& labels, QSizeF size)
{
    QStringList faults;
    const QRectF control(QPointF(0, 0), size);
    constexpr double rim = 0.5;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const ShownLabel& l = labels[i];
        const QRectF inner = l.box.adjusted(rim, rim, -rim, -rim);
        if (!control.contains(inner))
            faults << QStringLiteral("cut by the control: ") + describe(l);
        else if (!l.picture.contains(inner))
            faults << QStringLiteral("cut by its picture: ") + describe(l) + QStringLiteral(" in %1..%2 x %3..%4").arg(l.picture.left()).arg(l.picture.right()).arg(l.picture.top()).arg(l.picture.bottom());
        if (l.caption && l.text != l.whole && !scalelabels::endsWithEllipsis(l.text))
            faults << QStringLiteral("caption shortened without an ellipsis: ") + describe(l);
        for (std::size_t j = 0; j < i; ++j)
            if (labels[j].box.adjusted(rim, rim, -rim, -rim).intersects(inner))
                faults << QStringLiteral("over another: ") + describe(l) + QStringLiteral(" and ") + describe(labels[j]);
    }
    return faults;
}

} // namespace testsupport
