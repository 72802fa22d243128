#include "scales/ScaleFormat.h"

#include "Orvane4_4/ScaleClass.h"
#include "platform/Convert.h"
#include "platform/DecimalDigits.h"
#include "platform/KeptCache.h"
#include "platform/Format.h"
#include "platform/OleDate.h"
#include "platform/RuntimeError.h"
#include "platform/Str.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <optional>

namespace Orvane4_4 {
namespace {

// Digits after the decimal separator that a number's default text stands for. A plain
// text counts the digits after the separator; an exponent text counts them as the number
// would be written out ("1E-07" and "2.5E-07" have 7 and 8), so tiny steps keep their
// decimals.
int textDecimals(const QString& text, const QString& sep)
{
    const int ePos = text.indexOf(QLatin1Char('E'));
    const QString mantissa = ePos < 0 ? text : text.left(ePos);
    const int sepPos = sep.isEmpty() ? -1 : mantissa.indexOf(sep);
    const int mantissaDecimals = sepPos < 0 ? 0 : int(mantissa.size() - sepPos - sep.size());
    if (ePos < 0)
        return mantissaDecimals;
    const int exponent = text.mid(ePos + 1).toInt();
    return std::max(0, mantissaDecimals - exponent);
}

// The runtime's logarithm: error 5 for a value that is not positive.
double log10Checked(double v)
{
    if (!(v > 0))
        throw platform::RuntimeError(platform::err::InvalidProcedureCall);
    return std::log10(v);
}

// The runtime's division: 11 for x / 0, 6 for 0 / 0 or a result beyond a double.
double divideChecked(double a, double b)
{
    if (b == 0)
        throw platform::RuntimeError(a == 0 ? platform::err::Overflow : platform::err::DivisionByZero);
    const double q = a / b;
    if (!std::isfinite(q))
        throw platform::RuntimeError(platform::err::Overflow);
    return q;
}

double finiteChecked(double v)
{
    if (!std::isfinite(v))
        throw platform::RuntimeError(platform::err::Overflow);
    return v;
}

// Runs one step of a procedure that passes over its own failures.
template <class Step>
void skipOnFailure(Step&& step)
{
    try {
        step();
    } catch (const platform::RuntimeError&) {
    }
}

// The log-scale step that governs the decimals of a value in decade k.
double logStep(const ScaleTicks& t, short k, bool intervalForFirstTwo)
{
    if (t.NumTicks <= 2 && intervalForFirstTwo)
        return t.Interval;
    return finiteChecked(std::pow(10.0, k * t.DecadeStep) * t.Interval);
}

// The most significant digits a label writes: those a double holds.
constexpr int kLabelDigits = 15;

// The exponent form of the number patterns with a mantissa of the given decimals:
// "0.0E+00" writes 2.5E+40.
QString exponentPattern(int decimals)
{
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) + QStringLiteral("E+00")
                        : QStringLiteral("0E+00");
}

// The place of the first significant digit of v: 0 for units, -1 for tenths; none
// for 0 or a value that is not finite.
std::optional<int> leadingPlace(double v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const platform::detail::DecimalDigits digits = platform::detail::toDigits15(v);
    if (digits.isZero())
        return std::nullopt;
    return digits.point - 1;
}

// The "(Auto)" text of a value whose step needs `decimals` decimals. Plain, with digit
// grouping and no decimals beyond the 15 significant digits a double holds; in exponent
// form when asked or when the whole part alone needs more than 15 digits, its mantissa
// with the decimals that tell steps of `step` apart (none for a step that is not
// positive), at most 14. The digits are counted from the first digit of `top`, the
// largest label of the scale (the value itself when top is 0), so that every label
// of a scale is written with the same decimals: "0.0E+00", "5.0E+14", "1.0E+15"; or
// they are scaleMantissa, where the scale gives them.
QString autoText(double value, int decimals, double step, bool exponent, double top,
                 std::optional<int> scaleMantissa = std::nullopt)
{
    if (!std::isfinite(value))
        return platform::formatNumber(value, decimals);
    const std::optional<int> own = leadingPlace(value);
    const std::optional<int> scaleLead = leadingPlace(top);
    if (!own && !scaleLead)
        return exponent ? QStringLiteral("0") : platform::formatNumber(value, decimals);
    const int lead = scaleLead ? std::max(*scaleLead, own.value_or(*scaleLead)) : *own;
    if (!exponent && (!own || *own < kLabelDigits))
        return platform::formatNumber(value, std::clamp(decimals, 0, std::max(0, kLabelDigits - 1 - lead)));
    int mantissaDecimals = 0;
    if (scaleMantissa) {
        mantissaDecimals = *scaleMantissa;
    } else if (std::isfinite(step) && step > 0) {
        const platform::detail::DecimalDigits s = platform::detail::toDigits15(step);
        mantissaDecimals = std::clamp(lead - (s.point - s.count), 0, kLabelDigits - 1);
    }
    return platform::format(value, exponentPattern(mantissaDecimals));
}

// The mantissa decimals of every exponent label of a log scale, major or minor: the
// most that a decade of its range needs to tell the steps of its labels apart,
// counted from the decade's own first digit, so "3.0E+10" and "1.1E+11" where the
// steps are 1E+10 throughout, and "4.5E-21" and "1.0E-20" where the steps below the
// first decade are a tenth of those above. None where the ticks give no decades.
std::optional<int> logMantissaDecimals(const ScaleTicks& t)
{
    try {
        const double lo = std::floor(divideChecked(std::min(t.LogMin, t.LogMax) - t.FirstDecade, t.DecadeStep));
        const double hi = std::floor(divideChecked(std::max(t.LogMin, t.LogMax) - t.FirstDecade, t.DecadeStep));
        int most = 0;
        const auto take = [&](double k) {
            const short d = platform::CInt16(k);
            const double step = logStep(t, d, d >= 0 && d <= 1);
            const platform::detail::DecimalDigits s = platform::detail::toDigits15(step);
            if (!(step > 0) || s.isZero())
                return;
            const double decade = std::floor(t.FirstDecade + k * t.DecadeStep + 1E-9);
            most = std::max(most, std::clamp(int(decade) - (s.point - s.count), 0, kLabelDigits - 1));
        };
        // Outside the first two decades each step stands to its decade as at the ends.
        take(lo);
        take(hi);
        for (double k = std::max(lo, -1.0); k <= std::min(hi, 2.0); ++k)
            take(k);
        return most;
    } catch (const platform::RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

bool IsBooleanNumericFormat(const QString& numericFormat)
{
    return numericFormat == QLatin1String("True/False") || numericFormat == QLatin1String("Yes/No")
        || numericFormat == QLatin1String("On/Off");
}

bool LoadScaleFormat(ScaleState& r, const ScaleClass& settings)
{
    r.DateTimeScale = settings.FormatStyle() == fsDateTime;
    if (r.DateTimeScale) {
        r.DateTimeFormat = settings.DateTimeFormat();
        r.NumericFormat.clear();
    } else {
        r.NumericFormat = settings.NumericFormat();
        r.DateTimeFormat.clear();
    }
    return r.DateTimeScale;
}

void InitScaleSettings(ScaleStateArray& xScaleState, ScaleStateArray& yScaleState)
{
    for (ScaleStateArray* records : {&yScaleState, &xScaleState}) {
        for (ScaleState& r : *records) {
            r.Visible = true;
            r.LogScale = false;
            r.ShowTickMarks = true;
            r.ScaleWidthHeight = 0;
            r.NumericFormat = AutoNumericFormat();
            r.LabelOverhang = 0;
            r.TicksFontColor = 0;
            r.TicksFontName = QStringLiteral("Arial");
            r.TicksFontSize = 8;
            r.TicksFontItalic = r.TicksFontBold = r.TicksFontStrikethru = r.TicksFontUnderline = false;
            r.LabelFontName = QStringLiteral("Arial");
            r.LabelFontSize = 8;
            r.LabelFontItalic = r.LabelFontBold = r.LabelFontStrikethru = r.LabelFontUnderline = false;
        }
    }
}

QString GetDecimalSeparator()
{
    // The separator the default text writes: "." or "," in most locales, but U+066B in
    // some, whose decimals a "," would not find.
    return platform::decimalSeparator();
}

int CalcDecimalPlaces(double value, const ScaleState& scale, const QString& decimalSeparator)
{
    const ScaleTicks& t = scale.Ticks;
    int result = 0;
    if (scale.LogScale) {
        short k = 0;
        skipOnFailure([&] { k = platform::TruncInt16(divideChecked(log10Checked(value) - t.FirstDecade, t.DecadeStep)); });
        double s = 0;
        skipOnFailure([&] { s = logStep(t, k, k >= 1); });
        const int d = textDecimals(platform::doubleToText(s), decimalSeparator);
        result = d > 0 ? d + 1 : (s > 10 ? 0 : 1);
    } else {
        short e = 0;
        skipOnFailure([&] { e = platform::CInt16(log10Checked(t.Interval)); });
        if (e < -6)
            return 1 - e;
        const int d = textDecimals(platform::doubleToText(t.Interval), decimalSeparator);
        result = d > 0 ? d + 1 : (e <= 1 ? 1 : 0);
    }
    return result;
}

QString FormatReadOutValue(double value, int decimals, const ScaleState& scale)
{
    const double step = scale.LogScale ? std::fabs(value) / 1000 : scale.Ticks.Interval / 10;
    return autoText(value, decimals, step, scale.ExponentLabels, 0);
}

QString FormatDateTimeMs(double value, const QString& pattern)
{
    if (!platform::oleInRange(value))
        throw platform::RuntimeError(platform::err::Overflow);
    static const QString fff = QStringLiteral("fff");
    if (!pattern.contains(fff))
        return platform::format(platform::Variant::date(value), pattern);

    // The fraction of a second of the time of day (which runs forward within the day,
    // also before 30 December 1899), rounded to milliseconds with halves to even.
    const double dayFraction = std::fabs(value - std::trunc(value));
    const double seconds = dayFraction * 86400.0;
    const double f = seconds - std::floor(seconds);
    double m = std::nearbyint(f * 1000.0) / 1000.0;
    if (m == 1.0)
        m = 0; // the date formatting's rounding carries the time to the next second
    // Taking the milliseconds off leaves a whole second for the date formatting.
    const double shift = m / 86400.0;
    const double whole = value < 0 ? value + shift : value - shift;
    QString text = platform::format(platform::Variant::date(whole), pattern);
    const QString ms = platform::format(m * 1000.0, QStringLiteral("000"));
    text.replace(fff, ms);
    return text;
}

namespace {

// A label's text is kept by all it is made of: the value, the form (a date-time
// pattern, a number pattern, or the automatic text of a linear scale with its step,
// its largest tick and the exponent flag), the decimal separator and the locale whose
// symbols the texts write. A tick that only moves (a trend's X scale following its
// newest samples, a scale drawn again over a shifted range) keeps its text.
enum class LabelForm : quint8 { DateTime, Pattern, Auto };

struct LabelTextKey {
    std::uint64_t value = 0;
    LabelForm form = LabelForm::Auto;
    QString pattern;
    std::uint64_t step = 0, top = 0;
    bool exponent = false;
    QString separator;
    QLocale locale;
    bool operator==(const LabelTextKey&) const = default;
};

size_t qHash(const LabelTextKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.value, quint8(k.form), k.pattern, k.step, k.top, k.exponent, k.separator, k.locale);
}

using KeptLabelTexts = platform::KeptCache<LabelTextKey, QString>;

KeptLabelTexts& keptLabelTexts()
{
    thread_local KeptLabelTexts kept(kMaxKeptLabelTexts, kMaxKeptLabelTextBytes);
    return kept;
}

template <class Make>
QString keptLabelText(LabelTextKey key, Make&& make)
{
    KeptLabelTexts& kept = keptLabelTexts();
    if (std::optional<QString> text = kept.find(key))
        return *std::move(text);
    QString text = make();
    const qsizetype bytes = qsizetype(sizeof(LabelTextKey)) + 2 * (text.size() + key.pattern.size() + key.separator.size());
    kept.insert(std::move(key), text, bytes);
    return text;
}

QString formatScaleValue(double value, const ScaleState& scale, const QString& decimalSeparator);

} // namespace

QString FormatScaleValue(double value, const ScaleState& scale, const QString& decimalSeparator)
{
    if (!LabelTextsKept || scale.LogScale)
        return formatScaleValue(value, scale, decimalSeparator);
    LabelTextKey key;
    key.value = std::bit_cast<std::uint64_t>(value);
    key.separator = decimalSeparator;
    if (scale.DateTimeScale) {
        key.form = LabelForm::DateTime;
        key.pattern = scale.DateTimeFormat;
    } else if (scale.NumericFormat != AutoNumericFormat()) {
        key.form = LabelForm::Pattern;
        key.pattern = scale.NumericFormat;
    } else {
        const ScaleTicks& t = scale.Ticks;
        key.step = std::bit_cast<std::uint64_t>(t.Interval);
        key.top = std::bit_cast<std::uint64_t>(std::max(std::fabs(t.FirstTick), std::fabs(t.LastTick)));
        key.exponent = scale.ExponentLabels;
    }
    return keptLabelText(std::move(key), [&] { return formatScaleValue(value, scale, decimalSeparator); });
}

namespace {

QString formatScaleValue(double value, const ScaleState& scale, const QString& decimalSeparator)
{
    if (scale.DateTimeScale)
        return FormatDateTimeMs(value, scale.DateTimeFormat);
    if (scale.NumericFormat != AutoNumericFormat())
        return platform::format(value, scale.NumericFormat);

    const ScaleTicks& t = scale.Ticks;
    int decimals = 0;
    double step = t.Interval;
    // The largest label of the scale: the ends of the ticks of a linear scale, the top
    // of a log range within a decade (whose labels step linearly); on a log scale of
    // decades each label has its own.
    double top = std::max(std::fabs(t.FirstTick), std::fabs(t.LastTick));
    std::optional<int> mantissa;
    if (scale.LogScale) {
        mantissa = logMantissaDecimals(t);
        const bool linearSteps = t.NumTicks <= 2 && t.LogMax - t.LogMin <= 1;
        top = linearSteps ? t.Max : 0;
        const double L = log10Checked(value);
        // An exact decade: the logarithm, taken to the 15 significant digits of number
        // formatting, is a whole number.
        const auto readBack = platform::parseNumber(platform::formatNumber(L, 300, false));
        if (readBack && *readBack == std::nearbyint(L)) {
            decimals = value >= 1 ? 0 : textDecimals(platform::doubleToText(value), decimalSeparator);
            step = linearSteps ? t.Interval : value;
        } else {
            // The step the value's tick sits on: rounded down, so that a value below
            // the first labelled decade takes the step below it, as its tick does.
            const short k = platform::TruncInt16(std::floor(divideChecked(L - t.FirstDecade, t.DecadeStep)));
            step = logStep(t, k, k >= 0 && k <= 1);
            decimals = textDecimals(platform::doubleToText(step), decimalSeparator);
        }
    } else {
        decimals = textDecimals(platform::doubleToText(t.Interval), decimalSeparator);
    }
    return autoText(value, decimals, step, scale.ExponentLabels, top, mantissa);
}

} // namespace

bool LabelTextsKept = true;

qsizetype KeptLabelTextCount()
{
    return keptLabelTexts().size();
}

} // namespace Orvane4_4
