// The examples of the branch "Trending": strip charts fed by the trend timer
// (shell/TrendPanel.cpp) once their set-up has pressed Start.

#include "examples/SetupSteps.h"

#include "shell/ExampleRegistry.h"
#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

#include "platform/Clock.h"
#include "platform/OleDate.h"


namespace tallowby {
namespace trending {
using namespace Orvane4_4;
using namespace steps;

// Used directly by the capture and forty-thousand-point set-ups, and through TrendScrollLine by
// three more, so a change in wording here reaches five descriptions.
const QString TrendButtonsLine = QStringLiteral(
    "Use the start and stop buttons and update time interval (above right) to control the trending.");
// Must stay below TrendButtonsLine: namespace-scope objects in one source file are initialised in
// order of definition, and this one is built from the other.
const QString TrendScrollLine = TrendButtonsLine + QStringLiteral(
    "  When the trend is stopped, the XScale(1) scroll bar appears, allowing the user to scroll through the entire "
    "trace if desired.");

// The closing lines of the sample code shown to the user, starting with the step to the next
// sample number. Callers append it after the lines that fill NewData, so those lines still work
// with the old TrendSample.
QStringList TimerCodeTail()
{
    // This is text for the description box, not code that runs here. Changing it alters what the
    // user reads and leaves the real trend timer as it was.
    return {
        QStringLiteral("TrendSample = TrendSample + 1"),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .Trend.AddData 1, NewData, aoAppendToEnd"),
        QStringLiteral("   .Refresh"),
        QStringLiteral("End With"),
    };
}

// The last 13 lines of the descriptions of the two random trends.
QStringList ThreeRandomTimerCode()
{
    // NewData is one row of X/Y pairs: columns 1, 3 and 5 hold the sample number, and columns 2, 4
    // and 6 the values. Rnd in Visual Basic gives 0 up to but not including 1, so the three bands
    // are 70 to 100, 40 to 70 and 10 to 40. They do not overlap and fit the 0 to 100 scales of
    // both random trends.
    return QStringList{
               QStringLiteral("' In the timer event"),
               QStringLiteral("Dim NewData(1 To 1, 1 To 6) As Variant"),
               QStringLiteral("NewData(1, 1) = TrendSample"),
               QStringLiteral("NewData(1, 2) = 30 * Rnd + 70"),
               QStringLiteral("NewData(1, 3) = TrendSample"),
               QStringLiteral("NewData(1, 4) = 30 * Rnd + 40"),
               QStringLiteral("NewData(1, 5) = TrendSample"),
               QStringLiteral("NewData(1, 6) = 30 * Rnd + 10"),
           }
           + TimerCodeTail();
}

// The first steps of a trend set-up: panel, flag, counts (X scales where `xScales`
// is above 0), then trend mode and its window.
void TrendCounts(frmMain& form, TrendPanel panel, bool valuesGrid, short profiles, short yScales, short xScales,
                 double displayLength)
{
    // The null pointer stands where the mouse examples pass the address of a form flag: a trend
    // switches on no mouse mode.
    FirstSteps(form, panel, valuesGrid, nullptr, profiles, yScales, xScales);
    form.Orvane4Ctl1->Trend()->setEnable(true); // before the window length, which needs it
    // The length is in units of the X scale. The random trends pass 100 because their X is a
    // sample number, while the clock trends pass a fraction of a day.
    form.Orvane4Ctl1->Trend()->setDisplayLength(displayLength);
}

// Both callers style their Y grids before coming here, so the X grid has a finished look to
// follow. They also pass 0 as the X scale count to TrendCounts, so X scale 1 must already exist on
// the chart.
void RandomTrendXScale(Orvane4Ctl& chart)
{
    XGridLikeYGrid(chart);
    ScaleLook(*chart.XScale(1), QString(), RGB(255, 255, 255));
    chart.XScale(1)->setTickLabelSpacing(3);
}

// Profiles 1 to 3 of the random trends, profile p on Y scale yScaleOf(p), then the
// cleared window and the crosshair look.
void RandomTrendProfiles(Orvane4Ctl& chart, bool ownYScales)
{
    // The arrays count from 0 and the chart's profiles from 1, hence the p - 1 in the lookups
    // below. Both arrays need an entry for each pass of the loop.
    const QString labels[] = {QStringLiteral("Random 1"), QStringLiteral("Random 2"), QStringLiteral("Random 3")};
    const int colours[] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
    for (short p = 1; p <= 3; ++p) {
        const auto profile = chart.Profile(p);
        // With ownYScales set, profile 2 goes to Y scale 2 and profile 3 to Y scale 3, so the
        // caller must have asked TrendCounts for three Y scales. Without it the three share scale
        // 1.
        profile->setYScale(ownYScales ? p : 1);
        // The 500 samples are the whole trace. The callers show a window of 100 of them while the
        // trend runs.
        profile->setNumSamples(500);
        profile->setLabel(labels[p - 1]);
        Line(*profile, woOnePoint, soSolid, colours[p - 1]);
    }
    // Cleared after the sample counts are set and before the trend starts, so the strip begins
    // without the previous example's points.
    chart.ClearChartData();
    TrendCrosshairs(chart, RGB(0, 128, 0), woThreePoint, RGB(0, 128, 0));
}

// Three random profiles on one Y scale. The order is counts, looks, profiles, fixed range, text
// and then the start of the trend. The counts come first because the later steps address profiles
// and scales by number.
void SetupTrendThreeRandom(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    TrendCounts(form, TrendPanel::Shown, false, 3, 1, 0, 100);
    LegendAndToolbar(chart, false, false);
    GridLine(*chart.YGrid(1), loCustom, soSolid, RGB(0, 128, 0));
    RandomTrendXScale(chart);
    BackAndBorder(chart, RGB(0, 40, 80), RGB(203, 203, 228), loNone, woOnePoint, RGB(0, 128, 0));
    ScaleLook(*chart.YScale(1), QString(), RGB(255, 255, 255));
    RandomTrendProfiles(chart, false);
    chart.YScale(1)->setVisible(true);
    // ManualMaxMin takes the maximum before the minimum, so 100, 0 means a scale from 0 to 100.
    // Swapping the two would turn the range round.
    ManualMaxMin(*chart.YScale(1), 100, 0);
    // The figures in this text are typed in by hand. If the sample count or the window length
    // changes above, 500 and 100 have to be changed here as well.
    Finish(form, 
        QStringList{
            QStringLiteral("Random generated Y values with continuous trending.  3 Profiles, 500 total samples each, "
                           "with 100 displayed during trending."),
            QString(),
            TrendScrollLine,
            QString(),
            QStringLiteral("' Orvane Config"),
            QStringLiteral("With Orvane"),
            QStringLiteral("   .NumSamples = 500"),
            QStringLiteral("   .Trend.Enable = True"),
            QStringLiteral("   .Trend.DisplayLength = 100"),
            QStringLiteral("End With"),
            QString(),
        }
        + ThreeRandomTimerCode());
    // Starting the trend is the last step, when scales, profiles and description are in place. The
    // interval is handed over as text.
    RunTrendTail(form, QStringLiteral("100"));
}

// The same three random profiles, but with a Y scale and a stack for each. It shares the X scale
// and profile helpers with the unstacked version and adds the stack heights, and its description
// reads several settings back from the chart.
void SetupTrendThreeRandomStacked(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    TrendCounts(form, TrendPanel::Shown, false, 3, 3, 0, 100);
    chart.setYStacking(true);
    // Three stacks for the three Y scales requested above. The height loop below addresses
    // YStack(1) to YStack(3), so this count has to be set before it.
    chart.setNumYStacks(3);
    LegendAndToolbar(chart, false, false);
    BackAndBorder(chart, RGB(0, 40, 80), RGB(203, 203, 228), loNone, woOnePoint, RGB(0, 128, 0));
    for (short k = 1; k <= 3; ++k)
        GridLine(*chart.YGrid(k), loCustom, soSolid, RGB(0, 128, 0));
    RandomTrendXScale(chart);
    // Percentages of the plot height from stack 1 to stack 3. They add up to 100: 60 + 25 + 15.
    const float heights[] = {60, 25, 15};
    for (short k = 1; k <= 3; ++k) {
        const auto scale = chart.YScale(k);
        scale->setLabel(QString());
        scale->TicksFont()->setColor(RGB(255, 255, 255));
        // The caption colour is read back from the tick font of scale 1. The first pass has just
        // made that font white on the line above, so the order of the two lines matters for k = 1,
        // and scales 2 and 3 get the same white.
        scale->LabelFont()->setColor(chart.YScale(1)->TicksFont()->Color());
        chart.YStack(k)->setHeightPercentage(heights[k - 1]);
    }
    // Passing true gives each profile its own Y scale, which matches the count of three set at the
    // top.
    RandomTrendProfiles(chart, true);
    for (short k = 1; k <= 3; ++k) {
        chart.YScale(k)->setVisible(true);
        ManualMaxMin(*chart.YScale(k), 100, 0);
    }
    // From here on the closing steps are written out: refresh, option checks, then the text. The
    // text is built from values read back from the chart, so the profiles, trend and stacks have
    // to be configured by now.
    chart.Refresh();
    SyncOptionChecks(form);

    // The text is assigned in two steps, the second appending the timer code.
    const QString config = DescriptionText({
                               QStringLiteral("Random generated Y values with continuous trending.  3 Profiles, 3 Y "
                                              "Scales stacked with % height, 500 total samples each, with 100 "
                                              "displayed during trending."),
                               QString(),
                               TrendScrollLine,
                               QString(),
                               QStringLiteral("' Orvane Config"),
                               QStringLiteral("With Orvane"),
                               QStringLiteral("   .NumSamples = ") + NumberText(chart.Profile(1)->NumSamples()),
                               QStringLiteral("   .Trend.Enable = True"),
                               QStringLiteral("   .Trend.DisplayLength = ") + NumberText(chart.Trend()->DisplayLength()),
                               QString(),
                               QStringLiteral("   .YStacking = True"),
                               QStringLiteral("   .YStack(1).HeightPercentage = ") + NumberText(chart.YStack(1)->HeightPercentage()),
                               QStringLiteral("   .YStack(2).HeightPercentage = ") + NumberText(chart.YStack(2)->HeightPercentage()),
                               QStringLiteral("   .YStack(3).HeightPercentage = ") + NumberText(chart.YStack(3)->HeightPercentage()),
                               QStringLiteral("End With"),
                           })
                           + CrLf;
    form.txtDescription->setText(config);
    // This replaces the first text and does not add to it, so config has to be repeated in full.
    // config already ends in a line break, and the second CrLf puts an empty line before the timer
    // code.
    form.txtDescription->setText(config + CrLf + DescriptionText(ThreeRandomTimerCode()));
    RunTrendTail(form, QStringLiteral("100"));
}

// A replay shows its panel only when its data file was read.
bool ReplayDataAvailable(frmMain& form, const DataArray& table)
{
    form.frameTrend->setVisible(true);
    if (DataFileAvailable(form, table))
        return true;
    form.frameTrend->setVisible(false); // nothing to replay
    return false;
}

// The four profiles of the capture and their look.
void CaptureProfiles(Orvane4Ctl& chart)
{
    // One row per profile, in profile order. The SP rows have thin broken lines and the PV rows
    // thicker solid ones, so a pair can be told apart even where the two lines run close together.
    struct Look {
        const char* label;
        int width;
        int style;
        int color;
    };
    const Look looks[] = {{"Temp1 SP", woOnePoint, soDash, RGB(64, 0, 0)},
                          {"Temp1 PV", woTwoPoint, soSolid, RGB(255, 0, 0)},
                          {"Temp2 SP", woOnePoint, soDot, RGB(0, 0, 128)},
                          {"Temp2 PV", woTwoPoint, soSolid, RGB(0, 0, 255)}};
    for (short p = 1; p <= 4; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        // The same number as the window length that SetupTrendCapture passes to TrendCounts. Keep
        // the two in step if either changes.
        profile->setNumSamples(61);
        profile->setLabel(QLatin1String(looks[p - 1].label));
        Line(*profile, looks[p - 1].width, looks[p - 1].style, looks[p - 1].color);
    }
}

// Replays a capture as four profiles on one Y scale. The data table is checked for here but not
// plotted: the set-up leaves the chart empty, and the trend timer supplies the points once it
// runs.
void SetupTrendCapture(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    // Tested before the first change to the chart, so a missing data file leaves the previous
    // configuration alone.
    if (!ReplayDataAvailable(form, form.Data083))
        return;
    // Four profiles, one Y scale, one X scale and a window of 61. The profile count must cover the
    // loop in CaptureProfiles.
    TrendCounts(form, TrendPanel::Shown, false, 4, 1, 1, 61);
    LegendAndToolbar(chart, false, false);
    GridLine(*chart.YGrid(1), loCustom, soSolid, RGB(0, 128, 0));
    XGridLikeYGrid(chart);
    ScaleLook(*chart.XScale(1), QStringLiteral("Time (s)"), RGB(255, 255, 255));
    chart.XScale(1)->setTickLabelSpacing(3);
    BackAndBorder(chart, RGB(121, 121, 189), RGB(205, 205, 216), loCustom, woOnePoint, RGB(0, 128, 0));
    // The degree sign is given by its code point, so it does not depend on the encoding of this
    // source file. The caption takes two lines: Temp, then the unit in brackets.
    ScaleLook(*chart.YScale(1), QStringLiteral("Temp") + CrLf + QStringLiteral("(") + QChar(0xB0) + QStringLiteral("C)"),
                 RGB(255, 255, 255));
    CaptureProfiles(chart);
    chart.ClearChartData();
    TrendCrosshairs(chart, RGB(0, 128, 0), woThreePoint, RGB(0, 128, 0));
    chart.YScale(1)->setVisible(true);
    ManualMaxMin(*chart.YScale(1), 160, 0);
    // No Refresh: the first tick draws the chart.
    SyncOptionChecks(form);

    // The text is set directly here and not through Finish, in keeping with the missing Refresh
    // noted above.
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("Trending - 4 Profiles, 60 Samples (240 data points)"),
        QString(),
        QStringLiteral("- 4 Profiles all mapped to YScale1"),
        QString(),
        TrendButtonsLine,
    }));
    RunTrendTail(form, QStringLiteral("100"));
}

