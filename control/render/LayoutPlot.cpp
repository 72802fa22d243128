// The layout pass, second half: the Y-scale columns and captions, the legend's
// width, the plot width with the published geometry, and the children around the
// plot (toolbar, title, read-outs, scroll bars, legend grid).
#include "render/Layout.h"

#include "Orvane4_4.h"
#include "state/ToolbarClassInternal.h"
#include "state/YStackClassInternal.h"
#include "render/LayoutSupport.h"
#include "render/Grids.h"
#include "render/Legend.h"
#include "render/ScrollbarSettings.h"
#include "render/WidgetTwips.h"
#include "platform/KeptCache.h"
#include "platform/Screen.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/Label.h"
#include "platform/draw/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <optional>

namespace Orvane4_4::layout {

namespace {

// Places the column of Y scale j at w.ColumnLeft; returns the column's width.
short placeColumn(ChartState& s, LayoutPass& w, long long j)
{
    Steps trap = passSteps(s);
    platform::PictureBox& scale = *at(s.picYScale, j);
    platform::PictureBox& caption = *at(s.picYLabel, j);
    ++w.ColumnCount;
    short offset = 0;
    short width = r16(w.CaptionWidth[std::size_t(j)]);
    if (scale.Width() > width)
        width = r16(scale.Width());
    else
        offset = r16(width - scale.Width());
    trap([&] { scale.setLeft(i16((long long)w.ColumnLeft + offset)); });
    trap([&] { w.ColumnLeft = r16(scale.Left() + scale.Width() + s.YScaleGap); });
    trap([&] {
        caption.setWidth(width);
        w.CaptionPlaced[std::size_t(j)] = true;
    });
    trap([&] { caption.setLeft(scale.Left() - offset); });
    return width;
}

// The farthest the X scales' labels reach past the ends of the plot.
short maxXOverhang(const ChartState& s)
{
    short most = 0;
    for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i)
        most = std::max(most, s.XScaleState[std::size_t(i)].LabelOverhang);
    return most;
}

// Draws one caption line centred in the picture at the current height.
void printCentred(platform::PictureBox& pic, const QString& text)
{
    pic.setCurrentX(pic.ScaleWidth() / 2 - pic.TextWidth(text) / 2);
    const double y = pic.CurrentY();
    pic.Print(text);
    pic.setCurrentY(y);
}

// What a caption printed on `pic` is made of, with the picture's place, image and
// change count as they stand.
CaptionDrawing captionFacts(const platform::PictureBox& pic, const QString& text, int back)
{
    CaptionDrawing f;
    f.text = text;
    f.font = pic.fontSpec();
    f.families = platform::substitutedFamilies(f.font.name);
    f.fore = pic.ForeColor();
    f.back = back;
    f.pictureBack = pic.BackColor();
    f.size = pic.innerSizePx();
    f.place = pic.geometry();
    f.ratio = pic.drawingRatio();
    f.twipsX = platform::twipsPerPixelX();
    f.twipsY = platform::twipsPerPixelY();
    f.epoch = platform::kept::epoch();
    f.key = pic.layerInfo().key;
    f.changes = pic.changeCount();
    return f;
}

} // namespace

