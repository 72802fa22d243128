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

#include <QHash>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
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
    // On a log scale within a decade: the minor labels of the step chosen all stand apart.
    bool minorLabelsApart = false;
    // The widths of the texts measured in the ticks font this drawing, each measured once,
    // with the font as set for the ticks.
    QHash<QString, double> widths;
    std::optional<PictureBox::WidthMeasure> ticksWidth;
    // A date scale's widest label over a year (dateLabels), taken once a drawing.
    std::optional<QString> yearLabel;
};

void xCaption(ChartState& s, short index, bool print);

void setXTicksFont(XRender& x)
{
    Steps::quietly([&] {
        setPictureFont(x.pic, x.r.TicksFontColor, x.r.TicksFontBold, x.r.TicksFontItalic, x.r.TicksFontName,
                       x.r.TicksFontSize, x.r.TicksFontStrikethru, x.r.TicksFontUnderline);
    });
    x.ticksWidth.reset();
    x.widths.clear();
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

// The measure of widths in the ticks font, taken once a drawing.
const PictureBox::WidthMeasure& ticksMeasure(XRender& x)
{
    if (!x.ticksWidth)
        x.ticksWidth = x.pic.widthMeasure();
    return *x.ticksWidth;
}

// The width of a text in the picture's ticks font, measured once a drawing.
std::function<double(const QString&)> xWidth(XRender& x)
{
    return [&x](const QString& text) {
        if (const auto known = x.widths.constFind(text); known != x.widths.cend())
            return *known;
        const double w = ticksMeasure(x)(text);
        x.widths.insert(text, w);
        return w;
    };
}

// The least space between two X labels: the scale's spacing times a digit's width, at
// most two digits' width.
double xLabelGap(XRender& x)
{
    double gap = 0;
    Steps::quietly([&] {
        const std::function<double(const QString&)> width = xWidth(x);
        gap = std::min(x.r.TickLabelSpacing * width(QStringLiteral("0")), width(QStringLiteral("00")));
    });
    return std::max(gap, 0.0);
}

// The intervals between labels w wide, each with the least space beside it, that the
// scale's length holds: at least 2. The search of the step starts from there.
std::int16_t xLabelCount(XRender& x, double w)
{
    return std::int16_t(XLabelCount(x.U + w, w, w > 0 ? xLabelGap(x) / w : 0, x.n));
}

void xLabelCountFromSample(XRender& x, const QString& sample)
{
    double w = 0;
    Steps::quietly([&] { w = xWidth(x)(sample); });
    x.n = xLabelCount(x, w);
}

void xLabelForm(XRender& x, const ScaleSteps& steps)
{
    steps.chooseLabelForm(x.s, x.r, xWidth(x), x.U / kXLabelShare);
}

// Step 5: the height of the ticks and labels; the caption adds to it later. False
// where it could not be set.
bool xHeight(XRender& x)
{
    return Steps::quietly([&] {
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
    Steps::quietly([&] { widestWidth = xWidth(x)(widestText); });
    candidates([&](const QString& text) {
        Steps::quietly([&] {
            const double w = xWidth(x)(text);
            if (w > widestWidth) {
                widestText = text;
                widestWidth = w;
            }
        });
    });
    Steps::quietly([&] { x.r.LabelOverhang = overhangOf(xWidth(x)(widestText)); });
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
    Steps::quietly([&] { room.gap = xWidth(x)(QStringLiteral(" ")); });
    return room;
}

// A label centred under position xPos, where the control shows the whole of it.
void xPrintLabel(XRender& x, const QString& text, double xPos)
{
    std::optional<double> width;
    Steps::quietly([&] { width = xWidth(x)(text); });
    if (width && x.shown.from <= xPos - *width / 2 && xPos + *width / 2 <= x.shown.to)
        xPrintLabelAt(x, text, xPos - *width / 2);
}

// False where the end position could not be computed (it keeps the one before).
bool xWriteBack(XRender& x)
{
    x.r.Ticks.TickSpacing = x.S;
    x.r.Ticks.FirstTickPos = x.P;
    return Steps::quietly(
        [&] { x.r.Ticks.TickEndPos = finite(x.r.Ticks.FirstTickPos - x.r.Ticks.NumTicks * x.r.Ticks.TickSpacing); });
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
    if (!x.yearLabel) {
        const QFont& font = ticksMeasure(x).font;
        const QString key = r.DateTimeFormat + QChar(0) + font.toString() + QChar(0) + font.families().join(QChar(1))
            + QChar(0) + x.s.DecimalSeparator + QChar(0) + QLocale().name() + QChar(0)
            + QString::number(platform::kept::epoch());
        x.yearLabel = x.s.XScaleGeneration[std::size_t(x.index)].yearLabel.get(key, [&] {
            return WidestYearLabel([&](double v) { return FormatScaleValue(v, r, x.s.DecimalSeparator); }, xWidth(x));
        });
    }
    candidate(*x.yearLabel);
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

// Steps each way the search of an X scale's step tries from the one first made.
constexpr int kStepRungs = 8;

// One candidate block of an X scale's ticks: the ticks, their label form and count, the
// labels written by tick (those along the band), and how they read once laid out.
struct XTrial {
    ScaleTicks ticks;
    bool exponent = false;
    std::int16_t n = 0;
    std::vector<std::optional<QString>> written;
    std::vector<QString> minorWritten; // on a log scale within a decade, the minor ticks' labels
    double narrowest = 0; // the narrowest label written, 0 where none was
};

// Whether two blocks step alike: a count that gives the same step is no new candidate.
bool sameStep(const ScaleTicks& a, const ScaleTicks& b)
{
    return SameBits(a.Interval, b.Interval) && SameBits(a.DecadeStep, b.DecadeStep)
           && a.CalendarMonths == b.CalendarMonths && SameBits(a.ClockMs, b.ClockMs);
}

// The search of an X scale's step (SearchXStep): a ladder of the scale's own steps,
// each block judged by the labels it prints, as the layout places them in the part of
// the picture the control shows once the picture is placed by the overhang that
// block's labels measure.
class XStepSearch {
public:
    XStepSearch(XRender& x, const ScaleSteps& steps) : x(x), steps(steps)
    {
        gap = xLabelGap(x);
        shownRoom = xRoom(x);
        if (x.r.ScaleWidthHeight != 0 || x.r.KeepInterval)
            keptOverhang = x.r.LabelOverhang;
        else if (x.r.DateTimeScale)
            dateLabels(x, [&](const QString& text) { Steps::quietly([&] { keptOverhang = overhangOf(xWidth(x)(text)); }); });
        made[0] = current();
    }

    // Searches and leaves the block kept in the scale, its labels by tick in written and
    // those of its minor ticks (where they carry labels) in minorWritten.
    void run(std::vector<std::optional<QString>>& written, std::vector<QString>& minorWritten)
    {
        int kept = SearchXStep([&](int i) { return judge(i); }, kStepRungs);
        // Within a decade, a log scale's minor steps crowd towards its top: where no step
        // shows two labels that all stand apart, the first finer one that shows two
        // (its crowded labels left out) is taken.
        const bool withinDecade = steps.log && holds([&] { return x.r.Ticks.LogMax - x.r.Ticks.LogMin <= 1; });
        if (withinDecade && judged.at(kept).shown < 2)
            for (int i = std::max(kept, 0) + 1; i <= kStepRungs; ++i) {
                const std::optional<XLabelJudgement> j = judge(i);
                if (!j)
                    break;
                if (j->shown >= 2) {
                    kept = i;
                    break;
                }
            }
        x.minorLabelsApart = withinDecade && judged.at(kept).apart;
        const XTrial& t = made.at(kept);
        storeTicks(x.r.Ticks, t.ticks);
        x.r.ExponentLabels = t.exponent;
        x.n = t.n;
        written = t.written;
        minorWritten = t.minorWritten;
    }

private:
    XRender& x;
    const ScaleSteps steps;
    double gap = 0;
    XLabelRoom shownRoom; // the room of the labels in this picture's places
    std::optional<double> keptOverhang;
    std::map<int, XTrial> made;
    std::map<int, XLabelJudgement> judged;

    XTrial current() const { return {x.r.Ticks, x.r.ExponentLabels, x.n, {}, {}, 0}; }

    // The block one rung finer (dir +1) or coarser (-1) than block `from`: on a date
    // scale the pattern's next step, else ticks for the nearest label count that steps
    // otherwise.
    std::optional<XTrial> neighbour(const XTrial& from, int dir)
    {
        ScaleState& r = x.r;
        if (r.DateTimeScale && !steps.log) {
            std::optional<ScaleTicks> next;
            Steps::quietly([&] {
                next = dir > 0 ? FinerDateTimeTicks(r.DateTimeFormat, from.ticks, r.Min, r.Max)
                               : CoarserDateTimeTicks(r.DateTimeFormat, from.ticks, r.Min, r.Max);
            });
            if (!next)
                return std::nullopt;
            return XTrial{*next, false, from.n, {}, {}, 0};
        }
        // Label counts up to one a few pixels.
        const int most = std::max(2, int(std::min(x.U / platform::twipsPerPixelX() / 4, 32767.0)));
        // On a linear scale the next step of 1, 2, 2.5 and 5 times a power of ten is a
        // fifth finer at least (a quarter coarser): the counts start there.
        const double intervals = std::max(from.ticks.NumTicks - 1, 1);
        int start = from.n + dir;
        if (!steps.log)
            start = dir > 0 ? std::max(start, int(intervals * 1.2)) : std::min(start, std::max(int(intervals * 0.8), 1));
        for (int m = start; m >= 1 && m <= most; m += dir) {
            storeTicks(r.Ticks, from.ticks);
            if (!steps.makeTicks({x.s, true, x.index}, r, std::int16_t(m), false, x.U / x.s.TwipsPerPixelX))
                continue;
            if (r.Ticks.NumTicks >= 1 && !sameStep(r.Ticks, from.ticks)) {
                x.n = std::int16_t(m);
                // A linear scale's form is chosen once its labels are written (judge).
                if (steps.log)
                    xLabelForm(x, steps);
                else
                    r.ExponentLabels = false;
                return current();
            }
        }
        return std::nullopt;
    }

    std::optional<XLabelJudgement> judge(int i)
    {
        if (const auto j = judged.find(i); j != judged.end())
            return j->second;
        if (!made.count(i)) {
            const int from = i > 0 ? i - 1 : i + 1;
            if (!made.count(from) || !judged.count(from))
                return std::nullopt;
            std::optional<XTrial> next = neighbour(made.at(from), i > 0 ? 1 : -1);
            if (!next)
                return std::nullopt;
            made[i] = std::move(*next);
        }
        XTrial& t = made.at(i);
        storeTicks(x.r.Ticks, t.ticks);
        x.r.ExponentLabels = t.exponent;
        // A finer block whose ticks lie nearer than the narrowest label of the one before
        // and a gap cannot read well: its labels are not written.
        if (i > 0 && !steps.log) {
            const XTrial& coarser = made.at(i - 1);
            double S = 0;
            Steps::quietly([&] { S = steps.spacing(x.U, t.ticks); });
            const double shortest = t.ticks.CalendarMonths > 0 ? S * 28 / 31 : S;
            if (coarser.narrowest > 0 && S > 0 && shortest < coarser.narrowest + gap)
                return judged[i] = XLabelJudgement{0, false};
        }
        std::vector<TickText> labels = write(t);
        const std::function<double(const QString&)> width = xWidth(x);
        // The plain labels written, the exponent form is asked (chooseLabelForm) only where
        // one of them fell back to it or is wider than its share.
        if (!steps.log && !t.exponent && x.r.NumericFormat == AutoNumericFormat() && !x.r.DateTimeScale
            && std::any_of(labels.begin(), labels.end(), [&](const TickText& l) {
                   return l.text.contains(QLatin1Char('E')) || holds([&] { return width(l.text) > x.U / kXLabelShare; });
               })) {
            xLabelForm(x, steps);
            if (x.r.ExponentLabels) {
                t.exponent = true;
                labels = write(t);
            }
        }
        double widest = 0;
        t.narrowest = 0;
        for (const TickText& l : labels)
            Steps::quietly([&] {
                const double w = width(l.text);
                widest = std::max(widest, w);
                t.narrowest = t.narrowest > 0 ? std::min(t.narrowest, w) : w;
            });
        double overhang = 0;
        if (keptOverhang) {
            overhang = *keptOverhang;
        } else {
            if (!steps.log && !x.r.DateTimeScale)
                for (const double end : {x.r.FullMin, x.r.FullMax})
                    Steps::quietly([&] {
                        widest = std::max(widest, width(FormatScaleValue(end, x.r, x.s.DecimalSeparator)));
                    });
            Steps::quietly([&] { overhang = overhangOf(widest); });
        }
        // From this picture's places to those of the one placed by this overhang.
        const double shift = overhang - x.r.LabelOverhang;
        XLabelRoom room = shownRoom;
        room.from = std::max(x.shown.parentFrom + shift, 0.0);
        room.to = std::min(x.shown.parentTo + shift, x.U + 2 * overhang);
        std::vector<TickText> placed = labels;
        for (TickText& l : placed)
            l.at += overhang;
        judged[i] = JudgeXLabels(placed, width, room, gap);
        return judged[i];
    }

    // The labels block t prints, at their places along the band, rising: every major
    // tick's within the band and, on a log scale within a decade, where the minor ticks
    // carry the labels, every minor tick's. Major labels are kept by tick in t.written.
    std::vector<TickText> write(XTrial& t)
    {
        const ScaleState& r = x.r;
        const ScaleTicks& tk = r.Ticks;
        std::vector<TickText> labels;
        double S = 0, P = 0;
        Steps::quietly([&] { S = steps.spacing(x.U, tk); });
        Steps::quietly([&] { P = divide(steps.firstOffset(tk), steps.stepValue(tk)) * S; });
        const double tppx = x.s.TwipsPerPixelX;
        t.written.assign(std::size_t(std::max(tk.NumTicks, 0)), std::nullopt);
        t.minorWritten.clear();
        const bool minors = steps.log && S > 1000 && holds([&] { return tk.LogMax - tk.LogMin <= 1; });
        for (int k = 0; k < tk.NumTicks; ++k) {
            double pos = 0;
            Steps::quietly([&] { pos = MajorTickSteps(tk, k) * S + P; });
            const std::optional<double> v = steps.majorValue(tk, k);
            if (v && -tppx - 1 <= pos && pos <= x.U + tppx)
                Steps::quietly([&] {
                    const QString text = FormatScaleValue(*v, r, x.s.DecimalSeparator);
                    labels.push_back({pos, text});
                    t.written[std::size_t(k)] = text;
                });
            if (minors)
                logMinorTicks(
                    r, S, k, pos, 1, StepEnd::HiBeyondMax, [&](double xm) { return 0 <= xm && xm <= x.U; },
                    [](double) {},
                    [&](double u, double, double xm) {
                        labels.push_back({xm, FormatScaleValue(u, r, x.s.DecimalSeparator)});
                        t.minorWritten.push_back(labels.back().text);
                    });
        }
        if (minors)
            std::stable_sort(labels.begin(), labels.end(),
                             [](const TickText& a, const TickText& b) { return a.at < b.at; });
        return labels;
    }
};

// Step 3, continued: the one search of the step (XStepSearch), where the scale chooses
// its own: not for a Boolean format (one step over the whole range), a step the host
// sets, a log range its logarithms cannot tell apart (one tick), or a picture whose
// label row the control does not show. written keeps the labels of the ticks kept, by
// tick, and minorWritten those of their minor ticks where these carry labels.
void xChooseStep(XRender& x, const ScaleSteps& steps, bool booleanFormat, std::vector<std::optional<QString>>& written,
                 std::vector<QString>& minorWritten)
{
    ScaleState& r = x.r;
    // A step the host sets, where the scale takes it (one it cannot take leaves the
    // automatic ticks, chosen as any others).
    const bool hostStep = r.ScaleInterval != 0 && SameBits(steps.stepValue(r.Ticks), r.ScaleInterval);
    if (booleanFormat || hostStep || !(x.shown.from < x.shown.to) || (steps.log && UnresolvedLogRange(r.Ticks))) {
        xLabelForm(x, steps);
        return;
    }
    // A linear scale's label form is chosen once its labels are written (XStepSearch::judge).
    if (steps.log)
        xLabelForm(x, steps);
    else
        r.ExponentLabels = false;
    XStepSearch(x, steps).run(written, minorWritten);
}

// One X scale picture; steps says whether it is linear or log.
void drawXScale(ChartState& s, short index, const ScaleSteps steps)
{
    if (!validIndex(index) || !s.picXScale[index])
        return;
    XRender x{s, s.XScaleState[index], *s.picXScale[index], index, 0, 0, 0, 0, 0, 0, 0, {}, false, {}, {}, {}};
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
    const bool madeTicks = steps.makeTicks({s, true, index}, r, x.n, booleanFormat, x.U / s.TwipsPerPixelX);
    // Ticks that could not be made leave the picture alone. A single tick (a Boolean
    // format over a range wider than its one step) is drawn as any other, so that the
    // picture shows this range and not what an earlier drawing left.
    if (r.Ticks.NumTicks < 1)
        return;
    std::vector<std::optional<QString>> written; // by tick, the labels the search wrote
    std::vector<QString> minorWritten;           // and those of the minor ticks, where they carry labels
    xChooseStep(x, steps, booleanFormat, written, minorWritten);

    const ScaleTicks& tk = r.Ticks;
    Steps::quietly([&] { x.S = steps.spacing(x.U, tk); });
    Steps::quietly([&] { x.offset = steps.firstOffset(tk); });

    const bool heightSet = xHeight(x);
    const bool logMinorSteps = steps.log && x.S > 1000;
    xOverhang(x, [&](const std::function<void(const QString&)>& candidate) {
        if (steps.log) {
            logLabels(x, sample, logMinorSteps, candidate);
            // Within a decade the minor ticks carry the labels: those at the ends of the
            // range stand at the ends of the plot, as a linear scale's end labels do, and
            // the overhang holds them as the search that chose them measured it.
            if (logMinorSteps)
                for (const QString& text : minorWritten)
                    candidate(text);
        } else if (r.DateTimeScale)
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
        // Within a decade the minor ticks carry the labels: all of them where the search
        // chose a step for them all to stand apart.
        for (int k = 0; k < tk.NumTicks; ++k)
            logMinorTicks(
                r, x.S, k, major.places[std::size_t(k)], 1, StepEnd::HiBeyondMax,
                [&](double xm) { return xInBand(x, xm); }, [](double) {},
                [&](double u, double t, double xm) {
                    minorLabels.push_back({xm, {}, u, false});
                    LogMinorLabel& m = minorLabels.back();
                    m.text = FormatScaleValue(u, r, s.DecimalSeparator);
                    const double g = x.S * divide(log10Of(u + t) - log10Of(u), tk.LastDecade - tk.FirstDecade);
                    m.fits = x.minorLabelsApart || float(g) > float(1.25 * xWidth(x)(m.text));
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
    // Ticks made from the range (not those the record held), the label form chosen, the
    // picture cleared, its height and fonts set and every position written: nothing the
    // drawing before left was read.
    if (xWriteBack(x) && madeTicks && heightSet && s.XScaleGeneration[std::size_t(index)].cleared && !r.KeepInterval
        && platform::fontSizeFits(r.TicksFontSize) && platform::fontSizeFits(r.LabelFontSize))
        WroteItsLeftovers(s, true, index);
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
