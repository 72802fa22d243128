// The examples of the "Scales" branch from "DateTime 1" on: date-time X scales,
// logarithmic scales, number patterns, the Bode plot, the Boolean scale, stair mode,
// and the torque chart whose "Swap Scales" button mirrors it about its diagonal.

#include "examples/SetupSteps.h"

#include "shell/ExampleRegistry.h"
#include "shell/ScaleUnits.h"

#include "platform/Variant.h"

namespace tallowby {

namespace scales_more {

using namespace Orvane4_4;
using namespace steps;

const QChar Degree(0xB0);

// ---- date and time on X ----

// The opening of the three date-time examples, up to the X scale: `profiles` on one
// Y scale, the legend and toolbar (and, with `hideScrollBars`, no scroll bars), the
// grids in `gridColour`, and the X scale in white with dense ticks and `format`.
void DateTimeOpening(frmMain& form, short profiles, bool hideScrollBars, int gridColour, const QString& format)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);
    Counts(chart, profiles, 1);
    LegendAndToolbar(chart);
    if (hideScrollBars) {
        HideScrollBars(chart);
    }
    GridPair(chart, gridColour);
    const auto x = chart.XScale(1);
    x->setLabel(QString());
    TickColours(*x, RGB(255, 255, 255));
    x->setTickLabelSpacing(0.1);
    x->setFormatStyle(fsDateTime);
    x->setDateTimeFormat(format);
}

// The sample code that closes each date-time description.
QStringList DateTimeCode(const QString& format)
{
    return {QStringLiteral("Code:"),
            QString(),
            QStringLiteral("With Orvane"),
            QStringLiteral("   .XScale(1).FormatStyle = fsDateTime"),
            QStringLiteral("   .XScale(1).DateTimeFormat = ") + Quoted(format),
            QStringLiteral("End With")};
}

void SetupDateTime1(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data068))
        return;
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const QString format = QStringLiteral("hh:mm:ss AMPM");
    DateTimeOpening(form, 1, false, RGB(0, 170, 0), format);
    chart.setBackColor(RGB(39, 80, 80));
    chart.Plot()->setBackColor(chart.BackColor());
    chart.Plot()->Border()->setLineOption(loNone);
    const auto y = chart.YScale(1);
    y->setLabel(QStringLiteral("MW"));
    TickColours(*y, RGB(255, 255, 255));
    y->setLabelVertical(QStringLiteral("Ontario Demand Power") + CrLf + QStringLiteral("for February 28, 2004"));
    y->LabelVerticalFont()->setSize(10);
    y->LabelVerticalFont()->setBold(true);
    y->LabelVerticalFont()->setColor(y->TicksFont()->Color());
    const auto demand = chart.Profile(1);
    demand->setYScale(1);
    demand->setNumSamples(288);
    Line(*demand, woThreePoint, soSolid, RGB(255, 0, 0));
    demand->setLabel(QStringLiteral("Demand"));
    SetChartData(chart, form.Data068);
    Crosshairs(chart, RGB(255, 255, 255), woTwoPoint, RGB(64, 64, 128));
    chart.CrossHairs()->setVerticalVisible(true);
    y->setVisible(true);
    ManualRange(*chart.XScale(1), 38045, 38046); // 28 February 2004, the whole day
    Finish(form, QStringList{QStringLiteral("DateTime Display"),
                             QString(),
                             QStringLiteral("Resize the chart and watch how the scaling and grids adjust."),
                             QString(),
                             QStringLiteral("Zoom in until the XScale range is less than 10 seconds.  Notice how the "
                                            "milliseconds appear in the XScale values.  Now select the Crosshairs and "
                                            "notice the X values are also shown in milliseconds."),
                             QString()} +
                     DateTimeCode(format));
}

