#include "Orvane4_4/ProfileClass.h"

namespace Orvane4_4 {
namespace {
constexpr int kMaxNumSamples = 1000000;
constexpr int kMaxLabelLength = 100;
constexpr short kMaxMarkerSize = 50;

QString num(long long v) { return QString::number(v); }
} // namespace

ProfileClass::ProfileClass(QObject* parent) : CheckingSetting(parent)
{
    // Creation defaults. Some go through the setters, some straight into the fields;
    // the bounds must be in place before YScale and XScale are set.
    setVisible(true);
    m_yScaleUB = 1;
    m_xScaleUB = 1;
    m_profileIndex = 0;
    m_numSamples = 100;
    m_sampleStep = 1;
    m_markerSampleStep = 1;
    m_displayInLegend = true;
    m_stairMode = false;
    setLineOption(loCustom);
    setLineColor(0);
    setLineStyle(soSolid);
    setLineWidth(woOnePoint);
    setMarkerOption(loCustom);
    setMarkerStyle(msCircle);
    setMarkerSize(2);
    setMarkerBordercolor(0);
    setMarkerFillcolor(0);
    setYScale(1);
    setXScale(1);
    setLabel(QStringLiteral("Prof"));
    // The default sample count is not a change the control has to act on.
    m_numSamplesChanged = false;
}

QString ProfileClass::profileText() const
{
    return QStringLiteral("Profile ") + num(static_cast<int>(m_profileIndex) + 1);
}

void ProfileClass::setYScale(short v)
{
    if (v < 1 || v > m_yScaleUB) {
        ReportError(QStringLiteral("Profile.YScale"), profileText() + QStringLiteral(" - Invalid input (") + num(v)
                                                          + QStringLiteral(") for YScale.  Valid range is 1..") + num(m_yScaleUB)
                                                          + QStringLiteral(" (NumYScales)."));
        return;
    }
    storeRangeInput(m_yScale, v);
    notifyChanged(QStringLiteral("YScale"));
}

void ProfileClass::setXScale(short v)
{
    if (v < 1 || v > m_xScaleUB) {
        ReportError(QStringLiteral("Profile.XScale"), profileText() + QStringLiteral(" - Invalid input (") + num(v)
                                                          + QStringLiteral(") for XScale.  Valid range is 1..") + num(m_xScaleUB)
                                                          + QStringLiteral(" (NumXScales)."));
        return;
    }
    storeRangeInput(m_xScale, v);
    notifyChanged(QStringLiteral("XScale"));
}

void ProfileClass::setNumSamples(int v)
{
    if (v < 1 || v > kMaxNumSamples) {
        ReportError(QStringLiteral("Profile.NumSamples"), profileText() + QStringLiteral(" - Invalid input (") + num(v)
                                                              + QStringLiteral(") for NumSamples.  Valid range is 1..")
                                                              + num(kMaxNumSamples) + QStringLiteral("."));
        return;
    }
    storeRangeInput(m_numSamples, v);
    m_numSamplesChanged = true;
    notifyChanged(QStringLiteral("NumSamples"));
}

void ProfileClass::setLabel(const QString& v)
{
    if (v.size() > kMaxLabelLength) {
        ReportError(QStringLiteral("Profile.Label"), profileText() + QStringLiteral(" - Profile label cannot exceed 100 characters."));
        return;
    }
    if (v.isEmpty()) {
        ReportError(QStringLiteral("Profile.Label"), profileText() + QStringLiteral(" - Profile label cannot be empty."));
        return;
    }
    m_label = v;
    notifyChanged(QStringLiteral("Label"));
}

void ProfileClass::setLineOption(int v)
{
    if (v < loNone || v > loCustom) {
        ReportError(QStringLiteral("Profile.LineOption"), profileText() + QStringLiteral(" - Invalid input for LineOption."));
        return;
    }
    m_lineOption = v;
    notifyChanged(QStringLiteral("LineOption"));
}

void ProfileClass::setLineColor(int v)
{
    m_lineColor = v;
    notifyChanged(QStringLiteral("LineColor"));
}

void ProfileClass::setLineWidth(int v)
{
    if (v < woOnePoint || v > woFivePoint) {
        ReportError(QStringLiteral("Profile.LineWidth"), profileText() + QStringLiteral(" - Invalid input for LineWidth."));
        return;
    }
    m_lineWidth = v;
    notifyChanged(QStringLiteral("LineWidth"));
}

void ProfileClass::setLineStyle(int v)
{
    if (v < soSolid || v > soDashDotDot) {
        ReportError(QStringLiteral("Profile.LineStyle"), profileText() + QStringLiteral(" - Invalid input for LineStyle."));
        return;
    }
    m_lineStyle = v;
    notifyChanged(QStringLiteral("LineStyle"));
}

void ProfileClass::setMarkerOption(int v)
{
    if (v < loNone || v > loCustom) {
        ReportError(QStringLiteral("Profile.MarkerOption"), profileText() + QStringLiteral(" - Invalid input for MarkerOption."));
        return;
    }
    m_markerOption = v;
    notifyChanged(QStringLiteral("MarkerOption"));
}

void ProfileClass::setMarkerBordercolor(int v)
{
    m_markerBorderColor = v;
    notifyChanged(QStringLiteral("MarkerBordercolor"));
}

void ProfileClass::setMarkerFillcolor(int v)
{
    m_markerFillColor = v;
    notifyChanged(QStringLiteral("MarkerFillcolor"));
}

void ProfileClass::setMarkerSize(short v)
{
    if (v < 1 || v > kMaxMarkerSize) {
        ReportError(QStringLiteral("Profile.MarkerSize"), profileText() + QStringLiteral(" - Invalid input for MarkerSize.  Valid range is 1..50."));
        return;
    }
    m_markerSize = v;
    notifyChanged(QStringLiteral("MarkerSize"));
}

void ProfileClass::setMarkerStyle(int v)
{
    if (v < msCircle || v > msTriangle) {
        ReportError(QStringLiteral("Profile.MarkerStyle"), profileText() + QStringLiteral(" - Invalid input for MarkerStyle."));
        return;
    }
    m_markerStyle = v;
    notifyChanged(QStringLiteral("MarkerStyle"));
}

void ProfileClass::setVisible(bool v)
{
    m_visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

void ProfileClass::setSampleStep(int v)
{
    // Checked against the sample count of this moment; a later NumSamples leaves it.
    if (v < 1 || v > m_numSamples) {
        ReportError(QStringLiteral("Profile.SampleStep"), profileText() + QStringLiteral("- SampleStep value (") + num(v) + QStringLiteral(") out of range"));
        return;
    }
    m_sampleStep = v;
    notifyChanged(QStringLiteral("SampleStep"));
}

void ProfileClass::setMarkerSampleStep(int v)
{
    if (v < 1 || v > m_numSamples) {
        ReportError(QStringLiteral("Profile.MarkerSampleStep"),
                    profileText() + QStringLiteral("- MarkerSampleStep value (") + num(v) + QStringLiteral(") out of range"));
        return;
    }
    m_markerSampleStep = v;
    notifyChanged(QStringLiteral("MarkerSampleStep"));
}

void ProfileClass::setStairMode(bool v)
{
    m_stairMode = v;
    notifyChanged(QStringLiteral("StairMode"));
}

void ProfileClass::setDisplayInLegend(bool v)
{
    m_displayInLegend = v;
    notifyChanged(QStringLiteral("DisplayInLegend"));
}

} // namespace Orvane4_4
