#include "scales/ScalePictures.h"

#include "state/ChartState.h"
#include "state/ScaleMemo.h"
#include "state/StepTrap.h"
#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/KeptCache.h"
#include "platform/Screen.h"
#include "platform/Variant.h"
#include "platform/draw/PictureBox.h"
#include "scales/DateTicks.h"
#include "scales/LabelLayout.h"
#include "scales/ScaleFormat.h"
#include "scales/ScaleRenderSteps.h"
#include "scales/Ticks.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The X scale pictures (the steps they share with the Y ones: ScaleRenderSteps.h).

namespace Orvane4_4 {

using namespace scalerender;

namespace {

using platform::CInt16;
using platform::CInt32;
using platform::PictureBox;

// The widest plain label an X scale writes is a third of its length, so that three
// labels, the fewest a scale of two steps shows, stand side by side. Wider labels take
// the exponent form where it is narrower.
constexpr double kXLabelShare = 3;

struct XRender {
    ChartState& s;
    ScaleState& r;
    PictureBox& pic;
    short index;
    double W = 0;
    std::int16_t U = 0;
    std::int16_t n = 0;
    double S = 0;
    double offset = 0;
    double P = 0;
    std::int16_t T = 0;
    ShownSpan shown{}; // the part of the picture the control shows
};

void xCaption(ChartState& s, short index, bool print);

void setXTicksFont(XRender& x)
{
    Steps::quietly([&] {
        setPictureFont(x.pic, x.r.TicksFontColor, x.r.TicksFontBold, x.r.TicksFontItalic, x.r.TicksFontName,
                       x.r.TicksFontSize, x.r.TicksFontStrikethru, x.r.TicksFontUnderline);
    });
}

// Step 1: the usable width, the clear and the ticks font. False when there is no room.
bool xStart(XRender& x)
{
    Steps::quietly([&] { x.W = x.pic.ScaleWidth(); });
    Steps::quietly([&] { x.U = CInt16(x.W - 2.0 * x.r.LabelOverhang); });
    if (x.U <= 0)
        return false;
    Steps::quietly([&] { x.shown = ShownAcross(x.pic); });
    Steps::quietly([&] {
        x.pic.Cls();
        x.s.XScaleGeneration[std::size_t(x.index)].cleared = true;
    });
    setXTicksFont(x);
    // A picture whose label row the control does not show whole (one laid out below a
    // small control) leaves its labels no room.
    Steps::quietly([&] {
        const double bottom = x.s.TwipsPerPixelY + x.s.MajorTickLength + x.s.TickLabelGap
                              + x.pic.TextHeight(QStringLiteral("Ag"));
        if (bottom > x.shown.down)
            x.shown.to = x.shown.from;
    });
    return true;
}

// The labels that fit when each is w wide, with the scale's spacing beside it: at least 2.
std::int16_t xLabelCount(const XRender& x, double w)
{
    return std::int16_t(XLabelCount(x.U, w, x.r.TickLabelSpacing, x.n));
}

void xLabelCountFromSample(XRender& x, const QString& sample)
{
    double w = 0;
    Steps::quietly([&] { w = x.pic.TextWidth(sample); });
    x.n = xLabelCount(x, w);
}

// The width of a text in the picture's font.
std::function<double(const QString&)> xWidth(XRender& x)
{
    return [&pic = x.pic](const QString& text) { return pic.TextWidth(text); };
}

void xLabelForm(XRender& x, const ScaleSteps& steps)
{
    steps.chooseLabelForm(x.s, x.r, xWidth(x), x.U / kXLabelShare);
}

// Ticks for n labels and their label form; false where they cannot be made.
bool xTicksFor(XRender& x, const ScaleSteps& steps, std::int16_t n)
{
    if (!steps.makeTicks({x.s, true, x.index}, x.r, n, false, x.U / x.s.TwipsPerPixelX))
        return false;
    x.n = n;
    xLabelForm(x, steps);
    return true;
}

// The major labels of the ticks just made, each written once, at its place along the
// band; written[k] keeps tick k's text for the drawing.
XLabelTicks xLabelTicks(XRender& x, const ScaleSteps& steps, std::vector<std::optional<QString>>& written)
{
    const ScaleTicks& tk = x.r.Ticks;
    XLabelTicks made{x.n, x.r.ExponentLabels, {}};
    double S = 0, first = 0;
    Steps::quietly([&] { S = steps.spacing(x.U, tk); });
    Steps::quietly([&] { first = divide(steps.firstOffset(tk), steps.stepValue(tk)) * S; });
    written.assign(std::size_t(std::max(tk.NumTicks, 0)), std::nullopt);
    for (int k = 0; k < tk.NumTicks; ++k) {
        const std::optional<double> v = steps.majorValue(tk, k);
        if (v)
            Steps::quietly([&] {
                const QString text = FormatScaleValue(*v, x.r, x.s.DecimalSeparator);
                made.labels.push_back({first + k * S, text});
                written[std::size_t(k)] = text;
            });
    }
    return made;
}

// Times a log scale within a decade takes a finer linear step for want of two values
// to label.
constexpr int kFinerLogSteps = 6;

// How many values a log scale's ticks mark within its range, at its decades and its
// minor steps, counted up to `enough`.
int logValuesInRange(const ScaleState& r, int enough)
{
    const ScaleTicks& tk = r.Ticks;
    int count = 0;
    const auto within = [&](double u, double) { count += r.Min <= u && u <= r.Max ? 1 : 0; };
    for (int k = 0; k < tk.NumTicks && count < enough; ++k) {
        Steps::quietly([&] { within(LogTickValue(tk, k), 0); });
        if (k == 0)
            Steps::quietly([&] { ForEachMinorValue(r, stepBelowFirstDecade(tk), true, StepEnd::HiBeyondMax, within); });
        Steps::quietly([&] { ForEachMinorValue(r, stepAboveTick(tk, k), false, StepEnd::HiBeyondMax, within); });
    }
    return count;
}

// Step 3, continued: the label form, and the label count again from the labels the
// ticks write (FitXLabelCount). A step the scale keeps or sets itself is not changed.
// written keeps the labels of the ticks kept, by tick, where the fit wrote them.
void xFitLabels(XRender& x, const ScaleSteps& steps, bool booleanFormat, std::vector<std::optional<QString>>& written)
{
    ScaleState& r = x.r;
    xLabelForm(x, steps);
    if (booleanFormat || r.DateTimeScale || r.KeepInterval || r.ScaleInterval != 0)
        return;
    int last = x.n; // the count of the ticks r holds
    const auto ticksFor = [&](int n) -> std::optional<XLabelTicks> {
        if (!xTicksFor(x, steps, std::int16_t(n)))
            return std::nullopt;
        last = n;
        return xLabelTicks(x, steps, written);
    };
    // Within one decade the labels are those of the linear step, which the count from
    // the sample spaced: the decades beyond the range add none to count. A step that
    // marks fewer than two values in the range (a long sample's count) gives way to
    // finer ones, so that the minor labels have two ticks to name.
    if (steps.log && holds([&] { return r.Ticks.LogMax - r.Ticks.LogMin <= 1; })) {
        for (int pass = 0; pass < kFinerLogSteps && logValuesInRange(r, 2) < 2; ++pass)
            if (!ticksFor(x.n + 1))
                break;
        return;
    }
    const XLabelBand band{double(x.U), -x.s.TwipsPerPixelX - 1, x.U + x.s.TwipsPerPixelX, r.TickLabelSpacing};
    const XLabelTicks kept = FitXLabelCount(xLabelTicks(x, steps, written), ticksFor, xWidth(x), band);
    if (kept.count != last)
        ticksFor(kept.count);
}

// The labels of a date-time block's ticks, those within the range alone or all, at
// their distance along the band from its start; with written, also each tick's text by
// tick.
std::vector<TickText> dateTickLabels(XRender& x, const ScaleTicks& tk, bool withinRange,
                                     std::vector<std::optional<QString>>* written = nullptr)
{
    const ScaleState& r = x.r;
    std::vector<TickText> labels;
    if (written)
        written->assign(std::size_t(std::max(tk.NumTicks, 0)), std::nullopt);
    for (int k = 0; k < tk.NumTicks; ++k)
        Steps::quietly([&] {
            const double v = MajorTickValue(tk, k);
            if (!withinRange || (r.Min <= v && v <= r.Max)) {
                const QString text = FormatScaleValue(v, r, x.s.DecimalSeparator);
                labels.push_back({divide(v - r.Min, r.Max - r.Min) * x.U, text});
                if (written)
                    (*written)[std::size_t(k)] = text;
            }
        });
    return labels;
}

// Step 3, on a date-time scale that shows fewer than two labels: the count from the
// sample leaves room for as many labels as it counts intervals between ticks at whole
// steps beyond both ends, so a long pattern can get a single label in the range.
// Finer steps are taken while their labels keep apart (SpreadXDateLabels).
void xSpreadDateLabels(XRender& x)
{
    ScaleState& r = x.r;
    if (r.KeepInterval || r.ScaleInterval != 0)
        return;
    double gap = 0;
    Steps::quietly([&] { gap = x.pic.TextWidth(QStringLiteral("00")); });
    int within = 0;
    for (int k = 0; k < r.Ticks.NumTicks && within < 2; ++k)
        Steps::quietly([&] {
            const double v = MajorTickValue(r.Ticks, k);
            within += r.Min <= v && v <= r.Max;
        });
    std::vector<ScaleTicks> blocks{r.Ticks};
    // The labels within the range of the next finer step.
    const auto finer = [&]() -> std::optional<std::vector<TickText>> {
        const ScaleTicks& tk = blocks.back();
        std::optional<ScaleTicks> next;
        Steps::quietly([&] { next = FinerDateTimeTicks(r.DateTimeFormat, tk, r.Min, r.Max); });
        // A step that is not finer (months that fell back to days outside the
        // calendar's years) ends the search.
        if (!next || !(next->Interval < tk.Interval))
            return std::nullopt;
        blocks.push_back(*next);
        return dateTickLabels(x, *next, true);
    };
    const int chosen = SpreadXDateLabels(within, finer, xWidth(x), gap, r.TickLabelSpacing);
    if (chosen > 0)
        storeTicks(r.Ticks, blocks[std::size_t(chosen)]);
}

// Times a date-time scale whose labels run into each other takes a coarser step.
constexpr int kCoarserDateSteps = 4;

// Step 3, on a date-time scale whose labels within the range run into each other: the
// layout shows every second one, which on a step of an odd number of half cycles all
// read alike. The first coarser step whose labels keep apart, two of them or more within
// the range, is taken; where there is none and the labels the layout would show repeat,
// the first whose labels keep apart, even a single one. written keeps the labels of
// the ticks kept, by tick, where they were written here.
void xApartDateLabels(XRender& x, std::vector<std::optional<QString>>& written)
{
    ScaleState& r = x.r;
    if (r.KeepInterval || r.ScaleInterval != 0)
        return;
    const std::function<double(const QString&)> width = xWidth(x);
    const std::vector<TickText> labels = dateTickLabels(x, r.Ticks, false, &written);
    if (FitOfXLabels(labels, width, 0, x.U).apart)
        return;
    written.clear(); // the ticks kept may be others
    // The labels the layout shows, the band widened by the overhangs.
    const std::vector<PlacedLabel> shown = LayOutXLabels(labels, width, {(x.U - x.W) / 2, (x.U + x.W) / 2, 0});
    const bool repeat = std::adjacent_find(shown.begin(), shown.end(), [](const PlacedLabel& a, const PlacedLabel& b) {
                            return a.text == b.text;
                        }) != shown.end();
    std::optional<ScaleTicks> single; // the first coarser step whose one label stands alone
    ScaleTicks tk = r.Ticks;
    for (int pass = 0; pass < kCoarserDateSteps; ++pass) {
        std::optional<ScaleTicks> next;
        Steps::quietly([&] { next = CoarserDateTimeTicks(r.DateTimeFormat, tk, r.Min, r.Max); });
        if (!next || !(next->Interval > tk.Interval))
            break;
        const XLabelFit fit = FitOfXLabels(dateTickLabels(x, *next, false), width, 0, x.U);
        if (fit.shown >= 2 && fit.apart) {
            storeTicks(r.Ticks, *next);
            return;
        }
        if (fit.shown == 1 && !single)
            single = next;
        tk = *next;
    }
    if (repeat && single)
        storeTicks(r.Ticks, *single);
}

// Step 5: the height of the ticks and labels; the caption adds to it later.
void xHeight(XRender& x)
{
    Steps::quietly([&] {
        if (x.r.ScaleWidthHeight == 0)
            x.pic.setHeight(x.pic.TextHeight(QStringLiteral("Ag")) + x.s.MajorTickLength + x.s.TickLabelGap);
        else
            x.pic.setHeight(x.r.ScaleWidthHeight);
    });
}

// Step 6: the overhang is half the widest label plus 5 %, in whole screen pixels.
std::int16_t overhangOf(double widest)
{
    const double tppx = platform::twipsPerPixelX();
    const std::int32_t p = CInt32(widest * 1.05 / 2 / tppx);
    return CInt16(tppx * p);
}

void xOverhang(XRender& x, const std::function<void(const std::function<void(const QString&)>&)>& candidates)
{
    if (x.r.ScaleWidthHeight != 0 || x.r.KeepInterval)
        return;
    QString widestText;
    double widestWidth = 0;
    Steps::quietly([&] { widestWidth = x.pic.TextWidth(widestText); });
    candidates([&](const QString& text) {
        Steps::quietly([&] {
            const double w = x.pic.TextWidth(text);
            if (w > widestWidth) {
                widestText = text;
                widestWidth = w;
            }
        });
    });
    Steps::quietly([&] { x.r.LabelOverhang = overhangOf(x.pic.TextWidth(widestText)); });
}

// Step 7: the first tick position, the tick top and the baseline.
void xPositionsAndBaseline(XRender& x, double stepValue)
{
    Steps::quietly([&] { x.P = divide(x.offset, stepValue) * x.S + x.r.LabelOverhang; });
    Steps::quietly([&] { x.T = CInt16(x.s.TwipsPerPixelY); });
    Steps::quietly([&] { x.pic.Line(x.r.LabelOverhang, x.T, x.W - x.r.LabelOverhang, x.T); });
}

bool xMajorVisible(const XRender& x, double xPos)
{
    return holds([&] {
        return x.r.LabelOverhang - x.s.TwipsPerPixelX - 1 <= xPos && xPos <= x.W - x.r.LabelOverhang + x.s.TwipsPerPixelX;
    });
}

bool xInBand(const XRender& x, double xPos)
{
    return holds([&] { return xPos >= x.r.LabelOverhang && float(x.W - x.r.LabelOverhang) >= float(xPos); });
}

// A label from `left` across, below the major ticks.
void xPrintLabelAt(XRender& x, const QString& text, double left)
{
    Steps::quietly([&] { x.pic.setCurrentX(left); });
    Steps::quietly([&] { x.pic.setCurrentY(static_cast<double>(x.T) + x.s.MajorTickLength + x.s.TickLabelGap); });
    Steps::quietly([&] { x.pic.Print(text); });
}

// The room of the major labels: the part of the picture the control shows, a space
// between a label moved in at an end and its neighbour, and the pixels they print on.
XLabelRoom xRoom(XRender& x)
{
    XLabelRoom room{x.shown.from, x.shown.to, 0, platform::twipsPerPixelX()};
    Steps::quietly([&] { room.gap = x.pic.TextWidth(QStringLiteral(" ")); });
    return room;
}

// A label centred under position xPos, where the control shows the whole of it.
void xPrintLabel(XRender& x, const QString& text, double xPos)
{
    std::optional<double> width;
    Steps::quietly([&] { width = x.pic.TextWidth(text); });
    if (width && x.shown.from <= xPos - *width / 2 && xPos + *width / 2 <= x.shown.to)
        xPrintLabelAt(x, text, xPos - *width / 2);
}

void xWriteBack(XRender& x)
{
    x.r.Ticks.TickSpacing = x.S;
    x.r.Ticks.FirstTickPos = x.P;
    Steps::quietly([&] { x.r.Ticks.TickEndPos = finite(x.r.Ticks.FirstTickPos - x.r.Ticks.NumTicks * x.r.Ticks.TickSpacing); });
}

// Step 2, the sample label that sets how many labels fit: on a date scale the longer
// of the dates at the ends of the range.
QString dateSample(const ScaleState& r)
{
    QString sample;
    Steps::quietly([&] {
        const QString minText = platform::format(platform::Variant::date(r.Min), r.DateTimeFormat);
        const QString maxText = platform::format(platform::Variant::date(r.Max), r.DateTimeFormat);
        sample = maxText.size() > minText.size() ? maxText : minText;
    });
    return sample;
}

// The label measured for a date-time scale's overhang: the widest of the pattern's
// texts over a year (WidestYearLabel), so that a zoom or pan does not move the plot's
// ends for the labels it happens to show. The scale keeps it for the pattern and what
// its widths depend on (KeptYearLabel).
void dateLabels(XRender& x, const std::function<void(const QString&)>& candidate)
{
    const ScaleState& r = x.r;
    // The names of months and days follow the locale, the widths the picture's font as
    // made (its substitute families included) and the fonts installed.
    const QFont& font = x.pic.currentFont();
    const QString key = r.DateTimeFormat + QChar(0) + font.toString() + QChar(0) + font.families().join(QChar(1))
        + QChar(0) + x.s.DecimalSeparator + QChar(0) + QLocale().name() + QChar(0)
        + QString::number(platform::kept::epoch());
    candidate(x.s.XScaleGeneration[std::size_t(x.index)].yearLabel.get(key, [&] {
        return WidestYearLabel([&](double v) { return FormatScaleValue(v, r, x.s.DecimalSeparator); }, xWidth(x));
    }));
}

// On a linear scale of numbers, the maximum with the decimals a tenth of the range needs.
QString numberSample(const ScaleState& r)
{
    QString sample;
    std::int16_t e = 0;
    Steps::quietly([&] { e = CInt16(log10Of((r.Max - r.Min) / 10)); });
    const int d = e > 0 ? 0 : 1 - e;
    Steps::quietly([&] {
        sample = r.NumericFormat == AutoNumericFormat() ? platform::formatNumber(r.Max, d)
                                                        : platform::format(r.Max, r.NumericFormat);
    });
    return sample;
}

// A log scale's label of v as it is measured: in the form it takes once shown, r being
// the scale's state (or one of its own, as the sample's).
QString measuredLogLabel(const XRender& x, const ScaleState& r, double v)
{
    return MeasuredLogLabel(
        x.s, r, v, [&](const QString& text) { return x.pic.TextWidth(text); }, x.U / kXLabelShare);
}

// On a log scale, the longer of two labels near the ends of the range, written as
// the labels of ticks made for the range alone (two of them), not of those the last
// drawing left: a drawing never reads what the one before it made.
QString logSample(const XRender& x)
{
    const ScaleState& scale = x.r;
    ScaleState r = scale;
    r.Ticks = ScaleTicks{};
    Steps::quietly([&] {
        r.Ticks = CalcScaleTicks(true, false, scale.KeepInterval, scale.Ticks.DecadeStep, scale.Min, scale.Max, 2);
    });
    QString sample;
    Steps::quietly([&] {
        QString first, second;
        if (r.Max - r.Min < 1) {
            first = measuredLogLabel(x, r, r.Max - (r.Max - r.Min) / 3);
            second = measuredLogLabel(x, r, r.Min + (r.Max - r.Min) / 3);
        } else {
            first = measuredLogLabel(x, r, r.Max);
            second = measuredLogLabel(x, r, r.Min);
        }
        sample = first.size() > second.size() ? first : second;
    });
    return sample;
}

// The labels measured for a log scale's overhang: the decades within the full range
// and, on a scale of fewer than three decades with minor steps, a label one minor
// step above each.
void logLabels(XRender& x, const QString& sample, bool minorSteps, const std::function<void(const QString&)>& candidate)
{
    const ScaleState& r = x.r;
    const auto measuredLabel = [&](double v) { return measuredLogLabel(x, r, v); };
    const ScaleTicks& tk = r.Ticks;
    std::int16_t kS = 0, kE = 0;
    measuredDecades(r, kS, kE);
    const MeasuredRange measured = measuredLogRange(r);
    QString text = sample;
    for (int k = kS; k <= kE; ++k) {
        double v = 0;
        Steps::quietly([&] { v = LogTickValue(tk, k); });
        Steps::quietly([&] {
            if (measured.holds(v)) {
                text = measuredLabel(v);
                candidate(text);
            }
        });
        if (minorSteps && tk.NumTicks < 3) {
            Steps::quietly([&] {
                const double t = LeastMinorStep(pow10(k * tk.DecadeStep) * tk.Interval, v);
                if (measured.holds(v + t))
                    text = measuredLabel(v + t);
            });
            if (k < -1)
                text += QLatin1Char('A');
            candidate(text);
        }
    }
}

// How many major labels the ticks just made show, as the drawing shows them once the
// layout has placed the picture by the overhang these ticks' labels measure: the band
// stays where it is (the plot's width), the picture's ends lie that overhang beyond it
// and the control's edges cut them. So the count depends on the plot and the ticks, not
// on the overhang an earlier drawing left. Places are the picture's so placed, whose
// pixels the labels are printed on.
std::size_t xLabelsShown(XRender& x, const ScaleSteps& steps, const std::vector<std::optional<QString>>& written = {})
{
    const ScaleTicks& tk = x.r.Ticks;
    // A picture of a set height keeps its overhang (xOverhang).
    double overhang = x.r.LabelOverhang, widest = 0;
    if (x.r.ScaleWidthHeight == 0) {
        linearLabels(
            x.s, x.r, [&](const QString& text) { Steps::quietly([&] { widest = std::max(widest, x.pic.TextWidth(text)); }); },
            written);
        Steps::quietly([&] { overhang = overhangOf(widest); });
    }
    const double shift = overhang - x.r.LabelOverhang; // from this picture's places to those of the one placed
    double S = 0, P = 0;
    Steps::quietly([&] { S = steps.spacing(x.U, tk); });
    Steps::quietly([&] { P = divide(steps.firstOffset(tk), steps.stepValue(tk)) * S + overhang; });
    XLabelRoom room = xRoom(x);
    room.from = std::max(x.shown.parentFrom + shift, 0.0);
    room.to = std::min(x.shown.parentTo + shift, x.U + 2 * overhang);
    const double tppx = x.s.TwipsPerPixelX;
    const MajorTicks major = majorTicks(
        steps, x.s, x.r, [&](int k) { return MajorTickSteps(tk, k) * S + P; },
        [&](double xPos) { return overhang - tppx - 1 <= xPos && xPos <= overhang + x.U + tppx; }, written);
    return LayOutXLabels(major.texts, xWidth(x), room).size();
}

// Counts tried beyond the one made where its labels show fewer than two.
constexpr int kTwoLabelCounts = 4;

// A linear numeric scale whose ticks leave fewer than two labels in a room that shows
// a label row takes ticks for fewer labels (a longer step, whose labels may be shorter:
// fewer decimals) or for more (every second or third of them shown), the first whose
// labels show two; where none does, the ticks made. A step the scale keeps or sets
// itself is not changed. True where it took other ticks; written holds the labels of
// the ticks made, by tick, where they were written.
bool xTwoLabels(XRender& x, const ScaleSteps& steps, bool booleanFormat, const std::vector<std::optional<QString>>& written)
{
    ScaleState& r = x.r;
    if (steps.log || booleanFormat || r.DateTimeScale || r.KeepInterval || r.ScaleInterval != 0
        || !(x.shown.from < x.shown.to) || xLabelsShown(x, steps, written) >= 2)
        return false;
    const ScaleTicks made = r.Ticks;
    const bool exponent = r.ExponentLabels;
    const std::int16_t n = x.n;
    std::vector<int> counts;
    for (int m = n - 1; m >= 1; --m)
        counts.push_back(m);
    for (int m = n + 1; m <= n + kTwoLabelCounts; ++m)
        counts.push_back(m);
    for (const int m : counts)
        if (xTicksFor(x, steps, std::int16_t(m)) && xLabelsShown(x, steps) >= 2)
            return true;
    r.Ticks = made;
    r.ExponentLabels = exponent;
    x.n = n;
    return false;
}

// One X scale picture; steps says whether it is linear or log.
void drawXScale(ChartState& s, short index, const ScaleSteps steps)
{
    if (!validIndex(index) || !s.picXScale[index])
        return;
    XRender x{s, s.XScaleState[index], *s.picXScale[index], index};
    ScaleState& r = x.r;
    if (!xStart(x)) {
        // A picture too narrow for its labels (one the layout has not widened by their
        // overhang yet) is left as it is, but takes the height its labels and caption
        // will, which the layout places the plot above.
        setXTicksFont(x);
        xHeight(x);
        Steps::quietly([&] { xCaption(s, index, false); });
        return;
    }

    // Step 2: a sample label sets how many labels fit; it is measured in the plain form
    // (a log label wider than its share in the exponent form it is then shown in).
    r.ExponentLabels = false;
    const QString sample = steps.log ? logSample(x) : r.DateTimeScale ? dateSample(r) : numberSample(r);
    xLabelCountFromSample(x, sample);
    const bool booleanFormat = !steps.log && IsBooleanNumericFormat(r.NumericFormat) && !r.DateTimeScale;
    if (booleanFormat)
        x.n = 1;

    // Step 3: ticks.
    steps.makeTicks({s, true, index}, r, x.n, booleanFormat, x.U / s.TwipsPerPixelX);
    std::vector<std::optional<QString>> written; // by tick, the labels the fit wrote
    if (r.DateTimeScale && !steps.log) {
        xSpreadDateLabels(x);
        xApartDateLabels(x, written);
    }
    // Ticks that could not be made leave the picture alone. A single tick (a Boolean
    // format over a range wider than its one step) is drawn as any other, so that the
    // picture shows this range and not what an earlier drawing left.
    if (r.Ticks.NumTicks < 1)
        return;
    xFitLabels(x, steps, booleanFormat, written);
    // Ticks taken for two labels write their labels when they are drawn.
    if (xTwoLabels(x, steps, booleanFormat, written))
        written.clear();

    const ScaleTicks& tk = r.Ticks;
    Steps::quietly([&] { x.S = steps.spacing(x.U, tk); });
    Steps::quietly([&] { x.offset = steps.firstOffset(tk); });

    xHeight(x);
    const bool logMinorSteps = steps.log && x.S > 1000;
    xOverhang(x, [&](const std::function<void(const QString&)>& candidate) {
        if (steps.log)
            logLabels(x, sample, logMinorSteps, candidate);
        else if (r.DateTimeScale)
            dateLabels(x, candidate);
        else
            linearLabels(s, r, candidate, written);
    });

    xPositionsAndBaseline(x, steps.stepValue(tk));
    int dir = 1;
    dir = std::fabs(tk.LastTick - tk.Max) >= std::fabs(tk.FirstTick - tk.Min) ? 1 : -1;

    // Step 8: major ticks with labels; between them, one minor tick per major tick on a
    // linear scale, minor ticks at every step (and minor labels where they have room)
    // on a log one.
    // Every major tick's place; the labels of those within the band, laid out apart
    // from the drawing, which only prints them.
    const MajorTicks major = majorTicks(
        steps, s, r, [&](int k) { return MajorTickSteps(tk, k) * x.S + x.P; },
        [&](double xPos) { return xMajorVisible(x, xPos); }, written);
    const XLabelRoom room = xRoom(x);
    const std::vector<PlacedLabel> placed = LayOutXLabels(major.texts, xWidth(x), room);
    const std::vector<std::optional<PlacedLabel>> labelOf = major.byTick(placed);
    // The minor labels of a log scale, written once and chosen before any is printed.
    std::vector<LogMinorLabel> minorLabels;
    std::vector<bool> printMinor;
    if (logMinorSteps) {
        for (int k = 0; k < tk.NumTicks; ++k)
            logMinorTicks(
                r, x.S, k, major.places[std::size_t(k)], 1, StepEnd::HiBeyondMax,
                [&](double xm) { return xInBand(x, xm); }, [](double) {},
                [&](double u, double t, double xm) {
                    minorLabels.push_back({xm, {}, u, false});
                    LogMinorLabel& m = minorLabels.back();
                    m.text = FormatScaleValue(u, r, s.DecimalSeparator);
                    const double g = x.S * divide(log10Of(u + t) - log10Of(u), tk.LastDecade - tk.FirstDecade);
                    m.fits = float(g) > float(1.25 * x.pic.TextWidth(m.text));
                });
        printMinor = PickLogMinorLabels(placed, minorLabels, xWidth(x), room);
    }
    std::size_t minorAt = 0;
    for (int k = 0; k < tk.NumTicks; ++k) {
        const double xPos = major.places[std::size_t(k)];
        if (xMajorVisible(x, xPos))
            Steps::quietly([&] { x.pic.Line(xPos, x.T, xPos, x.T + s.MajorTickLength); });
        if (const std::optional<PlacedLabel>& l = labelOf[std::size_t(k)])
            xPrintLabelAt(x, l->text, l->from);
        if (steps.log) {
            if (logMinorSteps)
                logMinorTicks(
                    r, x.S, k, xPos, 1, StepEnd::HiBeyondMax, [&](double xm) { return xInBand(x, xm); },
                    [&](double xm) { x.pic.Line(xm, x.T, xm, x.T + s.MinorTickLength); },
                    [&](double, double, double xm) {
                        const std::size_t i = minorAt++;
                        if (i < printMinor.size() && printMinor[i])
                            xPrintLabel(x, minorLabels[i].text, xm);
                    });
        } else if (!booleanFormat && x.S > 500) {
            const double xm = xPos + dir * x.S / 2;
            if (xInBand(x, xm))
                Steps::quietly([&] { x.pic.Line(xm, x.T, xm, x.T + s.MinorTickLength); });
        }
    }

    Steps::quietly([&] { DrawXScaleLabel(s, index); });
    xWriteBack(x);
}

} // namespace

void DrawXScaleLinear(ChartState& s, short index)
{
    drawXScale(s, index, ScaleSteps{false});
}

void DrawXScaleLog(ChartState& s, short index)
{
    drawXScale(s, index, ScaleSteps{true});
}

void DrawXScaleLabel(ChartState& s, short index)
{
    xCaption(s, index, true);
}

namespace {

// The caption's lines centred below the labels (with print), and the picture's height
// with them; the ticks font is the picture's on entry.
void xCaption(ChartState& s, short index, bool print)
{
    ScaleState& r = s.XScaleState.at(std::size_t(index));
    PictureBox& pic = *s.picXScale.at(std::size_t(index));

    pic.setCurrentY(s.MajorTickLength + pic.TextHeight(QStringLiteral("Ag")) + s.TickLabelGap);
    const std::int16_t base = CInt16(pic.Height());
    setPictureFont(pic, r.LabelFontColor, r.LabelFontBold, r.LabelFontItalic, r.LabelFontName, r.LabelFontSize,
                   r.LabelFontStrikethru, r.LabelFontUnderline);
    const QStringList lines = captionLines(r.Label);
    const double W = pic.ScaleWidth();
    // Lines the control does not show whole are left out.
    const double down = ShownAcross(pic).down;
    for (const QString& line : print ? lines : QStringList()) {
        if (pic.CurrentY() + pic.TextHeight(line) > down)
            break;
        pic.setCurrentX((W - pic.TextWidth(line)) / 2);
        pic.Print(line);
    }
    if (r.ScaleWidthHeight == 0) {
        if (r.Label.isEmpty())
            pic.setHeight(base + s.TwipsPerPixelY);
        else
            pic.setHeight(base + double(lines.size()) * pic.TextHeight(QStringLiteral("Ag")));
    }
}

} // namespace

} // namespace Orvane4_4