void SetupDateTime2(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data069))
        return;
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const QString format = QStringLiteral("mmm dd yyyy");
    DateTimeOpening(form, 2, false, RGB(64, 128, 128), format);
    chart.setBackColor(RGB(100, 100, 100));
    chart.Plot()->setBackColor(RGB(255, 255, 128));
    const auto border = chart.Plot()->Border();
    border->setLineOption(loCustom);
    border->setLineStyle(soSolid);
    border->setLineWidth(woOnePoint);
    border->setLineColor(chart.YGrid(1)->LineColor());
    // The Y caption stays empty; the turned caption names the scale.
    const auto y = chart.YScale(1);
    y->setNumericFormat(QStringLiteral("0.0#") + Degree + QStringLiteral("C"));
    TickColours(*y, RGB(255, 255, 255));
    y->setLabelVertical(QStringLiteral("Toronto Average Daily Temperature"));
    y->LabelVerticalFont()->setSize(10);
    y->LabelVerticalFont()->setBold(true);
    y->LabelVerticalFont()->setColor(RGB(255, 255, 255));
    const auto max = chart.Profile(1);
    max->setYScale(1);
    max->setNumSamples(12);
    Line(*max, woThreePoint, soSolid, RGB(255, 0, 0));
    max->setLabel(QStringLiteral("Max"));
    const auto min = chart.Profile(2);
    min->setYScale(1);
    min->setNumSamples(12);
    Line(*min, woThreePoint, soSolid, RGB(0, 0, 255));
    min->setLabel(QStringLiteral("Min"));
    SetChartData(chart, form.Data069);
    Crosshairs(chart, RGB(64, 64, 128), woTwoPoint, RGB(64, 64, 128));
    chart.CrossHairs()->setVerticalVisible(true);
    y->setVisible(true);
    ManualRange(*chart.XScale(1), 37636, 37998); // 15 January 2003 to 12 January 2004
    Finish(form, QStringList{QStringLiteral("DateTime Display - Toronto Avg Daily Temperatures"),
                             QString(),
                             QStringLiteral("Resize the chart and watch how the scaling and grids adjust."),
                             QString()} +
                     DateTimeCode(format));
}

void SetupExtendedDateTime(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const QString format = QStringLiteral("mmm dd, yyyy   hh:mm:ss AMPM");
    DateTimeOpening(form, 1, true, RGB(128, 128, 128), format);
    chart.setBackColor(RGB(80, 80, 192));
    chart.Plot()->setBackColor(RGB(240, 240, 240));
    NoBorder(chart);
    const auto y = chart.YScale(1);
    y->setLabel(QString());
    TickColours(*y, RGB(255, 255, 255));
    const auto random = chart.Profile(1);
    random->setYScale(1);
    random->setNumSamples(100);
    Line(*random, woOnePoint, soSolid, RGB(192, 0, 0));
    random->setLabel(QStringLiteral("Random 1"));

    // Ten days apart from 28 April 2001, all at midnight.
    Generate(chart, [](DataArray& d, int i) {
        // The ten days multiplied as 16-bit integers, the sum formed in 32 bits.
        d(i, 1) = short(short(i) * 10) + 36999;
        d(i, 2) = Rnd() * 50.0f + 45.0f;
    });

    Crosshairs(chart, RGB(0, 128, 0), woThreePoint, RGB(0, 128, 0));
    y->setVisible(true);
    ManualRange(*y, 0, 100);
    ManualRange(*chart.XScale(1), 37000, 38000); // 19 April 2001 to 14 January 2004
    Finish(form, QStringList{QStringLiteral("Extended DateTime Display"),
                             QString(),
                             QStringLiteral("Zoom in, scroll, pan, resize the chart and watch how the scaling and grids adjust."),
                             QString()} +
                     DateTimeCode(format));
}

// ---- logarithmic scales ----

// The prose of the logarithmic examples, which end with an empty line.
QStringList LogDescription(const QString& title, const QString& prose)
{
    return {title, QString(), prose, QString(), QString()};
}

