// Interim grid pass: the default grid lines, the X-scale pictures placed and
// generated under the plot, and every Y scale generated. The lines of custom
// grids come with the full grid drawing.
#include "render/Grids.h"

#include "Orvane4_4.h"
#include "core/ChartState.h"
#include "platform/PictureBox.h"
#include "platform/ScrollBar.h"
#include "scales/Ticks.h"

namespace Orvane4_4 {
namespace {
template <class F>
void trap(ChartState& s, F&& f)
{
    static const QString proc = QStringLiteral("DrawGrids");
    RunStep(s.log, proc, s.log.ErrorMsgShown, std::forward<F>(f));
}
} // namespace

void DrawGrids(ChartState& s)
{
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("Draw default grid line");
    trap(s, [&] {
        if (s.Plot->Border()->LineOption() != loNone)
            return;
        bool customX = false;
        for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i)
            customX = customX || s.XAxis[std::size_t(i)].Grid->LineOption() == loCustom;
        auto customY = [&](int first, int count) {
            for (int j = first; j < first + count && j < kMaxScales; ++j)
                if (s.YAxis[std::size_t(j)].Grid->LineOption() == loCustom)
                    return true;
            return false;
        };
        auto drawDefault = [&](platform::PictureBox& g, double height, bool yCustom) {
            g.setDrawStyle(0);
            g.setDrawWidth(1);
            g.setForeColor(0);
            if (!customX)
                g.Line(0, 0, 0, height);
            if (!yCustom)
                g.Line(0, height - s.TwipsPerPixelY, s.PlotWidth, height - s.TwipsPerPixelY);
        };
        if (s.YStacking) {
            for (int st = s.FirstVisibleStack; st <= s.LastVisibleStack; ++st)
                if (s.YStack[std::size_t(st)]->Visible())
                    drawDefault(*s.GraphPicture[std::size_t(st)], s.PlotHeight[std::size_t(st)],
                                customY(s.FirstYScaleOfStack[std::size_t(st)], s.YStack[std::size_t(st)]->NumYScales()));
        } else {
            drawDefault(*s.GraphPicture[0], s.PlotHeight[0], customY(0, s.NumYScales));
        }
    });

    s.log.StepText = QStringLiteral("Draw grid - Vertical");
    const platform::PictureBox& base = *s.GraphPicture[std::size_t(s.YStacking ? s.FirstVisibleStack : 0)];
    double top = 0;
    if (s.YStacking) {
        const platform::PictureBox& last = *s.GraphPicture[std::size_t(s.LastVisibleStack)];
        top = last.Top() + last.Height() + s.XScaleGap / 5.0;
    } else {
        top = base.Top() + base.Height();
    }
    if (!s.HScroll1->isHidden())
        top += s.HScroll1->height() * s.TwipsPerPixelY;
    for (short i = 0; i < s.NumXScales && i < kMaxScales; ++i) {
        s.log.StepText = QStringLiteral("Position X scale ") + QString::number(i);
        platform::PictureBox& pic = *s.picXScale[std::size_t(i)];
        auto place = [&] {
            const double overhang = s.XScaleState[std::size_t(i)].LabelOverhang;
            pic.setLeft(base.Left() + s.PlotBorderWidth - overhang);
            pic.setWidth(base.Width() + 2 * overhang - 2.0 * s.PlotBorderWidth -
                         int(s.XAxis[std::size_t(i)].Grid->LineWidth()) * s.TwipsPerPixelX);
        };
        trap(s, [&] {
            pic.setScaleMode(platform::PictureBox::Twips);
            pic.setTop(top);
        });
        trap(s, place);
        trap(s, [&] { GenerateXScale(s, i); });
        trap(s, place);
        s.log.StepText = QStringLiteral("GenerateXScale ") + QString::number(i);
        trap(s, [&] { GenerateXScale(s, i); });
        top = top + pic.Height() + s.XScaleGap;
    }

    s.log.StepText = QStringLiteral("Draw grid - Horizontal");
    for (short i = 0; i < s.NumYScales && i < kMaxScales; ++i) {
        s.log.StepText = QStringLiteral("GenerateYScale ") + QString::number(i);
        trap(s, [&] { GenerateYScale(s, i); });
    }
}

} // namespace Orvane4_4
