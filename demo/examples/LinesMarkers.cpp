// The Lines, Markers, Null Data & Labels branch: line styles, lines with markers,
// a scatter chart, random markers, NULL samples, 8000 one-sample profiles and the
// host's own labels beside the data points.

#include "examples/SetupSteps.h"
#include "shell/ExampleRegistry.h"
#include "shell/frmMain.h"

#include <QFrame>

#include <array>

namespace tallowby {
namespace lines_markers {

using namespace Orvane4_4;
using namespace steps;

// Sets up seven charts about lines, markers, missing samples and labels, and registers them under
// the numbers 21 to 27. Five take their array from a data file; the other two share NullDataChart,
// which generates its samples from random draws. The two line examples share LinesFrame,
// StyledLine and the LineRows table, whose length must match the profile count. Throughout,
// profiles are counted and given their sample numbers before the array is handed over, and the
// redraw, the option boxes and the description follow. The data point labels need the generated
// array as well, so NullDataChart returns it.
const int Black = RGB(0, 0, 0);
const int White = RGB(255, 255, 255);

// The five line styles of "Lines" and "Lines & Markers", with their marker shapes.
struct LineRow {
    // Passed to the profile as its LineStyle by StyledLine.
    int style;
    // Serves as line colour in both examples and, read back from the profile, as marker fill in
    // SetupLinesAndMarkers.
    int color;
    // Read by SetupLinesAndMarkers alone; SetupLines turns markers off.
    int marker;
    // Converted with QLatin1String at the point of use, so the text must stay within Latin-1.
    const char* label;
};
// Row order is profile order: profile p takes the row at p - 1, so profile 4 is the orange
// dash-dot line. The loops and LinesFrame's count are fixed at 5, so adding or removing a row
// means changing those too.
const std::array<LineRow, 5> LineRows = {{
    {soSolid, RGB(255, 0, 0), msCircle, "Solid"},
    {soDot, RGB(0, 255, 0), msDiamond, "Dot"},
    {soDash, RGB(0, 0, 255), msSquare, "Dash"},
    {soDashDot, RGB(255, 128, 0), msTriangle, "DashDot"},
    {soDashDotDot, RGB(255, 0, 128), msCircle, "DashDotDot"},
}};

// Steps 1 to 9 of "Lines" and "Lines & Markers".
void LinesFrame(frmMain& form)
{
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    // Five profiles to match the rows of LineRows, all on one Y scale.
    Counts(chart, 5, 1);
    chart.Toolbar()->setVisible(true);
    Legend(chart, true, false, false);
    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(true);
    cross->setColor(RGB(0, 192, 192));
    cross->setWidth(woThreePoint);
    cross->setHorizontalVisible(false);
    cross->setVerticalVisible(true);
    cross->setCoordsBackcolor(RGB(0, 0, 255));
    // Both grids are switched off, which leaves the line styles as the only lines drawn besides
    // scales and crosshair.
    chart.YGrid(1)->setLineOption(loNone);
    chart.XGrid(1)->setLineOption(loNone);
    const auto y = chart.YScale(1);
    ScaleLook(*y, QString(), White);
    y->setVisible(true);
    // The larger limit is passed first here, the reverse of ManualRange, which takes min and then
    // max.
    ManualMaxMin(*y, 16, 0);
    ScaleLook(*chart.XScale(1), QString(), White);
    chart.setBackColor(Black);
    chart.Plot()->setBackColor(Black);
    chart.Plot()->Border()->setLineOption(loNone);
}

// The profile settings both examples open with, up to the line colour.
void StyledLine(ProfileClass& profile, const LineRow& row)
{
    profile.setYScale(1);
    // Both examples use 31 samples per profile, so this one number has to suit both of their data
    // files.
    profile.setNumSamples(31);
    profile.setLineOption(loCustom);
    profile.setLineStyle(row.style);
    profile.setLineWidth(woOnePoint);
    // The line colour must be in place when StyledLine returns, because SetupLinesAndMarkers reads
    // it back for the marker fill.
    profile.setLineColor(row.color);
}

// Both line examples show this text, so wording about markers would appear under the plain lines
// too.
QString LinesDescription()
{
    return DescriptionText({
        QStringLiteral("5 Profiles with 5 Linestyles"),
        QString(),
        QStringLiteral("This chart demonstrates the 5 linestyles of Orvane"),
    });
}

// Draws the five styles without markers. LinesFrame prepares everything except the profiles,
// StyledLine applies one table row to each, and this method adds the label and hands over the
// data.
void SetupLines(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data021))
        return;
    LinesFrame(form);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    for (short p = 1; p <= 5; ++p) {
        const auto profile = chart.Profile(p);
        // Profiles count from 1 and the array from 0, hence p - 1.
        const LineRow& row = LineRows[std::size_t(p - 1)];
        StyledLine(*profile, row);
        profile->setMarkerOption(loNone);
        profile->setLabel(QLatin1String(row.label));
    }
    SetChartData(chart, form.Data021);
    // The same three closing steps as Finish, written out because LinesDescription returns text
    // that is already joined, while Finish takes the separate lines and joins them itself.
    chart.Refresh();
    SyncOptionChecks(form);
    form.txtDescription->setText(LinesDescription());
}