// C071 and C072: one random profile on a logarithmic Y scale, X linear or logarithmic.
void SetupRandomLog(frmMain& form, bool xLog)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int tickColour = xLog ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const int back = xLog ? RGB(64, 64, 64) : RGB(198, 198, 255);
    HostPanels(form, false);
    Counts(chart, 1, 1);
    LegendAndToolbar(chart);
    GridPair(chart, xLog ? RGB(0, 170, 0) : RGB(128, 128, 128));
    const auto x = chart.XScale(1);
    if (xLog)
        x->setScaleType(stLog);
    x->setLabel(QString());
    TickColours(*x, tickColour);
    chart.setBackColor(back);
    chart.Plot()->setBackColor(back);
    NoBorder(chart);
    const auto y = chart.YScale(1);
    y->setScaleType(stLog);
    y->setLabel(QString());
    TickColours(*y, tickColour);
    const auto profile = chart.Profile(1);
    profile->setYScale(1);
    profile->setNumSamples(100);
    Line(*profile, woTwoPoint, soSolid, RGB(192, 0, 0));
    profile->setLabel(QStringLiteral("Profile 1"));

    // X from 10 to 1000 (linear) or from 1 to 991 (logarithmic); Y in [1, 1001),
    // so now and then a little above the scale's fixed maximum.
    Generate(chart, [xLog](DataArray& d, int i) {
        d(i, 1) = xLog ? (i - 1) * 10 + 1 : 10 * i;
        d(i, 2) = Rnd() * 1000.0f + 1.0f;
    });

    Crosshairs(chart, xLog ? RGB(255, 255, 255) : RGB(255, 255, 0), woTwoPoint, xLog ? RGB(0, 128, 0) : RGB(255, 255, 0));
    y->setVisible(true);
    ManualRange(*y, 1, 1000);
    ManualRange(*x, xLog ? 1 : 0, 1000);
    const QString prose = QStringLiteral("Zoom in, scroll, pan, resize the chart and watch how the scaling and grids adjust.");
    Finish(form, LogDescription(xLog ? QStringLiteral("Y Log, X Log") : QStringLiteral("Y Log, X Linear"), prose));
}

void SetupYLogXLinear(frmMain& form)
{
    SetupRandomLog(form, false);
}

void SetupYLogXLog(frmMain& form)
{
    SetupRandomLog(form, true);
}

// A scale of the log-and-linear pair: its type, no caption, its colour, its range.
void PairedScale(ScaleClass& scale, int type, int colour, double min)
{
    scale.setScaleType(type);
    scale.setLabel(QString());
    TickColours(scale, colour);
    ManualRange(scale, min, 1000);
}

void SetupLogAndLinear(frmMain& form)
{
    const int red = RGB(255, 0, 0);
    const int blue = RGB(0, 0, 255);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);
    Counts(chart, 2, 2, 2);
    LegendAndToolbar(chart);
    GridPair(chart, RGB(0, 170, 0));
    // Only the logarithmic pair draws grid lines.
    chart.XGrid(2)->setLineOption(loNone);
    chart.YGrid(2)->setLineOption(loNone);
    PairedScale(*chart.XScale(1), stLog, red, 1);
    PairedScale(*chart.XScale(2), stLinear, blue, 0);
    PairedScale(*chart.YScale(1), stLog, red, 1);
    PairedScale(*chart.YScale(2), stLinear, blue, 0);
    chart.setBackColor(RGB(203, 203, 228));
    chart.Plot()->setBackColor(RGB(255, 255, 255));
    NoBorder(chart);
    for (short p = 1; p <= 2; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(p);
        profile->setXScale(p);
        profile->setNumSamples(30);
        Line(*profile, woTwoPoint, soSolid, p == 1 ? red : blue);
        profile->setLabel(p == 1 ? QStringLiteral("Log") : QStringLiteral("Linear"));
    }

    // "Log" runs along Y = X on the logarithmic pair; "Linear" starts at (0, 0) and
    // then follows Y = X^2 / 900 on the linear pair. No value of 0 reaches a log scale.
    Generate(chart, [](DataArray& d, int i) {
        const double square = double(i) * i;
        const bool first = i == 1;
        d(i, 1) = first ? 1 : square;
        d(i, 2) = first ? 1 : square;
        d(i, 3) = first ? 0 : 30.0 * i;
        d(i, 4) = first ? 0 : square;
    });

    Crosshairs(chart, RGB(0, 64, 0), woTwoPoint, RGB(255, 255, 0));
    chart.YScale(1)->setVisible(true);
    Finish(form, LogDescription(QStringLiteral("Y Log & Linear, X Log & Linear"),
                                QStringLiteral("Combination of log and linear scales are shown.  Zoom in, scroll, pan, "
                                               "resize the chart and watch how the scaling and grids adjust.")));
}

// ---- number patterns ----

// No caption, bold tick labels of size 10 in `colour`, the caption font in the
// colour read back from the tick font.
void BoldTicks(ScaleClass& scale, int colour)
{
    scale.setLabel(QString());
    scale.TicksFont()->setColor(colour);
    scale.TicksFont()->setBold(true);
    scale.TicksFont()->setSize(10);
    scale.LabelFont()->setColor(scale.TicksFont()->Color());
}

