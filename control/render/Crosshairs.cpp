// The crosshair display: the values of every scale under the crosshair, their
// read-out boxes, the lines over the plot, the legend's value column, and the
// public placement by data coordinates.
//
// The lines go to the plot picture's transient layer (its persistent layer only
// while the chart is captured), so following the mouse never redraws the plot.
#include "render/Crosshairs.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/CheckedMath.h"
#include "state/StepTrap.h"
#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/draw/Label.h"
#include "platform/draw/PictureBox.h"
#include "render/Layout.h"
#include "render/Legend.h"
#include "render/LegendModel.h"
#include "render/RenderDriver.h"
#include "scales/ScaleFormat.h"

#include <QTableView>

#include <algorithm>
#include <cmath>

namespace Orvane4_4 {
namespace {

// The name the crosshair display's steps report under.
const QString kDisplay = QStringLiteral("DisplayCrosshairsNCoords");

// The position of a scale's tick range at fraction f from its low end (log10 on a
// log scale); fails on a log bound that is not above 0 or a result that is not finite.
double positionAt(const ScaleTicks& t, bool log, double f)
{
    if (log) {
        const double lo = checked::log10(t.Min), hi = checked::log10(t.Max);
        return checked::add(lo, checked::mul(f, hi - lo));
    }
    return checked::add(t.Min, checked::mul(f, t.Max - t.Min));
}

// The read-out text of position v (log10 on a log scale) of a scale.
QString valueText(const ScaleClass& sc, const ScaleState& rec, double v, bool log, int decimals)
{
    if (sc.FormatStyle() == fsDateTime)
        return FormatDateTimeMs(v, sc.DateTimeFormat());
    const double w = log ? checked::pow10(v) : v;
    if (sc.NumericFormat() == AutoNumericFormat())
        return FormatReadOutValue(w, decimals, rec);
    return platform::format(w, sc.NumericFormat());
}

// One scale's read-out at fraction f of its range: the position (log10 on a log
// scale), its decimals and its text. Each part that fails is reported and leaves
// what it would have written; the flags say which parts succeeded.
struct ReadOut {
    bool haveValue = false;
    bool haveText = false;
    double value = 0;
    QString text;
};
ReadOut readOut(ChartState& s, const ScaleClass& sc, const ScaleState& rec, bool log, double fracNum, double fracDen,
                bool fromTop, short& decimals)
{
    Steps displayTrap{s, kDisplay};
    ReadOut r;
    displayTrap([&] {
        const double g = checked::div(fracNum, fracDen);
        r.value = positionAt(rec.Ticks, log, fromTop ? 1 - g : g);
        r.haveValue = true;
    });
    if (!r.haveValue)
        return r;
    displayTrap([&] { decimals = short(CalcDecimalPlaces(log ? checked::pow10(r.value) : r.value, rec, s.DecimalSeparator)); });
    displayTrap([&] {
        r.text = valueText(sc, rec, r.value, log, decimals);
        r.haveText = true;
    });
    return r;
}

// Fails as the read-out of a scale at fraction fracNum / fracDen of its range would
// fail, with nothing reported or changed: the dry run of readOut's three parts.
void tryReadOut(const ChartState& s, const ScaleClass& sc, const ScaleState& rec, bool log, double fracNum,
                double fracDen, bool fromTop)
{
    const double g = checked::div(fracNum, fracDen);
    const double v = positionAt(rec.Ticks, log, fromTop ? 1 - g : g);
    const int decimals = CalcDecimalPlaces(log ? checked::pow10(v) : v, rec, s.DecimalSeparator);
    valueText(sc, rec, v, log, decimals);
}

// Raises an overflow when a read-out of the crosshairs at (x, y) would overflow: its
// value beyond a double, a date beyond the calendar, a number too large for its
// text. Other failures of a read-out do not depend on the position and are left to
// the display to report. The step texts are those the display reports under.
void checkReadOutsAt(ChartState& s, double x, double y)
{
    auto check = [](auto&& readOut) {
        try {
            readOut();
        } catch (const platform::RuntimeError& e) {
            if (e.number() == platform::err::Overflow)
                throw;
        }
    };
    for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i) {
        const std::size_t u = std::size_t(i);
        s.log.StepText = QStringLiteral("update X coordinate");
        check([&] { tryReadOut(s, *s.XAxis[u].Scale, s.XScaleState[u], s.XLogScale[u], x - s.PlotLeft, s.PlotWidth, false); });
    }
    for (int j = 0; j < s.NumYScales && j < kMaxScales; ++j) {
        const std::size_t u = std::size_t(j);
        const int own = s.YStacking ? std::clamp<int>(s.StackOfYScale[u], 0, kMaxStacks - 1) : 0;
        s.log.StepText = QStringLiteral("update Y coordinate (") + QString::number(j) + QLatin1Char(')');
        check([&] {
            tryReadOut(s, *s.YAxis[u].Scale, s.YScaleState[u], s.YLogScale[u], y - s.PlotTop, s.PlotHeight[std::size_t(own)], true);
        });
    }
}

// Keeps a widget's left or top edge within one pixel beyond the control's edge,
// so that a crosshair far off the plot never asks for a position outside the
// pixel range; a non-finite position counts as 0.
double withinControl(double v, double size, double controlSize, double pixel)
{
    if (!std::isfinite(v))
        return 0;
    return std::clamp(v, -size - pixel, controlSize + pixel);
}

double stackTop(const ChartState& s, int stack)
{
    return s.GraphPicture[std::size_t(stack)]->Top() - s.GraphPictureVisible->Top();
}

// A crosshair line in twips of the plot picture, clipped to the picture (one pen
// width beyond its edges) so that no position off the plot reaches the painter or
// grows the layer.
void drawClipped(ChartState& s, double x1, double y1, double x2, double y2, int color)
{
    platform::PictureBox& p = *s.GraphPictureVisible;
    const double w = s.CrossHairs->Width();
    const double mx = w * s.TwipsPerPixelX, my = w * s.TwipsPerPixelY;
    const double left = -mx, right = p.ScaleWidth() + mx, top = -my, bottom = p.ScaleHeight() + my;
    if (!std::isfinite(x1) || !std::isfinite(x2) || !std::isfinite(y1) || !std::isfinite(y2))
        return;
    if (x1 == x2) {
        if (x1 < left || x1 > right)
            return;
        y1 = std::clamp(y1, top, bottom);
        y2 = std::clamp(y2, top, bottom);
    } else {
        if (y1 < top || y1 > bottom)
            return;
        x1 = std::clamp(x1, left, right);
        x2 = std::clamp(x2, left, right);
    }
    if (x1 > x2 || y1 > y2)
        return;
    p.Line(x1, y1, x2, y2, color);
}

void xValues(ChartState& s, double x)
{
    Steps displayTrap{s, kDisplay};
    for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i) {
        const std::size_t u = std::size_t(i);
        s.log.StepText = QStringLiteral("update X coordinate");
        const ReadOut r = readOut(s, *s.XAxis[u].Scale, s.XScaleState[u], s.XLogScale[u], x - s.PlotLeft, s.PlotWidth,
                                  false, s.XCoordDecimals[u]);
        if (r.haveValue)
            s.CrosshairsXValues[u] = r.value;
        if (i == 0)
            s.CrosshairsDataX = s.CrosshairsXValues[0];
        if (!r.haveText)
            continue;
        displayTrap([&] {
            platform::Label& t = *s.XCoordText[u];
            t.setAutoSize(true);
            t.setCaption(QLatin1Char(' ') + r.text + QLatin1Char(' '));
            t.setVisible(true);
            platform::PictureBox& box = *s.XCoordPB[u];
            box.setWidth(t.Width());
            box.setHeight(t.Height());
        });
    }
}

