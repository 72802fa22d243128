/*
 * Computes what drawing a linear, date or logarithmic chart scale needs on either axis: tick
 * steps, positions, label texts and minor values; it also prints rotated text.
 * ScaleSteps::makeTicks fills r.Ticks and then lets the scale's own interval replace the generated
 * one. Spacing, offsets, major places and minor steps are read from that record, so it has to be
 * filled first. chooseLabelForm sets a flag in the scale's state that label formatting follows, so
 * it must run before majorTicks for its choice to show. finite, divide and pow10 throw instead of
 * returning an infinity or a NaN, and Steps::quietly around a calculation leaves the earlier value
 * in place when that happens.
 */
#include "scales/ScalePictures.h"

#include "state/ChartState.h"
#include "state/ErrorLog.h"
#include "state/StepTrap.h"
#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PictureBox.h"
#include "scales/DateTicks.h"
#include "scales/ScaleFormat.h"
#include "scales/ScaleRenderSteps.h"
#include "scales/Ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace Orvane4_4 {
namespace scalerender {

using platform::CInt32;
using platform::PictureBox;
using platform::RuntimeError;

double finite(double v)
{
    if (!std::isfinite(v))
        throw RuntimeError(platform::err::Overflow);
    return v;
}

double divide(double a, double b)
{
    if (b == 0)
        throw RuntimeError(a == 0 ? platform::err::Overflow : platform::err::DivisionByZero);
    return finite(a / b);
}

double log10Of(double v)
{
    // Written as a negated comparison so that a NaN is refused along with zero and negative
    // values.
    if (!(v > 0))
        throw RuntimeError(platform::err::InvalidProcedureCall);
    return std::log(v) / std::log(10.0);
}

double pow10(double e)
{
    // Too large an exponent throws, but a very negative one underflows to 0 without an error;
    // log10Of then refuses that 0.
    return finite(std::pow(10.0, e));
}

bool validIndex(short index)
{
    return index >= 0 && index < kMaxScales;
}

QStringList captionLines(const QString& label)
{
    QStringList lines;
    QString current;
    for (int i = 0; i < label.size(); ++i) {
        const QChar c = label.at(i);
        if (c == QLatin1Char('\r')) {
            lines << current;
            current.clear();
            // Skips the line feed of a CR LF pair, so "A\r\nB" gives two lines. Two carriage
            // returns in a row still give an empty line between them.
            if (i + 1 < label.size() && label.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    lines << current;
    return lines;
}

// With FirstDecade 0, DecadeStep 1 and Interval 1 this is the step from 0.1 to 1 by 0.1. The
// caller fills in base.
MinorStep stepBelowFirstDecade(const ScaleTicks& tk)
{
    MinorStep m;
    m.lo = pow10(tk.FirstDecade - tk.DecadeStep);
    m.hi = pow10(tk.FirstDecade);
    m.t = pow10(-tk.DecadeStep) * tk.Interval;
    return m;
}

MinorStep stepAboveTick(const ScaleTicks& tk, int k)
{
    MinorStep m;
    m.lo = pow10(k * tk.DecadeStep + tk.FirstDecade);
    m.hi = pow10((k + 1) * tk.DecadeStep + tk.FirstDecade);
    // Interval belongs to the step above tick 0 and grows with each further tick: for FirstDecade
    // 0, DecadeStep 1 and Interval 1, tick 2 of four gives 100 to 1000 by 100. With two ticks or
    // fewer, tick 1 keeps the unscaled Interval, here 10 to 100 by 1.
    m.t = (tk.NumTicks > 2 || k < 1) ? pow10(k * tk.DecadeStep) * tk.Interval : tk.Interval;
    return m;
}

void storeTicks(ScaleTicks& record, const ScaleTicks& made)
{
    // These three must be read before the assignment below, which overwrites the whole record.
    const double spacing = record.TickSpacing;
    const double firstPos = record.FirstTickPos;
    const double endPos = record.TickEndPos;
    record = made;
    record.TickSpacing = spacing;
    record.FirstTickPos = firstPos;
    record.TickEndPos = endPos;
}

namespace {

// The ticks of a scale interval are drawn only when there are no more of them than
// the scale has pixels along its usable length: a tiny interval would otherwise
// measure and print millions of labels. An interval that gives more is reported
// once, until the scale takes an interval again, and the automatic one stays.
// An interval wider than the ticks' span gives a single tick, which shows no range:
// the automatic interval stays then too, unreported, as a zoom into a window
// narrower than the interval is a user's ordinary step.
bool intervalFits(const ScaleOf& of, const ScaleState& r, double span, double pixels)
{
    // A span of 10 with an interval of 3 gives trunc(3.33) + 1 = 4 ticks. The count stays a double
    // because a tiny interval can give more than an integer holds. Callers rule out a zero
    // interval first.
    const double ticks = std::trunc(span / r.ScaleInterval) + 1;
    // Also turns away a NaN and the counts below 1 that a negative interval gives.
    if (!(ticks >= 2))
        return false;
    ScaleGeneration& g = (of.xAxis ? of.s.XScaleGeneration : of.s.YScaleGeneration)[std::size_t(of.index)];
    if (ticks <= pixels) {
        // Rearms the report: if the interval later becomes too fine again, that is logged again.
        g.intervalReported = false;
        return true;
    }
    // While this flag is set nothing is logged; reportWithheld notes that a report was due.
    // intervalReported stays untouched, so a later drawing can still make the report.
    if (of.s.ScalePictureUnplaced) {
        g.reportWithheld = true;
        return false;
    }
    // The same interval is not reported twice in a row, but a different one that is also too fine
    // gets its own report.
    if (g.intervalReported && SameBits(g.reportedInterval, r.ScaleInterval))
        return false;
    g.intervalReported = true;
    g.reportedInterval = r.ScaleInterval;
    const QString axis = of.xAxis ? QStringLiteral("X") : QStringLiteral("Y");
    LogErrorMessage(of.s.log, of.xAxis ? QStringLiteral("GenerateXScale") : QStringLiteral("GenerateYScale"),
                    QStringLiteral("ScaleInterval %1 of %2 scale %3 gives %4 ticks, more than the %5 pixels of the scale; "
                                   "the automatic interval is drawn.")
                        .arg(platform::doubleToText(r.ScaleInterval), axis)
                        .arg(of.index + 1)
                        .arg(platform::doubleToText(ticks), platform::doubleToText(std::floor(pixels))));
    return false;
}

} // namespace

void applyLinearScaleInterval(const ScaleOf& of, ScaleState& r, double pixels)
{
    // The zero test has to come first, since intervalFits divides by the interval.
    if (r.ScaleInterval == 0 || !intervalFits(of, r, r.Ticks.LastTick - r.Ticks.FirstTick, pixels))
        return;
    r.Ticks.Interval = r.ScaleInterval;
    r.Ticks.CalendarMonths = 0;
    r.Ticks.ClockMs = 0;
    // FirstTick and LastTick stay as generated and only the count follows the new interval: 0 to
    // 100 by 30 gives 3 + 1 = 4 ticks, at 0, 30, 60 and 90. If the count cannot be computed, the
    // generated one stays.
    Steps::quietly([&] { r.Ticks.NumTicks = platform::TruncInt32(divide(r.Ticks.LastTick - r.Ticks.FirstTick, r.ScaleInterval)) + 1; });
}

void applyLogScaleInterval(const ScaleOf& of, ScaleState& r, double pixels)
{
    if (r.ScaleInterval == 0 || !intervalFits(of, r, r.Ticks.LastDecade - r.Ticks.FirstDecade, pixels))
        return;
    // Must run before DecadeStep is replaced, because it rescales Interval by the change in
    // decades: going from 1 decade per tick to 2 multiplies it by 10, so the step from 1 to 100 is
    // filled by 10 instead of by 1.
    Steps::quietly([&] { r.Ticks.Interval = finite(r.Ticks.Interval * pow10(r.ScaleInterval - r.Ticks.DecadeStep)); });
    r.Ticks.DecadeStep = r.ScaleInterval;
    Steps::quietly([&] {
        // Uses the new DecadeStep: decades 0 to 6 in steps of 2 give 4 ticks.
        r.Ticks.NumTicks = platform::TruncInt32(divide(r.Ticks.LastDecade - r.Ticks.FirstDecade, r.Ticks.DecadeStep)) + 1;
    });
}

void setPictureFont(PictureBox& pic, int color, bool bold, bool italic, const QString& name, float size, bool strikethru,
                    bool underline)
{
    pic.setForeColor(color);
    pic.setFontBold(bold);
    pic.setFontItalic(italic);
    pic.setFontName(name);
    pic.setFontSize(size);
    pic.setFontStrikethru(strikethru);
    pic.setFontUnderline(underline);
}

bool ScaleSteps::makeTicks(const ScaleOf& of, ScaleState& r, std::int16_t n, bool wholeRange, double pixels) const
{
    bool made = false;
    // The ticks follow from the range and n alone: no step a drawing before left is kept,
    // also while a pan moves the scale (its span, and so its step, stays as it was).
    Steps::quietly([&] {
        // The date branch works from Min and Max whatever wholeRange says. If either generator
        // throws, storeTicks is not reached and the old ticks stay complete.
        if (r.DateTimeScale && !r.LogScale)
            storeTicks(r.Ticks, CalcDateTimeTicks(r.DateTimeFormat, r.Min, r.Max, n));
        else
            storeTicks(r.Ticks, wholeRange ? CalcScaleTicks(r.LogScale, r.DateTimeScale, false, 0, r.FullMin, r.FullMax, n)
                                           : CalcScaleTicks(r.LogScale, r.DateTimeScale, false, 0, r.Min, r.Max, n));
        (of.xAxis ? of.s.XScaleGeneration : of.s.YScaleGeneration)[std::size_t(of.index)].ticksMade = true;
        made = true;
    });
    // Runs even when no ticks were made, so the scale's own interval is then applied to the ticks
    // still held.
    if (log)
        applyLogScaleInterval(of, r, pixels);
    else
        applyLinearScaleInterval(of, r, pixels);
    return made;
}

double ScaleSteps::stepValue(const ScaleTicks& tk) const
{
    return log ? tk.DecadeStep : tk.Interval;
}

// The span is counted in decades on a log scale and in values on a linear one: a length of 6000
// over 0 to 100 with an interval of 20 gives 1200. A zero span throws unless the unresolved log
// case catches it, so callers must be ready for that.
double ScaleSteps::spacing(double length, const ScaleTicks& tk) const
{
    if (log && UnresolvedLogRange(tk))
        return length; // one step spans the scale
    if (log)
        return divide(length * tk.DecadeStep, tk.LogMax - tk.LogMin);
    // Steps near the largest double are divided by the span before they are scaled.
    if (!std::isfinite(length * tk.Interval))
        return length * divide(tk.Interval, tk.Max - tk.Min);
    return divide(length * tk.Interval, tk.Max - tk.Min);
}

double ScaleSteps::firstOffset(const ScaleTicks& tk) const
{
    // Half a step is the middle because spacing makes one step as long as the whole scale in this
    // case.
    if (log && UnresolvedLogRange(tk))
        return tk.DecadeStep / 2; // the one tick stands at the middle
    return log ? tk.FirstDecade - tk.LogMin : tk.FirstTick - tk.Min;
}

void ScaleSteps::placeMajor(double& pos, double exact) const
{
    if (log) {
        pos = 0;
        Steps::quietly([&] { pos = finite(exact); });
    } else {
        Steps::quietly([&] { pos = platform::CInt16(exact); });
    }
}

std::optional<double> ScaleSteps::majorValue(const ScaleTicks& tk, int k) const
{
    if (log) {
        double v = 0;
        Steps::quietly([&] { v = LogTickValue(tk, k); });
        return v;
    }
    std::optional<double> v;
    Steps::quietly([&] { v = MajorTickValue(tk, k); });
    return v;
}

void ScaleSteps::chooseLabelForm(const ChartState& s, ScaleState& r, const std::function<double(const QString&)>& width,
                                 double room) const
{
    r.ExponentLabels = false;
    if (r.DateTimeScale || r.NumericFormat != AutoNumericFormat())
        return;
    // The widest major label in the form asked, and whether a plain one fell back to
    // the exponent form for want of digits.
    const auto widest = [&](bool exponent, bool& tooManyDigits) {
        // The trial writes into the live state because FormatScaleValue takes its form from there,
        // so each path after a trial has to set the flag again.
        r.ExponentLabels = exponent;
        double w = 0;
        for (int k = 0; k < r.Ticks.NumTicks; ++k) {
            const std::optional<double> v = majorValue(r.Ticks, k);
            // A tick without a value, or one whose text cannot be made or measured, simply does
            // not count towards the width.
            if (!v)
                continue;
            Steps::quietly([&] {
                const QString text = FormatScaleValue(*v, r, s.DecimalSeparator);
                tooManyDigits = tooManyDigits || text.contains(QLatin1Char('E'));
                w = std::max(w, width(text));
            });
        }
        return w;
    };
    bool tooManyDigits = false;
    const double plain = widest(false, tooManyDigits);
    if (tooManyDigits) {
        r.ExponentLabels = true;
        return;
    }
    // The right-hand side is finished before the assignment, which thus overwrites the flag left
    // by the trial. With room 600 and plain labels 900 wide, exponent labels of 500 are chosen,
    // while ones of 900 or more leave the plain form.
    r.ExponentLabels = room > 0 && plain > room && widest(true, tooManyDigits) < plain;
}

QString MeasuredLogLabel(const ChartState& s, const ScaleState& r, double v,
                         const std::function<double(const QString&)>& width, double room)
{
    QString text = FormatScaleValue(v, r, s.DecimalSeparator);
    // Unlike in chooseLabelForm, a room of 0 or less is not unlimited here: a text wider than it
    // goes on to the comparison below.
    if (r.ExponentLabels || r.DateTimeScale || r.NumericFormat != AutoNumericFormat() || !(width(text) > room))
        return text;
    // The exponent form is tried on a copy, so the scale's own flag stays as it was.
    ScaleState exponent = r;
    exponent.ExponentLabels = true;
    const QString shorter = FormatScaleValue(v, exponent, s.DecimalSeparator);
    return width(shorter) < width(text) ? shorter : text;
}

MajorTicks majorTicks(const ScaleSteps& steps, const ChartState& s, const ScaleState& r,
                      const std::function<double(int)>& exact, const std::function<bool(double)>& shown,
                      const std::vector<std::optional<QString>>& written)
{
    const ScaleTicks& tk = r.Ticks;
    MajorTicks m;
    // places has an entry for each tick, shown or not, while texts and tickOf hold only labelled
    // ones. A negative count gives no entries.
    m.places.resize(std::size_t(std::max<std::int32_t>(tk.NumTicks, 0)));
    for (int k = 0; k < tk.NumTicks; ++k) {
        double& pos = m.places[std::size_t(k)];
        // A place that cannot be made keeps the one before.
        if (k > 0)
            pos = m.places[std::size_t(k - 1)];
        steps.placeMajor(pos, exact(k));
        const std::optional<double> v = steps.majorValue(tk, k);
        if (!v || !shown(pos))
            continue;
        const std::optional<QString>& text = std::size_t(k) < written.size() ? written[std::size_t(k)] : std::nullopt;
        // The text is made before either list grows, so a label that fails adds to neither and the
        // two stay parallel.
        Steps::quietly([&] {
            m.texts.push_back({pos, text ? *text : FormatScaleValue(*v, r, s.DecimalSeparator)});
            m.tickOf.push_back(k);
        });
    }
    return m;
}

// A PlacedLabel's tick is an index into texts, not a major tick number, so placed must come from a
// layout of this object's texts. If tick 0 has no label, tickOf starts with 1 and the label with
// index 0 lands in out[1]. Ticks without a placed label stay empty.
std::vector<std::optional<PlacedLabel>> MajorTicks::byTick(const std::vector<PlacedLabel>& placed) const
{
    std::vector<std::optional<PlacedLabel>> out(places.size());
    for (const PlacedLabel& l : placed)
        out[std::size_t(tickOf[std::size_t(l.tick)])] = l;
    return out;
}

void linearLabels(const ChartState& s, const ScaleState& r, const std::function<void(const QString&)>& candidate,
                  const std::vector<std::optional<QString>>& written)
{
    // Each tick has its own trap, so a failure costs only that label. A text already in written is
    // passed on without computing the tick's value.
    for (int k = 0; k < r.Ticks.NumTicks; ++k)
        Steps::quietly([&] {
            const std::optional<QString>& text = std::size_t(k) < written.size() ? written[std::size_t(k)] : std::nullopt;
            candidate(text ? *text : FormatScaleValue(MajorTickValue(r.Ticks, k), r, s.DecimalSeparator));
        });
    Steps::quietly([&] { candidate(FormatScaleValue(r.FullMin, r, s.DecimalSeparator)); });
    Steps::quietly([&] { candidate(FormatScaleValue(r.FullMax, r, s.DecimalSeparator)); });
}

MeasuredRange measuredLogRange(const ScaleState& r)
{
    MeasuredRange m{std::min(r.FullMin, r.FullMax), std::max(r.FullMin, r.FullMax)};
    // A full range of -5 to 1000 with 1 to 100 drawn becomes 1 to 1000. The negated test sends a
    // NaN start this way too.
    if (!(m.lo > 0)) {
        m.lo = r.Min;
        m.hi = std::max(m.hi, r.Max);
    }
    return m;
}

void measuredDecades(const ScaleState& r, std::int16_t& first, std::int16_t& last)
{
    const ScaleTicks& tk = r.Ticks;
    const MeasuredRange m = measuredLogRange(r);
    // With FirstDecade 3, DecadeStep 1 and a range starting at 10, this gives (1 - 3) / 1 - 1 =
    // -3, which stands for decade 0, one below the start.
    Steps::quietly([&] { first = platform::CInt16(divide(log10Of(m.lo) - tk.FirstDecade, tk.DecadeStep) - 1); });
    Steps::quietly([&] {
        // With LastDecade 5, three ticks and an upper end whose logarithm is 6.5, this gives
        // trunc(1.5) + 3 = 4. The sum is made in double, so one too large fails in CInt16 instead
        // of wrapping.
        last = platform::CInt16(platform::TruncInt32(divide(log10Of(m.hi) - tk.LastDecade, tk.DecadeStep))
                                + double(tk.NumTicks));
    });
}

void logMinorTicks(const ScaleState& r, double S, int k, double pos, int along, StepEnd end,
                   const std::function<bool(double)>& inBand, const std::function<void(double)>& tick,
                   const std::function<void(double u, double t, double pos)>& label)
{
    const ScaleTicks& tk = r.Ticks;
    // Fills one step; the logarithms of its ends are taken once for all its values. If lo has
    // underflowed to 0, log10Of throws and the trap around the call leaves out this step alone.
    const auto fill = [&](const MinorStep& m, bool below) {
        const double logLo = log10Of(m.lo);
        const double logHi = log10Of(m.hi);
        ForEachMinorValue(r, m, below, end, [&](double u, double t) {
            double p = 0;
            // Places u by its share of the step in logarithms: for lo 1, hi 10, base 1000, S 300
            // and along -1, the value 2 lands at 1000 - 300 * 0.301, about 910. If this fails, p
            // stays 0 and the band test judges that 0.
            Steps::quietly([&] { p = finite(m.base + along * S * divide(log10Of(u) - logLo, logHi - logLo)); });
            const bool within = inBand(p);
            if (within)
                Steps::quietly([&] { tick(p); });
            if (holds([&] { return tk.LastDecade - tk.FirstDecade <= 2; }) && within)
                Steps::quietly([&] { label(u, m.hi > u ? std::min(t, m.hi - u) : t, p); });
        });
    };
    if (k == 0) {
        Steps::quietly([&] {
            MinorStep m = stepBelowFirstDecade(tk);
            // The lower step starts one step length before tick 0, against the direction in which
            // values grow.
            m.base = pos - along * S;
            fill(m, true);
        });
    }
    // Trapped apart from the step below, so a failure there does not cost the step above.
    Steps::quietly([&] {
        MinorStep m = stepAboveTick(tk, k);
        m.base = pos;
        fill(m, false);
    });
}

} // namespace scalerender

using namespace scalerender;

namespace {

// The whole number nearest to x by number formatting with no decimals, read back.
double wholeByFormat(double x)
{
    const std::optional<double> v = platform::parseNumber(platform::formatNumber(finite(x), 0, false));
    if (!v)
        throw RuntimeError(platform::err::TypeMismatch);
    return *v;
}

} // namespace

// ---------------------------------------------------------------------------

double LeastMinorStep(double t, double lo)
{
    // A step starting at 0.001 may go down to 1E-16, one starting at 5 only to 1E-13.
    const double least = std::isfinite(lo) && lo > 0 ? std::min(1E-13, lo * 1E-13) : 1E-13;
    return t >= least ? t : least;
}

void ForEachMinorValue(const ScaleState& r, const MinorStep& m, bool belowFirstDecade, StepEnd endRule,
                       const std::function<void(double u, double t)>& visit)
{
    const double t = LeastMinorStep(m.t, m.lo);
    double endValue;
    if (belowFirstDecade || endRule == StepEnd::HiBeyondMax)
        endValue = m.hi > r.Max ? r.Max : m.hi - t;
    else
        endValue = r.Max + 0.01 * t < m.hi ? r.Max : m.hi - t;
    // Rounds to the nearest step, so the start can lie up to half a step below Min: lo 10, t 10
    // and Min 34 give 2 steps and start at 30. logMinorTicks drops such values by their position.
    // When the count is 0 or lo is not below Min, the run starts at lo + t, since lo is the major
    // tick's own value.
    const double rr = wholeByFormat(divide(r.Min - m.lo, t));
    double u = (rr * t != 0 && m.lo < r.Min) ? rr * t + m.lo : m.lo + t;
    for (int count = 0; u <= endValue && count < kMaxMinorValues; ++count) {
        visit(u, t);
        const double next = u + t;
        // Where t is too small to change u in a double, the loop would otherwise repeat the same
        // value up to the cap.
        if (next == u)
            break;
        u = next;
    }
}

void PrintRotatedText(platform::PictureBox& target, const QString& text, short angle, const double* x, const double* y)
{
    const int hdc = target.hDC();
    platform::SetGraphicsMode(hdc, platform::gdi::GM_ADVANCED);

    platform::LogFont lf;
    // A negative height asks GDI for the character height in pixels rather than the cell height:
    // 12 points at 96 dots per inch give -16.
    lf.height = -platform::MulDiv(CInt32(target.FontSize()), platform::GetDeviceCaps(hdc, platform::gdi::LOGPIXELSY), 72);
    lf.width = 0;
    lf.escapement = angle;
    lf.orientation = angle;
    lf.weight = target.FontBold() ? 700 : 400;
    lf.italic = target.FontItalic();
    lf.underline = target.FontUnderline();
    lf.strikeOut = target.FontStrikethru();
    lf.charSet = 0;
    lf.outPrecision = 0;
    lf.clipPrecision = 0;
    lf.quality = 2;
    lf.pitchAndFamily = 33;
    // A GDI face name holds 32 characters including the terminating null.
    lf.faceName = target.FontName().left(31);

    const int font = platform::CreateFontIndirect(lf);
    const int previous = platform::SelectObject(hdc, font);
    // The surface's previous font goes back and the made font is deleted however
    // the printing ends.
    struct Restore {
        int hdc, previous, font;
        // The order matters: GDI does not delete a font that is still selected into a device
        // context. A zero previous means that selecting failed, so there is nothing to put back.
        ~Restore()
        {
            if (previous)
                platform::SelectObject(hdc, previous);
            platform::DeleteObject(font);
        }
    } restore{hdc, previous, font};

    // x and y work independently; a null one leaves that coordinate where it was.
    if (x)
        target.setCurrentX(*x);
    if (y)
        target.setCurrentY(*y);
    target.Print(text);
}

} // namespace Orvane4_4
