/*
 * Checks and stores one profile's settings: its scales, sample count and steps, label, and the
 * look of its line and markers. A setter with a limit tests the value first; a bad one goes to
 * ReportError with the profile's number in the text and leaves the field alone, while an accepted
 * one is stored and then announced through notifyChanged. The scales and the sample count are
 * range inputs, so a differing value also asks for new axis ranges. The upper bounds of the scales
 * and the profile's number are not set by public setters but arrive through the Internal hooks.
 */
#include "Orvane4_4/ProfileClass.h"

#include "state/ProfileClassInternal.h"

namespace Orvane4_4 {
namespace {
constexpr int kMaxNumSamples = 1000000;
// This limit and the marker size limit are also written out as digits in their error texts, so a
// change here needs the same change there; the NumSamples text is built from its constant.
constexpr int kMaxLabelLength = 100;
constexpr short kMaxMarkerSize = 50;

QString num(long long v) { return QString::number(v); }
} // namespace

ProfileClass::ProfileClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent)
{
    auto& d = impl<Private>();
    // Creation defaults. Some go through the setters, some straight into the fields;
    // the bounds must be in place before YScale and XScale are set.
    setVisible(true);
    // The bounds start at 0 in Private. Without these two lines setYScale(1) would find 1 > 0,
    // report an error and leave the scale at 0.
    d.yScaleUB = 1;
    d.xScaleUB = 1;
    d.profileIndex = 0;
    // Written straight into the field, so creation neither raises numSamplesChanged nor announces
    // NumSamples.
    d.numSamples.set(100);
    d.sampleStep = 1;
    d.markerSampleStep = 1;
    d.displayInLegend = true;
    d.stairMode = false;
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
    d.numSamplesChanged = false;
}

// The upper bound is the one held at the time of the call; lowering it later does not recheck a
// scale already stored. With a bound of 2 on the first profile, a value of 3 is refused with
// "Profile 1 - Invalid input (3) for YScale.  Valid range is 1..2 (NumYScales)."
void ProfileClass::setYScale(short v)
{
    auto& d = impl<Private>();
    if (v < 1 || v > d.yScaleUB) {
        ReportError(QStringLiteral("Profile.YScale"), d.profileText() + QStringLiteral(" - Invalid input (") + num(v)
                                                          + QStringLiteral(") for YScale.  Valid range is 1..") + num(d.yScaleUB)
                                                          + QStringLiteral(" (NumYScales)."));
        return;
    }
    // The range input ignores a value equal to the one held, so setting the same scale again keeps
    // a user's zoom, yet the notification below still goes out.
    d.yScale.set(v);
    notifyChanged(QStringLiteral("YScale"));
}

void ProfileClass::setXScale(short v)
{
    auto& d = impl<Private>();
    if (v < 1 || v > d.xScaleUB) {
        ReportError(QStringLiteral("Profile.XScale"), d.profileText() + QStringLiteral(" - Invalid input (") + num(v)
                                                          + QStringLiteral(") for XScale.  Valid range is 1..") + num(d.xScaleUB)
                                                          + QStringLiteral(" (NumXScales)."));
        return;
    }
    d.xScale.set(v);
    notifyChanged(QStringLiteral("XScale"));
}

// Accepts 1 to 1000000. The sample steps are not adjusted: with SampleStep at 50, lowering the
// count from 100 to 10 leaves the step at 50.
void ProfileClass::setNumSamples(int v)
{
    auto& d = impl<Private>();
    if (v < 1 || v > kMaxNumSamples) {
        ReportError(QStringLiteral("Profile.NumSamples"), d.profileText() + QStringLiteral(" - Invalid input (") + num(v)
                                                              + QStringLiteral(") for NumSamples.  Valid range is 1..")
                                                              + num(kMaxNumSamples) + QStringLiteral("."));
        return;
    }
    d.numSamples.set(v);
    // Raised even when the count is the same as before, and ahead of the notification, so a
    // listener that asks for the flag during that call already finds it set.
    d.numSamplesChanged = true;
    notifyChanged(QStringLiteral("NumSamples"));
}