void yValues(ChartState& s, double y, short stack)
{
    Steps displayTrap{s, kDisplay};
    const int crossStack = std::clamp<int>(stack, 0, kMaxStacks - 1);
    // The values of a stack not shown have no strip to stand in.
    const bool stackShown = !s.YStacking || s.StackVisible[std::size_t(crossStack)];
    int k = 0;
    for (int j = 0; j < s.NumYScales && j < kMaxScales; ++j) {
        const std::size_t u = std::size_t(j);
        s.log.StepText = QStringLiteral("update Y coordinate (") + QString::number(j) + QLatin1Char(')');
        const ScaleClass& sc = *s.YAxis[u].Scale;
        const int own = s.YStacking ? std::clamp<int>(s.StackOfYScale[u], 0, kMaxStacks - 1) : 0;
        const ReadOut r = readOut(s, sc, s.YScaleState[u], s.YLogScale[u], y - s.PlotTop, s.PlotHeight[std::size_t(own)],
                                  true, s.YCoordDecimals[u]);
        if (r.haveValue && j == 0)
            s.CrosshairsDataY = r.value;
        if (r.haveValue && s.YStacking && j == s.FirstYScaleOfStack[std::size_t(crossStack)])
            s.CrosshairsStackDataY = r.value;
        if (!sc.Visible() || !stackShown || (s.YStacking && own != crossStack) || k >= kMaxScales)
            continue;
        platform::Label& t = *s.YCoordText[std::size_t(k)];
        if (r.haveText)
            displayTrap([&] {
                if (s.YStacking)
                    t.setAutoSize(true);
                t.setCaption(r.text);
                t.setVisible(true);
            });
        ++k;
    }
    if (!s.YStacking)
        s.CrosshairsStackDataY = s.CrosshairsDataY;
    else
        for (int i = k; i < kMaxScales; ++i)
            Steps::quietly([&] { s.YCoordText[std::size_t(i)]->setVisible(false); });
}

