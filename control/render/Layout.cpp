// The layout pass, first half: the scale records, the sizes of the control, the
// stack maps, the Y captions, the title and the vertical geometry of the plots.
#include "render/Layout.h"

#include "Orvane4_4.h"
#include "state/YStackClassInternal.h"
#include "render/LayoutSupport.h"
#include "render/WidgetTwips.h"
#include "platform/draw/Label.h"
#include "platform/draw/PictureBox.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "scales/AbsoluteRanges.h"
#include "scales/ScaleFormat.h"
#include "scales/Ticks.h"

#include <QScopedValueRollback>

#include <algorithm>

namespace Orvane4_4 {

using layout::at;
using layout::i16;
using layout::r16;
using layout::r32;
using layout::stepText;
using layout::passSteps;

namespace {

// Copies the font property by property into separate fields. The four bool outputs sit side by
// side in the order italic, bold, strikethrough, underline, so arguments passed in the wrong order
// still compile.
void loadFont(const FontClass& f, QString& name, float& size, bool& italic, bool& bold, bool& strike, bool& underline,
              int& color)
{
    name = f.Name();
    size = f.Size();
    color = f.Color();
    italic = f.Italic();
    bold = f.Bold();
    strike = f.Strikethru();
    underline = f.Underline();
}

// The settings every loaded scale record takes, X or Y alike; returns the log flag.
bool loadSettings(ScaleState& r, const ScaleClass& sc)
{
    const FontClass& t = *sc.TicksFont();
    loadFont(t, r.TicksFontName, r.TicksFontSize, r.TicksFontItalic, r.TicksFontBold, r.TicksFontStrikethru,
             r.TicksFontUnderline, r.TicksFontColor);
    r.Visible = sc.Visible();
    r.TickLabelSpacing = sc.TickLabelSpacing();
    r.ScaleWidthHeight = sc.ScaleWidthHeight();
    r.ScaleInterval = sc.ScaleInterval();
    // Only a numeric scale is logarithmic here.
    const bool log = !LoadScaleFormat(r, sc) && sc.ScaleType() == stLog;
    // LoadScaleFormat is the left operand of the && above, so it runs for each scale, whatever its
    // type. With the operands swapped it would be skipped for scales that are not of type stLog.
    r.LogScale = log;
    return log;
}

// Splits a caption at its first CR LF; false when it has none.
bool splitCaption(const QString& caption, QString& line1, QString& line2)
{
    // Only the first CR LF splits, so any later one stays inside line2. For "Ab", CR LF, "Cd" the
    // index is 2: left(2) gives "Ab" and mid(4) gives "Cd". When false is returned, both outputs
    // are left as they were.
    const int at = caption.indexOf(QStringLiteral("\r\n"));
    if (at < 0)
        return false;
    line1 = caption.left(at);
    line2 = caption.mid(at + 2);
    return true;
}

// Font changes rebuild the widget's font; a pass usually sets what is there.
template <class W>
void setFont(W& w, const platform::FontSpec& font)
{
    if (!(w.fontSpec() == font))
        w.setFontSpec(font);
}

} // namespace

// Copies the settings of each X scale into its record and then generates the scale once. The log
// flags are cleared for the whole array first, so a scale that has been removed leaves no flag
// behind.
void LoadXScaleInfo(ChartState& s)
{
    s.XLogScale.fill(false);
    for (short i = 0; i < s.NumXScales; ++i) {
        ScaleState& r = at(s.XScaleState, i);
        const ScaleClass& sc = *at(s.XAxis, i).Scale;
        loadFont(*sc.LabelFont(), r.LabelFontName, r.LabelFontSize, r.LabelFontItalic, r.LabelFontBold,
                 r.LabelFontStrikethru, r.LabelFontUnderline, r.LabelFontColor);
        r.Label = sc.Label();
        s.XLogScale[std::size_t(i)] = loadSettings(r, sc);
        // This generation measures the label overhang the picture is placed by.
        const QScopedValueRollback unplaced{s.ScalePictureUnplaced, true};
        // Generation comes last because it needs the filled record and log flag. The rollback
        // restores ScalePictureUnplaced at the end of each iteration, also when an exception
        // leaves the loop.
        GenerateXScale(s, i);
    }
    // Records past the last scale are marked not visible, so settings from a time with more scales
    // do not show. The max keeps the index from starting below zero.
    for (int i = std::max<int>(s.NumXScales, 0); i < kMaxScales; ++i)
        s.XScaleState[std::size_t(i)].Visible = false;
}

// Works in two passes. The first copies the settings and measures half a line of tick text per
// scale, keeping the largest value per stack, or for the whole chart without stacking. The second
// gives that shared value to each scale as its LabelOverhang, so scales beside the same plot reach
// equally far past its ends. It needs StackOfYScale to be filled already when stacking is on.
void LoadYScaleInfo(ChartState& s)
{
    s.YLogScale.fill(false);
    Ten<short> stackMax{};
    short overallMax = 0;
    for (short i = 0; i < s.NumYScales; ++i) {
        ScaleState& r = at(s.YScaleState, i);
        const ScaleClass& sc = *at(s.YAxis, i).Scale;
        loadFont(*sc.LabelVerticalFont(), r.LabelFontName, r.LabelFontSize, r.LabelFontItalic, r.LabelFontBold,
                 r.LabelFontStrikethru, r.LabelFontUnderline, r.LabelFontColor);
        r.Label = sc.LabelVertical();
        const FontClass& t = *sc.TicksFont();
        r.TicksFontName = t.Name();
        r.TicksFontSize = t.Size();
        r.TicksFontColor = t.Color();
        r.TicksFontItalic = t.Italic();
        r.TicksFontBold = t.Bold();
        r.TicksFontStrikethru = t.Strikethru();
        r.TicksFontUnderline = t.Underline();

        // Half a line of tick-label text.
        platform::Label& m = *s.ScaleLabel;
        m.setForeColor(t.Color());
        setFont(m, FontSpecOf(t));
        if (m.Caption() != QLatin1String("A"))
            m.setCaption(QStringLiteral("A"));
        const double h = m.Height() / 2;
        if (float(h) > overallMax)
            overallMax = r16(h);
        if (s.YStacking) {
            const short stack = at(s.StackOfYScale, i);
            // A hidden stack is never measured, so its maximum stays 0 and its scales get no
            // overhang.
            if (at(s.YStack, stack)->Visible() && h > at(stackMax, stack))
                at(stackMax, stack) = r16(h);
        }
        s.YLogScale[std::size_t(i)] = loadSettings(r, sc);
    }
    for (int i = std::max<int>(s.NumYScales, 0); i < kMaxScales; ++i)
        s.YScaleState[std::size_t(i)].Visible = false;
    const double p = s.TwipsPerPixelY;
    for (short i = 0; i < s.NumYScales; ++i) {
        const short m = s.YStacking ? at(stackMax, at(s.StackOfYScale, i)) : overallMax;
        // Goes through a whole number of pixels and back to twips, so the overhang falls on the
        // pixel grid. With m = 96 and p = 15 the quotient 6.4 becomes 6 pixels, which gives 90
        // twips.
        at(s.YScaleState, i).LabelOverhang = r16(p * r32(m / p));
    }
}

namespace layout {

// Takes the control's size in twips and, when a rescale was requested, recalculates the absolute
// ranges. This has to come first in the pass, because the scale records and all later geometry
// build on these values.
void GetDimensions(ChartState& s, LayoutPass&)
{
    Steps trap = passSteps(s);
    stepText(s, "Get dimensions");
    trap([&] {
        s.ChartScaleWidth = double(float(s.ctl->width() * platform::twipsPerPixelX()));
        s.ChartScaleHeight = double(float(s.ctl->height() * platform::twipsPerPixelY()));
    });
    trap([&] { s.DecimalSeparator = GetDecimalSeparator(); });

    if (s.RescaleNeeded) {
        stepText(s, "CalculateAbsXY");
        trap([&] { CalculateAbsXY(s); });
        // With the trend on, the X scales show its window of the new ranges, as a
        // trend append or a new display length shows it.
        trap([&] {
            if (s.m_Trend && s.m_Trend->Enable())
                ShowTrendWindow(s);
        });
        // The displayed ranges are taken over only when a rescale was requested; clearing the flag
        // lets later passes keep whatever range is shown by then.
        s.MinX = s.AbsMinX;
        s.MaxX = s.AbsMaxX;
        s.MinY = s.AbsMinY;
        s.MaxY = s.AbsMaxY;
        s.RescaleNeeded = false;
    }
    stepText(s, "Chart Border");
}

// Sets the border width, finds the shown stacks, maps Y scales to stacks and only then loads the
// scale records. That order matters, since LoadYScaleInfo looks up each scale's stack to share the
// overhang.
void PlotBorderAndRecords(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Plot Border");
    s.PlotBorderWidth = 0;
    trap([&] {
        const LineClass& b = *s.Plot->Border();
        // Only a custom border takes up room; with any other line option the width stays at the 0
        // set above.
        if (b.LineOption() == loCustom)
            s.PlotBorderWidth = r16(int(b.LineWidth()) * s.TwipsPerPixelX);
    });

    s.FirstVisibleStack = 0;
    s.LastVisibleStack = 0;
    if (s.YStacking) {
        bool found = false;
        for (int i = 0; i < kMaxStacks; ++i) {
            trap([&] {
                // A stack counts as shown only if it is both visible and within NumYStacks. When
                // none qualifies, the first and last visible index both stay 0.
                s.StackVisible[std::size_t(i)] = s.YStack[std::size_t(i)]->Visible() && i < s.NumYStacks;
                if (s.StackVisible[std::size_t(i)]) {
                    if (!found)
                        s.FirstVisibleStack = short(i);
                    found = true;
                    s.LastVisibleStack = short(i);
                }
            });
        }
        // A scale that no stack holds goes to the first stack not in use, every pass,
        // so that it shows nowhere whatever stacks held it before.
        const short unused = short(std::clamp<int>(s.NumYStacks, 0, kMaxStacks - 1));
        s.StackOfYScale.fill(unused);
        // k is the running index of the next Y scale, as stacks own consecutive scales. Stacks
        // with 2, 1 and 3 scales start at 0, 2 and 3, and the map becomes 0, 0, 1, 2, 2, 2. Hidden
        // stacks use up their scales as well, or the indexes of later stacks would shift.
        long long k = 0;
        for (int st = 0; st < s.NumYStacks; ++st) {
            trap([&] { at(s.FirstYScaleOfStack, st) = i16(k); });
            long long n = 0;
            trap([&] { n = at(s.YStack, st)->NumYScales(); });
            for (long long j = k; j < k + n; ++j)
                trap([&] { at(s.StackOfYScale, j) = short(st); });
            k += n;
        }
    }
    w.BaseStack = s.YStacking ? s.FirstVisibleStack : 0;

    trap([&] { LoadXScaleInfo(s); });
    trap([&] { LoadYScaleInfo(s); });
}

// Measures the caption above each Y scale, heights with the caption picture and widths with
// ScaleLabel, then evens out the heights so that captions of the same plot line up.
void CaptionSizes(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Scale Label width/height");
    w.CaptionHeight = 0;
    for (short i = 0; i < s.NumYScales && i < kMaxScales; ++i) {
        trap([&] {
            const ScaleClass& sc = *s.YAxis[std::size_t(i)].Scale;
            const FontClass& f = *sc.LabelFont();
            platform::PictureBox& pic = *s.picYLabel[std::size_t(i)];
            // The present width is the starting value, which remains for a hidden scale or when
            // measuring fails before a new width is stored.
            w.CaptionWidth[std::size_t(i)] = pic.Width();
            const platform::FontSpec font = FontSpecOf(f);
            s.ScaleLabel->setForeColor(f.Color());
            setFont(*s.ScaleLabel, font);
            setFont(pic, font);
            pic.setForeColor(f.Color());
            if (!sc.Visible()) {
                // A height of 1 keeps a hidden caption from raising the maximum. The shared height
                // set further down replaces it, and the return leaves only this scale's step.
                pic.setHeight(1);
                return;
            }
            const QString caption = sc.Label();
            QString line1, line2;
            if (splitCaption(caption, line1, line2)) {
                const short h = r16(pic.TextHeight(line1) + pic.TextHeight(line2));
                if (h > w.CaptionHeight)
                    w.CaptionHeight = h;
                pic.setHeight(h);
                s.ScaleLabel->setCaption(line1);
                const short w1 = r16(s.ScaleLabel->Width());
                s.ScaleLabel->setCaption(line2);
                const short w2 = r16(s.ScaleLabel->Width());
                // A two-line caption is as tall as both lines together but only as wide as the
                // wider one.
                w.CaptionWidth[std::size_t(i)] = platform::TwipsWidget::widthAsSet(std::max(w1, w2));
            } else {
                const short h = r16(pic.TextHeight(caption));
                if (h > w.CaptionHeight)
                    w.CaptionHeight = h;
                pic.setHeight(h);
                s.ScaleLabel->setCaption(caption);
                w.CaptionWidth[std::size_t(i)] = platform::TwipsWidget::widthAsSet(s.ScaleLabel->Width());
            }
        });
    }

    if (s.YStacking) {
        for (int st = 0; st < s.NumYStacks && st < kMaxStacks; ++st) {
            trap([&] {
                const long long f = s.FirstYScaleOfStack[std::size_t(st)];
                const long long n = s.YStack[std::size_t(st)]->NumYScales();
                double m = 0;
                for (long long j = f; j < f + n; ++j)
                    if (at(s.picYLabel, j)->Height() > m)
                        m = r16(at(s.picYLabel, j)->Height());
                // Each stack gets its own caption height, so a tall caption in one stack does not
                // enlarge the others.
                for (long long j = f; j < f + n; ++j)
                    at(s.picYLabel, j)->setHeight(m);
            });
        }
    } else {
        for (auto* pic : s.picYLabel)
            trap([&] { pic->setHeight(w.CaptionHeight); });
    }
}

// Sizes the title picture to its text and prints it. Font and scale mode are set before measuring,
// since the text size depends on the font and must be in twips, and the picture is resized before
// it is cleared and printed on. An empty title leaves the picture as it is, and ControlsAboveGraph
// then reserves no height for it.
void SetTitle(ChartState& s, LayoutPass&)
{
    Steps trap = passSteps(s);
    stepText(s, "Set Title");
    if (s.Title.isEmpty())
        return;
    trap([&] {
        platform::PictureBox& t = *s.TitleLabel;
        setFont(t, FontSpecOf(*s.TitleFont));
        t.setForeColor(s.TitleFont->Color());
        t.setScaleMode(platform::PictureBox::Twips);
        t.setWidth(t.TextWidth(s.Title));
        t.setHeight(t.TextHeight(s.Title));
        t.setAutoRedraw(true);
        t.Cls();
        t.setBackColor(s.BackColor);
        t.setCurrentX(0);
        t.setCurrentY(0);
        t.Print(s.Title);
    });
}

// Adds up the vertical space that is not plot. AboveHeight covers what lies over the first plot;
// BelowHeight collects the X scales, the scroll bar and also the gaps between stacks. It reads the
// heights set by CaptionSizes and SetTitle, so it must follow them.
void ControlsAboveGraph(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "ControlsAboveGraph");
    // One scale can stand for the whole top row, because scales of the same plot share caption
    // height and overhang.
    const short c = s.YStacking ? s.FirstYScaleOfStack[std::size_t(w.BaseStack)] : 0;
    trap([&] {
        // With a caption of 300, an overhang of 105 and 15 twips per pixel this gives 300 + 105 -
        // 60 = 345.
        w.AboveHeight = r16(at(s.picYLabel, c)->Height() + at(s.YScaleState, c).LabelOverhang - 4 * s.TwipsPerPixelY);
    });
    w.HeaderHeight = 0;
    trap([&] {
        if (s.m_Toolbar->Visible())
            w.HeaderHeight = r16(twips::height(*s.PicToolbar));
    });
    trap([&] {
        if (!s.Title.isEmpty())
            w.HeaderHeight = i16(w.HeaderHeight + r16(s.TitleLabel->Height()));
    });
    // Toolbar and title share one band with the captions, so the larger height counts and not the
    // sum.
    if (w.HeaderHeight > w.AboveHeight)
        w.AboveHeight = w.HeaderHeight;

