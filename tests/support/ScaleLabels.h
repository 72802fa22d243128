#pragma once
// What a reader finds on a chart's scales: every text the scale pictures print (tick
// labels and the Y scales' upright captions), with the box it takes in the control,
// and the faults a reader meets among them: a text cut by the control's edge or by
// its picture, a text over another, a caption cut at its ends.

#include "Orvane4_4.h"
#include "Orvane4_4/YStackClass.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Screen.h"
#include "platform/draw/PictureBox.h"
#include "scales/ScalePictures.h"

#include <QRectF>
#include <QString>
#include <QStringList>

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

} // namespace scalelabels

// Draws every shown scale picture of the chart again as its last render left it and
// reads what each prints, in the control's pixels.
inline std::vector<ShownLabel> readScaleLabels(Orvane4_4::Orvane4Ctl& ctl)
{
    using platform::PictureBox;
    Orvane4_4::ChartState& s = Orvane4_4::Orvane4Ctl::Internal::state(ctl);
    const double tx = platform::twipsPerPixelX(), ty = platform::twipsPerPixelY();
    std::vector<ShownLabel> out;
    QString scale;
    QStringList captionLines;
    using scalelabels::lines;
    // A picture takes its last height once its caption is printed: its place is read
    // after its drawing.
    const auto draw = [&](void (*render)(Orvane4_4::ChartState&, short), short i, const PictureBox& pic) {
        const std::size_t first = out.size();
        render(s, i);
        for (std::size_t k = first; k < out.size(); ++k)
            out[k].picture = QRectF(pic.Left() / tx, pic.Top() / ty, pic.Width() / tx, pic.Height() / ty);
    };
    const PictureBox::PrintObserver previous =
        PictureBox::setPrintObserver([&](const PictureBox& pic, const QString& text, double x, double y) {
            if (text.trimmed().isEmpty())
                return;
            ShownLabel l;
            l.scale = scale;
            l.text = text;
            const QRectF place(pic.Left() / tx, pic.Top() / ty, pic.Width() / tx, pic.Height() / ty);
            const double w = pic.TextWidth(text) / tx, h = pic.TextHeight(text) / ty;
            for (const QString& line : captionLines)
                if (text == line
                    || (scalelabels::endsWithEllipsis(text)
                        && line.startsWith(text.left(text.size() - (text.endsWith(QChar(0x2026)) ? 1 : 3)).trimmed())))
                    l.caption = true, l.whole = line;
            // An upright caption runs up from its starting point.
            l.box = l.caption && scale.startsWith(QLatin1Char('Y')) ? QRectF(place.left() + x / tx, place.top() + y / ty - w, h, w)
                              : QRectF(place.left() + x / tx, place.top() + y / ty, w, h);
            out.push_back(l);
        });
    for (short i = 0; i < s.NumXScales && i < Orvane4_4::kMaxScales; ++i) {
        if (!s.XScaleState[std::size_t(i)].Visible)
            continue;
        scale = QStringLiteral("X%1").arg(i + 1);
        captionLines = lines(ctl.XScale(short(i + 1))->Label());
        draw(s.XScaleState[std::size_t(i)].LogScale ? Orvane4_4::DrawXScaleLog : Orvane4_4::DrawXScaleLinear, i,
             *s.picXScale[std::size_t(i)]);
    }
    for (short i = 0; i < s.NumYScales && i < Orvane4_4::kMaxScales; ++i) {
        if (!scalelabels::shownY(s, i))
            continue;
        scale = QStringLiteral("Y%1").arg(i + 1);
        captionLines = lines(ctl.YScale(short(i + 1))->LabelVertical());
        draw(s.YScaleState[std::size_t(i)].LogScale ? Orvane4_4::DrawYScaleLog : Orvane4_4::DrawYScaleLinear, i,
             *s.picYScale[std::size_t(i)]);
    }
    PictureBox::setPrintObserver(previous);
    return out;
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