void verticalLineAndBoxes(ChartState& s, double x, int w)
{
    Steps displayTrap{s, kDisplay};
    if (!s.CrossHairs->VerticalVisible()) {
        for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i)
            Steps::quietly([&] { s.XCoordPB[std::size_t(i)]->setVisible(false); });
        return;
    }
    s.log.StepText = QStringLiteral("vertical crosshair");
    const int color = s.CrossHairs->Color();
    if (!s.YStacking) {
        displayTrap([&] { drawClipped(s, x, s.PlotTop + 8 * w, x, s.PlotTop + s.PlotHeight[0] - 13 * w, color); });
    } else {
        for (int st = std::max<int>(s.FirstVisibleStack, 0); st <= s.LastVisibleStack && st < kMaxStacks; ++st) {
            if (!s.YStack[std::size_t(st)]->Visible())
                continue;
            displayTrap([&] {
                const double t = stackTop(s, st) + s.PlotBorderWidth;
                drawClipped(s, x, t + 8 * w, x, t + s.PlotHeight[std::size_t(st)] - 13 * w, color);
            });
        }
    }
    const double controlWidth = s.ctl->width() * s.TwipsPerPixelX;
    for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i) {
        const std::size_t u = std::size_t(i);
        platform::PictureBox& box = *s.XCoordPB[u];
        if (!s.XAxis[u].Scale->Visible() || !s.CrossHairs->CoordsVisible()) {
            Steps::quietly([&] { box.setVisible(false); });
            continue;
        }
        displayTrap([&] {
            const double half = double(platform::CInt32(box.Width()) / 2);
            box.setLeft(withinControl(s.GraphPictureVisible->Left() + x - half, box.Width(), controlWidth, s.TwipsPerPixelX));
            box.setTop(s.picXScale[u]->Top() + s.MajorTickLength + s.TickLabelGap);
            box.setBackColor(s.CrossHairs->CoordsBackcolor());
            box.setVisible(true);
        });
    }
}