// The length is counted in UTF-16 code units: 100 pass, 101 are refused. A null string counts as
// empty and is refused too, but a label of blanks is accepted.
void ProfileClass::setLabel(const QString& v)
{
    auto& d = impl<Private>();
    if (v.size() > kMaxLabelLength) {
        ReportError(QStringLiteral("Profile.Label"), d.profileText() + QStringLiteral(" - Profile label cannot exceed 100 characters."));
        return;
    }
    if (v.isEmpty()) {
        ReportError(QStringLiteral("Profile.Label"), d.profileText() + QStringLiteral(" - Profile label cannot be empty."));
        return;
    }
    d.label = v;
    notifyChanged(QStringLiteral("Label"));
}

void ProfileClass::setLineOption(int v)
{
    auto& d = impl<Private>();
    if (v < loNone || v > loCustom) {
        ReportError(QStringLiteral("Profile.LineOption"), d.profileText() + QStringLiteral(" - Invalid input for LineOption."));
        return;
    }
    d.lineOption = v;
    notifyChanged(QStringLiteral("LineOption"));
}

// Any int is stored. Unlike the colour of LineClass, a change here is announced.
void ProfileClass::setLineColor(int v)
{
    auto& d = impl<Private>();
    d.lineColor = v;
    notifyChanged(QStringLiteral("LineColor"));
}

void ProfileClass::setLineWidth(int v)
{
    auto& d = impl<Private>();
    if (v < woOnePoint || v > woFivePoint) {
        ReportError(QStringLiteral("Profile.LineWidth"), d.profileText() + QStringLiteral(" - Invalid input for LineWidth."));
        return;
    }
    d.lineWidth = v;
    notifyChanged(QStringLiteral("LineWidth"));
}

void ProfileClass::setLineStyle(int v)
{
    auto& d = impl<Private>();
    if (v < soSolid || v > soDashDotDot) {
        ReportError(QStringLiteral("Profile.LineStyle"), d.profileText() + QStringLiteral(" - Invalid input for LineStyle."));
        return;
    }
    d.lineStyle = v;
    notifyChanged(QStringLiteral("LineStyle"));
}

// Uses the same loNone to loCustom range as the line option, but in its own field, so line and
// markers are switched separately.
void ProfileClass::setMarkerOption(int v)
{
    auto& d = impl<Private>();
    if (v < loNone || v > loCustom) {
        ReportError(QStringLiteral("Profile.MarkerOption"), d.profileText() + QStringLiteral(" - Invalid input for MarkerOption."));
        return;
    }
    d.markerOption = v;
    notifyChanged(QStringLiteral("MarkerOption"));
}

void ProfileClass::setMarkerBordercolor(int v)
{
    auto& d = impl<Private>();
    d.markerBorderColor = v;
    notifyChanged(QStringLiteral("MarkerBordercolor"));
}

void ProfileClass::setMarkerFillcolor(int v)
{
    auto& d = impl<Private>();
    d.markerFillColor = v;
    notifyChanged(QStringLiteral("MarkerFillcolor"));
}

void ProfileClass::setMarkerSize(short v)
{
    auto& d = impl<Private>();
    if (v < 1 || v > kMaxMarkerSize) {
        ReportError(QStringLiteral("Profile.MarkerSize"), d.profileText() + QStringLiteral(" - Invalid input for MarkerSize.  Valid range is 1..50."));
        return;
    }
    d.markerSize = v;
    notifyChanged(QStringLiteral("MarkerSize"));
}

