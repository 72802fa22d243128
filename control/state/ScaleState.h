#pragma once
// The drawing-state record of one X or Y scale and the tick layout it holds. The
// control keeps ten of each axis; index 0 to 9 stands for scale 1 to 10.

#include <QString>

#include <array>

namespace Orvane4_4 {

// Tick layout of a scale as tick generation produced it and the renderers placed it.
struct ScaleTicks {
    double FirstTick = 0;    // value of the first major tick
    double LastTick = 0;     // value of the last major tick
    double Min = 0;          // range the ticks were generated for
    double Max = 0;
    int NumTicks = 0;        // major ticks (labelled decades on a log scale)
    double Interval = 0;     // value step between major ticks; on a log scale the step that governs label decimals
    double TickSpacing = 0;  // twips between two major ticks in the scale picture
    double FirstTickPos = 0; // twips: position of the first major tick; grid lines start there
    double TickEndPos = 0;   // FirstTickPos - NumTicks * TickSpacing
    double FirstDecade = 0;  // log scales: exponent of the first labelled decade
    double LastDecade = 0;   // log scales: exponent of the last labelled decade
    double LogMin = 0;       // log scales: log10 of the minimum
    double LogMax = 0;       // log scales: log10 of the maximum
    double DecadeStep = 0;   // log scales: decades from one labelled tick to the next
    int CalendarMonths = 0;  // date-time scales: months from one major tick to the next, each on the
                             // first of its month (Interval is then their mean length); 0: Interval
    double ClockMs = 0;      // date-time scales: whole milliseconds from one major tick to the next,
                             // each a whole number of them from the date origin (from the Sunday after
                             // it for whole weeks); 0: FirstTick + k x Interval
};

// Everything generating and drawing one scale needs: its settings as layout copies them,
// its full and displayed ranges (scaled units; OLE dates on a date-time scale), fonts,
// and the tick layout.
struct ScaleState {
    bool Visible = false;
    bool LogScale = false;
    bool DateTimeScale = false;
    QString DateTimeFormat;   // empty on a numeric scale
    QString NumericFormat;    // empty on a date-time scale
    bool KeepInterval = false; // set while a moved scale is regenerated
    double TickLabelSpacing = 0;
    double ScaleInterval = 0;  // 0: tick generation chooses
    double ScaleWidthHeight = 0; // twips; 0 sizes the picture from its labels
    double FullMax = 0;
    double Max = 0;
    double Min = 0;
    double FullMin = 0;
    bool ShowTickMarks = false;
    QString TicksFontName;
    float TicksFontSize = 0;
    bool TicksFontItalic = false;
    bool TicksFontBold = false;
    bool TicksFontStrikethru = false;
    bool TicksFontUnderline = false;
    QString Label;
    QString LabelFontName;
    float LabelFontSize = 0;
    bool LabelFontItalic = false;
    bool LabelFontBold = false;
    bool LabelFontStrikethru = false;
    bool LabelFontUnderline = false;
    int LabelFontColor = 0;
    int TicksFontColor = 0;
    short LabelOverhang = 0;   // twips the tick labels reach beyond the ends of the scale
    // "(Auto)" labels are written in exponent form ("2.5E+40"): set by the renderer for
    // a scale whose plain labels would hold more digits than a double or not fit.
    bool ExponentLabels = false;
    ScaleTicks Ticks;
};

using ScaleStateArray = std::array<ScaleState, 10>;

} // namespace Orvane4_4