// The Y strip: one label per shown scale of the strip, right to left under the
// Y-scale columns, all as high as the tallest.
void layOutYStrip(ChartState& s, short stack)
{
    Steps displayTrap{s, kDisplay};
    int first = 0, count = s.NumYScales;
    if (s.YStacking) {
        const std::size_t st = std::size_t(std::clamp<int>(stack, 0, kMaxStacks - 1));
        first = s.FirstYScaleOfStack[st];
        count = s.YStack[st]->NumYScales();
    }
    platform::PictureBox& box = *s.YCoordsPB;
    double r = 0, h = 0;
    displayTrap([&] {
        box.setLeft(s.picYScalesVisible->Left());
        box.setWidth(std::max(0.0, s.picYScalesVisible->Width() - s.YScaleGap));
        r = platform::CInt32(box.Width());
    });
    int k = 0;
    for (int j = first; j < first + count && j < kMaxScales && k < kMaxScales; ++j) {
        if (j < 0 || !s.YAxis[std::size_t(j)].Scale->Visible())
            continue;
        platform::Label& t = *s.YCoordText[std::size_t(k)];
        displayTrap([&] {
            const FontClass& font = *s.YAxis[std::size_t(j)].Scale->TicksFont();
            t.setForeColor(font.Color());
            t.setFontSpec(FontSpecOf(font));
            // Fitted to its value when stacked; else as high as a line in its font
            // now, which a face added, removed or substituted since may change.
            h = std::max(h, s.YStacking ? t.Height() : t.lineHeight());
            t.setAutoSize(false);
            t.setWidth(std::max(s.picYLabel[std::size_t(j)]->Width(), s.picYScale[std::size_t(j)]->Width()) + s.YScaleGap);
            t.setLeft(r - t.Width());
            r = platform::CInt32(t.Left());
        });
        ++k;
    }
    displayTrap([&] { box.setHeight(h); });
    for (int i = 0; i < s.NumYCoordTexts && i < kMaxScales; ++i)
        displayTrap([&] {
            platform::Label& t = *s.YCoordText[std::size_t(i)];
            // A stacked value is centred in the box; the others fill it.
            t.setTop(s.YStacking ? h / 2 - t.Height() / 2 : 0);
            t.setHeight(h);
        });
}

void horizontalLineAndStrip(ChartState& s, double y, short stack, int w)
{
    Steps displayTrap{s, kDisplay};
    platform::PictureBox& box = *s.YCoordsPB;
    if (!s.CrossHairs->HorizontalVisible()) {
        Steps::quietly([&] { box.setVisible(false); });
        return;
    }
    s.log.StepText = QStringLiteral("horizontal crosshair");
    const int st = s.YStacking ? std::clamp<int>(stack, 0, kMaxStacks - 1) : 0;
    if (s.YStacking && !s.StackVisible[std::size_t(st)]) {
        // A stack not shown has no place for the line or the strip.
        Steps::quietly([&] { box.setVisible(false); });
        return;
    }
    displayTrap([&] {
        const double yv = stackTop(s, st) + y;
        drawClipped(s, s.PlotLeft + 8 * w, yv, s.PlotLeft + s.PlotWidth - 13 * w, yv, s.CrossHairs->Color());
    });
    if (!s.CrossHairs->CoordsVisible() || s.NumYCoordTexts <= 0) {
        Steps::quietly([&] { box.setVisible(false); });
        return;
    }
    displayTrap([&] {
        const double at = (s.YStacking ? s.GraphPicture[std::size_t(st)]->Top() : s.GraphPictureVisible->Top()) + y;
        const double half = double(platform::CInt32(box.Height()) / 2);
        box.setTop(withinControl(at - half, box.Height(), s.ctl->height() * s.TwipsPerPixelY, s.TwipsPerPixelY));
        box.setBackColor(s.CrossHairs->CoordsBackcolor());
        box.setVisible(true);
    });
}

} // namespace