// The two lines of sample code that name the scales' patterns.
QStringList PatternCode(const QString& yPattern, const QString& xPattern)
{
    return {QStringLiteral("Orvane.YScale(1).NumericFormat = ") + Quoted(yPattern),
            QStringLiteral("Orvane.XScale(1).NumericFormat = ") + Quoted(xPattern)};
}

void SetupPrefix(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);
    Counts(chart, 1, 1, 1);
    LegendAndToolbar(chart);
    GridPair(chart, RGB(0, 170, 0));
    const auto y = chart.YScale(1);
    BoldTicks(*y, RGB(255, 255, 255));
    y->setVisible(true);
    ManualRange(*y, 0, 100);
    y->setNumericFormat(QStringLiteral("$0.0# US"));
    const auto x = chart.XScale(1);
    x->setLabel(QString());
    TickColours(*x, RGB(255, 255, 255));
    x->setVisible(true);
    x->TicksFont()->setBold(true);
    x->TicksFont()->setSize(10);
    x->setNumericFormat(QStringLiteral("0.0#k"));
    chart.setBackColor(RGB(64, 64, 192));
    chart.Plot()->setBackColor(RGB(203, 203, 228));
    NoBorder(chart);
    RedDiamondProfile(chart, 30);
    Crosshairs(chart, RGB(0, 0, 0), woTwoPoint, RGB(0, 170, 0), false);

    Generate(chart, [](DataArray& d, int i) {
        d(i, 1) = i - 1;
        d(i, 2) = Rnd() * 100.0f;
    });

    chart.Refresh();
    // The profile values in the legend come on only after the chart is drawn.
    chart.CrossHairs()->setYCoordInLegend(true);
    form.SyncOptionChecks();
    // The sample code shows shorter patterns than the scales use.
    form.txtDescription->setText(DescriptionText(
        QStringList{QStringLiteral("Prefix"), QString(), QStringLiteral("Add any text before or after the label."), QString()} +
        PatternCode(QStringLiteral("$0.0 US"), QStringLiteral("0.0k"))));
}

void SetupScientificNotation(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const QString pattern = QStringLiteral("0.0E+");
    HostPanels(form, false);
    Counts(chart, 1, 1);
    LegendAndToolbar(chart);
    GridPair(chart, RGB(128, 128, 128));
    const auto x = chart.XScale(1);
    BoldTicks(*x, RGB(0, 0, 0));
    chart.setBackColor(RGB(198, 198, 255));
    chart.Plot()->setBackColor(RGB(210, 210, 210));
    NoBorder(chart);
    const auto y = chart.YScale(1);
    y->setScaleType(stLog);
    BoldTicks(*y, RGB(0, 0, 0));
    const auto profile = chart.Profile(1);
    profile->setYScale(1);
    profile->setNumSamples(100);
    Line(*profile, woTwoPoint, soSolid, RGB(192, 0, 0));
    profile->setLabel(QStringLiteral("Profile 1"));

    Generate(chart, [](DataArray& d, int i) {
        d(i, 1) = 10 * i;
        d(i, 2) = Rnd() * 1000.0f + 1.0f;
    });

    Crosshairs(chart, RGB(255, 255, 0), woTwoPoint, RGB(255, 255, 0));
    y->setVisible(true);
    ManualRange(*y, 1, 1000);
    y->setNumericFormat(pattern);
    ManualRange(*x, 0, 1000);
    x->setNumericFormat(pattern);
    Finish(form, QStringList{QStringLiteral("Scientific Notation"), QString()} + PatternCode(pattern, pattern));
}

// ---- stacked plots ----

// The look of a line profile of the stacked examples.
struct LineLook {
    short yScale;
    int samples;
    const char* label;
    int width;
    int style;
    int colour;
};

// Scale, sample count, legend label and line of one profile; `onXScale1` also puts
// it on X scale 1, right after its Y scale.
void ApplyLook(ProfileClass& profile, const LineLook& look, bool onXScale1)
{
    profile.setYScale(look.yScale);
    if (onXScale1)
        profile.setXScale(1);
    profile.setNumSamples(look.samples);
    profile.setLabel(QLatin1String(look.label));
    Line(profile, look.width, look.style, look.colour);
}

// A dotted grid; `colour` as given or read back from another grid.
void DottedGrid(LineClass& grid, int colour)
{
    GridLine(grid, loCustom, soDot, colour);
}