    w.XScalesHeight = 0;
    for (short i = 0; i < s.NumXScales && i < kMaxScales; ++i) {
        trap([&] {
            platform::PictureBox& pic = *s.picXScale[std::size_t(i)];
            pic.setScaleMode(platform::PictureBox::Twips);
            if (s.XAxis[std::size_t(i)].Scale->Visible())
                w.XScalesHeight = i16(w.XScalesHeight + r16(pic.ScaleHeight()));
        });
    }
    // The gap is counted for each X scale, hidden ones included, while only visible ones added
    // their height. Three scales with a gap of 60, two of them visible at 300, need 180 + 600 =
    // 780.
    trap([&] { w.BelowHeight = i16(s.XScaleGap * (long long)s.NumXScales + w.XScalesHeight); });

    if (s.YStacking) {
        long long prev = s.FirstYScaleOfStack[std::size_t(s.FirstVisibleStack)];
        for (int st = s.FirstVisibleStack + 1; st <= s.LastVisibleStack; ++st) {
            if (!s.YStack[std::size_t(st)]->Visible())
                continue;
            const long long f = s.FirstYScaleOfStack[std::size_t(st)];
            trap([&] {
                // The space between two plots has to hold the lower stack's caption and the
                // overhangs of both neighbours: 300 + 105 + 90 = 495.
                const std::int32_t gap = r32(at(s.picYLabel, f)->Height() + at(s.YScaleState, prev).LabelOverhang +
                                             at(s.YScaleState, f).LabelOverhang);
                w.StackGapAbove[std::size_t(st)] = gap;
                w.BelowHeight = i16(w.BelowHeight + (long long)std::max<std::int32_t>(gap, s.YStackGap));
            });
            // Hidden stacks never reach this line, so the next gap is measured against the nearest
            // shown stack above.
            prev = f;
        }
    }
    trap([&] {
        if (twips::visible(*s.HScroll1))
            w.BelowHeight = i16(w.BelowHeight + r16(twips::height(*s.HScroll1)));
    });
    w.VScrollWidth = 0;
    trap([&] {
        const auto& v = *s.VScroll1[std::size_t(w.BaseStack)];
        // With stacking the decision comes from VerticalBarShown, which VerticalBarsShown must
        // have settled earlier in this pass, and not from the widget's current state.
        if (s.YStacking ? w.VerticalBarShown[std::size_t(w.BaseStack)] : twips::visible(v))
            w.VScrollWidth = r16(twips::width(v));
    });
    for (auto& st : s.YStack)
        trap([&] { YStackClass::Internal::Class_SetGeometry(*st, 0, 0, 0, 0); });
}

// Shares the height left over among the plots, places them from top to bottom and fits the Y-scale
// pictures to them.
void PictureHeights(ChartState& s, LayoutPass& w)
{
    Steps trap = passSteps(s);
    stepText(s, "Set picture height");
    trap([&] { w.NonPlotHeight = i16(i16(3LL * LayoutGap + w.AboveHeight) + w.BelowHeight); });
    // Leaves at least one pixel for the plots in a very low control: at a height of 3000 and 15
    // twips per pixel, at most 2985 go to everything else.
    if (s.ChartScaleHeight - s.TwipsPerPixelY <= w.NonPlotHeight)
        w.NonPlotHeight = s.ChartScaleHeight - s.TwipsPerPixelY;
    const double available = s.ChartScaleHeight - w.NonPlotHeight;
    const double tpy = s.TwipsPerPixelY;
    // Two of the three layout gaps lie above the first plot; the third remains below.
    const double firstTop = double(LayoutGap) + w.AboveHeight + LayoutGap;

    if (s.YStacking) {
        w.HeightSum = 0;
        int prev = 0;
        for (int i = 0; i < kMaxStacks; ++i) {
            if (!s.StackVisible[std::size_t(i)])
                continue;
            platform::PictureBox& g = *s.GraphPicture[std::size_t(i)];
            trap([&] {
                g.setScaleMode(platform::PictureBox::Twips);
                double h = 1;
                if (w.HeightSum < 100) {
                    float pct = s.YStack[std::size_t(i)]->HeightPercentage();
                    // Percentages are used up in stack order and cut at 100 in total. With 60, 60
                    // and 20, the stacks get 60, the remaining 40, and a height of 1 twip.
                    if (pct > 100 - w.HeightSum)
                        pct = 100 - w.HeightSum;
                    h = r32(r32(pct * available / 100 / tpy) * tpy);
                    if (h < 1)
                        h = 1;
                    w.HeightSum += pct;
                }
                g.setHeight(h);
            });
            trap([&] {
                if (i == s.FirstVisibleStack) {
                    g.setTop(firstTop);
                } else {
                    const platform::PictureBox& p = *s.GraphPicture[std::size_t(prev)];
                    const std::int32_t gap = w.StackGapAbove[std::size_t(i)];
                    g.setTop(r32(p.Top() + p.Height()) + (gap != 0 ? gap : s.YStackGap));
                }
            });
            // The next shown stack is placed from this picture's top and height, so both must be
            // set before moving on.
            prev = i;
        }
    } else {
        platform::PictureBox& g = *s.GraphPicture[0];
        trap([&] {
            g.setScaleMode(platform::PictureBox::Twips);
            g.setHeight(platform::CInt32(available / tpy) * tpy);
        });
        trap([&] { g.setTop(firstTop); });
    }

    // The Y-scale pictures take the vertical extent of their plot.
    auto placeYScale = [&](long long j, const platform::PictureBox& p) {
        trap([&] {
            platform::PictureBox& pic = *at(s.picYScale, j);
            const short overhang = at(s.YScaleState, j).LabelOverhang;
            pic.setScaleMode(platform::PictureBox::Twips);
            // The picture reaches past the plot by the overhang at each end, which leaves room for
            // half a label at the outermost ticks. For a plot at 600 with height 3000, border 30,
            // overhang 105 and a one-pixel grid line of 15 twips, the top is 525 and the height
            // 3000 + 210 - 60 - 15 = 3135. The grid pass subtracts the same overhang to get back
            // to plot coordinates.
            pic.setTop(p.Top() + s.PlotBorderWidth - overhang);
            pic.setHeight(p.Height() + 2.0 * overhang - 2.0 * s.PlotBorderWidth -
                          int(at(s.YAxis, j).Grid->LineWidth()) * s.TwipsPerPixelY);
        });
        // Generated after placing, since the ticks have to fit the new height.
        trap([&] { GenerateYScale(s, short(j)); });
    };
    if (s.YStacking) {
        for (int st = 0; st < s.NumYStacks && st < kMaxStacks; ++st) {
            if (!s.YStack[std::size_t(st)]->Visible())
                continue;
            const long long f = s.FirstYScaleOfStack[std::size_t(st)];
            const long long n = s.YStack[std::size_t(st)]->NumYScales();
            for (long long j = f; j < f + n; ++j)
                placeYScale(j, *s.GraphPicture[std::size_t(st)]);
        }
    } else {
        for (long long j = 0; j < s.NumYScales; ++j)
            placeYScale(j, *s.GraphPicture[0]);
    }
}

} // namespace layout

