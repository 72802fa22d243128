// The scale unit table. Conversions that are quotients are computed here in double
// precision, in the order written, so that every factor is the exact double the
// unit menus have always applied (12 x 0.0254 is 0.30479999999999996, for instance,
// and the "ft" factor is 1 divided by that product, not by 0.3048).
#include "shell/ScaleUnits.h"

#include <initializer_list>
#include <utility>

namespace tallowby {

std::array<ScaleUnitGroup, 40> ScaleUnitTable;

namespace {

// The micro sign of "µm" and "µs" is the byte 181 of the Western code page.
QString AnsiMicro() { return QString::fromLatin1("\xB5"); }

// Replaces group `g` by the listed units, in index order.
void SetGroup(int g, std::initializer_list<std::pair<QString, double>> units)
{
    ScaleUnitGroup& group = ScaleUnitTable[std::size_t(g)];
    group.Factors.clear();
    group.UnitNames.clear();
    for (const auto& [name, factor] : units) {
        group.UnitNames.append(name);
        group.Factors.push_back(factor);
    }
}

} // namespace

void InitScaleUnitTable()
{
    const QString micro = QStringLiteral("\u00B5");
    const QString ansiMicro = AnsiMicro();

    // Length, per second and per minute.
    const double perInch = 1.0 / 0.0254;
    const double perFoot = 1.0 / (12.0 * 0.0254);
    const double perMinute = 60.0;
    // Angles, with pi as the program has always written it.
    const double pi = 3.14159265358979;
    const double radPerDegree = 1.0 / 180.0 * pi;
    const double revPerDegree = 1.0 / 360.0;
    const double perHorsepower = 1.0 / 745.6998716;
    const double degreePerArcmin = 1.0 / 60.0;
    // Group 35 counts per minute: its per-second factors are the per-minute ones over 60.
    const double degreePerRev = 360.0;
    const double twoPi = 6.28318530717958;

    SetGroup(0, {{"m", 1}, {"mm", 1000}, {ansiMicro + "m", 1000000}, {"km", 0.001}, {"in", perInch}, {"ft", perFoot},
                 {"mile", 0.0006213711922}});
    SetGroup(1, {{"m/s", 1}, {"mm/s", 1000}, {"m/min", 1 * perMinute}, {"km/h", 3.6}, {"in/s", perInch},
                 {"in/min", perInch * perMinute}, {"ft/s", perFoot}, {"ft/min", perFoot * perMinute}, {"mile/h", 2.236936292}});
    SetGroup(2, {{"m/s\u00B2", 1}, {"mm/s\u00B2", 1000}, {"in/s\u00B2", perInch}, {"ft/s\u00B2", perFoot},
                 {"ft/min\u00B2", perFoot * perMinute * perMinute}});
    SetGroup(3, {{"m/s\u00B3", 1}, {"mm/s\u00B3", 1000}, {"in/s\u00B3", perInch}, {"ft/s\u00B3", perFoot}});
    SetGroup(4, {{"\u00B0", 1}, {"rad", radPerDegree}, {"rev", revPerDegree}});
    SetGroup(5, {{"\u00B0/s", 1}, {"\u00B0/min", 1 * perMinute}, {"rad/s", radPerDegree}, {"rad/min", radPerDegree * perMinute},
                 {"rev/s", revPerDegree}, {"rpm", revPerDegree * perMinute}});
    SetGroup(6, {{"\u00B0/s\u00B2", 1}, {"\u00B0/min\u00B2", 1 * perMinute * perMinute}, {"rad/s\u00B2", radPerDegree},
                 {"rad/min\u00B2", radPerDegree * perMinute * perMinute}, {"rev/s\u00B2", revPerDegree},
                 {"rev/min\u00B2", revPerDegree * perMinute * perMinute}});
    SetGroup(7, {{"\u00B0/s\u00B3", 1}, {"rad/s\u00B3", radPerDegree}, {"rev/s\u00B3", revPerDegree}});
    SetGroup(8, {{"\u00B0", 1}});
    // The Fahrenheit factor is the ratio of the degree sizes only, with no offset.
    SetGroup(9, {{"\u00B0C", 1}, {"\u00B0F", 5.0 / 9.0}});
    SetGroup(10, {{"m", 1}, {"ft", perFoot}});
    SetGroup(11, {{"s", 1}, {"ms", 1000}, {ansiMicro + "s", 1000000}, {"min", 1.0 / 60.0}, {"h", 1.0 / 3600.0}});
    SetGroup(12, {{"F", 1}, {"mF", 1000}, {micro + "F", 1000000}});
    SetGroup(13, {{"H", 1}, {"mH", 1000}, {micro + "H", 1000000}});
    // "rev/in" shares the "in/rev" factor; the menus have always listed it so.
    SetGroup(14, {{"rev/m", 1}, {"mm/rev", 1000}, {"rev/in", perInch}, {"in/rev", perInch}});
    SetGroup(15, {{"kg", 1}, {"g", 1000}, {"lb", 2.20462}, {"oz", 35.27392}});
    SetGroup(16, {{"kg/m\u00B3", 1}, {"g/cm\u00B3", 0.001}, {"lb/in\u00B3", 0.000036127292}, {"oz/in\u00B3", 0.00062992125984252}});
    SetGroup(17, {{"kg-m\u00B2", 1}, {"kg-cm\u00B2", 10000}, {"lb-ft-s\u00B2", 0.737562}, {"lb-in-s\u00B2", 8.8527},
                  {"oz-in-s\u00B2", 141.643}});
    SetGroup(18, {{"N", 1}, {"kN", 0.001}, {"lb", 0.2248089431}, {"oz", 3.59694309}});
    SetGroup(19, {{"N/A", 1}, {"kN/A", 0.001}, {"lb/A", 0.2248089431}, {"oz/A", 3.59694309}});
    SetGroup(20, {{"Nm", 1}, {"kN-m", 0.001}, {"lb-ft", 0.737561033}, {"lb-in", 8.85075}, {"oz-in", 141.611646}});
    SetGroup(21, {{"Nm/A", 1}, {"lb-ft/A", 0.737561033}, {"lb-in/A", 8.85075}, {"oz-in/A", 141.611646}});
    SetGroup(22, {{"N/m", 1}, {"N/" + micro + "m", 0.000001}, {"kN/" + micro + "m", 0.000000001}, {"lb/ft", 0.0685307},
                  {"lb/in", 0.00571102}});
    SetGroup(23, {{"Nm/arcmin", 1}, {"lb-in/arcmin", 8.85075}});
    SetGroup(24, {{"arcmin", 1}, {"\u00B0", degreePerArcmin}, {"rad", degreePerArcmin * radPerDegree},
                  {"rev", 1.0 / (360.0 * 60.0)}});
    SetGroup(25, {{"W", 1}, {"kW", 0.001}, {"HP", perHorsepower}});
    SetGroup(26, {{"Ws", 1}, {"kWs", 0.001}, {"HPs", perHorsepower}});
    SetGroup(27, {{"1", 1}, {"%", 100}});
    SetGroup(28, {{"A", 1}});
    SetGroup(29, {{"V", 1}});
    SetGroup(30, {{"J", 1}});
    SetGroup(31, {{"Ohms", 1}});
    SetGroup(32, {{"Vs/m", 1}});
    SetGroup(33, {{"V/1000/min", 1}});
    SetGroup(34, {{"%", 1}});
    SetGroup(35, {{"\u00B0/s", degreePerRev / perMinute}, {"\u00B0/min", degreePerRev}, {"rad/s", twoPi / perMinute},
                  {"rad/min", twoPi}, {"rev/s", 1.0 / perMinute}, {"rpm", 1}});
    SetGroup(36, {{"h", 1}});
    SetGroup(37, {{"m", 1}, {"mm", 1000}, {ansiMicro + "m", 1000000}, {"in", perInch}, {"ft", perFoot}});
    SetGroup(38, {{"min", 1}});
    SetGroup(39, {{"kHz", 1}});
}

} // namespace tallowby
