#include "scales/ScalePictures.h"

#include "state/ChartState.h"
#include "state/ScaleMemo.h"
#include "state/StepTrap.h"
#include "platform/Convert.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"
#include "platform/draw/PictureBox.h"
#include "scales/DateTicks.h"
#include "scales/LabelLayout.h"
#include "scales/ScaleFormat.h"
#include "scales/ScaleRenderSteps.h"
#include "scales/Ticks.h"

#include <QFontMetricsF>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>

// The Y scale pictures (the steps they share with the X ones: ScaleRenderSteps.h).

namespace Orvane4_4 {

using namespace scalerender;

namespace {

using platform::CInt16;
using platform::CInt32;
using platform::PictureBox;
using platform::RuntimeError;

// The widest plain label a Y scale writes is a quarter of the chart's width: with
// another scale's labels beside it, the plot keeps half the chart. Wider labels take
// the exponent form where it is narrower.
constexpr double kYLabelShare = 4;

std::int16_t sum16(long long v)
{
    return platform::CheckedInt16(v);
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

// Step 1: the usable height and the label count, measured in this scale's ticks
// font (not whatever font the picture holds from its last drawing). False when
// there is no room.
bool yLabelCount(YRender& y, bool booleanFormat)
{
    Steps::quietly([&] { y.Hp = y.pic.ScaleHeight(); });
    Steps::quietly([&] { y.H = CInt16(y.Hp - 2.0 * y.r.LabelOverhang); });
    if (y.H <= 0)
        return false;
    if (booleanFormat) {
        y.n = 1;
        return true;
    }
    Steps::quietly([&] {
        SetYTicksFont(y.s, y.index);
        const double a = y.pic.TextHeight(QStringLiteral("A"));
        y.n = CInt16(divide(y.H, a * y.r.TickLabelSpacing + a) - 1);
    });
    if (y.n < 2)
        y.n = 2;
    return true;
}

// A caption line as it fits `length` along the picture in its font: whole, or cut
// at its end and followed by an ellipsis (the font's own character where it has one,
// else three dots); empty where not even its first character and the ellipsis fit.
QString shortenedToFit(const PictureBox& pic, const QString& line, double length)
{
    if (pic.TextWidth(line) <= length)
        return line;
    const QString ellipsis = QFontMetricsF(pic.currentFont()).inFontUcs4(0x2026) ? QString(QChar(0x2026))
                                                                                : QStringLiteral("...");
    for (qsizetype n = line.size() - 1; n > 0; --n) {
        // A cut never splits a surrogate pair.
        if (line.at(n).isLowSurrogate())
            continue;
        const QString kept = line.left(n).trimmed();
        if (!kept.isEmpty() && pic.TextWidth(kept + ellipsis) <= length)
            return kept + ellipsis;
    }
    return QString();
}

// Step 4: clear, and print the caption rotated, one upward column per line; a line
// longer than the picture is shortened at its end.
void yCaption(YRender& y)
{
    Steps::quietly([&] {
        y.pic.Cls();
        y.s.YScaleGeneration[std::size_t(y.index)].cleared = true;
    });
    if (y.r.Label.isEmpty()) {
        y.C = 0;
        return;
    }
    Steps::quietly([&] { SetYLabelFont(y.s, y.index); });
    std::int16_t h = 0;
    Steps::quietly([&] { h = CInt16(y.pic.TextHeight(QStringLiteral("Ag"))); });
    const QStringList lines = captionLines(y.r.Label);
    const int m = int(lines.size());
    Steps::quietly([&] { y.C = CInt16(3 * y.s.TwipsPerPixelX + sum16(static_cast<long long>(h) * m)); });
    for (int j = 1; j <= m; ++j) {
        QString line = lines[j - 1];
        double w = 0;
        double x = 0;
        double yy = 0;
        Steps::quietly([&] { line = shortenedToFit(y.pic, line, y.Hp); });
        if (line.isEmpty())
            continue;
        Steps::quietly([&] { w = y.pic.TextWidth(line); });
        Steps::quietly([&] { x = CInt32(double(y.C) / m * (j - 1)); });
        Steps::quietly([&] { yy = CInt32((y.Hp - w) / 2 + w); });
        Steps::quietly([&] { PrintRotatedText(y.pic, line, 900, &x, &yy); });
    }
}

// Step 6: the picture's width, from the widest label unless the scale has a fixed one.
// False where the width is the one the picture had.
bool yWidth(YRender& y, const std::function<void(const std::function<void(const QString&)>&)>& candidates)
{
    if (y.r.KeepInterval)
        return false;
    if (y.r.ScaleWidthHeight != 0)
        return Steps::quietly([&] { y.pic.setWidth(double(float(y.r.ScaleWidthHeight))); });
    std::int32_t widest = 0;
    candidates([&](const QString& text) {
        Steps::quietly([&] {
            const double w = y.pic.TextWidth(widenForMeasure(text, y.s, y.r));
            if (w > widest)
                widest = CInt32(w);
        });
    });
    return Steps::quietly([&] {
        const long long width = static_cast<long long>(y.C) + widest + y.s.MajorTickLength + y.s.TickLabelGap;
        y.pic.setWidth(double(platform::CInt32(double(width))));
    });
}

// Step 7: the tick columns and the axis line along the right edge.
void yColumnsAndAxis(YRender& y, bool logScale)
{
    double Wp = 0;
    Steps::quietly([&] { Wp = y.pic.ScaleWidth(); });
    Steps::quietly([&] { y.xM = CInt16(Wp - y.s.MajorTickLength); });
    Steps::quietly([&] { y.xN = CInt16(Wp - y.s.MinorTickLength); });
    Steps::quietly([&] { y.xA = CInt16(Wp - y.s.TwipsPerPixelX); });
    Steps::quietly([&] {
        const double bottom = logScale ? y.Hp - y.r.LabelOverhang : y.Hp - y.r.LabelOverhang + y.s.TwipsPerPixelY;
        y.pic.Line(y.xA, y.r.LabelOverhang, y.xA, bottom);
    });
}

// A label centred on its tick at height yPos, right-aligned against the tick marks.
void yPrintLabel(YRender& y, const QString& text, double yPos)
{
    double top = 0;
    double left = 0;
    Steps::quietly([&] { top = yPos - y.pic.TextHeight(text) / 2; });
    Steps::quietly([&] { left = sum16(static_cast<long long>(y.xM) - y.s.TickLabelGap) - y.pic.TextWidth(text); });
    Steps::quietly([&] { y.pic.setCurrentY(top); });
    Steps::quietly([&] { y.pic.setCurrentX(left); });
    Steps::quietly([&] { y.pic.Print(text); });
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

// False where the end position could not be computed (it keeps the one before).
bool yWriteBack(YRender& y)
{
    y.r.Ticks.TickSpacing = y.S;
    y.r.Ticks.FirstTickPos = y.Hp - y.B;
    return Steps::quietly(
        [&] { y.r.Ticks.TickEndPos = finite(y.r.Ticks.FirstTickPos - y.r.Ticks.NumTicks * y.r.Ticks.TickSpacing); });
}

// The labels measured for a log scale's width: the decades within the full range and,
// with minor steps, every minor value up to the last decade.
void logLabels(YRender& y, bool minorSteps, const std::function<void(const QString&)>& candidate)
{
    const ChartState& s = y.s;
    const ScaleState& r = y.r;
    const ScaleTicks& tk = r.Ticks;
    std::int16_t kS = 0, kE = 0;
    measuredDecades(r, kS, kE);
    const MeasuredRange measured = measuredLogRange(r);
    for (int k = kS; k <= kE; ++k) {
        Steps::quietly([&] {
            const double v = LogTickValue(tk, k);
            if (measured.holds(v))
                candidate(MeasuredLogLabel(
                    s, r, v, [&](const QString& text) { return y.pic.TextWidth(text); },
                    s.ChartScaleWidth / kYLabelShare));
        });
        if (minorSteps && k < tk.NumTicks) {
            const auto labels = [&](double u, double) {
                Steps::quietly([&] { candidate(FormatScaleValue(u, r, s.DecimalSeparator)); });
            };
            if (k == 0)
                Steps::quietly([&] { ForEachMinorValue(r, stepBelowFirstDecade(tk), true, StepEnd::MaxWellBelowHi, labels); });
            Steps::quietly([&] { ForEachMinorValue(r, stepAboveTick(tk, k), false, StepEnd::MaxWellBelowHi, labels); });
        }
    }
}

// One Y scale picture; steps says whether it is linear or log.
void drawYScale(ChartState& s, short index, const ScaleSteps steps)
{
    if (!validIndex(index) || !s.picYScale[index])
        return;
    YRender y{s, s.YScaleState[index], *s.picYScale[index], index};
    ScaleState& r = y.r;
    const bool booleanFormat = !steps.log && IsBooleanNumericFormat(r.NumericFormat) && !r.DateTimeScale;

    if (!yLabelCount(y, booleanFormat))
        return;

    // Step 2: ticks.
    const bool madeTicks = steps.makeTicks({s, false, index}, r, y.n, booleanFormat, y.H / s.TwipsPerPixelY);
    // Ticks that could not be made leave the picture alone. A single tick (a Boolean
    // format over a range wider than its one step) is drawn as any other, so that the
    // picture shows this range and not what an earlier drawing left.
    if (r.Ticks.NumTicks < 1)
        return;

    // Step 3: spacing; values grow upwards from the bottom of the band.
    const ScaleTicks& tk = r.Ticks;
    Steps::quietly([&] { y.S = steps.spacing(y.H, tk); });
    Steps::quietly([&] { y.B = divide(steps.firstOffset(tk), steps.stepValue(tk)) * y.S + r.LabelOverhang; });

    yCaption(y);
    Steps::quietly([&] { SetYTicksFont(s, index); });
    steps.chooseLabelForm(
        s, r, [&](const QString& text) { return y.pic.TextWidth(text); }, s.ChartScaleWidth / kYLabelShare);

    // Every major tick's place and the label of each within the band, written once:
    // the width holds every one of them, and the drawing prints those the layout keeps.
    const MajorTicks major = majorTicks(
        steps, s, r, [&](int k) { return y.Hp - y.B - MajorTickSteps(tk, k) * y.S; },
        [&](double yPos) { return yMajorVisible(y, yPos); });
    const bool logMinorSteps = steps.log && y.S > 1000;
    const bool widthSet = yWidth(y, [&](const std::function<void(const QString&)>& candidate) {
        if (steps.log)
            logLabels(y, logMinorSteps, candidate);
        else
            linearLabels(s, r, candidate);
        for (const TickText& t : major.texts)
            candidate(t.text);
    });

    yColumnsAndAxis(y, steps.log);

    // Step 8: major ticks with labels; between them, one minor tick per major tick
    // toward the end of the range with the larger margin on a linear scale, minor
    // ticks at every step (and minor labels where a short range leaves room for them)
    // on a log one.
    int dir = -1;
    dir = std::fabs(tk.LastTick - tk.Max) < std::fabs(tk.FirstTick - tk.Min) ? 1 : -1;
    double a = 0;
    if (steps.log)
        Steps::quietly([&] { a = y.pic.TextHeight(QStringLiteral("A")); });
    // The labels laid out apart from the drawing, which only prints them.
    const auto height = [&](const QString& text) { return y.pic.TextHeight(text); };
    const std::vector<std::optional<PlacedLabel>> labelOf = major.byTick(LayOutYLabels(major.texts, height, y.Hp));
    for (int k = 0; k < tk.NumTicks; ++k) {
        const double yPos = major.places[std::size_t(k)];
        if (yMajorVisible(y, yPos))
            Steps::quietly([&] { y.pic.Line(y.xM, yPos, y.xM + s.MajorTickLength, yPos); });
        if (const std::optional<PlacedLabel>& l = labelOf[std::size_t(k)])
            yPrintLabel(y, l->text, l->from + l->length / 2);
        if (steps.log) {
            if (logMinorSteps)
                logMinorTicks(
                    r, y.S, k, yPos, -1, StepEnd::MaxWellBelowHi, [&](double ym) { return yInBand(y, ym); },
                    [&](double ym) { y.pic.Line(y.xN, ym, y.xN + s.MinorTickLength, ym); },
                    [&](double u, double t, double ym) {
                        const double g = y.S * divide(log10Of(u + t) - log10Of(u), tk.DecadeStep);
                        if (float(g) > float(a))
                            yPrintLabel(y, FormatScaleValue(u, r, s.DecimalSeparator), ym);
                    });
        } else if (!booleanFormat && y.S > 500) {
            const double ym = yPos + dir * y.S / 2;
            if (yInBand(y, ym))
                Steps::quietly([&] { y.pic.Line(y.xN, ym, y.xN + s.MinorTickLength, ym); });
        }
    }

    // As an X scale's (drawXScale): nothing the drawing before left was read.
    if (yWriteBack(y) && madeTicks && widthSet && s.YScaleGeneration[std::size_t(index)].cleared
        && platform::fontSizeFits(r.TicksFontSize) && platform::fontSizeFits(r.LabelFontSize))
        WroteItsLeftovers(s, false, index);
}

} // namespace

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

void DrawYScaleLinear(ChartState& s, short index)
{
    drawYScale(s, index, ScaleSteps{false});
}

void DrawYScaleLog(ChartState& s, short index)
{
    drawYScale(s, index, ScaleSteps{true});
}

} // namespace Orvane4_4