// Runs the whole layout in a fixed order, passing results on through a fresh LayoutPass. Records
// come before captions, captions and title before the space above and below, and that before the
// picture heights. Moving a step ahead of one it reads from would make it use sizes from the
// previous pass or unset values.
void PosSizeControls(ChartState& s)
{
    ++s.LayoutPassCount;
    s.log.StepText.clear();
    LayoutPass w;
    layout::GetDimensions(s, w);
    layout::PlotBorderAndRecords(s, w);
    layout::VerticalBarsShown(s, w);
    layout::CaptionSizes(s, w);
    layout::SetTitle(s, w);
    layout::ControlsAboveGraph(s, w);
    layout::PictureHeights(s, w);
    layout::YScaleColumns(s, w);
    layout::YScaleCaptions(s, w);
    layout::LegendWidth(s, w);
    layout::PlotWidthAndGeometry(s, w);
    layout::XScaleOverhangs(s, w);
    layout::PositionToolbar(s, w);
    layout::PositionTitle(s, w);
    layout::DisableReadouts(s, w);
    layout::PositionScrollbars(s, w);
    layout::PositionLegend(s, w);
}

// The result carries no colour, so callers set the foreground colour separately.
platform::FontSpec FontSpecOf(const FontClass& f)
{
    platform::FontSpec font;
    font.name = f.Name();
    font.size = f.Size();
    font.bold = f.Bold();
    font.italic = f.Italic();
    font.underline = f.Underline();
    font.strikethru = f.Strikethru();
    return font;
}

} // namespace Orvane4_4
