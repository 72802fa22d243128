/*
 * Holds a line's colour, option, width and style, with range checks on all but the colour. A value
 * outside its range goes to ReportError and the stored one stays. An accepted value is stored
 * before notifyChanged is called, so a listener that reads the property back gets the new one. The
 * fields are plain ints and become enums only on reading.
 */
#include "Orvane4_4/LineClass.h"

#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct LineClass::Private : CheckingSetting::Private {
    int lineColor = 0;
    int lineOption = 0;
    int lineWidth = 0;
    int lineStyle = 0;
};

LineClass::LineClass(QObject* parent) : CheckingSetting(std::make_unique<Private>(), parent)
{
    // Creation defaults through the setters (the colour notifies nothing).
    setLineOption(loCustom);
    setLineColor(0);
    setLineStyle(soSolid);
    setLineWidth(woOnePoint);
}

void LineClass::setLineStyle(int v)
{
    auto& d = impl<Private>();
    if (v < soSolid || v > soDashDotDot) {
        ReportError(QStringLiteral("Line.LineStyle"), QStringLiteral("Invalid input for LineStyle."));
        return;
    }
    d.lineStyle = v;
    notifyChanged(QStringLiteral("LineStyle"));
}

void LineClass::setLineWidth(int v)
{
    auto& d = impl<Private>();
    if (v < woOnePoint || v > woFivePoint) {
        ReportError(QStringLiteral("Line.LineWidth"), QStringLiteral("Invalid input for LineWidth."));
        return;
    }
    d.lineWidth = v;
    notifyChanged(QStringLiteral("LineWidth"));
}

void LineClass::setLineOption(int v)
{
    auto& d = impl<Private>();
    if (v < loNone || v > loCustom) {
        ReportError(QStringLiteral("Line.LineOption"), QStringLiteral("Invalid input for LineOption."));
        return;
    }
    d.lineOption = v;
    notifyChanged(QStringLiteral("LineOption"));
}

// Any int is accepted, so there is no error path, and listeners get no word of a new colour.
void LineClass::setLineColor(int v)
{
    auto& d = impl<Private>();
    d.lineColor = v;
}

// The casts rely on the range checks in the setters; the constructor runs those setters, so the
// zeros the fields start with are replaced before a caller can read them.
StyleOptions LineClass::LineStyle() const { return static_cast<StyleOptions>(impl<Private>().lineStyle); }
WidthOptions LineClass::LineWidth() const { return static_cast<WidthOptions>(impl<Private>().lineWidth); }
LineOptions LineClass::LineOption() const { return static_cast<LineOptions>(impl<Private>().lineOption); }
int LineClass::LineColor() const { return impl<Private>().lineColor; }

} // namespace Orvane4_4