void ProfileClass::setMarkerStyle(int v)
{
    auto& d = impl<Private>();
    if (v < msCircle || v > msTriangle) {
        ReportError(QStringLiteral("Profile.MarkerStyle"), d.profileText() + QStringLiteral(" - Invalid input for MarkerStyle."));
        return;
    }
    d.markerStyle = v;
    notifyChanged(QStringLiteral("MarkerStyle"));
}

void ProfileClass::setVisible(bool v)
{
    auto& d = impl<Private>();
    d.visible = v;
    notifyChanged(QStringLiteral("Visible"));
}

// To use a step above the present count, raise NumSamples first: on a new profile with 100 samples
// a step of 100 is accepted and 101 is refused.
void ProfileClass::setSampleStep(int v)
{
    auto& d = impl<Private>();
    // Checked against the sample count of this moment; a later NumSamples leaves it.
    if (v < 1 || v > d.numSamples) {
        ReportError(QStringLiteral("Profile.SampleStep"), d.profileText() + QStringLiteral("- SampleStep value (") + num(v) + QStringLiteral(") out of range"));
        return;
    }
    d.sampleStep = v;
    notifyChanged(QStringLiteral("SampleStep"));
}

// Bounded by the sample count just as SampleStep is; the two steps are not compared with each
// other.
void ProfileClass::setMarkerSampleStep(int v)
{
    auto& d = impl<Private>();
    if (v < 1 || v > d.numSamples) {
        ReportError(QStringLiteral("Profile.MarkerSampleStep"),
                    d.profileText() + QStringLiteral("- MarkerSampleStep value (") + num(v) + QStringLiteral(") out of range"));
        return;
    }
    d.markerSampleStep = v;
    notifyChanged(QStringLiteral("MarkerSampleStep"));
}

void ProfileClass::setStairMode(bool v)
{
    auto& d = impl<Private>();
    d.stairMode = v;
    notifyChanged(QStringLiteral("StairMode"));
}

void ProfileClass::setDisplayInLegend(bool v)
{
    auto& d = impl<Private>();
    d.displayInLegend = v;
    notifyChanged(QStringLiteral("DisplayInLegend"));
}

// The scales and the sample count are RangeInput objects, which turn into their plain value
// through the conversion operator.
short ProfileClass::YScale() const { return impl<Private>().yScale; }
short ProfileClass::XScale() const { return impl<Private>().xScale; }
int ProfileClass::NumSamples() const { return impl<Private>().numSamples; }
QString ProfileClass::Label() const { return impl<Private>().label; }
// Valid enum values are ensured by the setters' range checks, not here; code that writes the int
// fields directly has to keep to the same ranges.
LineOptions ProfileClass::LineOption() const { return static_cast<LineOptions>(impl<Private>().lineOption); }
int ProfileClass::LineColor() const { return impl<Private>().lineColor; }
WidthOptions ProfileClass::LineWidth() const { return static_cast<WidthOptions>(impl<Private>().lineWidth); }
StyleOptions ProfileClass::LineStyle() const { return static_cast<StyleOptions>(impl<Private>().lineStyle); }
LineOptions ProfileClass::MarkerOption() const { return static_cast<LineOptions>(impl<Private>().markerOption); }
int ProfileClass::MarkerBordercolor() const { return impl<Private>().markerBorderColor; }
int ProfileClass::MarkerFillcolor() const { return impl<Private>().markerFillColor; }
short ProfileClass::MarkerSize() const { return impl<Private>().markerSize; }
MarkerStyleOptions ProfileClass::MarkerStyle() const { return static_cast<MarkerStyleOptions>(impl<Private>().markerStyle); }
bool ProfileClass::Visible() const { return impl<Private>().visible; }
int ProfileClass::SampleStep() const { return impl<Private>().sampleStep; }
int ProfileClass::MarkerSampleStep() const { return impl<Private>().markerSampleStep; }
bool ProfileClass::StairMode() const { return impl<Private>().stairMode; }
bool ProfileClass::DisplayInLegend() const { return impl<Private>().displayInLegend; }

} // namespace Orvane4_4
