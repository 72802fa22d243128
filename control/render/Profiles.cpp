// Interim profile pass: ranges, lazy array sizes, border and composition. The
// lines and markers of the profiles come with the full profile drawing.
#include "render/Profiles.h"

#include "core/ChartState.h"
#include "core/DataStore.h"
#include "render/PlotComposition.h"

namespace Orvane4_4 {
namespace {
template <class F>
void trap(ChartState& s, F&& f)
{
    static const QString proc = QStringLiteral("DrawPlot");
    RunStep(s.log, proc, s.log.ErrorMsgShown, std::forward<F>(f));
}
} // namespace

void DrawPlot(ChartState& s)
{
    s.log.StepText.clear();
    for (int i = 0; i < kMaxScales; ++i) {
        s.MinX[std::size_t(i)] = s.XScaleState[std::size_t(i)].Ticks.Min;
        s.MaxX[std::size_t(i)] = s.XScaleState[std::size_t(i)].Ticks.Max;
    }
    for (int i = 0; i < kMaxScales; ++i) {
        s.MinY[std::size_t(i)] = s.YScaleState[std::size_t(i)].Ticks.Min;
        s.MaxY[std::size_t(i)] = s.YScaleState[std::size_t(i)].Ticks.Max;
    }
    s.log.StepText = QStringLiteral("Init LegendDisplay");
    for (auto& d : s.LegendDisplay)
        d.Count = 0;
    for (int p = 0; p < s.NumProfiles; ++p)
        trap(s, [&] { ResizeProfileSamplesIfChanged(s, p); });

    if (s.PlotBorderWidth > 0) {
        s.log.StepText = QStringLiteral("DrawPlotBorder");
        trap(s, [&] { DrawPlotBorder(s); });
    }
    s.log.StepText = QStringLiteral("DisplayGraph");
    trap(s, [&] { DisplayGraph(s); });
}

} // namespace Orvane4_4
