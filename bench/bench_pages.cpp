// The property pages on a control of 8000 profiles and 10 X and 10 Y scales:
// opening the dialog (every page initialised and loaded, not shown) against reading
// the same values through the public getters and filling a combo box with 8000
// items; and Apply of every page against setting the same values by the public
// setters and one Refresh. Prints the ratios at the end.
#include "BenchMain.h"
#include "Orvane4_4.h"
#include "pages/PageBase.h"
#include "pages/PropertyPagesDialog.h"

#include <QComboBox>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace bench_pages {

// Measures the property pages against the same work done by hand on one shared chart.
// readByGetters copies the chart's values into a Snapshot, which feeds both baselines: readAndFill
// turns it into combo box items, and writeBySetters puts it back through the setters and refreshes
// once. The dialog side is openDialog for loading and applyChanges, after markAllChanged, for
// writing. The benchmarks and printRatios all work on the chart from chart(), so the values
// written back are ones read from it. Flags, grids and scales are matched by position between the
// reader and the writer.
BENCH_FILE();

using namespace Orvane4_4;

// Must stay below the largest short, 32767, because the loops over the profiles count in short.
constexpr short kProfiles = 8000;

Orvane4Ctl& chart()
{
    // Built once, at the first call; the static pointer keeps the same control for every later
    // caller. Callers that time something call chart() beforehand to keep this setup out of their
    // figures.
    static Orvane4Ctl* c = [] {
        auto* ctl = new Orvane4Ctl;
        ctl->setNumProfiles(kProfiles);
        ctl->setNumXScales(10);
        ctl->setNumYScales(10);
        for (short p = 1; p <= kProfiles; ++p) {
            const auto prof = ctl->Profile(p);
            prof->setLabel(QStringLiteral("Channel ") + QString::number(p));
            // Spreads the profiles over all ten Y scales but only the first seven X scales:
            // profile 9 gets Y scale 10 and X scale 3, profile 8000 gets Y scale 1 and X scale 7.
            prof->setYScale(short(1 + p % 10));
            prof->setXScale(short(1 + p % 7));
            prof->setLineColor(p * 37);
            prof->setNumSamples(10);
        }
        for (short i = 1; i <= 10; ++i) {
            // Each scale gets an object of its own with different limits, so no two scales read
            // alike: scale 3 runs from -3 to 30.
            auto scale = std::make_shared<ScaleClass>();
            scale->setLabel(QStringLiteral("Axis ") + QString::number(i));
            scale->setScaleMode(smManual);
            scale->setMin(-i);
            scale->setMax(i * 10);
            ctl->setYScale(i, scale);
        }
        ctl->Refresh();
        return ctl;
    }();
    return *c;
}

// ---- what the pages read, through the getters ----

struct FontValues {
    QString name;
    float size;
    int color;
    bool italic, bold, strike, underline;
};

FontValues fontOf(const FontClass& f)
{
    return {f.Name(), f.Size(), f.Color(), f.Italic(), f.Bold(), f.Strikethru(), f.Underline()};
}

// Holds plain values and separate copies of the line and scale objects, not the chart's own
// pointers. A field added here needs a line in readByGetters, and one in writeBySetters if it is
// to be written back.
struct Snapshot {
    short numProfiles = 0, numX = 0, numY = 0;
    // Filled in the order of the list in readByGetters and read by index in writeBySetters: 0 and
    // 1 scrollbars, 2 to 8 toolbar and its buttons, 9 to 11 legend, 12 to 15 cross-hairs. A flag
    // inserted in the middle shifts the indexes after it.
    bool flags[16] = {};
    int crossWidth = 0, crossColor = 0, coordsColor = 0, backColor = 0;
    // The four border values are line option, style, width and color, in that order.
    int plotBack = 0, border[4] = {};
    std::vector<std::shared_ptr<LineClass>> grids;
    std::vector<std::shared_ptr<ScaleClass>> scales;
    std::vector<FontValues> fonts;
    std::vector<double> ranges;
    struct Profile {
        bool visible;
        short y, x;
        QString label;
        int samples, lineOption, style, width, color, markerOption, markerStyle;
        short markerSize;
        int fill, border;
    };
    std::vector<Profile> profiles;
};

