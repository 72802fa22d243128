#include "scales/ScalePictures.h"

#include "core/ChartState.h"
#include "core/ErrorLog.h"
#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/RuntimeError.h"
#include "platform/Screen.h"
#include "platform/Str.h"
#include "platform/Variant.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PictureBox.h"
#include "scales/ScaleFormat.h"
#include "scales/Ticks.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

// The renderers draw one hidden scale picture each. Every statement that can fail
// is a step of its own: a failing step is passed over silently and the values it
// was to compute keep what they held, so one bad label or an overflowing position
// never leaves a scale half drawn without the rest of it.

namespace Orvane4_4 {
namespace {

using platform::CInt16;
using platform::CInt32;
using platform::PictureBox;
using platform::RuntimeError;

template <class F>
void step(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

// A condition that cannot be evaluated counts as holding.
template <class F>
bool holds(F&& f)
{
    try {
        return f();
    } catch (...) {
        return true;
    }
}

double finite(double v)
{
    if (!std::isfinite(v))
        throw RuntimeError(platform::err::Overflow);
    return v;
}

// Division as the runtime does it: 11 for x / 0, 6 for 0 / 0 or an overflow.
double divide(double a, double b)
{
    if (b == 0)
        throw RuntimeError(a == 0 ? platform::err::Overflow : platform::err::DivisionByZero);
    return finite(a / b);
}

double log10Of(double v)
{
    if (!(v > 0))
        throw RuntimeError(platform::err::InvalidProcedureCall);
    return std::log(v) / std::log(10.0);
}

double pow10(double e)
{
    return finite(std::pow(10.0, e));
}

// The whole number nearest to x by number formatting with no decimals, read back.
double wholeByFormat(double x)
{
    const std::optional<double> v = platform::parseNumber(platform::formatNumber(finite(x), 0, false));
    if (!v)
        throw RuntimeError(platform::err::TypeMismatch);
    return *v;
}

std::int16_t sum16(long long v)
{
    return platform::CheckedInt16(v);
}

bool validIndex(short index)
{
    return index >= 0 && index < kMaxScales;
}

// Lines of a caption: a carriage return ends a line (a line feed right after it
// belongs to the break), a lone line feed stays in its line, and a caption that
// ends with a break has an empty last line. An empty caption is one empty line.
QStringList captionLines(const QString& label)
{
    QStringList lines;
    QString current;
    for (int i = 0; i < label.size(); ++i) {
        const QChar c = label.at(i);
        if (c == QLatin1Char('\r')) {
            lines << current;
            current.clear();
            if (i + 1 < label.size() && label.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
        }
    }
    lines << current;
    return lines;
}

// A label text as it is measured for the picture's width: a decimal text gets one
// more digit and a whole-number text ".0" when its scale shows decimals, so the
// picture keeps room for labels that grow as the scale is zoomed.
QString widenForMeasure(const QString& text, const ChartState& s, const ScaleState& r)
{
    if (text.contains(QLatin1String("E-")) || text.contains(QLatin1String("E+")))
        return text;
    if (text.contains(s.DecimalSeparator))
        return text + QLatin1Char('0');
    const bool decimals = holds([&] {
        const std::optional<double> v = platform::parseNumber(text);
        if (!v)
            throw RuntimeError(platform::err::TypeMismatch);
        return CalcDecimalPlaces(*v, r, s.DecimalSeparator) > 0;
    });
    return decimals ? text + QLatin1String(".0") : text;
}

// The minor step below the first labelled decade (k = 0 only) and the one above tick k.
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
    m.t = (tk.NumTicks > 2 || k < 1) ? pow10(k * tk.DecadeStep) * tk.Interval : tk.Interval;
    return m;
}

// Takes a freshly generated tick block. Its positions in the picture are not known
// yet, so the record keeps the ones of the last complete render until the renderer
// has placed the new ticks.
void storeTicks(ScaleTicks& record, const ScaleTicks& made)
{
    const double spacing = record.TickSpacing;
    const double firstPos = record.FirstTickPos;
    const double endPos = record.TickEndPos;
    record = made;
    record.TickSpacing = spacing;
    record.FirstTickPos = firstPos;
    record.TickEndPos = endPos;
}

// Which scale a render draws, for its one report.
struct ScaleOf {
    ChartState& s;
    bool xAxis;
    short index;
};

// The ticks of a scale interval are drawn only when there are no more of them than
// the scale has pixels along its usable length: a tiny interval would otherwise
// measure and print millions of labels. An interval that gives more is reported
// once, until the scale takes an interval again, and the automatic one stays.
bool intervalFits(const ScaleOf& of, const ScaleState& r, double span, double pixels)
{
    const double ticks = std::trunc(span / r.ScaleInterval) + 1;
    ScaleGeneration& g = (of.xAxis ? of.s.XScaleGeneration : of.s.YScaleGeneration)[std::size_t(of.index)];
    if (ticks <= pixels) {
        g.intervalReported = false;
        return true;
    }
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

// Overrides the generated interval with the scale's own, when it has one.
void applyLinearScaleInterval(const ScaleOf& of, ScaleState& r, double pixels)
{
    if (r.ScaleInterval == 0 || !intervalFits(of, r, r.Ticks.LastTick - r.Ticks.FirstTick, pixels))
        return;
    step([&] { r.Ticks.Interval = r.ScaleInterval; });
    step([&] { r.Ticks.NumTicks = platform::TruncInt32(divide(r.Ticks.LastTick - r.Ticks.FirstTick, r.ScaleInterval)) + 1; });
}

// On a log scale the scale interval counts decades.
void applyLogScaleInterval(const ScaleOf& of, ScaleState& r, double pixels)
{
    if (r.ScaleInterval == 0 || !intervalFits(of, r, r.Ticks.LastDecade - r.Ticks.FirstDecade, pixels))
        return;
    step([&] { r.Ticks.Interval = finite(r.Ticks.Interval * pow10(r.ScaleInterval - r.Ticks.DecadeStep)); });
    step([&] { r.Ticks.DecadeStep = r.ScaleInterval; });
    step([&] {
        r.Ticks.NumTicks = platform::TruncInt32(divide(r.Ticks.LastDecade - r.Ticks.FirstDecade, r.Ticks.DecadeStep)) + 1;
    });
}

// ---------------------------------------------------------------------------
// Y scale pictures

// What both Y renderers share of one render.
struct YRender {
    ChartState& s;
    ScaleState& r;
    PictureBox& pic;
    short index;
    double Hp = 0;
    std::int16_t H = 0;
    std::int16_t n = 0;
    double S = 0;
    double B = 0;
    std::int16_t C = 0;
    std::int16_t xM = 0;
    std::int16_t xN = 0;
    std::int16_t xA = 0;
};

// Step 1: the usable height and the label count. False when there is no room.
bool yLabelCount(YRender& y, bool booleanFormat)
{
    step([&] { y.Hp = y.pic.ScaleHeight(); });
    step([&] { y.H = CInt16(y.Hp - 2.0 * y.r.LabelOverhang); });
    if (y.H <= 0)
        return false;
    if (booleanFormat) {
        y.n = 1;
        return true;
    }
    step([&] {
        const double a = y.pic.TextHeight(QStringLiteral("A"));
        y.n = CInt16(divide(y.H, a * y.r.TickLabelSpacing + a) - 1);
    });
    if (y.n < 2)
        y.n = 2;
    return true;
}

// Step 4: clear, and print the caption rotated, one upward column per line.
void yCaption(YRender& y)
{
    step([&] {
        y.pic.Cls();
        y.s.YScaleGeneration[std::size_t(y.index)].cleared = true;
    });
    if (y.r.Label.isEmpty()) {
        y.C = 0;
        return;
    }
    step([&] { SetYLabelFont(y.s, y.index); });
    std::int16_t h = 0;
    step([&] { h = CInt16(y.pic.TextHeight(QStringLiteral("Ag"))); });
    const QStringList lines = captionLines(y.r.Label);
    const int m = int(lines.size());
    step([&] { y.C = CInt16(3 * y.s.TwipsPerPixelX + sum16(static_cast<long long>(h) * m)); });
    for (int j = 1; j <= m; ++j) {
        const QString& line = lines[j - 1];
        double w = 0;
        double x = 0;
        double yy = 0;
        step([&] { w = y.pic.TextWidth(line); });
        step([&] { x = CInt32(double(y.C) / m * (j - 1)); });
        step([&] { yy = CInt32((y.Hp - w) / 2 + w); });
        step([&] { PrintRotatedText(y.pic, line, 900, &x, &yy); });
    }
}

// Step 6: the picture's width, from the widest label unless the scale has a fixed one.
void yWidth(YRender& y, const std::function<void(const std::function<void(const QString&)>&)>& candidates)
{
    if (y.r.KeepInterval)
        return;
    if (y.r.ScaleWidthHeight != 0) {
        step([&] { y.pic.setWidth(double(float(y.r.ScaleWidthHeight))); });
        return;
    }
    std::int32_t widest = 0;
    candidates([&](const QString& text) {
        step([&] {
            const double w = y.pic.TextWidth(widenForMeasure(text, y.s, y.r));
            if (w > widest)
                widest = CInt32(w);
        });
    });
    step([&] {
        const long long width = static_cast<long long>(y.C) + widest + y.s.MajorTickLength + y.s.TickLabelGap;
        y.pic.setWidth(double(platform::CInt32(double(width))));
    });
}

// Step 7: the tick columns and the axis line along the right edge.
void yColumnsAndAxis(YRender& y, bool logScale)
{
    double Wp = 0;
    step([&] { Wp = y.pic.ScaleWidth(); });
    step([&] { y.xM = CInt16(Wp - y.s.MajorTickLength); });
    step([&] { y.xN = CInt16(Wp - y.s.MinorTickLength); });
    step([&] { y.xA = CInt16(Wp - y.s.TwipsPerPixelX); });
    step([&] {
        const double bottom = logScale ? y.Hp - y.r.LabelOverhang : y.Hp - y.r.LabelOverhang + y.s.TwipsPerPixelY;
        y.pic.Line(y.xA, y.r.LabelOverhang, y.xA, bottom);
    });
}

// A label centred on its tick at height yPos, right-aligned against the tick marks.
void yPrintLabel(YRender& y, const QString& text, double yPos)
{
    double top = 0;
    double left = 0;
    step([&] { top = yPos - y.pic.TextHeight(text) / 2; });
    step([&] { left = sum16(static_cast<long long>(y.xM) - y.s.TickLabelGap) - y.pic.TextWidth(text); });
    step([&] { y.pic.setCurrentY(top); });
    step([&] { y.pic.setCurrentX(left); });
    step([&] { y.pic.Print(text); });
}

// A major tick at yPos is drawn when it lies within a pixel of the usable band.
bool yMajorVisible(const YRender& y, double yPos)
{
    return holds([&] {
        return y.r.LabelOverhang - y.s.TwipsPerPixelY - 1 <= yPos
            && yPos <= y.Hp - y.r.LabelOverhang + y.s.TwipsPerPixelY - 1;
    });
}

bool yInBand(const YRender& y, double yPos)
{
    return holds([&] { return yPos >= y.r.LabelOverhang && float(y.Hp - y.r.LabelOverhang) >= float(yPos); });
}

void yWriteBack(YRender& y)
{
    step([&] { y.r.Ticks.TickSpacing = y.S; });
    step([&] { y.r.Ticks.FirstTickPos = y.Hp - y.B; });
    step([&] { y.r.Ticks.TickEndPos = finite(y.r.Ticks.FirstTickPos - y.r.Ticks.NumTicks * y.r.Ticks.TickSpacing); });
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

// ---------------------------------------------------------------------------
// X scale pictures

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
};

// Step 1: the usable width, the clear and the ticks font. False when there is no room.
bool xStart(XRender& x)
{
    step([&] { x.W = x.pic.ScaleWidth(); });
    step([&] { x.U = CInt16(x.W - 2.0 * x.r.LabelOverhang); });
    if (x.U <= 0)
        return false;
    step([&] {
        x.pic.Cls();
        x.s.XScaleGeneration[std::size_t(x.index)].cleared = true;
    });
    step([&] {
        setPictureFont(x.pic, x.r.TicksFontColor, x.r.TicksFontBold, x.r.TicksFontItalic, x.r.TicksFontName,
                       x.r.TicksFontSize, x.r.TicksFontStrikethru, x.r.TicksFontUnderline);
    });
    return true;
}

void xLabelCountFromSample(XRender& x, const QString& sample)
{
    step([&] {
        const double w = x.pic.TextWidth(sample);
        x.n = CInt16(divide(x.U, w * x.r.TickLabelSpacing + w) - 1);
    });
    if (x.n < 2)
        x.n = 2;
}

// Step 5: the height of the ticks and labels; the caption adds to it later.
void xHeight(XRender& x)
{
    step([&] {
        if (x.r.ScaleWidthHeight == 0)
            x.pic.setHeight(x.pic.TextHeight(QStringLiteral("Ag")) + x.s.MajorTickLength + x.s.TickLabelGap);
        else
            x.pic.setHeight(x.r.ScaleWidthHeight);
    });
}

// Step 6: the overhang is half the widest label plus 5 %, in whole screen pixels.
void xOverhang(XRender& x, const std::function<void(const std::function<void(const QString&)>&)>& candidates)
{
    if (x.r.ScaleWidthHeight != 0 || x.r.KeepInterval)
        return;
    QString widestText;
    double widestWidth = 0;
    step([&] { widestWidth = x.pic.TextWidth(widestText); });
    candidates([&](const QString& text) {
        step([&] {
            const double w = x.pic.TextWidth(text);
            if (w > widestWidth) {
                widestText = text;
                widestWidth = w;
            }
        });
    });
    step([&] {
        const double tppx = platform::twipsPerPixelX();
        const std::int32_t p = CInt32(x.pic.TextWidth(widestText) * 1.05 / 2 / tppx);
        x.r.LabelOverhang = CInt16(tppx * p);
    });
}

// Step 7: the first tick position, the tick top and the baseline.
void xPositionsAndBaseline(XRender& x, double stepValue)
{
    step([&] { x.P = divide(x.offset, stepValue) * x.S + x.r.LabelOverhang; });
    step([&] { x.T = CInt16(x.s.TwipsPerPixelY); });
    step([&] { x.pic.Line(x.r.LabelOverhang, x.T, x.W - x.r.LabelOverhang, x.T); });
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

// A label centred under position xPos, below the major ticks.
void xPrintLabel(XRender& x, const QString& text, double xPos)
{
    step([&] { x.pic.setCurrentX(xPos - x.pic.TextWidth(text) / 2); });
    step([&] { x.pic.setCurrentY(static_cast<double>(x.T) + x.s.MajorTickLength + x.s.TickLabelGap); });
    step([&] { x.pic.Print(text); });
}

void xWriteBack(XRender& x)
{
    step([&] { x.r.Ticks.TickSpacing = x.S; });
    step([&] { x.r.Ticks.FirstTickPos = x.P; });
    step([&] { x.r.Ticks.TickEndPos = finite(x.r.Ticks.FirstTickPos - x.r.Ticks.NumTicks * x.r.Ticks.TickSpacing); });
}

} // namespace

// ---------------------------------------------------------------------------

void ForEachMinorValue(const ScaleState& r, const MinorStep& m, bool belowFirstDecade, StepEnd endRule,
                       const std::function<void(double u, double t)>& visit)
{
    double t = m.t;
    if (t < 1E-13)
        t = 1E-13;
    double endValue;
    if (belowFirstDecade || endRule == StepEnd::HiBeyondMax)
        endValue = m.hi > r.Max ? r.Max : m.hi - t;
    else
        endValue = r.Max + 0.01 * t < m.hi ? r.Max : m.hi - t;
    const double rr = wholeByFormat(divide(r.Min - m.lo, t));
    double u = (rr * t != 0 && m.lo < r.Min) ? rr * t + m.lo : m.lo + t;
    for (int count = 0; u <= endValue && count < kMaxMinorValues; ++count) {
        visit(u, t);
        const double next = u + t;
        if (next == u)
            break;
        u = next;
    }
}

void SetYTicksFont(ChartState& s, short index)
{
    const ScaleState& r = s.YScaleState.at(std::size_t(index));
    setPictureFont(*s.picYScale.at(std::size_t(index)), r.TicksFontColor, r.TicksFontBold, r.TicksFontItalic,
                   r.TicksFontName, r.TicksFontSize, r.TicksFontStrikethru, r.TicksFontUnderline);
}

void SetYLabelFont(ChartState& s, short index)
{
    const ScaleState& r = s.YScaleState.at(std::size_t(index));
    setPictureFont(*s.picYScale.at(std::size_t(index)), r.LabelFontColor, r.LabelFontBold, r.LabelFontItalic,
                   r.LabelFontName, r.LabelFontSize, r.LabelFontStrikethru, r.LabelFontUnderline);
}

void PrintRotatedText(platform::PictureBox& target, const QString& text, short angle, const double* x, const double* y)
{
    const int hdc = target.hDC();
    platform::SetGraphicsMode(hdc, platform::gdi::GM_ADVANCED);

    platform::LogFont lf;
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
    lf.faceName = target.FontName().left(31);

    const int font = platform::CreateFontIndirect(lf);
    const int previous = platform::SelectObject(hdc, font);
    // The surface's previous font goes back and the made font is deleted however
    // the printing ends.
    struct Restore {
        int hdc, previous, font;
        ~Restore()
        {
            if (previous)
                platform::SelectObject(hdc, previous);
            platform::DeleteObject(font);
        }
    } restore{hdc, previous, font};

    if (x)
        target.setCurrentX(*x);
    if (y)
        target.setCurrentY(*y);
    target.Print(text);
}

void DrawYScaleLinear(ChartState& s, short index)
{
    if (!validIndex(index) || !s.picYScale[index])
        return;
    YRender y{s, s.YScaleState[index], *s.picYScale[index], index};
    ScaleState& r = y.r;
    const bool booleanFormat = IsBooleanNumericFormat(r.NumericFormat) && !r.DateTimeScale;

    if (!yLabelCount(y, booleanFormat))
        return;

    // Step 2: ticks.
    step([&] {
        storeTicks(r.Ticks, booleanFormat ? CalcScaleTicks(r.LogScale, r.DateTimeScale, r.KeepInterval, r.Ticks.Interval,
                                                           r.FullMin, r.FullMax, y.n)
                                          : CalcScaleTicks(r.LogScale, r.DateTimeScale, r.KeepInterval, r.Ticks.Interval,
                                                           r.Min, r.Max, y.n));
    });
    applyLinearScaleInterval({s, false, index}, r, y.H / s.TwipsPerPixelY);
    if (r.Ticks.NumTicks < 2)
        return;

    // Step 3: spacing; values grow upwards from the bottom of the band.
    step([&] { y.S = divide(y.H * r.Ticks.Interval, r.Ticks.Max - r.Ticks.Min); });
    step([&] { y.B = divide(r.Ticks.FirstTick - r.Ticks.Min, r.Ticks.Interval) * y.S + r.LabelOverhang; });

    yCaption(y);
    step([&] { SetYTicksFont(s, index); });

    yWidth(y, [&](const std::function<void(const QString&)>& candidate) {
        for (int k = 0; k < r.Ticks.NumTicks; ++k) {
            step([&] { candidate(FormatScaleValue(MajorTickValue(r.Ticks, k), r, s.DecimalSeparator)); });
        }
        step([&] { candidate(FormatScaleValue(r.FullMin, r, s.DecimalSeparator)); });
        step([&] { candidate(FormatScaleValue(r.FullMax, r, s.DecimalSeparator)); });
    });

    yColumnsAndAxis(y, false);

    // Step 8: major ticks with labels, and one minor tick per major tick toward the
    // end of the range with the larger margin.
    int dir = -1;
    step([&] {
        dir = std::fabs(r.Ticks.LastTick - r.Ticks.Max) < std::fabs(r.Ticks.FirstTick - r.Ticks.Min) ? 1 : -1;
    });
    std::int16_t yPos = 0;
    for (int k = 0; k < r.Ticks.NumTicks; ++k) {
        step([&] { yPos = CInt16(y.Hp - y.B - k * y.S); });
        if (yMajorVisible(y, yPos)) {
            step([&] { y.pic.Line(y.xM, yPos, y.xM + s.MajorTickLength, yPos); });
            step([&] { yPrintLabel(y, FormatScaleValue(MajorTickValue(r.Ticks, k), r, s.DecimalSeparator), yPos); });
        }
        if (!booleanFormat && y.S > 500) {
            const double ym = yPos + dir * y.S / 2;
            if (yInBand(y, ym))
                step([&] { y.pic.Line(y.xN, ym, y.xN + s.MinorTickLength, ym); });
        }
    }

    yWriteBack(y);
}

void DrawYScaleLog(ChartState& s, short index)
{
    if (!validIndex(index) || !s.picYScale[index])
        return;
    YRender y{s, s.YScaleState[index], *s.picYScale[index], index};
    ScaleState& r = y.r;

    if (!yLabelCount(y, false))
        return;

    step([&] { storeTicks(r.Ticks, CalcScaleTicks(r.LogScale, r.DateTimeScale, r.KeepInterval, r.Ticks.DecadeStep, r.Min, r.Max, y.n)); });
    applyLogScaleInterval({s, false, index}, r, y.H / s.TwipsPerPixelY);
    if (r.Ticks.NumTicks < 2)
        return;

    step([&] { y.S = divide(y.H * r.Ticks.DecadeStep, r.Ticks.LogMax - r.Ticks.LogMin); });
    step([&] { y.B = divide(r.Ticks.FirstDecade - r.Ticks.LogMin, r.Ticks.DecadeStep) * y.S + r.LabelOverhang; });

    yCaption(y);
    step([&] { SetYTicksFont(s, index); });

    const ScaleTicks& tk = r.Ticks;
    const bool minorSteps = y.S > 1000;
    yWidth(y, [&](const std::function<void(const QString&)>& candidate) {
        std::int16_t kS = 0, kE = 0;
        step([&] { kS = CInt16(divide(log10Of(r.FullMin) - tk.FirstDecade, tk.DecadeStep) - 1); });
        step([&] {
            kE = CInt16(platform::TruncInt32(divide(log10Of(r.FullMax) - tk.LastDecade, tk.DecadeStep)) + double(tk.NumTicks));
        });
        for (int k = kS; k <= kE; ++k) {
            step([&] {
                const double v = pow10(k * tk.DecadeStep + tk.FirstDecade);
                if (r.FullMin <= v && v <= r.FullMax)
                    candidate(FormatScaleValue(v, r, s.DecimalSeparator));
            });
            if (minorSteps && k < tk.NumTicks) {
                const auto labels = [&](double u, double) {
                    step([&] { candidate(FormatScaleValue(u, r, s.DecimalSeparator)); });
                };
                if (k == 0)
                    step([&] { ForEachMinorValue(r, stepBelowFirstDecade(tk), true, StepEnd::MaxWellBelowHi, labels); });
                step([&] { ForEachMinorValue(r, stepAboveTick(tk, k), false, StepEnd::MaxWellBelowHi, labels); });
            }
        }
    });

    yColumnsAndAxis(y, true);

    // Step 9: decades with labels, minor ticks at every step between them, and minor
    // labels where a short range leaves room for them.
    double a = 0;
    step([&] { a = y.pic.TextHeight(QStringLiteral("A")); });
    for (int k = 0; k < tk.NumTicks; ++k) {
        double yPos = 0;
        double v = 0;
        step([&] { yPos = finite(y.Hp - y.B - k * y.S); });
        step([&] { v = pow10(k * tk.DecadeStep + tk.FirstDecade); });
        if (yMajorVisible(y, yPos)) {
            step([&] { y.pic.Line(y.xM, yPos, y.xM + s.MajorTickLength, yPos); });
            step([&] { yPrintLabel(y, FormatScaleValue(v, r, s.DecimalSeparator), yPos); });
        }
        if (!minorSteps)
            continue;
        const auto fill = [&](const MinorStep& m, bool below) {
            double logLo = 0, logHi = 0;
            logLo = log10Of(m.lo);
            logHi = log10Of(m.hi);
            ForEachMinorValue(r, m, below, StepEnd::MaxWellBelowHi, [&](double u, double t) {
                double ym = 0;
                step([&] { ym = finite(m.base - y.S * divide(log10Of(u) - logLo, logHi - logLo)); });
                const bool inBand = yInBand(y, ym);
                if (inBand)
                    step([&] { y.pic.Line(y.xN, ym, y.xN + s.MinorTickLength, ym); });
                if (holds([&] { return tk.LastDecade - tk.FirstDecade <= 2; }) && inBand) {
                    step([&] {
                        const double g = y.S * divide(log10Of(u + t) - log10Of(u), tk.DecadeStep);
                        if (float(g) > float(a))
                            yPrintLabel(y, FormatScaleValue(u, r, s.DecimalSeparator), ym);
                    });
                }
            });
        };
        if (k == 0) {
            step([&] {
                MinorStep m = stepBelowFirstDecade(tk);
                m.base = yPos + y.S;
                fill(m, true);
            });
        }
        step([&] {
            MinorStep m = stepAboveTick(tk, k);
            m.base = yPos;
            fill(m, false);
        });
    }

    yWriteBack(y);
}

void DrawXScaleLinear(ChartState& s, short index)
{
    if (!validIndex(index) || !s.picXScale[index])
        return;
    XRender x{s, s.XScaleState[index], *s.picXScale[index], index};
    ScaleState& r = x.r;
    if (!xStart(x))
        return;

    // Step 2: a sample label sets how many labels fit.
    QString sample;
    if (r.DateTimeScale) {
        step([&] {
            const QString minText = platform::format(platform::Variant::date(r.Min), r.DateTimeFormat);
            const QString maxText = platform::format(platform::Variant::date(r.Max), r.DateTimeFormat);
            sample = maxText.size() > minText.size() ? maxText : minText;
        });
    } else {
        std::int16_t e = 0;
        step([&] { e = CInt16(log10Of((r.Max - r.Min) / 10)); });
        const int d = e > 0 ? 0 : 1 - e;
        step([&] {
            sample = r.NumericFormat == AutoNumericFormat() ? platform::formatNumber(r.Max, d)
                                                            : platform::format(r.Max, r.NumericFormat);
        });
    }
    xLabelCountFromSample(x, sample);
    const bool booleanFormat = IsBooleanNumericFormat(r.NumericFormat) && !r.DateTimeScale;
    if (booleanFormat)
        x.n = 1;

    // Step 3: ticks.
    step([&] {
        storeTicks(r.Ticks, booleanFormat ? CalcScaleTicks(r.LogScale, r.DateTimeScale, r.KeepInterval, r.Ticks.Interval,
                                                           r.FullMin, r.FullMax, x.n)
                                          : CalcScaleTicks(r.LogScale, r.DateTimeScale, r.KeepInterval, r.Ticks.Interval,
                                                           r.Min, r.Max, x.n));
    });
    applyLinearScaleInterval({s, true, index}, r, x.U / s.TwipsPerPixelX);
    if (r.Ticks.NumTicks < 2)
        return;

    step([&] { x.S = divide(x.U * r.Ticks.Interval, r.Ticks.Max - r.Ticks.Min); });
    step([&] { x.offset = r.Ticks.FirstTick - r.Ticks.Min; });

    xHeight(x);
    xOverhang(x, [&](const std::function<void(const QString&)>& candidate) {
        for (int k = 0; k < r.Ticks.NumTicks; ++k)
            step([&] { candidate(FormatScaleValue(MajorTickValue(r.Ticks, k), r, s.DecimalSeparator)); });
        step([&] { candidate(FormatScaleValue(r.FullMin, r, s.DecimalSeparator)); });
        step([&] { candidate(FormatScaleValue(r.FullMax, r, s.DecimalSeparator)); });
    });

    xPositionsAndBaseline(x, r.Ticks.Interval);
    int dir = 1;
    step([&] {
        dir = std::fabs(r.Ticks.LastTick - r.Ticks.Max) >= std::fabs(r.Ticks.FirstTick - r.Ticks.Min) ? 1 : -1;
    });

    // Step 8: major ticks with labels, one minor tick per major tick.
    std::int16_t xPos = 0;
    for (int k = 0; k < r.Ticks.NumTicks; ++k) {
        step([&] { xPos = CInt16(k * x.S + x.P); });
        if (xMajorVisible(x, xPos)) {
            step([&] { x.pic.Line(xPos, x.T, xPos, x.T + s.MajorTickLength); });
            step([&] { xPrintLabel(x, FormatScaleValue(MajorTickValue(r.Ticks, k), r, s.DecimalSeparator), xPos); });
        }
        if (!booleanFormat && x.S > 500) {
            const double xm = xPos + dir * x.S / 2;
            if (xInBand(x, xm))
                step([&] { x.pic.Line(xm, x.T, xm, x.T + s.MinorTickLength); });
        }
    }

    step([&] { DrawXScaleLabel(s, index); });
    xWriteBack(x);
}

void DrawXScaleLog(ChartState& s, short index)
{
    if (!validIndex(index) || !s.picXScale[index])
        return;
    XRender x{s, s.XScaleState[index], *s.picXScale[index], index};
    ScaleState& r = x.r;
    if (!xStart(x))
        return;

    // Step 2: the sample is the longer of two labels near the ends of the range.
    QString sample;
    step([&] {
        QString first, second;
        if (r.Max - r.Min < 1) {
            first = FormatScaleValue(r.Max - (r.Max - r.Min) / 3, r, s.DecimalSeparator);
            second = FormatScaleValue(r.Min + (r.Max - r.Min) / 3, r, s.DecimalSeparator);
        } else {
            first = FormatScaleValue(r.Max, r, s.DecimalSeparator);
            second = FormatScaleValue(r.Min, r, s.DecimalSeparator);
        }
        sample = first.size() > second.size() ? first : second;
    });
    xLabelCountFromSample(x, sample);

    step([&] { storeTicks(r.Ticks, CalcScaleTicks(r.LogScale, r.DateTimeScale, r.KeepInterval, r.Ticks.DecadeStep, r.Min, r.Max, x.n)); });
    applyLogScaleInterval({s, true, index}, r, x.U / s.TwipsPerPixelX);
    if (r.Ticks.NumTicks < 2)
        return;

    const ScaleTicks& tk = r.Ticks;
    step([&] { x.S = divide(x.U * tk.DecadeStep, tk.LogMax - tk.LogMin); });
    step([&] { x.offset = tk.FirstDecade - tk.LogMin; });

    xHeight(x);
    const bool minorSteps = x.S > 1000;
    xOverhang(x, [&](const std::function<void(const QString&)>& candidate) {
        std::int16_t kS = 0, kE = 0;
        step([&] { kS = CInt16(divide(log10Of(r.FullMin) - tk.FirstDecade, tk.DecadeStep) - 1); });
        step([&] {
            kE = CInt16(platform::TruncInt32(divide(log10Of(r.FullMax) - tk.LastDecade, tk.DecadeStep)) + double(tk.NumTicks));
        });
        QString text = sample;
        for (int k = kS; k <= kE; ++k) {
            double v = 0;
            step([&] { v = pow10(k * tk.DecadeStep + tk.FirstDecade); });
            step([&] {
                if (r.FullMin <= v && v <= r.FullMax) {
                    text = FormatScaleValue(v, r, s.DecimalSeparator);
                    candidate(text);
                }
            });
            if (minorSteps && tk.NumTicks < 3) {
                step([&] {
                    double t = pow10(k * tk.DecadeStep) * tk.Interval;
                    if (t < 1E-13)
                        t = 1E-13;
                    if (r.FullMin <= v + t && v + t <= r.FullMax)
                        text = FormatScaleValue(v + t, r, s.DecimalSeparator);
                });
                if (k < -1)
                    text += QLatin1Char('A');
                candidate(text);
            }
        }
    });

    xPositionsAndBaseline(x, tk.DecadeStep);

    // Step 9: decades with labels, minor ticks at every step between them, and
    // minor labels where they have room.
    for (int k = 0; k < tk.NumTicks; ++k) {
        double xPos = 0;
        double v = 0;
        step([&] { xPos = finite(k * x.S + x.P); });
        step([&] { v = pow10(k * tk.DecadeStep + tk.FirstDecade); });
        if (xMajorVisible(x, xPos)) {
            step([&] { x.pic.Line(xPos, x.T, xPos, x.T + s.MajorTickLength); });
            step([&] { xPrintLabel(x, FormatScaleValue(v, r, s.DecimalSeparator), xPos); });
        }
        if (!minorSteps)
            continue;
        const auto fill = [&](const MinorStep& m, bool below) {
            const double logLo = log10Of(m.lo);
            const double logHi = log10Of(m.hi);
            ForEachMinorValue(r, m, below, StepEnd::HiBeyondMax, [&](double u, double t) {
                double xm = 0;
                step([&] { xm = finite(m.base + x.S * divide(log10Of(u) - logLo, logHi - logLo)); });
                const bool inBand = xInBand(x, xm);
                if (inBand)
                    step([&] { x.pic.Line(xm, x.T, xm, x.T + s.MinorTickLength); });
                if (holds([&] { return tk.LastDecade - tk.FirstDecade <= 2; }) && inBand) {
                    step([&] {
                        const QString text = FormatScaleValue(u, r, s.DecimalSeparator);
                        const double g = x.S * divide(log10Of(u + t) - log10Of(u), tk.LastDecade - tk.FirstDecade);
                        if (float(g) > float(1.25 * x.pic.TextWidth(text)))
                            xPrintLabel(x, text, xm);
                    });
                }
            });
        };
        if (k == 0) {
            step([&] {
                MinorStep m = stepBelowFirstDecade(tk);
                m.base = xPos - x.S;
                fill(m, true);
            });
        }
        step([&] {
            MinorStep m = stepAboveTick(tk, k);
            m.base = xPos;
            fill(m, false);
        });
    }

    step([&] { DrawXScaleLabel(s, index); });
    xWriteBack(x);
}

void DrawXScaleLabel(ChartState& s, short index)
{
    ScaleState& r = s.XScaleState.at(std::size_t(index));
    PictureBox& pic = *s.picXScale.at(std::size_t(index));

    pic.setCurrentY(s.MajorTickLength + pic.TextHeight(QStringLiteral("Ag")) + s.TickLabelGap);
    const std::int16_t base = CInt16(pic.Height());
    setPictureFont(pic, r.LabelFontColor, r.LabelFontBold, r.LabelFontItalic, r.LabelFontName, r.LabelFontSize,
                   r.LabelFontStrikethru, r.LabelFontUnderline);
    const QStringList lines = captionLines(r.Label);
    const double W = pic.ScaleWidth();
    for (const QString& line : lines) {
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

} // namespace Orvane4_4