void SetupBodePlot(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data076))
        return;
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int black = RGB(0, 0, 0);
    // The legend is hidden: with the crosshairs on, the host's value grid shows instead.
    HostPanels(form, true);
    Counts(chart, 3, 2);
    OneScalePerStack(chart, 2);
    chart.Toolbar()->setVisible(true);
    chart.Legend()->setVisible(false);
    chart.setTitle(QStringLiteral("Bode Plot"));
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setSize(12);
    chart.TitleFont()->setColor(black);
    chart.Scrollbars()->setVerticalVisible(false);
    chart.Scrollbars()->setHorizontalVisible(false);
    DottedGrid(*chart.YGrid(1), RGB(190, 190, 190));
    DottedGrid(*chart.YGrid(2), chart.YGrid(1)->LineColor());
    DottedGrid(*chart.XGrid(1), chart.YGrid(1)->LineColor());
    const auto x = chart.XScale(1);
    x->setLabel(QStringLiteral("Frequency (Hz)"));
    TickColours(*x, black);
    x->setScaleType(stLog);
    x->setTickLabelSpacing(0.1);
    chart.setBackColor(RGB(255, 255, 255));
    chart.Plot()->setBackColor(RGB(255, 255, 255));
    chart.Plot()->Border()->setLineOption(loCustom);
    chart.Plot()->Border()->setLineColor(RGB(60, 60, 60));
    const QString vertical[2] = {QStringLiteral("Gain (dB)"), QStringLiteral("Phase (deg)")};
    for (short k = 1; k <= 2; ++k) {
        const auto y = chart.YScale(k);
        y->setLabel(QString());
        y->LabelFont()->setColor(black);
        y->setLabelVertical(vertical[k - 1]);
        y->LabelVerticalFont()->setColor(black);
        y->TicksFont()->setColor(black);
        y->setTickLabelSpacing(0.1);
    }
    const LineLook looks[3] = {{1, 31, "Gain", woTwoPoint, soSolid, RGB(0, 0, 128)},
                           {2, 31, "Phase", woTwoPoint, soSolid, RGB(0, 0, 128)},
                           {2, 2, "Crossover", woOnePoint, soDash, RGB(255, 0, 0)}};
    for (short p = 1; p <= 3; ++p)
        ApplyLook(*chart.Profile(p), looks[p - 1], false);
    // The crossover line stays out of the value grid.
    chart.Profile(3)->setDisplayInLegend(false);
    SetChartData(chart, form.Data076);
    CrosshairsWithYellowReadout(chart, RGB(0, 255, 0), woTwoPoint);
    Finish(form, {QStringLiteral("Bode Plot with 2 Y Linear Scales and 1 X Log Scale")});
}