// Repeats the five styled lines with a marker on every profile, shaped by the row's marker field.
void SetupLinesAndMarkers(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data022))
        return;
    LinesFrame(form);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    for (short p = 1; p <= 5; ++p) {
        const auto profile = chart.Profile(p);
        const LineRow& row = LineRows[std::size_t(p - 1)];
        StyledLine(*profile, row);
        profile->setMarkerOption(loCustom);
        profile->setMarkerStyle(row.marker);
        // One orange border serves all five. Profile 4 has that same orange as its line colour, so
        // its border and fill do not differ.
        profile->setMarkerBordercolor(RGB(255, 128, 0));
        profile->setMarkerSize(4);
        // Copies the colour that StyledLine has just set, so this must stay after that call.
        profile->setMarkerFillcolor(profile->LineColor());
        profile->setLabel(QLatin1String(row.label));
    }
    SetChartData(chart, form.Data022);
    chart.Refresh();
    SyncOptionChecks(form);
    form.txtDescription->setText(LinesDescription());
}

// Builds a pure scatter chart: four sets of 64 samples, with markers and no connecting lines.
// Unlike the line examples, it fixes the range of both axes.
void SetupMarkers(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data023))
        return;
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    const int Lavender = RGB(207, 207, 231);

    Counts(chart, 4, 1);
    chart.Toolbar()->setVisible(true);
    Legend(chart, true, false, false);
    const auto yGrid = chart.YGrid(1);
    GridLine(*yGrid, loCustom, soSolid, RGB(100, 100, 100));
    const auto xGrid = chart.XGrid(1);
    // The X grid copies the Y grid's colour from the chart, so the Y grid has to be set first.
    GridLine(*xGrid, loCustom, soSolid, yGrid->LineColor());
    ScaleLook(*chart.YScale(1), QStringLiteral("Length") + CrLf + QStringLiteral("(cm)"), RGB(0, 0, 255));
    ScaleLook(*chart.XScale(1), QStringLiteral("Weight (kg)"), Black);
    chart.setBackColor(Lavender);
    chart.Plot()->setBackColor(Lavender);
    chart.Plot()->Border()->setLineOption(loCustom);
    chart.Plot()->Border()->setLineColor(RGB(60, 60, 60));

    // Local to this set-up, since these rows carry a marker size and fill but no line settings.
    struct MarkerRow {
        int style;
        short size;
        int fill;
    };
    // Four rows for the four profiles requested from Counts; the loop below is bound to the same
    // number.
    const std::array<MarkerRow, 4> rows = {{
        {msCircle, 6, RGB(0, 0, 255)},
        {msSquare, 4, RGB(255, 0, 0)},
        {msDiamond, 4, RGB(0, 255, 0)},
        {msTriangle, 7, RGB(255, 255, 0)},
    }};
    for (short p = 1; p <= 4; ++p) {
        const auto profile = chart.Profile(p);
        const MarkerRow& row = rows[std::size_t(p - 1)];
        profile->setYScale(1);
        profile->setNumSamples(64);
        // No line is drawn, because the X values do not rise from row to row and a line would jump
        // back and forth across the plot.
        profile->setLineOption(loNone);
        profile->setMarkerOption(loCustom);
        profile->setMarkerStyle(row.style);
        profile->setMarkerSize(row.size);
        profile->setMarkerFillcolor(row.fill);
        // Reads the fill back so that border and fill match; the fill must therefore be set first.
        profile->setMarkerBordercolor(profile->MarkerFillcolor());
        profile->setLabel(QStringLiteral("Sample Set %1").arg(p));
    }
    SetChartData(chart, form.Data023);

    const auto cross = chart.CrossHairs();
    // Values in the legend would be interpolated between neighbouring samples, which has no
    // meaning for unordered X values. The horizontal crosshair is shown instead, so a point can be
    // read off on both axes.
    cross->setYCoordInLegend(false);
    cross->setColor(RGB(0, 192, 192));
    cross->setWidth(woThreePoint);
    cross->setHorizontalVisible(true);
    cross->setVerticalVisible(true);
    cross->setCoordsBackcolor(RGB(255, 255, 0));
    const auto y = chart.YScale(1);
    y->setVisible(true);
    // Y and X get the same limits, 14 and 0, with the larger one passed first.
    ManualMaxMin(*y, 14, 0);
    const auto x = chart.XScale(1);
    ManualMaxMin(*x, 14, 0);

    Finish(form, {
        QStringLiteral("4 Scatter Sample Sets with Markers"),
        QString(),
        QStringLiteral("- The four scatter sample sets are all mapped to YScale1."),
        QStringLiteral("- The crosshairs and coordinates display is dynamic."),
        QString(),
        QStringLiteral("This is a pure scatter chart: its X values do not increase from row to row of the "
                       "ChartData array, so interpolating profile values between data points makes no sense.  "
                       "CrossHairs.YCoordInLegend is therefore disabled and CrossHairs.HorizontalVisible "
                       "enabled, as the code below shows."),
        QString(),
        QStringLiteral("Code:"),
        QString(),
        QStringLiteral("With Orvane"),
        QStringLiteral("   .Toolbar.Visible = True"),
        QStringLiteral("   .CrossHairs.YCoordInLegend = False"),
        QStringLiteral("   .CrossHairs.VerticalVisible = True"),
        QStringLiteral("   .CrossHairs.HorizontalVisible = True"),
        QStringLiteral("End With"),
    });
}

