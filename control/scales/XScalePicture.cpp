#include "scales/ScalePictures.h"

#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/Screen.h"
#include "platform/Variant.h"
#include "platform/draw/PictureBox.h"
#include "scales/DateTicks.h"
#include "scales/ScaleFormat.h"
#include "scales/ScaleRenderSteps.h"
#include "scales/Ticks.h"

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
    Steps::quietly([&] { x.W = x.pic.ScaleWidth(); });
    Steps::quietly([&] { x.U = CInt16(x.W - 2.0 * x.r.LabelOverhang); });
    if (x.U <= 0)
        return false;
    Steps::quietly([&] {
        x.pic.Cls();
        x.s.XScaleGeneration[std::size_t(x.index)].cleared = true;
    });
    Steps::quietly([&] {
        setPictureFont(x.pic, x.r.TicksFontColor, x.r.TicksFontBold, x.r.TicksFontItalic, x.r.TicksFontName,
                       x.r.TicksFontSize, x.r.TicksFontStrikethru, x.r.TicksFontUnderline);
    });
    return true;
}

void xLabelCountFromSample(XRender& x, const QString& sample)
{
    Steps::quietly([&] {
        const double w = x.pic.TextWidth(sample);
        x.n = CInt16(divide(x.U, w * x.r.TickLabelSpacing + w) - 1);
    });
    if (x.n < 2)
        x.n = 2;
}