Snapshot readByGetters(const Orvane4Ctl& c)
{
    Snapshot s;
    s.numProfiles = c.NumProfiles();
    s.numX = c.NumXScales();
    s.numY = c.NumYScales();
    const auto bars = c.Scrollbars();
    const auto toolbar = c.Toolbar();
    const auto buttons = toolbar->Buttons();
    const auto legend = c.Legend();
    const auto cross = c.CrossHairs();
    const bool flags[] = {bars->HorizontalVisible(), bars->VerticalVisible(), toolbar->Visible(), buttons->CrosshairsVisible(),
                          buttons->ZoomVisible(), buttons->PanVisible(), buttons->ExportDataVisible(), buttons->SaveImageVisible(),
                          buttons->PrintVisible(), legend->Visible(), legend->BorderVisible(), legend->YScaleVisible(),
                          cross->HorizontalVisible(), cross->VerticalVisible(), cross->CoordsVisible(), cross->YCoordInLegend()};
    // Copies as many flags as the list holds, so the list must not grow past the 16 places of
    // Snapshot::flags.
    std::copy(std::begin(flags), std::end(flags), s.flags);
    s.crossWidth = cross->Width();
    s.crossColor = cross->Color();
    s.coordsColor = cross->CoordsBackcolor();
    s.backColor = c.BackColor();
    const auto plot = c.Plot();
    s.plotBack = plot->BackColor();
    const auto b = plot->Border();
    s.border[0] = b->LineOption();
    s.border[1] = b->LineStyle();
    s.border[2] = b->LineWidth();
    s.border[3] = b->LineColor();
    for (short i = 1; i <= 10; ++i) {
        // X comes before Y for each i, which puts X scale i at index 2 * (i - 1) of grids and
        // scales and Y scale i right after it. writeBySetters counts on this order. The bound of
        // 10 matches the scale counts set in chart().
        for (const auto& [grid, scale] : {std::pair{c.XGrid(i), c.XScale(i)}, std::pair{c.YGrid(i), c.YScale(i)}}) {
            auto g = std::make_shared<LineClass>();
            g->setLineOption(grid->LineOption());
            g->setLineStyle(grid->LineStyle());
            g->setLineWidth(grid->LineWidth());
            g->setLineColor(grid->LineColor());
            s.grids.push_back(g);
            auto sc = std::make_shared<ScaleClass>();
            sc->setVisible(scale->Visible());
            sc->setLabel(scale->Label());
            sc->setLabelVertical(scale->LabelVertical());
            s.fonts.push_back(fontOf(*scale->LabelFont()));
            s.fonts.push_back(fontOf(*scale->LabelVerticalFont()));
            s.fonts.push_back(fontOf(*scale->TicksFont()));
            sc->setScaleType(scale->ScaleType());
            // The copy is in manual mode while its limits are set, whatever mode the source has;
            // the source's own mode goes in after them.
            sc->setScaleMode(smManual);
            sc->setMin(scale->Min());
            sc->setMax(scale->Max());
            sc->setScaleMode(scale->ScaleMode());
            sc->setTickLabelSpacing(scale->TickLabelSpacing());
            sc->setFormatStyle(scale->FormatStyle());
            sc->setDateTimeFormat(scale->DateTimeFormat());
            sc->setNumericFormat(scale->NumericFormat());
            s.ranges.push_back(scale->Min());
            s.scales.push_back(sc);
        }
    }
    s.profiles.reserve(std::size_t(s.numProfiles));
    for (short k = 1; k <= s.numProfiles; ++k) {
        const auto p = c.Profile(k);
        // The values go in by position, so their order must follow the members of
        // Snapshot::Profile. Many of them are int, and two swapped ones would still compile.
        s.profiles.push_back({p->Visible(), p->YScale(), p->XScale(), p->Label(), p->NumSamples(), p->LineOption(), p->LineStyle(),
                              p->LineWidth(), p->LineColor(), p->MarkerOption(), p->MarkerStyle(), p->MarkerSize(),
                              p->MarkerFillcolor(), p->MarkerBordercolor()});
    }
    return s;
}

