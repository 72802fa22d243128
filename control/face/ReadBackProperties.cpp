// Read-back values: coordinates under the crosshair, displayed and absolute ranges,
// and a profile's value at an X position.
#include "Orvane4_4.h"
#include "state/CheckedMath.h"
#include "state/ChartState.h"
#include "state/DataStore.h"
#include "state/ProfileValue.h"
#include "state/StepTrap.h"
#include "platform/Str.h"
#include "scales/PlotCoord.h"
#include "scales/ScaleFormat.h"

namespace Orvane4_4 {
namespace {

const QString kIndexOutOfBounds = QStringLiteral("Array index out of bounds");

// Host numbers start at 1 and the arrays at 0, so every caller subtracts 1 after this test. With
// count 3, numbers 1 to 3 pass, while 0, negatives and 4 fail.
bool inRange(short n, short count) { return n >= 1 && n <= count; }

// The text getters report a bad number without it; the range getters name it.
void reportIndex(ChartState& s, const QString& property, const QString& message)
{
    s.log.ErrorMessage = message;
    LogErrorMessage(s.log, QStringLiteral("Get ") + property, message);
}

void reportNumberedIndex(ChartState& s, const QString& property, short n)
{
    reportIndex(s, property, QStringLiteral("Array index (") + QString::number(n) + QStringLiteral(") out of bounds"));
}

// Shared by every setter below: the assignment is logged under "Let" and the control's state stays
// as it was. The getters log under "Get", so the two directions can be told apart.
void reportNotSupported(ChartState& s, const QString& property)
{
    LogErrorMessage(s.log, QStringLiteral("Let ") + property, QStringLiteral("Setting ") + property + QStringLiteral(" is not supported"));
}

// A getter passes over its own failures and returns what it has.
template <class T, class F>
T quietValue(T fallback, F&& f)
{
    // The fallback is in place before f runs, and the assignment happens only once f has returned.
    // An f that throws halfway therefore leaves the fallback as the answer.
    T value = std::move(fallback);
    Steps::quietly([&] { value = f(); });
    return value;
}

// Serves all eight range getters. The limit is the number of scales in use, not the size of the
// array: with count 3, number 3 reads element 2, and number 4 is reported and gives 0. As 0 can
// also be a real limit, only the logged message tells the two apart.
double rangeValue(ChartState& s, const QString& property, short n, short count, const Ten<double>& values)
{
    return quietValue(0.0, [&] {
        if (!inRange(n, count)) {
            reportNumberedIndex(s, property, n);
            return 0.0;
        }
        return checked::at(values, std::size_t(n - 1));
    });
}

QString coordinate(ChartState& s, const QString& property, short n, short count, bool isXAxis, bool formatted)
{
    return quietValue(QString(), [&] {
        // This test has to come first, because the stack lookups below index their arrays with n -
        // 1 unchecked.
        if (!inRange(n, count)) {
            reportIndex(s, property, kIndexOutOfBounds);
            return QString();
        }
        // Crosshairs being off is a normal state, so it gives empty text without a report.
        if (!s.CrosshairsMode)
            return QString();
        // A Y scale of a stack not shown has no read-out, and no place to read one at.
        if (!isXAxis && s.YStacking) {
            // The stored stack number is clamped because it becomes an index into StackVisible on
            // the next line.
            const int stack = std::clamp<int>(s.StackOfYScale[std::size_t(n - 1)], 0, kMaxStacks - 1);
            if (!s.StackVisible[std::size_t(stack)])
                return QString();
        }
        return PlotCoordValue(s, isXAxis ? s.CrosshairsX : s.CrosshairsY, isXAxis, short(n - 1), formatted).toString();
    });
}

bool isBooleanScale(const std::shared_ptr<ScaleClass>& scale)
{
    // ProfileYValue calls this inside a step, so a missing scale object makes its whole answer
    // empty instead of counting as "not Boolean".
    if (!scale)
        throw platform::RuntimeError(platform::err::ObjectNotSet);
    return scale->FormatStyle() == fsNumeric && IsBooleanNumericFormat(scale->NumericFormat());
}

} // namespace

// Takes a zero-based profile index. It finds the first sample at or beyond x, returns that
// sample's value on an exact hit, and otherwise draws a straight line from the sample before it.
// With factors of 1, X = {0, 10}, Y = {100, 200} and x = 4, the slope is 10, the intercept 100 and
// the result 140. Log scales and the hold rules then modify this.
platform::Variant ProfileYValue(ChartState& s, short p, double x)
{
    QString result;
    s.log.StepText.clear();
    // A failing step is reported and passed over; what it should have computed
    // keeps its previous value, so once a step has failed the answer is empty text
    // rather than a number made from such a left-over.
    Steps steps{s, QStringLiteral("ProfileYValue")};
    bool failed = false;
    auto step = [&](auto&& f) {
        const bool ok = steps(f);
        // Once set, the flag stays set, so a later step that succeeds can't bring a number back.
        failed = failed || !ok;
        return ok;
    };
    auto answer = [&] { return platform::Variant(failed ? QString() : result); };

    short xs = 0, ys = 0;
    int n = 0;
    bool stairMode = false;
    double fx = 0, fy = 0;
    const ProfileSamples* data = nullptr;
    step([&] {
        const auto& profile = checked::at(s.Profile, std::size_t(p));
        if (!profile)
            throw platform::RuntimeError(platform::err::ObjectNotSet);
        xs = short(profile->XScale() - 1);
        ys = short(profile->YScale() - 1);
        n = profile->NumSamples();
        stairMode = profile->StairMode();
    });
    step([&] { fx = checked::at(s.XScaleFactor, std::size_t(xs)); });
    step([&] { fy = checked::at(s.YScaleFactor, std::size_t(ys)); });
    step([&] { data = &checked::at(s.m_ChartData, std::size_t(p)); });
    // The pointer is still null when the lookup failed, and the references below would dereference
    // it.
    if (!data)
        return answer();
    const std::vector<double>& X = data->X;
    const std::vector<double>& Y = data->Y;

    // Only the first and the last sample bound the range. A test that cannot be
    // made (arrays shorter than the window, a factor that overflows) answers nothing.
    bool inside = false;
    const bool tested = step([&] {
        // Both ends are scaled by the factor before comparing, as x is given in scaled units. A
        // NaN x fails the comparison and counts as outside.
        inside = checked::mul(fx, checked::at(X, 0)) <= x && checked::mul(fx, checked::at(X, std::size_t(n - 1))) >= x;
    });
    if (!tested || !inside) {
        s.log.StepText = QStringLiteral("X outside min/max limits");
        return answer();
    }

    // X values are expected in ascending order: the first sample at or beyond x.
    s.log.StepText = QStringLiteral("Find x-value");
    long long i = 0;
    if (!step([&] {
            // The range test keeps this loop inside the window: the last sample is at or beyond x,
            // so i stops at n - 1 at the latest. Among equal X values the first one wins.
            while (x > checked::mul(fx, checked::at(X, i)))
                ++i;
        }))
        return answer();
    s.log.StepText = QStringLiteral("Found at idx=") + QString::number(i);

    double xi = 0;
    step([&] { xi = checked::mul(fx, checked::at(X, i)); });
    // An exact hit skips interpolation and the hold rules. A NULL sample here leaves the result
    // empty without counting as a failure.
    if (x == xi) {
        s.log.StepText = QStringLiteral("x values match");
        step([&] {
            if (!IsNullValue(checked::at(Y, i)))
                result = platform::doubleToText(checked::mul(fy, checked::at(Y, i)));
        });
        return answer();
    }

    // NULL is recognised on the stored sample, before any factor applies.
    const long long j = i - 1;
    bool nullNeighbour = false;
    step([&] { nullNeighbour = IsNullValue(checked::at(Y, i)) || IsNullValue(checked::at(Y, j)); });
    if (nullNeighbour) {
        s.log.StepText = QStringLiteral("NULL data points");
        return answer();
    }

    s.log.StepText = QStringLiteral("Calculate y-value");
    bool xLog = false, yLog = false;
    step([&] { xLog = checked::at(s.XLogScale, std::size_t(xs)); });
    step([&] { yLog = checked::at(s.YLogScale, std::size_t(ys)); });
    double x2 = 0, x1 = 0, xq = x, y2 = 0, y1 = 0;
    step([&] { x2 = checked::mul(fx, checked::at(X, i)); });
    step([&] { x1 = checked::mul(fx, checked::at(X, j)); });
    // All three X values must change to logarithms together, so that the line is straight as drawn
    // on the log scale. For samples at 1 and 100 and x = 10 they become 0, 2 and 1, which puts x
    // halfway.
    if (xLog) {
        step([&] { x2 = checked::log10(x2); });
        step([&] { x1 = checked::log10(x1); });
        step([&] { xq = checked::log10(xq); });
    }
    step([&] { y2 = checked::mul(fy, checked::at(Y, i)); });
    step([&] { y1 = checked::mul(fy, checked::at(Y, j)); });
    // From here y1, y2 and the y computed from them are logarithms; the last step turns y back.
    if (yLog) {
        step([&] { y2 = checked::log10(y2); });
        step([&] { y1 = checked::log10(y1); });
    }
    double m = 0, b = 0, y = 0;
    // Two close X values can round to the same logarithm. The slope then stays 0, which avoids a
    // division by zero and makes y equal y2.
    if (x2 != x1)
        step([&] { m = checked::div(checked::sub(y2, y1), checked::sub(x2, x1)); });
    step([&] { b = checked::sub(y2, checked::mul(m, x2)); });
    step([&] { y = checked::add(checked::mul(m, xq), b); });

    // Hold rules, each overriding the one before: a Boolean Y scale and stair mode
    // hold the earlier sample's value, a Boolean X scale takes the later one's.
    bool yBoolean = false, xBoolean = false;
    step([&] { yBoolean = isBooleanScale(checked::at(s.YAxis, std::size_t(ys)).Scale); });
    // With y1 = 100 and y2 = 200, a Boolean Y scale alone gives 100, a Boolean X scale added to it
    // gives 200, and stair mode on top gives 100 again. The order of these three tests decides the
    // result.
    if (yBoolean)
        y = x2 > x1 ? y1 : y2;
    step([&] { xBoolean = isBooleanScale(checked::at(s.XAxis, std::size_t(xs)).Scale); });
    if (xBoolean)
        y = x2 > x1 ? y2 : y1;
    if (stairMode)
        y = x1 > x2 ? y2 : y1;

    // The power is taken once, after the hold rules, since they too pick y1 or y2 in logarithmic
    // form. Y values 10 and 1000 read halfway give y = 2, hence 100.
    step([&] { result = platform::doubleToText(yLog ? checked::pow10(y) : y); });
    return answer();
}

QString Orvane4Ctl::XCoordinate(short XAxisNumber, bool bFormatted) const
{
    return coordinate(*d, QStringLiteral("XCoordinate"), XAxisNumber, d->NumXScales, true, bFormatted);
}
void Orvane4Ctl::setXCoordinate(short, bool, const QString&) { reportNotSupported(*d, QStringLiteral("XCoordinate")); }

QString Orvane4Ctl::YCoordinate(short YAxisNumber, bool bFormatted) const
{
    return coordinate(*d, QStringLiteral("YCoordinate"), YAxisNumber, d->NumYScales, false, bFormatted);
}
void Orvane4Ctl::setYCoordinate(short, bool, const QString&) { reportNotSupported(*d, QStringLiteral("YCoordinate")); }

QString Orvane4Ctl::ProfileYCoordinate(short ProfileNumber, double XAxisValue) const
{
    ChartState& s = *d;
    return quietValue(QString(), [&] {
        if (!inRange(ProfileNumber, s.NumProfiles)) {
            reportIndex(s, QStringLiteral("ProfileYCoordinate"), kIndexOutOfBounds);
            return QString();
        }
        // ProfileYValue expects a zero-based index, so the number is checked before it is
        // converted.
        return ProfileYValue(s, short(ProfileNumber - 1), XAxisValue).toString();
    });
}
void Orvane4Ctl::setProfileYCoordinate(short, double, const QString&)
{
    reportNotSupported(*d, QStringLiteral("ProfileYCoordinate"));
}

// X getters are limited by NumXScales and Y getters by NumYScales; pairing an array with the other
// count would admit or refuse the wrong numbers.
double Orvane4Ctl::MinXValue(short n) const { return rangeValue(*d, QStringLiteral("MinXValue"), n, d->NumXScales, d->MinX); }
void Orvane4Ctl::setMinXValue(short, double) { reportNotSupported(*d, QStringLiteral("MinXValue")); }
double Orvane4Ctl::MaxXValue(short n) const { return rangeValue(*d, QStringLiteral("MaxXValue"), n, d->NumXScales, d->MaxX); }
void Orvane4Ctl::setMaxXValue(short, double) { reportNotSupported(*d, QStringLiteral("MaxXValue")); }
double Orvane4Ctl::MinYValue(short n) const { return rangeValue(*d, QStringLiteral("MinYValue"), n, d->NumYScales, d->MinY); }
void Orvane4Ctl::setMinYValue(short, double) { reportNotSupported(*d, QStringLiteral("MinYValue")); }
double Orvane4Ctl::MaxYValue(short n) const { return rangeValue(*d, QStringLiteral("MaxYValue"), n, d->NumYScales, d->MaxY); }
void Orvane4Ctl::setMaxYValue(short, double) { reportNotSupported(*d, QStringLiteral("MaxYValue")); }
double Orvane4Ctl::AbsMinXValue(short n) const
{
    // The absolute getters read the separate AbsMin and AbsMax arrays, under the same numbering
    // and the same 0 for a bad number.
    return rangeValue(*d, QStringLiteral("AbsMinXValue"), n, d->NumXScales, d->AbsMinX);
}
void Orvane4Ctl::setAbsMinXValue(short, double) { reportNotSupported(*d, QStringLiteral("AbsMinXValue")); }
double Orvane4Ctl::AbsMaxXValue(short n) const
{
    return rangeValue(*d, QStringLiteral("AbsMaxXValue"), n, d->NumXScales, d->AbsMaxX);
}
void Orvane4Ctl::setAbsMaxXValue(short, double) { reportNotSupported(*d, QStringLiteral("AbsMaxXValue")); }
double Orvane4Ctl::AbsMinYValue(short n) const
{
    return rangeValue(*d, QStringLiteral("AbsMinYValue"), n, d->NumYScales, d->AbsMinY);
}
void Orvane4Ctl::setAbsMinYValue(short, double) { reportNotSupported(*d, QStringLiteral("AbsMinYValue")); }
double Orvane4Ctl::AbsMaxYValue(short n) const
{
    return rangeValue(*d, QStringLiteral("AbsMaxYValue"), n, d->NumYScales, d->AbsMaxY);
}
void Orvane4Ctl::setAbsMaxYValue(short, double) { reportNotSupported(*d, QStringLiteral("AbsMaxYValue")); }

} // namespace Orvane4_4
