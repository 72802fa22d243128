/*
 * Holds the settings of one scale and guards what is written to them. A setter with a rule tests
 * the new value first; a refused value is reported through ReportError and the stored one stays as
 * it was. Where a setter calls notifyChanged, it does so after storing, so a listener that reads
 * the property back gets the new value. Order matters in one place: Min and Max are accepted only
 * while the mode is smManual, so the mode must be set before them.
 */
#include "Orvane4_4/ScaleClass.h"

#include "platform/Str.h"
#include "state/SettingInternal.h"

#include <cmath>

namespace Orvane4_4 {
namespace {
// Compared with QString::size(), which counts UTF-16 units: 100 units pass and 101 are refused,
// and a character outside the basic plane uses two of them.
constexpr int kMaxLabelLength = 100;

// A size or spacing: zero or more, and a real number.
bool isNonNegative(double v) { return std::isfinite(v) && v >= 0; }
} // namespace

// Creation defaults are the fields' initial values: no check, no notification.
struct ScaleClass::Private : CheckingSetting::Private {
    QString label;
    QString labelVertical;
    bool visible = true;
    // Each scale starts with three font objects of its own. As setFont refuses null, the font
    // getters never return an empty pointer.
    std::shared_ptr<FontClass> labelFont = std::make_shared<FontClass>();
    std::shared_ptr<FontClass> labelVerticalFont = std::make_shared<FontClass>();
    std::shared_ptr<FontClass> ticksFont = std::make_shared<FontClass>();
    double tickLabelSpacing = 1.0;
    // The enum settings are kept as int and cast back by their getters. The fields built with
    // rangeInputs are written through set(), not by plain assignment.
    RangeInput<int> scaleType{rangeInputs, stLinear};
    RangeInput<int> scaleMode{rangeInputs, smAuto};
    RangeInput<double> min{rangeInputs, 0};
    RangeInput<double> max{rangeInputs, 0};
    RangeInput<int> formatStyle{rangeInputs, fsNumeric};
    QString dateTimeFormat = QStringLiteral("hh:mm:ss");
    QString numericFormat = QStringLiteral("(Auto)");
    double scaleWidthHeight = 0;
    double scaleInterval = 0;

    // Shared by the three font setters. It is static, so it takes the scale to report through and
    // the slot to fill. `property` goes into both error texts: "TicksFont" gives "Scale.TicksFont"
    // and "Invalid input for TicksFont."
    static void setFont(ScaleClass& s, std::shared_ptr<FontClass>& slot, std::shared_ptr<FontClass> v, const char* property);
};

// The base takes ownership of the Private made here; impl<Private>() gives it back as this class's
// own type.
ScaleClass::ScaleClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent) {}

void ScaleClass::setVisible(bool v)
{
    auto& d = impl<Private>();
    d.visible = v;
    // Called even when the value equals the one already stored.
    notifyChanged(QStringLiteral("Visible"));
}

void ScaleClass::setLabel(const QString& v)
{
    auto& d = impl<Private>();
    if (v.size() > kMaxLabelLength) {
        ReportError(QStringLiteral("Scale.Label"), QStringLiteral("Label cannot exceed 100 characters."));
        return;
    }
    d.label = v;
    notifyChanged(QStringLiteral("Label"));
}

void ScaleClass::setLabelVertical(const QString& v)
{
    auto& d = impl<Private>();
    if (v.size() > kMaxLabelLength) {
        ReportError(QStringLiteral("Scale.LabelVertical"), QStringLiteral("LabelVertical cannot exceed 100 characters."));
        return;
    }
    d.labelVertical = v;
    notifyChanged(QStringLiteral("LabelVertical"));
}

void ScaleClass::Private::setFont(ScaleClass& s, std::shared_ptr<FontClass>& slot, std::shared_ptr<FontClass> v, const char* property)
{
    // The scale drawing and the property pages read every font as an object, so a
    // scale never gives up the font it holds for none.
    if (!v) {
        const QString name = QLatin1String(property);
        s.ReportError(QStringLiteral("Scale.") + name, QStringLiteral("Invalid input for ") + name + QLatin1Char('.'));
        return;
    }
    // The scale shares the caller's object instead of copying it, so later changes to that font
    // are seen here too. The font held before lives on only if something else still holds it.
    slot = std::move(v);
}

void ScaleClass::setLabelFont(std::shared_ptr<FontClass> v)
{
    auto& d = impl<Private>();
    Private::setFont(*this, d.labelFont, std::move(v), "LabelFont");
}

void ScaleClass::setLabelVerticalFont(std::shared_ptr<FontClass> v)
{
    auto& d = impl<Private>();
    Private::setFont(*this, d.labelVerticalFont, std::move(v), "LabelVerticalFont");
}

void ScaleClass::setTicksFont(std::shared_ptr<FontClass> v)
{
    auto& d = impl<Private>();
    Private::setFont(*this, d.ticksFont, std::move(v), "TicksFont");
}

void ScaleClass::setTickLabelSpacing(double v)
{
    auto& d = impl<Private>();
    if (!isNonNegative(v)) {
        ReportError(QStringLiteral("Scale.TickLabelSpacing"), QStringLiteral("Invalid input for TickLabelSpacing."));
        return;
    }
    d.tickLabelSpacing = v;
    notifyChanged(QStringLiteral("TickLabelSpacing"));
}