void readAndFill()
{
    // The snapshot is taken anew on each call, so the reading is part of the time. The items look
    // like "1  Channel 1", one for each profile.
    const Snapshot s = readByGetters(chart());
    QStringList items;
    items.reserve(int(s.profiles.size()));
    for (std::size_t k = 0; k < s.profiles.size(); ++k)
        items.append(QString::number(k + 1) + QStringLiteral("  ") + s.profiles[k].label);
    QComboBox combo;
    combo.addItems(items);
    benchmark::DoNotOptimize(combo.count());
}

void openDialog()
{
    // The dialog is also destroyed before the function returns, so its teardown is timed too, as
    // is that of the combo box in readAndFill.
    pages::PropertyPagesDialog dialog({&chart()});
    benchmark::DoNotOptimize(dialog.pages().size());
}

// ---- writing the values back ----

void writeBySetters(const Snapshot& s)
{
    Orvane4Ctl& c = chart();
    // The counts go first, since the calls below address scales and profiles by number up to them.
    c.setNumProfiles(s.numProfiles);
    c.setNumYScales(s.numY);
    c.setNumXScales(s.numX);
    // Scrollbars, cross-hairs, toolbar, legend and plot are each filled in a fresh object and
    // handed to the chart in one call, while the profiles further down are changed in place.
    auto bars = std::make_shared<ScrollbarClass>();
    bars->setHorizontalVisible(s.flags[0]);
    bars->setVerticalVisible(s.flags[1]);
    c.setScrollbars(bars);
    auto cross = std::make_shared<CrossHairsClass>();
    cross->setWidth(s.crossWidth);
    cross->setColor(s.crossColor);
    cross->setHorizontalVisible(s.flags[12]);
    cross->setVerticalVisible(s.flags[13]);
    cross->setCoordsBackcolor(s.coordsColor);
    cross->setCoordsVisible(s.flags[14]);
    cross->setYCoordInLegend(s.flags[15]);
    c.setCrossHairs(cross);
    auto toolbar = std::make_shared<ToolbarClass>();
    toolbar->setVisible(s.flags[2]);
    toolbar->Buttons()->setCrosshairsVisible(s.flags[3]);
    toolbar->Buttons()->setZoomVisible(s.flags[4]);
    toolbar->Buttons()->setPanVisible(s.flags[5]);
    toolbar->Buttons()->setExportDataVisible(s.flags[6]);
    toolbar->Buttons()->setSaveImageVisible(s.flags[7]);
    toolbar->Buttons()->setPrintVisible(s.flags[8]);
    c.setToolbar(toolbar);
    auto legend = std::make_shared<LegendClass>();
    legend->setVisible(s.flags[9]);
    legend->setBorderVisible(s.flags[10]);
    legend->setYScaleVisible(s.flags[11]);
    c.setLegend(legend);
    c.setBackColor(s.backColor);
    auto plot = std::make_shared<PlotClass>();
    plot->setBackColor(s.plotBack);
    plot->Border()->setLineOption(s.border[0]);
    plot->Border()->setLineStyle(s.border[1]);
    plot->Border()->setLineWidth(s.border[2]);
    plot->Border()->setLineColor(s.border[3]);
    c.setPlot(plot);
    for (short i = 1; i <= 10; ++i) {
        // For i = 3 the X pair is at index 4 and the Y pair at 5, as readByGetters pushed them.
        const std::size_t x = std::size_t(2 * (i - 1)), y = x + 1;
        c.setXGrid(i, s.grids[x]);
        c.setXScale(i, s.scales[x]);
        c.setYGrid(i, s.grids[y]);
        c.setYScale(i, s.scales[y]);
    }
    for (short k = 1; k <= s.numProfiles; ++k) {
        const Snapshot::Profile& v = s.profiles[std::size_t(k - 1)];
        const auto p = c.Profile(k);
        p->setVisible(v.visible);
        p->setYScale(v.y);
        p->setXScale(v.x);
        p->setLabel(v.label);
        p->setNumSamples(v.samples);
        p->setLineOption(v.lineOption);
        p->setLineColor(v.color);
        p->setLineStyle(v.style);
        p->setLineWidth(v.width);
        p->setMarkerOption(v.markerOption);
        p->setMarkerFillcolor(v.fill);
        p->setMarkerBordercolor(v.border);
        p->setMarkerStyle(v.markerStyle);
        p->setMarkerSize(v.markerSize);
    }
    // The only explicit Refresh, after all values are in, so the baseline asks for one redraw per
    // round and not one per setter.
    c.Refresh();
}