void YScaleColumns(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    if (s.YStacking) {
        stepText(s, "Y-Stacking - position y-scale controls");
        short widest = 0;
        for (int st = s.FirstVisibleStack; st <= s.LastVisibleStack; ++st) {
            const YStackClass& stack = *s.YStack[std::size_t(st)];
            if (!stack.Visible())
                continue;
            const long long f = s.FirstYScaleOfStack[std::size_t(st)];
            const long long l = f + stack.NumYScales() - 1;
            w.ColumnLeft = LayoutGap;
            w.ColumnCount = 0;
            short& columns = w.StackColumnsWidth[std::size_t(st)];
            columns = 0;
            for (long long j = l; j >= f; --j) {
                trap([&] {
                    if (!at(s.YAxis, j).Scale->Visible())
                        return;
                    const short cw = placeColumn(s, w, j);
                    trap([&] { s.picYLabel[std::size_t(j)]->setTop(s.picYScale[std::size_t(j)]->Top() -
                                                                      s.picYLabel[std::size_t(j)]->Height()); });
                    columns = i16((long long)columns + cw);
                });
            }
            if (w.ColumnCount >= 1)
                trap([&] { columns = i16(columns + (w.ColumnCount - 1LL) * s.YScaleGap); });
            if (columns > widest)
                widest = columns;
        }
        // Right-align the stacks: every stack's columns end where the plots start.
        for (int st = s.FirstVisibleStack; st <= s.LastVisibleStack; ++st) {
            const YStackClass& stack = *s.YStack[std::size_t(st)];
            if (!stack.Visible())
                continue;
            const short shift = short(widest - w.StackColumnsWidth[std::size_t(st)]);
            const long long f = s.FirstYScaleOfStack[std::size_t(st)];
            for (long long j = f + stack.NumYScales() - 1; j >= f; --j) {
                trap([&] { at(s.picYScale, j)->setLeft(s.picYScale[std::size_t(j)]->Left() + shift); });
                trap([&] { at(s.picYLabel, j)->setLeft(s.picYLabel[std::size_t(j)]->Left() + shift); });
            }
        }
        w.YScalesWidth = widest;
    } else {
        stepText(s, "Position y-scale controls");
        w.ColumnLeft = LayoutGap;
        w.ColumnCount = 0;
        w.YScalesWidth = 0;
        const double captionTop = s.Title.isEmpty() ? 3 * s.TwipsPerPixelY : 0.0;
        for (long long j = s.NumYScales - 1; j >= 0; --j) {
            trap([&] {
                if (!at(s.YAxis, j).Scale->Visible())
                    return;
                const short cw = placeColumn(s, w, j);
                platform::PictureBox& caption = *s.picYLabel[std::size_t(j)];
                trap([&] {
                    caption.setTop(s.Title.isEmpty() ? captionTop : w.HeaderHeight - s.picYLabel[0]->Height());
                });
                w.YScalesWidth = i16((long long)w.YScalesWidth + cw);
            });
        }
        if (w.ColumnCount > 0)
            trap([&] { w.YScalesWidth = i16(w.YScalesWidth + (w.ColumnCount - 1LL) * s.YScaleGap); });
    }

    // A visible scale's caption that no column placed keeps its text's width.
    for (int j = 0; j < s.NumYScales && j < kMaxScales; ++j)
        trap([&] {
            if (!w.CaptionPlaced[std::size_t(j)] && s.YAxis[std::size_t(j)].Scale->Visible())
                s.picYLabel[std::size_t(j)]->setWidth(w.CaptionWidth[std::size_t(j)]);
        });

    s.MaxXLabelOverhang = maxXOverhang(s);
    w.XOverhangLeft = w.YScalesWidth == 0;
    if (w.XOverhangLeft)
        w.YScalesWidth = s.MaxXLabelOverhang;
}

void YScaleCaptions(ChartState& s, LayoutPass&)
{
    Steps trap = passSteps(s);
    stepText(s, "Y-Scale labels");
    for (int i = 0; i < s.NumYScales && i < kMaxScales; ++i) {
        platform::PictureBox& pic = *s.picYLabel[std::size_t(i)];
        trap([&] {
            const ScaleClass& sc = *s.YAxis[std::size_t(i)].Scale;
            bool shown = sc.Visible();
            if (shown && s.YStacking)
                shown = at(s.StackVisible, s.StackOfYScale[std::size_t(i)]);
            if (!shown) {
                pic.setVisible(false);
                return;
            }
            pic.setAutoRedraw(true);
            pic.setScaleMode(platform::PictureBox::Twips);
            const QString caption = sc.Label();
            // A caption printed from the same facts onto its picture, untouched since,
            // holds the pixels printing it again gives: it stays, and so does the strip
            // that copies it.
            std::optional<CaptionDrawing>& drawn = s.YCaptionDrawn[std::size_t(i)];
            const CaptionDrawing facts = captionFacts(pic, caption, s.BackColor);
            if (drawn && *drawn == facts) {
                pic.setVisible(true);
                return;
            }
            drawn.reset();
            pic.setBackColor(s.BackColor);
            pic.Cls();
            pic.setCurrentY(0);
            const int br = caption.indexOf(QStringLiteral("\r\n"));
            if (br >= 0) {
                const QString line1 = caption.left(br);
                printCentred(pic, line1);
                pic.setCurrentY(pic.TextHeight(line1));
                printCentred(pic, caption.mid(br + 2));
            } else {
                printCentred(pic, caption);
            }
            pic.Refresh();
            pic.setVisible(true);
            drawn = captionFacts(pic, caption, s.BackColor);
        });
    }
    for (int i = std::max<int>(s.NumYScales, 0); i < kMaxScales; ++i)
        s.picYLabel[std::size_t(i)]->setVisible(false);
}