void ScaleClass::setScaleType(int v)
{
    auto& d = impl<Private>();
    // The argument is a plain int, so any number can arrive. The test relies on stLinear being the
    // lowest enumerator and stLog the highest, and it is what keeps the cast in ScaleType() within
    // the enum.
    if (v < stLinear || v > stLog) {
        ReportError(QStringLiteral("Scale.ScaleType"), QStringLiteral("Invalid input for ScaleType."));
        return;
    }
    d.scaleType.set(v);
    notifyChanged(QStringLiteral("ScaleType"));
}

void ScaleClass::setScaleMode(int v)
{
    auto& d = impl<Private>();
    // Going back to automatic keeps the stored Min and Max.
    if (v < smAuto || v > smManual) {
        ReportError(QStringLiteral("Scale.ScaleMode"), QStringLiteral("Invalid input for ScaleMode."));
        return;
    }
    // From here on, setMin and setMax go by the new mode.
    d.scaleMode.set(v);
    notifyChanged(QStringLiteral("ScaleMode"));
}

void ScaleClass::setMin(double v)
{
    auto& d = impl<Private>();
    // A new scale is in smAuto, so setMin(5) on it is reported and Min stays 0; after
    // setScaleMode(smManual) the same call stores 5.
    if (d.scaleMode != smManual) {
        ReportError(QStringLiteral("Scale.Min"),
                    QStringLiteral("Unable to set Min value (") + platform::doubleToText(v) + QStringLiteral(") since not in Manual mode."));
        return;
    }
    d.min.set(v);
    notifyChanged(QStringLiteral("Min"));
}

void ScaleClass::setMax(double v)
{
    auto& d = impl<Private>();
    // Same condition as in setMin; the refused number is put into the message as text.
    if (d.scaleMode != smManual) {
        ReportError(QStringLiteral("Scale.Max"),
                    QStringLiteral("Unable to set Max value (") + platform::doubleToText(v) + QStringLiteral(") since not in Manual mode."));
        return;
    }
    d.max.set(v);
    notifyChanged(QStringLiteral("Max"));
}

void ScaleClass::setFormatStyle(int v)
{
    auto& d = impl<Private>();
    // As with ScaleType, the two ends of the enum bound what is stored, and FormatStyle() casts it
    // back without a test.
    if (v < fsNumeric || v > fsDateTime) {
        ReportError(QStringLiteral("Scale.FormatStyle"), QStringLiteral("Invalid input for FormatStyle."));
        return;
    }
    d.formatStyle.set(v);
    notifyChanged(QStringLiteral("FormatStyle"));
}

void ScaleClass::setDateTimeFormat(const QString& v)
{
    auto& d = impl<Private>();
    d.dateTimeFormat = v;
    notifyChanged(QStringLiteral("DateTimeFormat"));
}

void ScaleClass::setNumericFormat(const QString& v)
{
    auto& d = impl<Private>();
    d.numericFormat = v;
    notifyChanged(QStringLiteral("NumericFormat"));
}

void ScaleClass::setScaleWidthHeight(double v)
{
    auto& d = impl<Private>();
    // Zero is accepted; -0.5 or NaN is reported and the earlier size stays.
    if (!isNonNegative(v)) {
        ReportError(QStringLiteral("Scale.ScaleWidthHeight"), QStringLiteral("Invalid input for ScaleWidthHeight."));
        return;
    }
    d.scaleWidthHeight = v;
    notifyChanged(QStringLiteral("ScaleWidthHeight"));
}

void ScaleClass::setScaleInterval(double v)
{
    auto& d = impl<Private>();
    // The ticks step by the interval: NaN, infinite or negative steps give no ticks
    // to draw, and 0 lets the scale choose.
    if (!isNonNegative(v)) {
        ReportError(QStringLiteral("Scale.ScaleInterval"), QStringLiteral("Invalid input for ScaleInterval."));
        return;
    }
    // With 2.5 stored, a call with -1 returns before this line and leaves 2.5 in place.
    d.scaleInterval = v;
    notifyChanged(QStringLiteral("ScaleInterval"));
}

bool ScaleClass::Visible() const { return impl<Private>().visible; }
QString ScaleClass::Label() const { return impl<Private>().label; }
QString ScaleClass::LabelVertical() const { return impl<Private>().labelVertical; }
// The font getters hand out the held object itself, so a caller who edits it changes this scale's
// font without passing through a setter here.
std::shared_ptr<FontClass> ScaleClass::LabelFont() const { return impl<Private>().labelFont; }
std::shared_ptr<FontClass> ScaleClass::LabelVerticalFont() const { return impl<Private>().labelVerticalFont; }
std::shared_ptr<FontClass> ScaleClass::TicksFont() const { return impl<Private>().ticksFont; }
double ScaleClass::TickLabelSpacing() const { return impl<Private>().tickLabelSpacing; }
ScaleTypes ScaleClass::ScaleType() const { return static_cast<ScaleTypes>(impl<Private>().scaleType.get()); }
ScaleModes ScaleClass::ScaleMode() const { return static_cast<ScaleModes>(impl<Private>().scaleMode.get()); }
// Min and Max return the stored numbers in either mode; under smAuto they are the last ones set
// manually, or 0 if there were none.
double ScaleClass::Min() const { return impl<Private>().min; }
double ScaleClass::Max() const { return impl<Private>().max; }
FormatStyles ScaleClass::FormatStyle() const { return static_cast<FormatStyles>(impl<Private>().formatStyle.get()); }
QString ScaleClass::DateTimeFormat() const { return impl<Private>().dateTimeFormat; }
QString ScaleClass::NumericFormat() const { return impl<Private>().numericFormat; }
double ScaleClass::ScaleWidthHeight() const { return impl<Private>().scaleWidthHeight; }
double ScaleClass::ScaleInterval() const { return impl<Private>().scaleInterval; }

} // namespace Orvane4_4