void markAllChanged(pages::PropertyPagesDialog& dialog)
{
    // Called before each apply, so that every round starts with all pages marked, whatever the
    // round before left.
    for (pages::PropertyPage* page : dialog.pages())
        page->setChanged(true);
}

void BM_OpenDialog8000Profiles(benchmark::State& state)
{
    chart();
    for (auto _ : state)
        openDialog();
}
BENCHMARK(BM_OpenDialog8000Profiles)->Unit(benchmark::kMillisecond);

void BM_GettersAndComboFill8000(benchmark::State& state)
{
    chart();
    for (auto _ : state)
        readAndFill();
}
BENCHMARK(BM_GettersAndComboFill8000)->Unit(benchmark::kMillisecond);

void BM_ApplyEveryPage8000Profiles(benchmark::State& state)
{
    pages::PropertyPagesDialog dialog({&chart()});
    for (auto _ : state) {
        // Marking the pages is kept out of the time; only applyChanges counts. The dialog itself
        // is built once, before the loop.
        state.PauseTiming();
        markAllChanged(dialog);
        state.ResumeTiming();
        dialog.applyChanges();
    }
}
BENCHMARK(BM_ApplyEveryPage8000Profiles)->Unit(benchmark::kMillisecond);

void BM_SettersAndRefresh8000(benchmark::State& state)
{
    // Read once outside the loop, so only the writing and the Refresh are timed.
    const Snapshot s = readByGetters(chart());
    for (auto _ : state)
        writeBySetters(s);
}
BENCHMARK(BM_SettersAndRefresh8000)->Unit(benchmark::kMillisecond);

void printRatios()
{
    chart();
    const double open = BestSeconds(openDialog, 7);
    const double read = BestSeconds(readAndFill, 7);
    std::printf("\nOpening the pages: dialog %.2f ms  getters + 8000-item combo %.2f ms  ratio %.3f (goal <= 2)\n", open * 1e3,
                read * 1e3, open / read);
    pages::PropertyPagesDialog dialog({&chart()});
    double apply = 1e300;
    // The pages have to be marked between two applies without the marking being timed, so the
    // seven rounds are looped here with one timed run each, and the smallest time is kept. The
    // start value of 1e300 gives way to the first round's time.
    for (int i = 0; i < 7; ++i) {
        markAllChanged(dialog);
        apply = std::min(apply, BestSeconds([&] { dialog.applyChanges(); }, 1));
    }
    const Snapshot s = readByGetters(chart());
    const double setters = BestSeconds([&] { writeBySetters(s); }, 7);
    std::printf("Applying every page: dialog %.2f ms  setters + one Refresh %.2f ms  ratio %.3f (goal <= 1.3)\n", apply * 1e3,
                setters * 1e3, apply / setters);
}

BENCH_HOOKS({.after = [] {
    // Setting the variable to any value, even an empty one, skips the printout and its extra runs.
    if (!std::getenv("BENCH_NO_RATIOS"))
        printRatios();
}});

} // namespace bench_pages