void LegendWidth(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Longest Legend Label");
    w.LegendBlockWidth = 0;
    w.RightAllowance = s.MaxXLabelOverhang;
    w.XOverhangRight = !s.Legend->Visible();
    if (w.XOverhangRight)
        return;
    w.LongestLegendLabel = 0;
    platform::Label& m = *s.LegendLabel;
    auto measure = [&](const QString& text) {
        trap([&] {
            m.setCaption(text);
            const short width = r16(m.Width());
            if (width > w.LongestLegendLabel)
                w.LongestLegendLabel = width;
        });
    };
    if (s.Legend->YScaleVisible())
        for (int i = 0; i < s.NumYScales && i < kMaxScales; ++i)
            measure(QString(s.YAxis[std::size_t(i)].Scale->Label()).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    for (int p = 0; p < s.NumProfiles && p < int(s.Profile.size()); ++p)
        if (s.Profile[std::size_t(p)]->Visible())
            measure(s.Profile[std::size_t(p)]->Label() + QStringLiteral("   "));

    stepText(s, "Set LegendGrid width");
    const double tpx = s.TwipsPerPixelX;
    trap([&] {
        w.LegendYColumnWidth = r16(tpx);
        // The column is made when the crosshairs first show (not while their start
        // waits for the chart's first layout): from then on every layout keeps it.
        if (s.CrossHairs->YCoordInLegend() && s.CrosshairsMode && !s.CrosshairsOnPending)
            w.LegendYColumnWidth = 900;
    });
    QTableView& grid = *s.LegendGrid;
    if (grid.horizontalHeader()->minimumSectionSize() > 1)
        grid.horizontalHeader()->setMinimumSectionSize(1); // one-pixel columns must stay one pixel
    const double pbWidth = s.LegendPB->Width();
    const double widths[5] = {tpx, kLegendLabelPaddingPixels * tpx + w.LongestLegendLabel, pbWidth + 2 * tpx,
                              double(w.LegendYColumnWidth), kLegendMarginPixels * tpx};
    for (int c = 0; c < 5; ++c)
        trap([&] { s.LegendColumnWidths[std::size_t(c)] = platform::twipsToPixelsX(r32(widths[c])); });
    const float gridWidth = float(w.LongestLegendLabel + pbWidth + w.LegendYColumnWidth + 28 * tpx);
    trap([&] { twips::setWidth(grid, gridWidth); });
    trap([&] { FitLegendColumns(s); });
    trap([&] { w.LegendBlockWidth = r16(double(gridWidth) + LayoutGap); });
    w.RightAllowance = 0;
}

void PlotWidthAndGeometry(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Set picture dimensions");
    const double tpx = s.TwipsPerPixelX;
    double left = 0;
    trap([&] {
        const short marginAndScales = i16((long long)LayoutGap + w.YScalesWidth);
        left = s.YScaleGap / 3.0 + marginAndScales;
        w.NonPlotWidth = s.YScaleGap / 3.0 + marginAndScales + w.VScrollWidth + LayoutGap + w.LegendBlockWidth +
                         w.RightAllowance + 3.0 * LayoutGap;
    });
    if (s.ChartScaleWidth - tpx <= w.NonPlotWidth)
        w.NonPlotWidth = s.ChartScaleWidth - tpx;

    platform::PictureBox& p = *s.GraphPicture[std::size_t(w.BaseStack)];
    trap([&] {
        p.setScaleMode(platform::PictureBox::Twips);
        const double inner = platform::CInt32((s.ChartScaleWidth - w.NonPlotWidth) / tpx) * tpx;
        w.PlotPictureLeft = left;
        w.PlotPictureWidth = inner;
        p.Move(left, std::nullopt, inner);
    });
    const double border = s.PlotBorderWidth;
    s.PlotWidth = p.Width() - 2 * border;
    s.PlotHeight[std::size_t(w.BaseStack)] = p.Height() - 2 * border;
    s.PlotTop = p.ScaleTop() + border;
    s.PlotLeft = p.ScaleLeft() + border;

    if (s.YStacking) {
        for (int i = 0; i < kMaxStacks; ++i) {
            platform::PictureBox& g = *s.GraphPicture[std::size_t(i)];
            s.PlotHeight[std::size_t(i)] = g.Height() - 2 * border;
            if (!s.StackVisible[std::size_t(i)])
                continue;
            trap([&] {
                const platform::PictureBox& first = *s.GraphPicture[std::size_t(s.FirstVisibleStack)];
                g.setScaleMode(platform::PictureBox::Twips);
                g.Move(first.Left(), std::nullopt, first.Width());
                YStackClass::Internal::Class_SetGeometry(*s.YStack[std::size_t(i)], float(g.Left()), float(g.Width()),
                                                         float(g.Top()), float(g.Height()));
            });
        }
    } else {
        trap([&] {
            const platform::PictureBox& g = *s.GraphPicture[0];
            YStackClass::Internal::Class_SetGeometry(*s.YStack[0], float(g.Left()), float(g.Width()), float(g.Top()),
                                                     float(g.Height()));
        });
    }
}

void XScaleOverhangs(ChartState& s, LayoutPass& w)
{
    // Where the overhang sets the plot's width, it is that of the labels the X scales
    // show on this plot: each is placed under it and generated, and where its labels
    // reach farther or less far than the plot was laid out for, the plot is laid out
    // again. The X labels of another width (another range, font or pattern, or a new
    // control whose pictures were never placed) so set this drawing from the first.
    if (!w.XOverhangLeft && !w.XOverhangRight)
        return;
    static const QString procedure = QStringLiteral("PosSizeControls");
    // An overhang follows the ticks the plot's width holds, and those the overhang:
    // a few rounds settle it.
    for (int round = 0; round < 3; ++round) {
        PlaceAndGenerateXScales(s, procedure);
        stepText(s, "X-scale overhang");
        const short overhang = maxXOverhang(s);
        if (overhang == s.MaxXLabelOverhang)
            return;
        s.MaxXLabelOverhang = overhang;
        if (w.XOverhangLeft)
            w.YScalesWidth = overhang;
        if (w.XOverhangRight)
            w.RightAllowance = overhang;
        PlotWidthAndGeometry(s, w);
    }
}

void PositionToolbar(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Position toolbar");
    platform::Toolbar& tb = *s.PicToolbar;
    const platform::PictureBox& p = *s.GraphPicture[std::size_t(w.BaseStack)];
    trap([&] {
        if (s.m_Toolbar->Visible()) {
            twips::setLeft(tb, p.Left());
            twips::setTop(tb, p.Top() - LayoutGap - twips::height(tb));
            tb.setVisible(true);
        } else {
            tb.setVisible(false);
        }
    });
    trap([&] {
        ToolbarClass::Internal::Class_SetGeometry(*s.m_Toolbar, float(twips::left(tb)), float(twips::width(tb)),
                                                  float(twips::top(tb)), float(twips::height(tb)));
    });
}

void PositionTitle(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Position Title");
    platform::PictureBox& t = *s.TitleLabel;
    const platform::PictureBox& p = *s.GraphPicture[std::size_t(w.BaseStack)];
    trap([&] {
        if (s.Title.isEmpty()) {
            t.setVisible(false);
            return;
        }
        if (t.Width() > p.Width())
            t.setLeft(p.Left());
        else
            t.setLeft(p.Left() + r32(p.Width()) / 2 - r32(t.Width()) / 2);
        t.setTop(LayoutGap);
        t.setVisible(true);
    });
}

void DisableReadouts(ChartState& s, LayoutPass&)
{
    if (s.CrosshairsMode)
        return;
    stepText(s, "Disable controls");
    for (int i = 0; i < kMaxScales; ++i) {
        s.XCoordPB[std::size_t(i)]->setVisible(false);
        s.XCoordText[std::size_t(i)]->setVisible(false);
        s.XCoordText[std::size_t(i)]->setCaption(QString());
    }
    s.YCoordsPB->setVisible(false);
    for (auto* t : s.YCoordText) {
        t->setVisible(false);
        t->setCaption(QString());
    }
}

void PositionScrollbars(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    const platform::PictureBox& p = *s.GraphPicture[std::size_t(w.BaseStack)];
    const int thickness = s.ctl->style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    stepText(s, "Set horizontal scroll bar");
    platform::ScrollBar& h = *s.HScroll1;
    trap([&] {
        if (s.YStacking) {
            const platform::PictureBox& last = *s.GraphPicture[std::size_t(s.LastVisibleStack)];
            twips::setTop(h, last.Top() + last.Height() + platform::twipsPerPixelY());
        } else {
            twips::setTop(h, p.Top() + p.Height());
        }
    });
    trap([&] {
        twips::setLeft(h, p.Left());
        h.resize(h.width(), thickness);
        twips::setWidth(h, p.Width());
    });

    stepText(s, "Set vertical scroll bar");
    auto place = [&](platform::ScrollBar& v, const platform::PictureBox& g) {
        trap([&] {
            twips::setTop(v, g.Top());
            twips::setLeft(v, w.PlotPictureLeft + w.PlotPictureWidth);
            v.resize(thickness, v.height());
            twips::setHeight(v, g.Height());
        });
    };
    const int used = s.YStacking ? std::clamp<int>(s.NumYStacks, 0, kMaxStacks) : 1;
    if (s.YStacking) {
        for (int st = 0; st < used; ++st)
            place(*s.VScroll1[std::size_t(st)], *s.GraphPicture[std::size_t(st)]);
        for (int st = 0; st < kMaxStacks; ++st)
            trap([&] { s.VScroll1[std::size_t(st)]->setVisible(w.VerticalBarShown[std::size_t(st)]); });
    } else {
        place(*s.VScroll1[0], p);
        for (int st = 1; st < kMaxStacks; ++st)
            trap([&] { s.VScroll1[std::size_t(st)]->hide(); });
    }
}

void VerticalBarsShown(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Vertical scroll bars shown");
    // With stacking, while the chart is zoomed, the bar of each visible stack in use
    // is set from its window and shows where that window is less than the whole
    // range, whatever the stack was before; the bar of a stack not in use (past the
    // stacks' count, or every stack's but the first without stacking) is hidden. So
    // the plot's width, which leaves room for the bar, is measured from the bars this
    // pass shows (PositionScrollbars shows them once placed).
    w.VerticalBarShown.fill(false);
    if (!s.YStacking)
        return;
    const int used = std::clamp<int>(s.NumYStacks, 0, kMaxStacks);
    for (int st = 0; st < used; ++st) {
        trap([&] {
            if (s.YZoomed && s.YStack[std::size_t(st)]->Visible())
                w.VerticalBarShown[std::size_t(st)] = SetStackBar(s, st) && s.m_Scrollbars->VerticalVisible();
        });
    }
}

void PositionLegend(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Position Legend Frame");
    QTableView& grid = *s.LegendGrid;
    const platform::PictureBox& p = *s.GraphPicture[std::size_t(w.BaseStack)];
    trap([&] { grid.setVisible(s.Legend->Visible()); });
    trap([&] { twips::setTop(grid, p.Top()); });
    // The vertical scroll bar of the base stack starts at the plot's right edge.
    w.LegendLeft = w.PlotPictureLeft + w.PlotPictureWidth + w.VScrollWidth + 2.0 * LayoutGap;
    trap([&] { twips::setLeft(grid, w.LegendLeft); });
}

} // namespace Orvane4_4::layout