// The largest replay: eight profiles in pairs on four Y scales. Like the capture, it stops early
// without its data file, clears the chart and leaves the points to the timer.
void SetupTrendFortyThousand(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    if (!ReplayDataAvailable(form, form.Data084))
        return;
    // The only trend in this branch that passes true for the values grid. The eight profiles and
    // four Y scales must match the tables and loops below.
    TrendCounts(form, TrendPanel::Shown, true, 8, 4, 1, 10);
    LegendAndToolbar(chart, false, true);
    GridLine(*chart.YGrid(1), loCustom, soSolid, RGB(190, 190, 190));
    // Y grids 2 to 4 are switched off. Four scales with different ranges would otherwise lay four
    // sets of lines over one plot.
    for (short k = 2; k <= 4; ++k)
        chart.YGrid(k)->setLineOption(loNone);
    XGridLikeYGrid(chart);
    ScaleLook(*chart.XScale(1), QStringLiteral("Time (s)"), RGB(0, 0, 0));
    chart.setBackColor(RGB(205, 205, 216));
    chart.Plot()->setBackColor(RGB(255, 255, 255));
    chart.Plot()->Border()->setLineOption(loCustom);
    chart.Plot()->Border()->setLineColor(RGB(60, 60, 60));

    // The maximum stands before the minimum, the order in which ManualMaxMin takes them.
    struct YLook {
        const char* label;
        int color;
        double max;
        double min;
    };
    // The second scale runs from -55 to 55, so zero lies in its middle. The other three start at
    // zero.
    const YLook scales[] = {{"mm", RGB(255, 0, 0), 85, 0},
                            {"mm/s", RGB(0, 0, 128), 55, -55},
                            {"Pa", RGB(0, 128, 0), 2500, 0},
                            {"rpm", RGB(0, 0, 255), 200, 0}};
    for (short k = 1; k <= 4; ++k) {
        ScaleLook(*chart.YScale(k), QLatin1String(scales[k - 1].label), scales[k - 1].color);
        ManualMaxMin(*chart.YScale(k), scales[k - 1].max, scales[k - 1].min);
    }

    struct Look {
        const char* label;
        int color;
    };
    const Look profiles[] = {{"Position PV", RGB(255, 0, 0)}, {"Position SP", RGB(128, 0, 0)},
                             {"Velocity PV", RGB(0, 0, 255)}, {"Velocity SP", RGB(0, 0, 128)},
                             {"Pressure PV", RGB(0, 255, 0)}, {"Pressure SP", RGB(0, 128, 0)},
                             {"Speed PV", RGB(0, 128, 255)},  {"Speed SP", RGB(0, 128, 128)}};
    for (short p = 1; p <= 8; ++p) {
        const auto profile = chart.Profile(p);
        // Integer division puts two neighbouring profiles on one scale: 1 and 2 give 1, 3 and 4
        // give 2, 7 and 8 give 4. Reordering the profile table would therefore also move labels to
        // other scales.
        profile->setYScale(short((p + 1) / 2));
        // Eight profiles of 5000 samples make the 40,000 points named in the description.
        profile->setNumSamples(5000);
        profile->setLabel(QLatin1String(profiles[p - 1].label));
        // Odd profiles, the PV rows, get the thicker line, and even ones, the SP rows, the
        // thinner.
        Line(*profile, p % 2 == 1 ? woTwoPoint : woOnePoint, soSolid, profiles[p - 1].color);
    }
    chart.ClearChartData();
    TrendCrosshairs(chart, RGB(255, 128, 0), woThreePoint, RGB(255, 255, 0));
    Finish(form, {
        QStringLiteral("Trending - 8 Profiles, 5000 Samples per profile (40,000 data points)"),
        QString(),
        QStringLiteral("- 8 Profiles, 4 Y Scales"),
        QString(),
        TrendButtonsLine,
    });
    RunTrendTail(form, QStringLiteral("1000"));
}

