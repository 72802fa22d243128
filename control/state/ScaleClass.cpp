#include "Orvane4_4/ScaleClass.h"

#include "platform/Str.h"

#include <cmath>

namespace Orvane4_4 {
namespace {
constexpr int kMaxLabelLength = 100;

// A size or spacing: zero or more, and a real number.
bool isNonNegative(double v) { return std::isfinite(v) && v >= 0; }
} // namespace

ScaleClass::ScaleClass(QObject* parent) : CheckingSetting(parent)
{
    // Creation defaults go straight into the fields: no check, no notification.
    m_visible = true;
    m_label.clear();
    m_labelVertical.clear();
    m_labelFont = std::make_shared<FontClass>();
    m_labelVerticalFont = std::make_shared<FontClass>();
    m_ticksFont = std::make_shared<FontClass>();
    m_tickLabelSpacing = 1.0;
    m_scaleType = stLinear;
    m_scaleMode = smAuto;
    m_min = 0;
    m_max = 0;
    m_formatStyle = fsNumeric;
    m_dateTimeFormat = QStringLiteral("hh:mm:ss");
    m_numericFormat = QStringLiteral("(Auto)");
    m_scaleWidthHeight = 0;
    m_scaleInterval = 0;
}

void ScaleClass::setVisible(bool v)
{
    m_visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

void ScaleClass::setLabel(const QString& v)
{
    if (v.size() > kMaxLabelLength) {
        ReportError(QStringLiteral("Scale.Label"), QStringLiteral("Label cannot exceed 100 characters."));
        return;
    }
    m_label = v;
    notifyChanged(QStringLiteral("Label"));
}

void ScaleClass::setLabelVertical(const QString& v)
{
    if (v.size() > kMaxLabelLength) {
        ReportError(QStringLiteral("Scale.LabelVertical"), QStringLiteral("LabelVertical cannot exceed 100 characters."));
        return;
    }
    m_labelVertical = v;
    notifyChanged(QStringLiteral("LabelVertical"));
}

void ScaleClass::setFont(std::shared_ptr<FontClass>& slot, std::shared_ptr<FontClass> v, const char* property)
{
    // The scale drawing and the property pages read every font as an object, so a
    // scale never gives up the font it holds for none.
    if (!v) {
        const QString name = QLatin1String(property);
        ReportError(QStringLiteral("Scale.") + name, QStringLiteral("Invalid input for ") + name + QLatin1Char('.'));
        return;
    }
    slot = std::move(v);
}

void ScaleClass::setLabelFont(std::shared_ptr<FontClass> v)
{
    setFont(m_labelFont, std::move(v), "LabelFont");
}

void ScaleClass::setLabelVerticalFont(std::shared_ptr<FontClass> v)
{
    setFont(m_labelVerticalFont, std::move(v), "LabelVerticalFont");
}

void ScaleClass::setTicksFont(std::shared_ptr<FontClass> v)
{
    setFont(m_ticksFont, std::move(v), "TicksFont");
}

void ScaleClass::setTickLabelSpacing(double v)
{
    if (!isNonNegative(v)) {
        ReportError(QStringLiteral("Scale.TickLabelSpacing"), QStringLiteral("Invalid input for TickLabelSpacing."));
        return;
    }
    m_tickLabelSpacing = v;
    notifyChanged(QStringLiteral("TickLabelSpacing"));
}

void ScaleClass::setScaleType(int v)
{
    if (v < stLinear || v > stLog) {
        ReportError(QStringLiteral("Scale.ScaleType"), QStringLiteral("Invalid input for ScaleType."));
        return;
    }
    storeRangeInput(m_scaleType, v);
    notifyChanged(QStringLiteral("ScaleType"));
}

void ScaleClass::setScaleMode(int v)
{
    // Going back to automatic keeps the stored Min and Max.
    if (v < smAuto || v > smManual) {
        ReportError(QStringLiteral("Scale.ScaleMode"), QStringLiteral("Invalid input for ScaleMode."));
        return;
    }
    storeRangeInput(m_scaleMode, v);
    notifyChanged(QStringLiteral("ScaleMode"));
}

void ScaleClass::setMin(double v)
{
    if (m_scaleMode != smManual) {
        ReportError(QStringLiteral("Scale.Min"),
                    QStringLiteral("Unable to set Min value (") + platform::doubleToText(v) + QStringLiteral(") since not in Manual mode."));
        return;
    }
    storeRangeInput(m_min, v);
    notifyChanged(QStringLiteral("Min"));
}

void ScaleClass::setMax(double v)
{
    if (m_scaleMode != smManual) {
        ReportError(QStringLiteral("Scale.Max"),
                    QStringLiteral("Unable to set Max value (") + platform::doubleToText(v) + QStringLiteral(") since not in Manual mode."));
        return;
    }
    storeRangeInput(m_max, v);
    notifyChanged(QStringLiteral("Max"));
}

void ScaleClass::setFormatStyle(int v)
{
    if (v < fsNumeric || v > fsDateTime) {
        ReportError(QStringLiteral("Scale.FormatStyle"), QStringLiteral("Invalid input for FormatStyle."));
        return;
    }
    storeRangeInput(m_formatStyle, v);
    notifyChanged(QStringLiteral("FormatStyle"));
}

void ScaleClass::setDateTimeFormat(const QString& v)
{
    m_dateTimeFormat = v;
    notifyChanged(QStringLiteral("DateTimeFormat"));
}

void ScaleClass::setNumericFormat(const QString& v)
{
    m_numericFormat = v;
    notifyChanged(QStringLiteral("NumericFormat"));
}

void ScaleClass::setScaleWidthHeight(double v)
{
    if (!isNonNegative(v)) {
        ReportError(QStringLiteral("Scale.ScaleWidthHeight"), QStringLiteral("Invalid input for ScaleWidthHeight."));
        return;
    }
    m_scaleWidthHeight = v;
    notifyChanged(QStringLiteral("ScaleWidthHeight"));
}

void ScaleClass::setScaleInterval(double v)
{
    // The ticks step by the interval: NaN, infinite or negative steps give no ticks
    // to draw, and 0 lets the scale choose.
    if (!isNonNegative(v)) {
        ReportError(QStringLiteral("Scale.ScaleInterval"), QStringLiteral("Invalid input for ScaleInterval."));
        return;
    }
    m_scaleInterval = v;
    notifyChanged(QStringLiteral("ScaleInterval"));
}

} // namespace Orvane4_4
