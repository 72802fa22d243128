// The profile pass of a render: displayed ranges, spans and pixel box, the lazy
// resize of the sample arrays, each visible profile's line and markers, the
// legend lists, then the plot border and the copy to the visible plot picture.
#include "render/Profiles.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/DataStore.h"
#include "state/SampleFacts.h"
#include "state/StepTrap.h"
#include "platform/Convert.h"
#include "platform/draw/PictureBox.h"
#include "render/Markers.h"
#include "render/PlotComposition.h"
#include "render/ProfileLines.h"

#include <cmath>

namespace Orvane4_4 {
namespace {

const QString& procName()
{
    static const QString proc = QStringLiteral("DrawPlot");
    return proc;
}

// The pass's steps: an overflow leaves what its step draws undrawn, without a
// report; any other failure is reported.
Steps profileSteps(ChartState& s)
{
    return Steps(s, procName()).passingOver(platform::err::Overflow);
}

// a \ b: both rounded to whole numbers (halves to even), then divided with the
// quotient truncated toward zero.
short intDiv(double a, double b)
{
    const int ia = platform::CInt16(a);
    const int ib = platform::CInt16(b);
    if (ib == 0)
        throw platform::RuntimeError(platform::err::DivisionByZero);
    return platform::CInt16(ia / ib);
}

double checkedLog10(double v)
{
    if (!(v > 0))
        throw platform::RuntimeError(platform::err::InvalidProcedureCall);
    return std::log10(v);
}

bool isBooleanScale(const ScaleClass* scale)
{
    if (!scale || scale->FormatStyle() != fsNumeric)
        return false;
    const QString f = scale->NumericFormat();
    return f == QLatin1String("Yes/No") || f == QLatin1String("On/Off") || f == QLatin1String("True/False");
}

void appendLegend(ChartState& s, int ys, int p, const QString& label)
{
    LegendDisplayScale& d = s.LegendDisplay.at(std::size_t(ys));
    if (d.Count >= kMaxProfiles)
        return;
    const std::size_t at = std::size_t(d.Count);
    if (d.Item.size() <= at)
        d.Item.resize(at + 1);
    d.Item[at].ProfileIndex = short(p);
    d.Item[at].Label = label;
    ++d.Count;
}

// Only the samples both arrays hold are drawn.
std::int64_t drawnSamples(const ProfileClass& prof, const ProfileSamples* data)
{
    std::int64_t n = std::max(prof.NumSamples(), 0);
    if (data)
        n = std::min<std::int64_t>(n, std::int64_t(std::min(data->X.size(), data->Y.size())));
    return n;
}

// The facts of every line and every set of markers that will be drawn and whose
// samples changed, found together before the profiles are drawn (over the worker
// pool when there are many samples).
void refreshDrawnFacts(ChartState& s)
{
    std::vector<FactsRequest> requests;
    for (int p = 0; p < s.NumProfiles && std::size_t(p) < s.m_ChartData.size(); ++p) {
        const ProfileClass* prof = s.Profile.at(std::size_t(p)).get();
        if (!prof || !prof->Visible() || (prof->LineOption() != loCustom && prof->MarkerOption() != loCustom))
            continue;
        ProfileSamples& d = s.m_ChartData[std::size_t(p)];
        const std::size_t n = std::size_t(drawnSamples(*prof, &d));
        requests.push_back({&d, n, n});
    }
    RefreshFacts(requests);
}

struct Frame {
    short L = 0, T = 0, W = 0;
    Ten<short> H{};
};

// A profile's axes, stack, mapping (the displayed minimum left to the caller) and
// pixel box; a scale or stack out of range raises 9.
struct ProfileFrame {
    std::size_t ux = 0, uy = 0;
    int stack = 0;
    AxisMapping xm, ym;
    PixelBox box;
};

ProfileFrame profileFrame(const ChartState& s, const ProfileClass& prof, const Frame& f)
{
    const int xs = prof.XScale() - 1;
    const int ys = prof.YScale() - 1;
    if (xs < 0 || xs >= kMaxScales || ys < 0 || ys >= kMaxScales)
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    ProfileFrame pf;
    pf.stack = s.YStacking ? s.StackOfYScale[std::size_t(ys)] : 0;
    if (pf.stack < 0 || pf.stack >= kMaxStacks || !s.GraphPicture[std::size_t(pf.stack)])
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    const std::size_t ux = pf.ux = std::size_t(xs), uy = pf.uy = std::size_t(ys);
    pf.xm.log = s.XLogScale[ux];
    pf.xm.scale = s.XScaleFactor[ux];
    pf.xm.k = s.XGridFactor[ux];
    pf.xm.origin = f.L;
    pf.ym.log = s.YLogScale[uy];
    pf.ym.scale = s.YScaleFactor[uy];
    pf.ym.k = -s.YGridFactor[uy];
    pf.ym.origin = f.T + f.H[uy];
    pf.box.L = f.L;
    pf.box.T = f.T;
    pf.box.R = f.L + f.W;
    pf.box.B = f.T + f.H[uy];
    return pf;
}

LineForm lineForm(const ChartState& s, const ProfileClass& prof, const ProfileFrame& pf)
{
    const bool xBool = isBooleanScale(s.XAxis[pf.ux].Scale.get());
    const bool yBool = isBooleanScale(s.YAxis[pf.uy].Scale.get());
    return yBool ? LineForm::StepAcrossFirst
                 : xBool ? LineForm::StepUpFirst : prof.StairMode() ? LineForm::StepAcrossFirst : LineForm::Straight;
}

// The thin solid straight lines on linear axes, found ahead together when that
// pays (the drawing below then only hands them to the surface).
void planLines(ChartState& s, const Frame& f)
{
    std::vector<PlanJob> jobs;
    for (int p = 0; p < s.NumProfiles && std::size_t(p) < s.m_ChartData.size(); ++p) {
        const ProfileClass* prof = s.Profile.at(std::size_t(p)).get();
        if (!prof || !prof->Visible() || prof->LineOption() != loCustom || prof->LineStyle() - 1 != platform::PictureBox::Solid
            || prof->LineWidth() > 1 || prof->SampleStep() > 1)
            continue;
        ProfileFrame pf;
        try {
            pf = profileFrame(s, *prof, f);
        } catch (const platform::RuntimeError&) {
            continue; // reported when the profile is drawn
        }
        if (pf.xm.log || pf.ym.log || lineForm(s, *prof, pf) != LineForm::Straight)
            continue;
        ProfileSamples& d = s.m_ChartData[std::size_t(p)];
        LineJob job;
        job.x = d.X.data();
        job.y = d.Y.data();
        job.count = drawnSamples(*prof, &d);
        job.xmap = pf.xm;
        job.ymap = pf.ym;
        job.xmap.tmin = s.MinX[pf.ux];
        job.ymap.tmin = s.MinY[pf.uy];
        job.box = pf.box;
        job.profile = p;
        job.xFacts = &XFacts(d, std::size_t(job.count));
        job.yFacts = &YFacts(d, std::size_t(job.count));
        jobs.push_back({job, s.GraphPicture[std::size_t(pf.stack)]->drawingRatio()});
    }
    PlanProfileLines(s, jobs);
}

// The samples of profile p, when it has any.
ProfileSamples* samplesOf(ChartState& s, int p)
{
    return std::size_t(p) < s.m_ChartData.size() ? &s.m_ChartData[std::size_t(p)] : nullptr;
}

// Draws one profile; its values a log axis cannot take go to `logValues` unless an
// earlier pass reported these very samples.
void drawProfile(ChartState& s, int p, const Frame& f, BoundedReportLog& logValues)
{
    Steps trap = profileSteps(s);
    ProfileClass* prof = s.Profile.at(std::size_t(p)).get();
    if (!prof)
        throw platform::RuntimeError(platform::err::ObjectNotSet);
    if (!prof->Visible())
        return;

    // Context.
    const ProfileFrame pf = profileFrame(s, *prof, f);
    platform::PictureBox& pic = *s.GraphPicture[std::size_t(pf.stack)];
    const std::size_t ux = pf.ux, uy = pf.uy;
    AxisMapping xm = pf.xm, ym = pf.ym;
    // The displayed minimum of a log axis that is not positive cannot be mapped:
    // reported once here, and nothing of the profile is drawn on it.
    bool mappable = true;
    trap([&] { xm.tmin = xm.log ? checkedLog10(s.MinX[ux]) : s.MinX[ux]; });
    trap([&] { ym.tmin = ym.log ? checkedLog10(s.MinY[uy]) : s.MinY[uy]; });
    if ((xm.log && !(s.MinX[ux] > 0)) || (ym.log && !(s.MinY[uy] > 0)))
        mappable = false;
    const PixelBox box = pf.box;

    const LineForm form = lineForm(s, *prof, pf);
    const int sampleStep = prof->SampleStep();
    const int markerStep = prof->MarkerSampleStep();

    s.log.StepText = QStringLiteral("Draw lines for profile %1, x-scale %2, y-scale %3")
                         .arg(p + 1)
                         .arg(prof->XScale())
                         .arg(prof->YScale());

    ProfileSamples* data = samplesOf(s, p);
    const std::int64_t n = drawnSamples(*prof, data);
    BoundedReportLog* reports = data && data->LogValuesReported != data->Generation ? &logValues : nullptr;
    // The samples the line or the markers read: every step-th of the drawn ones.
    auto series = [&](int step) {
        SampleSeries r;
        r.x = data->X.data();
        r.y = data->Y.data();
        r.count = n;
        r.step = std::max(1, step);
        r.xmap = xm;
        r.ymap = ym;
        r.xFacts = &XFacts(*data, std::size_t(n));
        r.yFacts = &YFacts(*data, std::size_t(n));
        r.logValues = reports;
        return r;
    };

    bool listed = false;
    if (prof->LineOption() == loCustom) {
        trap([&] {
            pic.setDrawStyle(short(prof->LineStyle() - 1));
            pic.setDrawWidth(short(prof->LineWidth()));
            pic.setForeColor(prof->LineColor());
        });
        if (s.ChartDataLoaded && data && mappable) {
            trap([&] {
                LineJob job;
                static_cast<SampleSeries&>(job) = series(sampleStep);
                job.box = box;
                job.form = form;
                job.profile = p;
                DrawProfileLine(s, pic, job);
            });
        }
        appendLegend(s, int(uy), p, prof->Label());
        listed = true;
    }

    s.log.StepText = QStringLiteral("Draw markers for profile %1").arg(p + 1);
    if (prof->MarkerOption() != loCustom)
        return;
    trap([&] {
        pic.setDrawWidth(1);
        pic.setFillStyle(platform::PictureBox::FillSolid);
        pic.setFillColor(prof->MarkerFillcolor());
        pic.setForeColor(prof->MarkerBordercolor());
    });
    if (s.ChartDataLoaded && data && mappable) {
        trap([&] {
            MarkerJob job;
            static_cast<SampleSeries&>(job) = series(markerStep);
            job.box = box;
            job.minX = s.MinX[ux];
            job.maxX = s.MaxX[ux];
            job.minY = s.MinY[uy];
            job.maxY = s.MaxY[uy];
            job.style = prof->MarkerStyle();
            job.size = prof->MarkerSize();
            job.profile = p;
            DrawProfileMarkers(s, pic, job);
        });
    }
    if (!listed)
        appendLegend(s, int(uy), p, prof->Label());
}

} // namespace

void DrawPlot(ChartState& s)
{
    Steps trap = profileSteps(s);
    // Displayed ranges from the scale records.
    s.log.StepText.clear();
    for (std::size_t i = 0; i < kMaxScales; ++i) {
        s.MinX[i] = s.XScaleState[i].Ticks.Min;
        s.MaxX[i] = s.XScaleState[i].Ticks.Max;
    }
    for (std::size_t i = 0; i < kMaxScales; ++i) {
        s.MinY[i] = s.YScaleState[i].Ticks.Min;
        s.MaxY[i] = s.YScaleState[i].Ticks.Max;
    }

    // Spans, and the pixel box.
    s.log.StepText = QStringLiteral("Calc span");
    auto span = [&](double& out, double lo, double hi, bool log) {
        trap([&] {
            const double v = log ? checkedLog10(hi) - checkedLog10(lo) : hi - lo;
            out = v == 0 ? 1 : v;
        });
        if (out == 0)
            out = 1;
    };
    for (std::size_t i = 0; i < kMaxScales; ++i)
        span(s.XSpan[i], s.MinX[i], s.MaxX[i], s.XLogScale[i]);
    for (std::size_t i = 0; i < kMaxScales; ++i)
        span(s.YSpan[i], s.MinY[i], s.MaxY[i], s.YLogScale[i]);
    Frame f;
    trap([&] { f.L = intDiv(s.PlotLeft, s.TwipsPerPixelX); });
    trap([&] { f.T = intDiv(s.PlotTop, s.TwipsPerPixelY); });
    trap([&] { f.W = intDiv(s.PlotWidth, s.TwipsPerPixelX); });
    for (std::size_t j = 0; j < kMaxScales; ++j) {
        trap([&] {
            const std::size_t st = s.YStacking ? std::size_t(s.StackOfYScale[j]) : 0;
            f.H[j] = intDiv(s.PlotHeight.at(st), s.TwipsPerPixelY);
        });
    }

    s.log.StepText = QStringLiteral("Calc grid factor and increment");
    for (std::size_t i = 0; i < kMaxScales; ++i)
        s.XGridFactor[i] = f.W / s.XSpan[i];
    for (std::size_t j = 0; j < kMaxScales; ++j)
        s.YGridFactor[j] = f.H[j] / s.YSpan[j];

    s.log.StepText = QStringLiteral("Init LegendDisplay");
    for (auto& d : s.LegendDisplay)
        d.Count = 0;
    for (int p = 0; p < s.NumProfiles; ++p)
        trap([&] { ResizeProfileSamplesIfChanged(s, p); });

    s.log.StepText = QStringLiteral("Plot Graphs");
    for (platform::PictureBox* g : s.GraphPicture)
        if (g)
            trap([&] { g->setScaleMode(platform::PictureBox::Pixels); });
    if (s.ChartDataLoaded) {
        trap([&] { refreshDrawnFacts(s); });
        trap([&] { planLines(s, f); });
    }

    // Values a log axis cannot take are reported once per change of the samples, in
    // a bounded number of lines: a large chart of them would otherwise write lines
    // for each sample on every pass.
    BoundedReportLog logValues(s.log, procName(), QStringLiteral("values a log scale cannot take"));
    for (int p = 0; p < s.NumProfiles; ++p) {
        const long long before = logValues.count();
        trap([&] { drawProfile(s, p, f, logValues); });
        if (logValues.count() > before)
            if (ProfileSamples* data = samplesOf(s, p))
                data->LogValuesReported = data->Generation;
    }
    logValues.finish();

    if (s.PlotBorderWidth > 0) {
        s.log.StepText = QStringLiteral("DrawPlotBorder");
        trap([&] { DrawPlotBorder(s); });
    }
    s.log.StepText = QStringLiteral("DisplayGraph");
    trap([&] { DisplayGraph(s); });
}

} // namespace Orvane4_4