void SetupBoolean(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data077))
        return;
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int black = RGB(0, 0, 0);
    HostPanels(form, true);
    Counts(chart, 4, 2, 1);
    LegendAndToolbar(chart);
    BuildingHvacFrame(chart);

    // The room temperature above, the fan's state as On/Off below; a Boolean scale
    // keeps its one interval over the full range when the chart zooms in.
    struct Scale {
        QString vertical;
        QString pattern;
        double max;
        double min;
    };
    const Scale scales[2] = {
        {QStringLiteral("Room Temperature"), QStringLiteral("0.0#") + Degree + QStringLiteral("C"), 26, 16},
        {QStringLiteral("HVAC Fan") + CrLf, QStringLiteral("On/Off"), 1.05, -0.05}};
    for (short k = 1; k <= 2; ++k) {
        const Scale& look = scales[k - 1];
        const auto y = chart.YScale(k);
        y->setVisible(true);
        y->setLabel(QString());
        TickColours(*y, black);
        y->setLabelVertical(look.vertical);
        y->LabelVerticalFont()->setColor(y->TicksFont()->Color());
        y->LabelVerticalFont()->setSize(10);
        y->LabelVerticalFont()->setBold(true);
        y->setNumericFormat(look.pattern);
        ManualMaxMin(*y, look.max, look.min);
    }
    const auto x = chart.XScale(1);
    x->setLabel(QString());
    x->setFormatStyle(fsDateTime);
    x->setDateTimeFormat(QStringLiteral("hh:mm:ss ampm"));
    TickColours(*x, black);
    x->setTickLabelSpacing(0.2);
    chart.setBackColor(RGB(192, 192, 192));
    chart.Plot()->setBackColor(RGB(240, 240, 240));
    const auto border = chart.Plot()->Border();
    border->setLineOption(loCustom);
    border->setLineWidth(woOnePoint);
    border->setLineColor(RGB(100, 100, 100));
    const LineLook looks[4] = {{1, 300, "Temp", woTwoPoint, soSolid, RGB(255, 0, 0)},
                           {2, 300, "Fan", woTwoPoint, soSolid, RGB(0, 0, 255)},
                           {1, 2, "Upper Limit", woOnePoint, soDot, RGB(128, 0, 0)},
                           {1, 2, "Lower Limit", woOnePoint, soDot, RGB(128, 0, 0)}};
    for (short p = 1; p <= 4; ++p) {
        ApplyLook(*chart.Profile(p), looks[p - 1], true);
        // The limit lines are not listed in the legend.
        if (p >= 3)
            chart.Profile(p)->setDisplayInLegend(false);
    }
    SetChartData(chart, form.Data077);
    // The limit lines run level between the times the file gives them; writing Row
    // alone moves the cursor within the column written before.
    chart.setRow(1);
    chart.setColumn(6);
    chart.setData(22.75);
    chart.setRow(2);
    chart.setData(22.75);
    chart.setRow(1);
    chart.setColumn(8);
    chart.setData(19.75);
    chart.setRow(2);
    chart.setData(19.75);

    chart.Refresh();
    // Only the horizontal scroll bar once zoomed in. The "Scroll Bars" box shows the
    // horizontal one; when it changes, its handler shows or hides both again.
    chart.Scrollbars()->setVerticalVisible(false);
    form.SyncOptionChecks();
    form.txtDescription->setText(DescriptionText(
        {QStringLiteral("This sample illustrates boolean formatting for Y Scale 2.  Zoom in and notice that boolean "
                        "type scales, such as YScale 2 below, do not zoom in."),
         QString(), QStringLiteral("' Orvane Config"), QStringLiteral("With Orvane"),
         QStringLiteral("   .YScale(2).NumericFormat = ") + Quoted(chart.YScale(2)->NumericFormat()),
         QStringLiteral("End With")}));
}

// A scale of the stair-mode chart: no caption, bold labels in its profile's colour.
void ColouredScale(ScaleClass& scale, int colour)
{
    scale.setLabel(QString());
    TickColours(scale, colour);
    scale.TicksFont()->setBold(true);
    scale.TicksFont()->setSize(10);
    scale.setVisible(true);
}

void SetupStairMode(frmMain& form)
{
    const int colours[2] = {RGB(128, 0, 64), RGB(0, 0, 64)};
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);
    Counts(chart, 2, 2, 1);
    OneScalePerStack(chart, 2);
    chart.YStack(1)->setHeightPercentage(50);
    chart.YStack(2)->setHeightPercentage(50);
    LegendAndToolbar(chart);
    chart.setZoomWindowColor(RGB(255, 255, 0));
    // Each profile, its scale and its grids share one colour. The second X grid
    // belongs to a scale this chart does not show.
    GridPair(chart, colours[0]);
    Grid(*chart.YGrid(2), colours[1]);
    Grid(*chart.XGrid(2), chart.YGrid(2)->LineColor());
    ColouredScale(*chart.XScale(1), colours[0]);
    HideScrollBars(chart);
    chart.setBackColor(RGB(130, 164, 230));
    chart.Plot()->setBackColor(chart.BackColor());
    NoBorder(chart);
    for (short k = 1; k <= 2; ++k) {
        ColouredScale(*chart.YScale(k), colours[k - 1]);
        ManualRange(*chart.YScale(k), 0, 100);
    }
    AnalogAndStairProfiles(chart, colours[0], colours[1]);

    Crosshairs(chart, RGB(255, 255, 0), woTwoPoint, RGB(255, 255, 0));
    Finish(form, {QStringLiteral("Stair Mode"), QString(), QStringLiteral("Two profiles are using the same data points."),
                  QStringLiteral("Profile 1 is shown wtih .Profile(1).StairMode = False."),
                  QStringLiteral("Profile 2 is shwon with .Profile(2).StairMode = True.")});
}

// ---- swapping the scales ----