// Label empty, white ticks with the caption in their colour, shown.
void WhiteScale(ScaleClass& scale)
{
    // Ticks and caption are both white, so the scale needs a darker chart background to be
    // readable; the callers here use blue or black.
    ScaleLook(scale, QString(), White);
    scale.setVisible(true);
}

// Custom green grids, the X grid in the Y grid's colour read back.
void GreenGrids(Orvane4Ctl& chart)
{
    Grid(*chart.YGrid(1), RGB(0, 170, 0));
    // Because of the read-back, changing the green on the Y grid is enough to recolour both.
    Grid(*chart.XGrid(1), chart.YGrid(1)->LineColor());
}

// Gives five profiles of 11 samples random marker shapes, sizes and colours, so selecting the
// example again yields a new picture from the same data.
void SetupMoreMarkers(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data024))
        return;
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 5, 1);
    LegendAndToolbar(chart, false, false);
    const auto cross = chart.CrossHairs();
    cross->setColor(RGB(0, 64, 128));
    cross->setCoordsBackcolor(RGB(0, 64, 128));
    cross->setHorizontalVisible(false);
    cross->setVerticalVisible(true);
    cross->setYCoordInLegend(true);
    ScaleLook(*chart.YScale(1), QString(), White);
    ScaleLook(*chart.XScale(1), QString(), White);
    chart.setBackColor(RGB(0, 128, 128));
    chart.Plot()->setBackColor(RGB(230, 230, 230));
    const auto border = chart.Plot()->Border();
    border->setLineOption(loCustom);
    border->setLineStyle(soSolid);
    border->setLineWidth(woOnePoint);
    border->setLineColor(RGB(60, 60, 60));
    const auto yGrid = chart.YGrid(1);
    GridLine(*yGrid, loCustom, soSolid, RGB(160, 160, 160));
    const auto xGrid = chart.XGrid(1);
    GridLine(*xGrid, loCustom, soSolid, yGrid->LineColor());

    const short count = chart.NumProfiles();
    for (short p = 1; p <= count; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        profile->setNumSamples(11);
        profile->setLabel(QStringLiteral("Profile%1").arg(p));
        profile->setLineOption(loCustom);
        profile->setLineWidth(woThreePoint);
        profile->setLineStyle(soSolid);
        profile->setMarkerOption(loCustom);
        // For a draw from 0 to 1 this gives a style from 1 to 4. The two ends come up half as
        // often as the middle ones, because rounding gives 0 and 3 half the span of 1 and 2. A
        // draw of 0.5 makes 1.5, rounded to 2, so style 3.
        profile->setMarkerStyle(1 + RoundedDraw(Rnd() * 3.0f));
        // Sizes run from 3 to 13. Halves go to the even neighbour: a draw of 0.25 makes 2.5,
        // rounded to 2, so size 5, while 0.75 makes 7.5, rounded to 8, so size 11.
        profile->setMarkerSize(short(3 + RoundedDraw(Rnd() * 10.0f)));
        // Three separate colours of three draws each, so fill, border and line are independent.
        // With style and size, a profile uses 11 draws; reordering these calls changes which draw
        // feeds which setting.
        profile->setMarkerFillcolor(RandomColour());
        profile->setMarkerBordercolor(RandomColour());
        profile->setLineColor(RandomColour());
    }
    SetChartData(chart, form.Data024);
    chart.YScale(1)->setVisible(true);

    Finish(form, {
        QStringLiteral("The marker types, colours and size are randomly generated."),
        QString(),
        QStringLiteral("Select More Markers again for new combinations."),
        QString(),
        QStringLiteral("Note that a marker's border colour and its fill colour can differ."),
    });
}