void LayOutCrosshairReadouts(ChartState& s)
{
    s.NumYCoordTexts = 0;
    double h = 0;
    int first = 0, last = s.NumYScales - 1;
    if (s.YStacking) {
        first = s.FirstYScaleOfStack[std::size_t(s.FirstVisibleStack)];
        last = first + s.YStack[std::size_t(s.FirstVisibleStack)]->NumYScales() - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, kMaxScales - 1);
    for (int j = first; j <= last; ++j)
        if (s.YAxis[std::size_t(j)].Scale->Visible())
            ++s.NumYCoordTexts;

    if (s.NumYCoordTexts > 0) {
        platform::PictureBox& box = *s.YCoordsPB;
        box.setLeft(s.picYScalesVisible->Left() - s.YScaleGap);
        box.setWidth(s.picYScalesVisible->Width());
        double x = platform::CInt32(box.Width());
        int k = 0;
        for (int j = first; j <= last; ++j) {
            const ScaleClass& sc = *s.YAxis[std::size_t(j)].Scale;
            if (!sc.Visible())
                continue;
            platform::Label& t = *s.YCoordText[std::size_t(k)];
            t.setForeColor(sc.TicksFont()->Color());
            t.setFontSpec(FontSpecOf(*sc.TicksFont()));
            t.setAutoSize(false);
            t.setCaption(QString());
            t.setHeight(t.lineHeight());
            if (t.Height() > h)
                h = t.Height();
            t.setWidth(s.YScaleGap + std::max(s.picYLabel[std::size_t(j)]->Width(), s.picYScale[std::size_t(j)]->Width()));
            t.setLeft(x - t.Width());
            x = platform::CInt32(t.Left());
            ++k;
        }
        // The box takes its height from its labels when the crosshairs are next shown
        // (DisplayCrosshairsNCoords), before anything reads it.
        for (int i = 0; i < s.NumYCoordTexts; ++i) {
            platform::Label& t = *s.YCoordText[std::size_t(i)];
            t.setTop(h / 2 - t.Height() / 2);
            t.setHeight(h);
        }
    }
    // Labels past the count (a scale hidden or a stack's scales fewer since the last
    // layout) show nothing until the crosshair display gives them a value.
    for (int i = s.NumYCoordTexts; i < kMaxScales; ++i) {
        platform::Label& t = *s.YCoordText[std::size_t(i)];
        t.setVisible(false);
        t.setCaption(QString());
    }
    for (int i = 0; i < kMaxScales; ++i) {
        const std::size_t u = std::size_t(i);
        platform::Label& t = *s.XCoordText[u];
        if (i >= s.NumXScales || !s.XAxis[u].Scale->Visible()) {
            t.setVisible(false);
            t.setCaption(QString());
            s.XCoordPB[u]->setVisible(false);
            continue;
        }
        const ScaleClass& sc = *s.XAxis[u].Scale;
        t.setForeColor(sc.TicksFont()->Color());
        t.setCaption(QString());
        t.setFontSpec(FontSpecOf(*sc.TicksFont()));
        s.XCoordPB[u]->setBackColor(s.CrossHairs->CoordsBackcolor());
    }
}

void DisplayCrosshairsNCoords(ChartState& s, double x, double y, short stack)
{
    Steps displayTrap{s, kDisplay};
    s.log.StepText = QString();
    xValues(s, x);
    yValues(s, y, stack);

    platform::PictureBox& p = *s.GraphPictureVisible;
    int w = 1;
    displayTrap([&] {
        if (s.CapturingImage) {
            p.setAutoRedraw(true);
        } else {
            p.setAutoRedraw(false);
            p.Cls();
        }
        p.setScaleMode(platform::PictureBox::Twips);
        w = s.CrossHairs->Width();
        p.setDrawWidth(short(w));
        p.setFillStyle(platform::PictureBox::FillTransparent);
    });
    verticalLineAndBoxes(s, x, w);
    layOutYStrip(s, stack);
    horizontalLineAndStrip(s, y, stack, w);
    s.CrosshairsDataKnown = true;

    if (s.CrossHairs->YCoordInLegend() && !s.LegendGrid->isHidden()) {
        s.log.StepText = QStringLiteral("DisplayLegend");
        displayTrap([&] { DisplayLegend(s, true); });
    }
}

void DisableCrosshairsNCoords(ChartState& s, bool redraw)
{
    s.CrosshairsDataKnown = false;
    // Off with the persistent layer, Cls clears only the drawing over the plot
    // image; switching it on again leaves the plot image for the next composition.
    Steps::quietly([&] {
        s.GraphPictureVisible->setAutoRedraw(false);
        s.GraphPictureVisible->Cls();
    });
    Steps::quietly([&] { s.YCoordsPB->setVisible(false); });
    for (int i = 0; i < kMaxScales; ++i) {
        Steps::quietly([&] {
            s.XCoordText[std::size_t(i)]->setVisible(false);
            s.XCoordText[std::size_t(i)]->setCaption(QString());
            s.XCoordPB[std::size_t(i)]->setVisible(false);
        });
    }
    for (auto* t : s.YCoordText)
        Steps::quietly([&] {
            t->setVisible(false);
            t->setCaption(QString());
        });
    if (s.CrossHairs->YCoordInLegend() && !s.LegendGrid->isHidden()) {
        Steps::quietly([&] { s.LegendRows->clearValues(); });
        if (redraw) {
            s.log.StepText = QStringLiteral("RedrawGridsNPlot");
            Steps::quietly([&] { RedrawGridsNPlot(s, RedrawReason::CrossHairsUnSelect); });
        }
    }
}

