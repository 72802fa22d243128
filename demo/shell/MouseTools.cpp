// The tools the program adds on the plot: the right-button crosshair snap, drawing
// lines, moving data points, hover values, and data-point labels that follow a pan.

#include "shell/ExampleRegistry.h"
#include "shell/SetupFrame.h"
#include "shell/frmMain.h"
#include "shell/modOrvane.h"

#include "Orvane4_4.h"
#include "platform/Convert.h"
#include "platform/Screen.h"

#include <QLineEdit>

#include <cmath>

namespace tallowby {

using Orvane4_4::Orvane4Ctl;

namespace {
// A profile takes two columns, so at this limit the last one is 2 * 8000 = 16000, which still fits
// the short that setColumn is given.
constexpr short MaxProfiles = 8000;

// The box 5 pixels each way around a position, in values of X scale 1 and Y
// scale 1: x1 <= X <= x2 and y1 <= Y <= y2.
struct HitBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool holds(double x, double y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

HitBox hitBox(const Orvane4Ctl& chart, short stack, double xPos, double yPos)
{
    // The reach is set in pixels and converted to twips, so it looks equally wide at every screen
    // scale: at 15 twips a pixel it is 75 twips each way.
    const float px = float(5 * platform::twipsPerPixelX());
    const float py = float(5 * platform::twipsPerPixelY());
    HitBox box;
    // Positions grow downward while values grow upward, so the lower left corner (yPos + py) gives
    // the smaller x and y and the upper right corner the larger ones. With the corners exchanged,
    // holds() would match nothing.
    TwipsToValue(1, stack, 1, xPos - px, yPos + py, box.x1, box.y1, chart);
    TwipsToValue(1, stack, 1, xPos + px, yPos - py, box.x2, box.y2, chart);
    return box;
}

// The first sample of profiles 1 to `last` inside the box: lowest profile, then
// lowest sample.
bool firstInBox(const Orvane4Ctl& chart, const HitBox& box, short last, short& profile, int& sample, double& x,
                double& y)
{
    // Takes the first match, not the nearest: where points overlap, the lower profile wins. On a
    // miss, and with `last` at 0, the output arguments keep what the caller put in them.
    for (short p = 1; p <= last; ++p) {
        const std::span<const double> xv = chart.ProfileXDataView(p);
        const std::span<const double> yv = chart.ProfileYDataView(p);
        // The X and Y data may differ in length; only samples that have both values are tested.
        const std::size_t n = std::min(xv.size(), yv.size());
        for (std::size_t s = 0; s < n; ++s)
            if (box.holds(xv[s], yv[s])) {
                profile = p;
                // Samples count from 1, as the rows of writeSample do, so index 0 is returned as
                // sample 1.
                sample = int(s + 1);
                x = xv[s];
                y = yv[s];
                return true;
            }
    }
    return false;
}

bool anyModeButtonPressed(const Orvane4Ctl& chart)
{
    const auto b = chart.Toolbar()->Buttons();
    return b->CrosshairsPressed() || b->ZoomInOutPressed() || b->PanPressed();
}

// Writes (x, y) to sample `row` of `profile` through the cell cursor.
void writeSample(Orvane4Ctl& chart, short profile, int row, double x, double y)
{
    chart.setRow(row);
    // Profile p keeps X in column 2p - 1 and Y in column 2p, so profile 3 uses columns 5 and 6.
    // Row and column must be set before setData, which writes at the cursor; the cursor is left on
    // the Y cell.
    chart.setColumn(short(2 * profile - 1));
    chart.setData(x);
    chart.setColumn(short(2 * profile));
    chart.setData(y);
}

// The draw-lines tool's own linear conversion on the first scales and stack 1.
// An axis without size gives no value for that axis.
void lineValues(const Orvane4Ctl& chart, double xPos, double yPos, double& x, double& y)
{
    const auto stack = chart.YStack(1);
    const double minX = chart.MinXValue(1), maxX = chart.MaxXValue(1);
    const double minY = chart.MinYValue(1), maxY = chart.MaxYValue(1);
    // With Left 600, Width 6000 and an axis from 0 to 100, xPos 2100 gives 25. Y is taken down
    // from the maximum, since positions grow downward. A zero width or height makes the quotient
    // infinite or NaN, and the test below then leaves the caller's value alone.
    const double vx = minX + (maxX - minX) * (xPos - stack->Left()) / stack->Width();
    const double vy = maxY - (maxY - minY) * (yPos - stack->Top()) / stack->Height();
    if (std::isfinite(vx))
        x = vx;
    if (std::isfinite(vy))
        y = vy;
}

void snap(frmMain& form, short Index, double xPos, double yPos)
{
    // The crosshairs move first; the grid is brought up to date after them.
    SnapCrosshairsToNearestPoint(Index, xPos, yPos, *form.Orvane4Ctl1);
    form.UpdateCrosshairValuesGrid();
}

// The chart's last profile serves as the highlight: its sample 1 is put on the found point.
// Nothing is redrawn here, so callers follow with Redraw.
void showHighlight(Orvane4Ctl& chart, double x, double y)
{
    const short last = chart.NumProfiles();
    chart.Profile(last)->setVisible(true);
    writeSample(chart, last, 1, x, y);
}
} // namespace

bool frmMain::HitTestDataPoint(short Index, double xPos, double yPos, short& profile, int& sample, double& x, double& y)
{
    // Searches every profile, the highlight included, whereas a press in MoveDataPointsMode stops
    // one short of it.
    const Orvane4Ctl& chart = *Orvane4Ctl1;
    return firstInBox(chart, hitBox(chart, Index, xPos, yPos), chart.NumProfiles(), profile, sample, x, y);
}

void frmMain::Orvane4Ctl1_PlotMouseDown(short Button, short Index, float xPos, float yPos)
{
    Orvane4Ctl& chart = *Orvane4Ctl1;
    if (Button == 2 && chart.Toolbar()->Buttons()->CrosshairsPressed()) {
        snap(*this, Index, xPos, yPos);
        return;
    }
    if (anyModeButtonPressed(chart) || ChartCrosshairsOn)
        return;
    if (DrawLinesMode) {
        // At the chart's limit of profiles no line can be added; a press must not
        // rewrite the last existing profile.
        const short before = chart.NumProfiles();
        if (before >= MaxProfiles)
            return;
        chart.setNumProfiles(short(before + 1));
        // The count is read back, and the line is set up only if the chart really took the new
        // profile; otherwise the settings below would land on an existing one.
        const short n = chart.NumProfiles();
        if (n != before + 1)
            return;
        const auto line = chart.Profile(n);
        line->setYScale(1);
        line->setNumSamples(2);
        line->setLineOption(Orvane4_4::loCustom);
        line->setLineWidth(Orvane4_4::woTwoPoint);
        line->setLineStyle(Orvane4_4::soSolid);
        line->setMarkerOption(Orvane4_4::loNone);
        const int r = platform::CInt32(Rnd() * 255.0f);
        const int g = platform::CInt32(Rnd() * 255.0f);
        const int b = platform::CInt32(Rnd() * 255.0f);
        // Red goes in the low byte, then green, then blue: 255, 128 and 0 give 255 + 128 * 256 =
        // 33023.
        line->setLineColor(r | (g << 8) | (b << 16));
        line->setLabel(QStringLiteral("Line %1").arg(n - 1));
        for (int row = 1; row <= line->NumSamples(); ++row)
            writeSample(chart, n, row, NullValue, 0);
        double x = 0, y = 0;
        lineValues(chart, xPos, yPos, x, y);
        writeSample(chart, n, 1, x, y);
        DrawingLine = true;
    } else if (MoveDataPointsMode) {
        const HitBox box = hitBox(chart, Index, xPos, yPos);
        // Zero stands for no hit. It has to be set beforehand, because a failed search does not
        // write to these fields.
        HitProfile = 0;
        HitSample = 0;
        const short last = chart.NumProfiles();
        double x = 0, y = 0;
        // Leaves out the last profile, so that the highlight itself can't be picked up and dragged
        // as data.
        if (firstInBox(chart, box, short(last - 1), HitProfile, HitSample, x, y)) {
            showHighlight(chart, x, y);
            chart.Redraw();
            DraggingDataPoint = true;
        } else {
            chart.Profile(last)->setVisible(false);
        }
    }
}

void frmMain::Orvane4Ctl1_PlotMouseMove(short Button, short Index, float xPos, float yPos)
{
    Orvane4Ctl& chart = *Orvane4Ctl1;
    unsetCursor();
    HideTooltip();
    const auto buttons = chart.Toolbar()->Buttons();
    // The order of the branches matters: a right-button snap comes first, then a line or point
    // being dragged, and the searches under the mouse only when no drag is running.
    if (Button == 2 && buttons->CrosshairsPressed()) {
        snap(*this, Index, xPos, yPos);
    } else if (DrawingLine) {
        const short n = chart.NumProfiles();
        double x = 0, y = 0;
        // Sample 2 is read first, so that an axis without size keeps the line's present end
        // instead of dropping it to 0.
        chart.setRow(2);
        chart.setColumn(short(2 * n - 1));
        x = chart.Data();
        chart.setColumn(short(2 * n));
        y = chart.Data();
        lineValues(chart, xPos, yPos, x, y);
        writeSample(chart, n, 2, x, y);
        chart.Redraw();
    } else if (MoveDataPointsMode && DraggingDataPoint) {
        double x = 0, y = 0;
        TwipsToValue(1, Index, 1, xPos, yPos, x, y, chart);
        // The profile and sample found at the press stay fixed for the whole drag, so passing over
        // other points doesn't change which one moves. The highlight is written along with it.
        writeSample(chart, HitProfile, HitSample, x, y);
        writeSample(chart, chart.NumProfiles(), 1, x, y);
        chart.Redraw();
    } else if (MoveDataPointsMode) {
        if (!anyModeButtonPressed(chart)) {
            HitProfile = 0;
            HitSample = 0;
            double x = 0, y = 0;
            if (HitTestDataPoint(Index, xPos, yPos, HitProfile, HitSample, x, y))
                showHighlight(chart, x, y);
            else
                chart.Profile(chart.NumProfiles())->setVisible(false);
            chart.Redraw();
        }
    } else if (HoverValuesMode) {
        if (!anyModeButtonPressed(chart)) {
            double x = 0, y = 0;
            if (HitTestDataPoint(Index, xPos, yPos, HitProfile, HitSample, x, y)) {
                tmrDataPointTooltip->setEnabled(true);
                if (!txtTooltip->isVisible()) {
                    // The tooltip gets its own copy of the hit, since HitProfile is overwritten by
                    // later searches.
                    TooltipProfile = HitProfile;
                    TooltipX = x;
                    TooltipY = y;
                }
            } else {
                tmrDataPointTooltip->setEnabled(false);
            }
        }
    }
    // Stands apart from the chain above, so the labels follow a pan whichever branch has run.
    if (Button == 1 && DataPointLabelsMode && buttons->PanPressed())
        PositionDataPointLabels();
}

// The button isn't looked at: releasing any button ends the drag. A moved point needs no write
// here, as each move has already stored it.
void frmMain::Orvane4Ctl1_PlotMouseUp(short, short, float, float)
{
    Orvane4Ctl& chart = *Orvane4Ctl1;
    if (DrawingLine) {
        DrawingLine = false;
        const short n = chart.NumProfiles();
        // Both ends are copied out before either is written back, or the exchange would overwrite
        // one of them. A line drawn from (8, 2) to (3, 5) is stored as (3, 5), (8, 2).
        double p[2][2];
        for (int row = 1; row <= 2; ++row) {
            chart.setRow(row);
            chart.setColumn(short(2 * n - 1));
            p[row - 1][0] = chart.Data();
            chart.setColumn(short(2 * n));
            p[row - 1][1] = chart.Data();
        }
        // A line's samples stand in ascending X.
        if (p[0][0] > p[1][0]) {
            writeSample(chart, n, 1, p[1][0], p[1][1]);
            writeSample(chart, n, 2, p[0][0], p[0][1]);
        }
        chart.Redraw();
    } else if (DraggingDataPoint) {
        DraggingDataPoint = false;
        chart.Profile(chart.NumProfiles())->setVisible(false);
        chart.Redraw();
    }
}

namespace mouse_tools {
// Initialising this constant is what registers the hook; its value isn't read here.
const bool hooked = RegisterFormHook([](frmMain& form) {
    using Handler = void (frmMain::*)(short, short, float, float);
    const auto connect = [&form](auto signal, const char* name, Handler handler) {
        // The form is the connection's context, so Qt drops the connection when the form is
        // destroyed. Name and handler are captured by value because they must outlast this call.
        QObject::connect(form.Orvane4Ctl1, signal, &form, [&form, name, handler](short b, short i, float x, float y) {
            RunGuarded(QLatin1String(name), [&] { (form.*handler)(b, i, x, y); });
        });
    };
    connect(&Orvane4Ctl::PlotMouseDown, "Orvane4Ctl1_PlotMouseDown", &frmMain::Orvane4Ctl1_PlotMouseDown);
    connect(&Orvane4Ctl::PlotMouseMove, "Orvane4Ctl1_PlotMouseMove", &frmMain::Orvane4Ctl1_PlotMouseMove);
    connect(&Orvane4Ctl::PlotMouseUp, "Orvane4Ctl1_PlotMouseUp", &frmMain::Orvane4Ctl1_PlotMouseUp);
});
} // namespace mouse_tools

} // namespace tallowby