// The chart of "Null Data Points" and "Data Point Labels" up to its data: one
// random profile of `numSamples` samples, the first (0, 0), later ones NULL with
// probability 0.2. Returns the array handed to the chart.
DataArray NullDataChart(frmMain& form, const QString* title, int backColor, int numSamples)
{
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 1, 1, 1);
    LegendAndToolbar(chart, false, false);
    // A null pointer means that no title is set here; SetupDataPointLabels passes one.
    if (title) {
        chart.setTitle(*title);
        chart.TitleFont()->setBold(true);
        chart.TitleFont()->setSize(12);
        chart.TitleFont()->setColor(White);
    }
    GreenGrids(chart);
    WhiteScale(*chart.YScale(1));
    WhiteScale(*chart.XScale(1));
    chart.setBackColor(backColor);
    chart.Plot()->setBackColor(RGB(203, 203, 228));
    NoBorder(chart);

    // This is where numSamples goes to the chart. It must precede ChartArray, which takes its row
    // count from profile 1.
    RedDiamondProfile(chart, numSamples);

    // The last argument keeps the Y values out of the legend for now; they are switched on after
    // the first redraw.
    Crosshairs(chart, Black, woTwoPoint, RGB(0, 170, 0), false);

    // Two columns for the one profile, X in the first and Y in the second: 30 samples make an
    // array of 60 values, all zero at first.
    DataArray samples = ChartArray(chart);
    const int last = chart.Profile(1)->NumSamples();
    for (int i = 1; i <= last; ++i) {
        // X starts at 0 while rows start at 1, so row 30 lies at X = 29.
        samples(i, 1) = i - 1;
        if (i == 1) {
            // The first sample is fixed and takes no draw, so the curve has a real starting point
            // whatever the random numbers are.
            samples(i, 2) = 0;
        } else if (Rnd() <= 0.2f) {
            // Marks a gap. X was already stored above, so the row keeps its place on the axis.
            samples(i, 2) = NullValue;
        } else {
            // A second draw, taken just for samples that are kept: 0.6 passes the test, then 0.37
            // gives 37. The number of draws used therefore varies from run to run.
            samples(i, 2) = Rnd() * 100.0f;
        }
    }
    SetChartData(chart, samples);

    chart.Refresh();
    // Comes after the data and the redraw, in contrast to the false passed to Crosshairs earlier.
    chart.CrossHairs()->setYCoordInLegend(true);
    SyncOptionChecks(form);
    // The caller gets the very values on the chart; generating them again would give different
    // ones.
    return samples;
}

// Shows NullDataChart with 30 samples and a title. The title is a local variable, which suffices
// because its address is used during the call alone.
void SetupNullDataPoints(frmMain& form)
{
    const QString title = QStringLiteral("Null Data Points");
    NullDataChart(form, &title, RGB(64, 64, 192), 30);
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("Null Data Points"),
        QString(),
        QStringLiteral("A null data point is a sample whose value is 1.79*10^308."),
        QString(),
        QStringLiteral("Null data points let gaps in data be handled easily: no line is drawn to or from them."),
        QString(),
        QStringLiteral("Select the crosshairs and watch the profile values in the legend as the crosshairs "
                       "pass a null data point."),
    }));
}