// Step 3, on a date-time scale that shows fewer than two labels: the count from the
// sample leaves room for as many labels as it counts intervals between ticks at whole
// steps beyond both ends, so a long pattern can get a single label in the range. Finer
// steps are taken while the labels that their ticks print within the range keep a gap
// of TickLabelSpacing times their width (at most that of "00") between them; the first
// whose labels are two or more and differ from their neighbours is kept, else the
// ticks first made.
void xSpreadDateLabels(XRender& x)
{
    ScaleState& r = x.r;
    if (r.KeepInterval || r.ScaleInterval != 0)
        return;
    double gap = 0;
    Steps::quietly([&] { gap = x.pic.TextWidth(QStringLiteral("00")); });
    struct Shown {
        double at, width;
        QString text;
    };
    // The labels within the range, with their distance along the band from its start.
    const auto shown = [&](const ScaleTicks& tk) {
        std::vector<Shown> labels;
        for (int k = 0; k < tk.NumTicks; ++k) {
            Steps::quietly([&] {
                const double v = MajorTickValue(tk, k);
                if (r.Min <= v && v <= r.Max) {
                    const QString text = FormatScaleValue(v, r, x.s.DecimalSeparator);
                    labels.push_back({divide(v - r.Min, r.Max - r.Min) * x.U, x.pic.TextWidth(text), text});
                }
            });
        }
        return labels;
    };
    int within = 0;
    for (int k = 0; k < r.Ticks.NumTicks && within < 2; ++k)
        Steps::quietly([&] {
            const double v = MajorTickValue(r.Ticks, k);
            within += r.Min <= v && v <= r.Max;
        });
    if (within >= 2)
        return;
    ScaleTicks tk = r.Ticks;
    while (true) {
        std::optional<ScaleTicks> finer;
        Steps::quietly([&] { finer = FinerDateTimeTicks(r.DateTimeFormat, tk, r.Min, r.Max); });
        // A step that is not finer (months that fell back to days outside the
        // calendar's years) ends the search.
        if (!finer || !(finer->Interval < tk.Interval))
            return;
        tk = *finer;
        const std::vector<Shown> labels = shown(tk);
        bool differ = true;
        for (std::size_t i = 1; i < labels.size(); ++i) {
            const double w = (labels[i - 1].width + labels[i].width) / 2;
            if (labels[i].at - labels[i - 1].at < w + std::min(gap, w * r.TickLabelSpacing))
                return;
            differ = differ && labels[i].text != labels[i - 1].text;
        }
        if (labels.size() >= 2 && differ) {
            storeTicks(r.Ticks, tk);
            return;
        }
    }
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
    Steps::quietly([&] {
        const double tppx = platform::twipsPerPixelX();
        const std::int32_t p = CInt32(x.pic.TextWidth(widestText) * 1.05 / 2 / tppx);
        x.r.LabelOverhang = CInt16(tppx * p);
    });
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

// A label centred under position xPos, below the major ticks.
void xPrintLabel(XRender& x, const QString& text, double xPos)
{
    Steps::quietly([&] { x.pic.setCurrentX(xPos - x.pic.TextWidth(text) / 2); });
    Steps::quietly([&] { x.pic.setCurrentY(static_cast<double>(x.T) + x.s.MajorTickLength + x.s.TickLabelGap); });
    Steps::quietly([&] { x.pic.Print(text); });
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

// On a log scale, the longer of two labels near the ends of the range.
QString logSample(const ChartState& s, const ScaleState& r)
{
    QString sample;
    Steps::quietly([&] {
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
    return sample;
}

// The labels measured for a log scale's overhang: the decades within the full range
// and, on a scale of fewer than three decades with minor steps, a label one minor
// step above each.
void logLabels(XRender& x, const QString& sample, bool minorSteps, const std::function<void(const QString&)>& candidate)
{
    const ChartState& s = x.s;
    const ScaleState& r = x.r;
    const ScaleTicks& tk = r.Ticks;
    std::int16_t kS = 0, kE = 0;
    measuredDecades(r, kS, kE);
    QString text = sample;
    for (int k = kS; k <= kE; ++k) {
        double v = 0;
        Steps::quietly([&] { v = pow10(k * tk.DecadeStep + tk.FirstDecade); });
        Steps::quietly([&] {
            if (r.FullMin <= v && v <= r.FullMax) {
                text = FormatScaleValue(v, r, s.DecimalSeparator);
                candidate(text);
            }
        });
        if (minorSteps && tk.NumTicks < 3) {
            Steps::quietly([&] {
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
}

// One X scale picture; steps says whether it is linear or log.
void drawXScale(ChartState& s, short index, const ScaleSteps steps)
{
    if (!validIndex(index) || !s.picXScale[index])
        return;
    XRender x{s, s.XScaleState[index], *s.picXScale[index], index};
    ScaleState& r = x.r;
    if (!xStart(x))
        return;

    // Step 2: a sample label sets how many labels fit.
    const QString sample = steps.log ? logSample(s, r) : r.DateTimeScale ? dateSample(r) : numberSample(r);
    xLabelCountFromSample(x, sample);
    const bool booleanFormat = !steps.log && IsBooleanNumericFormat(r.NumericFormat) && !r.DateTimeScale;
    if (booleanFormat)
        x.n = 1;

    // Step 3: ticks.
    steps.makeTicks({s, true, index}, r, x.n, booleanFormat, x.U / s.TwipsPerPixelX);
    if (r.DateTimeScale && !steps.log)
        xSpreadDateLabels(x);
    // Ticks that could not be made leave the picture alone. A single tick (a Boolean
    // format over a range wider than its one step) is drawn as any other, so that the
    // picture shows this range and not what an earlier drawing left.
    if (r.Ticks.NumTicks < 1)
        return;

    const ScaleTicks& tk = r.Ticks;
    Steps::quietly([&] { x.S = steps.spacing(x.U, tk); });
    Steps::quietly([&] { x.offset = steps.firstOffset(tk); });

    xHeight(x);
    const bool logMinorSteps = steps.log && x.S > 1000;
    xOverhang(x, [&](const std::function<void(const QString&)>& candidate) {
        if (steps.log)
            logLabels(x, sample, logMinorSteps, candidate);
        else
            linearLabels(s, r, candidate);
    });

    xPositionsAndBaseline(x, steps.stepValue(tk));
    int dir = 1;
    dir = std::fabs(tk.LastTick - tk.Max) >= std::fabs(tk.FirstTick - tk.Min) ? 1 : -1;

    // Step 8: major ticks with labels; between them, one minor tick per major tick on a
    // linear scale, minor ticks at every step (and minor labels where they have room)
    // on a log one.
    double xPos = 0;
    for (int k = 0; k < tk.NumTicks; ++k) {
        steps.placeMajor(xPos, MajorTickSteps(tk, k) * x.S + x.P);
        const std::optional<double> v = steps.majorValue(tk, k);
        if (xMajorVisible(x, xPos)) {
            Steps::quietly([&] { x.pic.Line(xPos, x.T, xPos, x.T + s.MajorTickLength); });
            if (v)
                Steps::quietly([&] { xPrintLabel(x, FormatScaleValue(*v, r, s.DecimalSeparator), xPos); });
        }
        if (steps.log) {
            if (logMinorSteps)
                logMinorTicks(
                    r, x.S, k, xPos, 1, StepEnd::HiBeyondMax, [&](double xm) { return xInBand(x, xm); },
                    [&](double xm) { x.pic.Line(xm, x.T, xm, x.T + s.MinorTickLength); },
                    [&](double u, double t, double xm) {
                        const QString text = FormatScaleValue(u, r, s.DecimalSeparator);
                        const double g = x.S * divide(log10Of(u + t) - log10Of(u), tk.LastDecade - tk.FirstDecade);
                        if (float(g) > float(1.25 * x.pic.TextWidth(text)))
                            xPrintLabel(x, text, xm);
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