void SetupSwapScales(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data041))
        return;
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    HostPanels(form, false);
    form.ShowSwapScales(true);
    Counts(chart, 4, 1);
    LegendAndToolbar(chart);
    chart.setTitle(QStringLiteral("Motor Torque Performance"));
    chart.TitleFont()->setBold(true);
    chart.TitleFont()->setSize(16);
    chart.TitleFont()->setColor(RGB(0, 0, 128));
    GridPair(chart, RGB(240, 240, 240));
    const auto x = chart.XScale(1);
    x->setLabel(ScaleUnitTable[35].UnitNames[5]); // rpm
    TickColours(*x, RGB(0, 0, 0));
    HideScrollBars(chart);
    chart.setBackColor(RGB(215, 215, 255));
    chart.Plot()->setBackColor(chart.BackColor());
    chart.Plot()->Border()->setLineOption(loNone);
    const auto y = chart.YScale(1);
    y->setLabel(ScaleUnitTable[20].UnitNames[0]); // Nm
    TickColours(*y, RGB(0, 0, 128));
    struct Look {
        int samples;
        int width;
        int colour;
        const char* label;
    };
    const Look looks[3] = {{6, woTwoPoint, RGB(128, 0, 0), "Rated Peak"},
                           {112, woOnePoint, RGB(0, 128, 128), "Req'd Peak"},
                           {6, woTwoPoint, RGB(0, 0, 128), "Rated Cont"}};
    for (short p = 1; p <= 3; ++p) {
        const Look& look = looks[p - 1];
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        profile->setNumSamples(look.samples);
        profile->setLineOption(loCustom);
        profile->setLineWidth(look.width);
        profile->setLineStyle(soSolid);
        profile->setLineColor(look.colour);
        profile->setMarkerOption(loNone);
        profile->setLabel(QLatin1String(look.label));
    }
    // The required continuous operating point: one blue circle, no line.
    const auto point = chart.Profile(4);
    point->setYScale(1);
    point->setNumSamples(1);
    point->setLineOption(loNone);
    point->setMarkerOption(loCustom);
    point->setMarkerSize(4);
    point->setMarkerFillcolor(RGB(0, 0, 255));
    point->setMarkerBordercolor(point->MarkerFillcolor());
    point->setLabel(QStringLiteral("Req'd Cont"));
    SetChartData(chart, form.Data041);
    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(true);
    cross->setColor(RGB(0, 128, 255));
    cross->setWidth(woTwoPoint);
    cross->setHorizontalVisible(true);
    cross->setVerticalVisible(true);
    cross->setCoordsBackcolor(RGB(255, 255, 0));
    cross->setYCoordInLegend(false);
    y->setVisible(true);
    Finish(form, {QStringLiteral("Swap Scales"), QString(),
                  QStringLiteral("Click the 'Swap Scales' button above right to swap the X and Y scales")});
}

// Mirrors the chart about its diagonal: every profile's X and Y values change places,
// and so do the two captions. The scales keep their own fonts and colours, and both
// are automatic, so the redraw shows the full range of the new values.
void cmdSwapScales_Click(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const short n = chart.NumProfiles();
    for (short p = 1; p <= n; ++p) {
        const platform::Variant xs = chart.ProfileXData(p);
        const platform::Variant ys = chart.ProfileYData(p);
        chart.setProfileXData(p, ys);
        chart.setProfileYData(p, xs);
    }
    const QString xCaption = chart.XScale(1)->Label();
    const QString yCaption = chart.YScale(1)->Label();
    chart.XScale(1)->setLabel(yCaption);
    chart.YScale(1)->setLabel(xCaption);
    chart.Refresh();
}

const bool registered = RegisterExample(68, SetupDateTime1) && RegisterExample(69, SetupDateTime2) &&
                        RegisterExample(70, SetupExtendedDateTime) && RegisterExample(71, SetupYLogXLinear) &&
                        RegisterExample(72, SetupYLogXLog) && RegisterExample(73, SetupLogAndLinear) &&
                        RegisterExample(74, SetupPrefix) && RegisterExample(75, SetupScientificNotation) &&
                        RegisterExample(76, SetupBodePlot) && RegisterExample(77, SetupBoolean) &&
                        RegisterExample(78, SetupStairMode) && RegisterExample(79, SetupSwapScales);

const bool hooked = RegisterFormHook([](frmMain& form) {
    QObject::connect(form.cmdSwapScales, &CommandButton::Click, &form, [&form] { cmdSwapScales_Click(form); });
});

} // namespace scales_more

} // namespace tallowby