void SetCrosshairsPosition(ChartState& s, double xValue, double yValue, short& xScaleIndex, short& yScaleIndex)
{
    static const QString proc = QStringLiteral("SetCrosshairsPosition");
    if (!s.CrosshairsMode)
        return;
    auto checkIndex = [&](short& index, short count, const char* name) {
        if (index >= 1 && index <= count && index <= kMaxScales)
            return;
        s.log.ErrorMessage = QLatin1String(name) + QStringLiteral(" value (") + QString::number(index) +
                             QStringLiteral(") out of range, defaulting index to 1.");
        LogErrorMessage(s.log, proc, s.log.ErrorMessage);
        index = 1;
    };
    checkIndex(xScaleIndex, s.NumXScales, "XScaleIndex");
    checkIndex(yScaleIndex, s.NumYScales, "YScaleIndex");
    if (s.CrosshairsOnPending) {
        // The mode waits for the chart's first layout: the placement follows its start.
        s.CrosshairsPositionPending = ChartState::PendingCrosshairsPosition{xValue, yValue, xScaleIndex, yScaleIndex};
        return;
    }

    // Both positions are computed, and the read-outs there tried, before either is
    // stored: a value that has no place on its scale (not finite, not above 0 on a
    // log scale, a scale of no span) or whose read-outs would overflow (a date
    // beyond the calendar) is reported once and leaves the crosshairs where they are.
    const std::size_t xi = std::size_t(xScaleIndex - 1), yi = std::size_t(yScaleIndex - 1);
    const int own = s.YStacking ? std::clamp<int>(s.StackOfYScale[yi], 0, kMaxStacks - 1) : 0;
    // A Y scale of a stack not shown has no place for the horizontal line: it stays
    // where it is, in its own shown stack, and only the vertical line moves.
    const bool yPlaced = !s.YStacking || s.StackVisible[std::size_t(own)];
    const int stack = yPlaced ? own : s.CrosshairsStack;
    double cx = 0, cy = s.CrosshairsY;
    s.log.StepText.clear();
    // The method sets no trap of its own: a failure shows its box as one that reached
    // the host would, and leaves ErrorMsgShown as it was.
    const bool ok = Steps(s, proc, Boxes::EachWhileClear)([&] {
        auto pos = [](double v, bool log) { return log ? checked::log10(checked::finite(v)) : checked::finite(v); };
        const ScaleTicks& xt = s.XScaleState[xi].Ticks;
        const bool xl = s.XLogScale[xi];
        cx = checked::add(checked::mul(checked::div(pos(xValue, xl) - pos(xt.Min, xl), pos(xt.Max, xl) - pos(xt.Min, xl)),
                                       s.PlotWidth),
                          s.PlotLeft);
        const ScaleTicks& yt = s.YScaleState[yi].Ticks;
        const bool yl = s.YLogScale[yi];
        const double at = checked::add(
            checked::mul(checked::div(pos(yt.Max, yl) - pos(yValue, yl), pos(yt.Max, yl) - pos(yt.Min, yl)), s.PlotHeight[std::size_t(own)]),
            s.PlotTop);
        if (yPlaced)
            cy = at;
        checkReadOutsAt(s, cx, cy);
    });
    if (!ok)
        return;
    s.CrosshairsX = cx;
    s.CrosshairsY = cy;
    s.CrosshairsStack = short(stack);
    DisplayCrosshairsNCoords(s, s.CrosshairsX, s.CrosshairsY, s.CrosshairsStack);
}

} // namespace Orvane4_4