// Turns 8000 points into 8000 profiles of one sample, because the marker colour is a setting of
// the whole profile and not of a single point.
void SetupEightThousandPoints(frmMain& form)
{
    if (!DataFileAvailable(form, form.Data026))
        return;
    HostPanels(form, false);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;

    Counts(chart, 8000, 1, 1);
    // Set by hand, since LegendAndToolbar would show the legend, here with 8000 entries.
    chart.Legend()->setVisible(false);
    chart.Toolbar()->setVisible(true);
    GreenGrids(chart);
    WhiteScale(*chart.YScale(1));
    WhiteScale(*chart.XScale(1));
    chart.setBackColor(Black);
    chart.Plot()->setBackColor(Black);
    const auto border = chart.Plot()->Border();
    border->setLineOption(loCustom);
    border->setLineStyle(soSolid);
    border->setLineWidth(woOnePoint);
    border->setLineColor(RGB(0, 170, 0));

    // Every profile bears the same label: the legend is hidden.
    const QString label = QStringLiteral("Profile1");
    // The loop variable is a short as well. 8000 fits, but a count of 32767 would make p <= count
    // true for every short and the loop would not end.
    const short count = chart.NumProfiles();
    for (short p = 1; p <= count; ++p) {
        const auto profile = chart.Profile(p);
        profile->setYScale(1);
        profile->setXScale(1);
        profile->setNumSamples(1);
        profile->setLineOption(loNone);
        profile->setMarkerOption(loCustom);
        profile->setMarkerStyle(msCircle);
        profile->setMarkerSize(1);
        profile->setMarkerFillcolor(RandomColour());
        // Reads the fill back. A second call to RandomColour would draw three new numbers and give
        // the border another colour.
        profile->setMarkerBordercolor(profile->MarkerFillcolor());
        profile->setLabel(label);
    }

    const auto cross = chart.CrossHairs();
    cross->setYCoordInLegend(false);
    cross->setColor(White);
    cross->setWidth(woTwoPoint);
    cross->setHorizontalVisible(true);
    cross->setCoordsBackcolor(RGB(0, 128, 0));
    SetChartData(chart, form.Data026);

    chart.Refresh();
    // Switched off before the data was handed over and on again after the redraw, the same order
    // as in NullDataChart.
    cross->setYCoordInLegend(true);
    SyncOptionChecks(form);
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("8,000 Data Points"),
        QString(),
        QStringLiteral("Each marker has its own colour because each of the 8,000 points is a profile of its "
                       "own, whose marker colour is set."),
    }));
}

// Takes the null-data chart with 10 samples and no title, and adds the host's own labels. The
// steps depend on each other: chart and samples first, then the form's copy of the data, then
// creating the labels, then placing them.
void SetupDataPointLabels(frmMain& form)
{
    const DataArray samples = NullDataChart(form, nullptr, RGB(90, 90, 192), 10);
    Orvane4Ctl& chart = *form.Orvane4Ctl1;
    form.DataPointLabelsMode = true;
    // Rows and columns are computed as ChartArray does, 10 by 2 here, so they agree with the 20
    // values copied below.
    form.DataPointLabelData.rows = chart.Profile(1)->NumSamples();
    form.DataPointLabelData.columns = 2 * chart.NumProfiles();
    // Copies the values into the form, because samples ceases to exist when this method returns.
    form.DataPointLabelData.values = samples.values;
    form.CreateDataPointLabels(chart.Profile(1)->NumSamples());
    // Has to follow CreateDataPointLabels, which makes the labels that are placed here.
    form.PositionDataPointLabels();
    form.chkScrollbarsVisible->hide();
    form.txtDescription->setText(DescriptionText({
        QStringLiteral("Data Point Labels"),
        QString(),
        QStringLiteral("Data point labels are drawn by the program on the chart, beside each marker."),
        QStringLiteral("Zoom in, then scroll or pan, and watch the labels stay inside the plot area as they "
                       "near its edge."),
    }));
}

// A namespace-scope const has internal linkage, so the name can recur in other example files. The
// numbers identify the examples and must not be reused; 25 and 27 are the two that need no data
// file.
const bool registered = RegisterExample(21, SetupLines) && RegisterExample(22, SetupLinesAndMarkers) &&
                        RegisterExample(23, SetupMarkers) && RegisterExample(24, SetupMoreMarkers) &&
                        RegisterExample(25, SetupNullDataPoints) && RegisterExample(26, SetupEightThousandPoints) &&
                        RegisterExample(27, SetupDataPointLabels);

} // namespace lines_markers
} // namespace tallowby