// One minute in days, to six significant digits.
constexpr double OneMinute = 0.000694444;

// The date-time X scale of the two clock trends (no caption, black ticks, `format`,
// a label every `spacing`), then their grey back colours and plot border.
void DateTimeXScaleAndBack(Orvane4Ctl& chart, const QString& format, double spacing)
{
    const auto x = chart.XScale(1);
    x->setLabel(QString());
    // The X values are day numbers with the time as a fraction. This style makes the scale read
    // them as dates, and the format on the next line depends on it.
    x->setFormatStyle(fsDateTime);
    x->setDateTimeFormat(format);
    TickColours(*x, RGB(0, 0, 0));
    x->setTickLabelSpacing(spacing);
    BackAndBorder(chart, RGB(192, 192, 192), RGB(240, 240, 240), loCustom, woOnePoint, RGB(100, 100, 100));
}

// A trend against the clock. Unlike the random trends it starts from a prepared array, because its
// X values are times and the first window has to end at the present moment.
void SetupTrendDateTime(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    // The window is in days because X is an OLE date: 0.000694444 x 86,400 seconds is about
    // 59.99996 seconds, a minute for display purposes.
    TrendCounts(form, TrendPanel::ShownAtFixedRate, false, 2, 1, 1, OneMinute);
    LegendAndToolbar(chart, false, false);
    GridLine(*chart.YGrid(1), loCustom, soSolid, RGB(160, 160, 160));
    XGridLikeYGrid(chart);
    TrendCrosshairs(chart, RGB(0, 128, 0), woTwoPoint, RGB(255, 255, 0));
    chart.YScale(1)->setVisible(true);
    ScaleLook(*chart.YScale(1), QString(), RGB(0, 0, 0));
    ManualMaxMin(*chart.YScale(1), 100, 0);
    DateTimeXScaleAndBack(chart, QStringLiteral("dd-mmm-yyyy  hh:mm:ss"), 0.1);
    const int colours[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    for (short p = 1; p <= 2; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        profile->setXScale(1);
        // At one sample a second, 300 samples hold five minutes. The one-minute window shows the
        // latest fifth of them.
        profile->setNumSamples(300);
        profile->setLabel(QStringLiteral("Profile %1").arg(p));
        Line(*profile, woTwoPoint, soSolid, colours[p - 1]);
    }

    // A prepared window: one display length ending now, the last samples inside the
    // bands the timer feeds.
    DataArray& data = form.DateTimeTrendData;
    // data is a reference, so this fills the form's own array, which outlives the set-up. It comes
    // after the profile counts and sample numbers because the array is taken from the chart as
    // configured.
    data = ChartArray(chart);
    // The clock is read once, so the start and end of the window belong to the same moment.
    const double now = platform::dateTimeToOle(platform::now());
    const double start = now - chart.Trend()->DisplayLength();
    // Columns 1 and 3 are the X columns of the two profiles. Row 1 gets the start of the window
    // and the remaining rows its end, so the whole span is covered before the first tick.
    for (int column : {1, 3})
        for (int row = 1; row <= data.rows; ++row)
            data(row, column) = row == 1 ? start : now;
    // Columns 2 and 4 are the Y columns. Only the last row, the newest sample, is given values
    // here.
    data(data.rows, 2) = 80;
    data(data.rows, 4) = 30;
    SetChartData(chart, data);
    Finish(form, QStringList{
        QStringLiteral("This sample illustrates trending with DateTime formatting on the X scale.  The chart is "
                       "updated every second.  5 minutes (300 samples) are captured, and the most current 60 seconds "
                       "are displayed while trending."),
        QString(),
        QStringLiteral("' Orvane Config"),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .NumSamples = 300"),
        QStringLiteral("   .Trend.Enable = True"),
        QStringLiteral("   .Trend.DisplayLength = 0.000694444   ' 0.000694444 = 1 / (24 x 60)"),
        QStringLiteral("   .XScale(1).DateTimeFormat = ") + Quoted(QStringLiteral("dd-mmm-yy  hh:mm:ss")),
        QStringLiteral("End With"),
        QString(),
        QStringLiteral("' In the timer event"),
        QStringLiteral("Dim NewData(1 To 1, 1 To 4) As Variant"),
        QStringLiteral("NewData(1, 1) = CDbl(DateTime.Time)"),
        QStringLiteral("NewData(1, 2) = 20 * Rnd + 70"),
        QStringLiteral("NewData(1, 3) = CDbl(DateTime.Time)"),
        QStringLiteral("NewData(1, 4) = 300 * Rnd + 300"),
    } + TimerCodeTail());
    RunTrendTail(form, QStringLiteral("1000"));
}

// Two profiles that share neither scale: profile 1 uses X1 and Y1, profile 2 uses X2 and Y2.
// TrendCounts therefore asks for two of each, with a window of 50.
void SetupTrendTwoXScales(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    TrendCounts(form, TrendPanel::Shown, false, 2, 2, 2, 50);
    LegendAndToolbar(chart, false, false);
    GridLine(*chart.YGrid(1), loCustom, soSolid, RGB(0, 128, 0));
    XGridLikeYGrid(chart);
    // The second pair of grids is switched off, which leaves one set of lines to read although
    // there are two scales in each direction.
    chart.YGrid(2)->setLineOption(loNone);
    chart.XGrid(2)->setLineOption(loNone);
    BackAndBorder(chart, RGB(0, 40, 80), RGB(203, 203, 228), loNone, woOnePoint, RGB(0, 128, 0));
    TrendCrosshairs(chart, RGB(0, 128, 0), woThreePoint, RGB(0, 128, 0));
    // These maxima match the sample timer code in the text, where the first value is 100 * Rnd and
    // the second 1000 * Rnd.
    const double maxima[] = {100, 1000};
    for (short k = 1; k <= 2; ++k) {
        const auto y = chart.YScale(k);
        ScaleLook(*y, QStringLiteral("Y%1").arg(k), RGB(255, 255, 255));
        y->setVisible(true);
        ManualMaxMin(*y, maxima[k - 1], 0);
    }
    for (short k = 1; k <= 2; ++k) {
        ScaleLook(*chart.XScale(k), QStringLiteral("X%1").arg(k), RGB(255, 255, 255));
        chart.XScale(k)->setTickLabelSpacing(2);
    }
    const int colours[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
    for (short p = 1; p <= 2; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(p);
        profile->setXScale(p);
        profile->setNumSamples(500);
        // arg replaces both occurrences of %1, so profile 2 is labelled with Y2 and X2.
        profile->setLabel(QStringLiteral("Y%1 & X%1 ").arg(p));
        Line(*profile, woTwoPoint, soSolid, colours[p - 1]);
    }
    chart.ClearChartData();
    Finish(form, QStringList{
        QStringLiteral("2 Profiles, the first mapped to YScale1 and XScale1, and the second mapped to YScale2 and "
                       "XScale2. 500 total samples each, with 50 displayed during trending."),
        QString(),
        TrendScrollLine,
        QString(),
        QStringLiteral("' Orvane Config"),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .NumSamples = 500"),
        QStringLiteral("   .Trend.Enable = True"),
        QStringLiteral("   .Trend.DisplayLength = 50"),
        QStringLiteral("End With"),
        QString(),
        QStringLiteral("' In the timer event"),
        QStringLiteral("Dim NewData(1 To 1, 1 To 4) As Variant"),
        QStringLiteral("NewData(1, 1) = TrendSample"),
        QStringLiteral("NewData(1, 2) = 100 * Rnd"),
        QStringLiteral("NewData(1, 3) = TrendSample"),
        QStringLiteral("NewData(1, 4) = 1000 * Rnd"),
    } + TimerCodeTail());
    RunTrendTail(form, QStringLiteral("100"));
}

// Y scale k of the analog-and-Boolean example: its look, turned caption and range.
void AnalogBooleanYScale(Orvane4Ctl& chart, short k, const QString& caption, const QString& format, double max, double min)
{
    const auto y = chart.YScale(k);
    y->setVisible(true);
    ScaleLook(*y, QString(), RGB(0, 0, 0));
    y->setLabelVertical(caption);
    y->LabelVerticalFont()->setColor(y->TicksFont()->Color());
    y->LabelVerticalFont()->setSize(10);
    y->LabelVerticalFont()->setBold(true);
    y->setNumericFormat(format);
    ManualMaxMin(*y, max, min);
}

// A temperature with two limit lines on scale 1 and an on/off signal on scale 2, against the
// clock. Its own array gives the chart a full minute of X values, and the limit values are then
// written cell by cell.
void SetupTrendAnalogBoolean(frmMain& form)
{
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    TrendCounts(form, TrendPanel::ShownAtFixedRate, false, 4, 2, 1, OneMinute);
    LegendAndToolbar(chart, false, false);
    BuildingHvacFrame(chart);
    AnalogBooleanYScale(chart, 1, QStringLiteral("Room Temperature"), QStringLiteral("0.0#") + QChar(0xB0) + QStringLiteral("C"),
                        26, 16);
    // The range goes 0.05 beyond 0 and 1, so the two states of the signal are drawn clear of the
    // plot edges.
    AnalogBooleanYScale(chart, 2, QStringLiteral("HVAC Fan") + CrLf, QStringLiteral("On/Off"), 1.05, -0.05);
    DateTimeXScaleAndBack(chart, QStringLiteral("hh:mm:ss ampm"), 0.2);

    struct Look {
        short yScale;
        int samples;
        const char* label;
        int width;
        int style;
        int color;
    };
    // The limit profiles have two samples because a straight level line needs just its two ends.
    // Their labels stay out of the legend through the p > 2 test below.
    const Look profiles[] = {{1, 300, "Temp", woTwoPoint, soSolid, RGB(255, 0, 0)},
                             {2, 300, "Fan", woTwoPoint, soSolid, RGB(0, 0, 255)},
                             {1, 2, "Upper Limit", woOnePoint, soDot, RGB(128, 0, 0)},
                             {1, 2, "Lower Limit", woOnePoint, soDot, RGB(128, 0, 0)}};
    for (short p = 1; p <= 4; ++p) {
        const Look& look = profiles[p - 1];
        const auto profile = chart.Profile(p);
        profile->setYScale(look.yScale);
        profile->setXScale(1);
        profile->setNumSamples(look.samples);
        profile->setLabel(QLatin1String(look.label));
        Line(*profile, look.width, look.style, look.color);
        if (p > 2)
            profile->setDisplayInLegend(false);
    }

    // Every X starts on the window (one display length ending now), the limit lines
    // included, so the first picture is the one-minute window; every Y is null
    // until the limits are written.
    DataArray data = ChartArray(chart);
    const double now = platform::dateTimeToOle(platform::now());
    const double start = now - chart.Trend()->DisplayLength();
    // Odd columns are X and even ones Y. In column 5, for instance, row 1 is the window start and
    // row 2 its end, while column 6 is null in both rows until the limits are written.
    for (int column = 1; column <= data.columns; ++column)
        for (int row = 1; row <= data.rows; ++row)
            data(row, column) = column % 2 == 0 ? NullValue : (row == 1 ? start : now);
    SetChartData(chart, data);
    // The Y column of profile p is 2 * p, so column 6 is the upper limit of profile 3 and column 8
    // the lower limit of profile 4. Both values lie within the 16 to 26 range of scale 1.
    const std::pair<short, double> limits[] = {{6, 22.75}, {8, 19.75}};
    for (const auto& [column, value] : limits) {
        chart.setRow(1);
        // The column is selected once for both writes. The second write changes the row alone and
        // relies on the column staying selected.
        chart.setColumn(column);
        chart.setData(value);
        chart.setRow(2);
        chart.setData(value);
    }
    // Drawn after the limit cells are written, so the first picture includes both lines.
    chart.Refresh();
    chart.Scrollbars()->setVerticalVisible(false);
    SyncOptionChecks(form);

    form.txtDescription->setText(DescriptionText({
        QStringLiteral("This sample illustrates trending with boolean formatting for Y Scale 2.  Start and stop the "
                       "chart as desired.  Zoom in when stopped.  Notice that boolean type scales, such as YScale 2 "
                       "below, do not zoom in."),
        QString(),
        QStringLiteral("' Orvane Config"),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .YScale(2).NumericFormat = ") + Quoted(chart.YScale(2)->NumericFormat()),
        QStringLiteral("End With"),
    }));
    RunTrendTail(form, QStringLiteral("1000"));
    // A second timer next to the trend timer, used by this set-up alone in the branch. The
    // interval is set before the timer is enabled, so its first wait already has the right length.
    form.Timer2->setInterval(3000);
    form.Timer2->setEnabled(true);
}

// Initialising this array makes the RegisterExample calls, which tie numbers 81 to 87 to their
// set-ups. The stored results are not read here. A new set-up needs an entry, since nothing else
// in this branch refers to these functions.
const bool registered[] = {RegisterExample(81, SetupTrendThreeRandom), RegisterExample(82, SetupTrendThreeRandomStacked),
                           RegisterExample(83, SetupTrendCapture),     RegisterExample(84, SetupTrendFortyThousand),
                           RegisterExample(85, SetupTrendDateTime),    RegisterExample(86, SetupTrendTwoXScales),
                           RegisterExample(87, SetupTrendAnalogBoolean)};
} // namespace trending
} // namespace tallowby
