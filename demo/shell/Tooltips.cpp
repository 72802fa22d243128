// The host's own tooltip box (`txtTooltip`): the data-point tooltip of the hover
// example, the legend tooltip of the legend-tooltip example, and FormatValue, the
// text of every number the host shows by itself.

#include "shell/ExampleRegistry.h"
#include "shell/Twips.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/Screen.h"

#include <QCursor>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace tallowby {

namespace {
constexpr short LegendTooltips = 124;
// The height of the arrow pointer below its hot spot, in pixels.
constexpr int PointerHeight = 20;

// True when `cursor`, on the form's inner area, lies over the chart's plot: the chart
// is shown, it is what lies under the cursor (not a widget above it, such as the box
// itself once the pointer moves down onto it: that one takes the moves the plot would
// get), and the cursor is inside one of the stacks the chart's last layout placed (a
// stack it did not place has no size).
bool overPlot(const frmMain& form, QPoint cursor)
{
    const Orvane4_4::Orvane4Ctl& chart = *form.Orvane4Ctl1;
    if (!chart.isVisible())
        return false;
    const QWidget* under = form.client->childAt(cursor);
    if (!under || (under != &chart && !chart.isAncestorOf(under)))
        return false;
    const QPoint p = chart.mapFrom(form.client, cursor);
    const double x = p.x() * platform::twipsPerPixelX();
    const double y = p.y() * platform::twipsPerPixelY();
    const short stacks = chart.YStacking() ? chart.NumYStacks() : short(1);
    for (short k = 1; k <= stacks; ++k) {
        const auto stack = chart.YStack(k);
        if (stack && stack->Left() <= x && x < stack->Left() + stack->Width() && stack->Top() <= y &&
            y < stack->Top() + stack->Height())
            return true;
    }
    return false;
}
} // namespace

QString frmMain::FormatValue(double Value)
{
    try {
        int decimals = 0;
        if (Value != 0) {
            const double scaled = std::fabs(Value) * 0.001;
            // A value whose thousandth is 0 (or not a number) has no digits to count.
            if (!(scaled > 0) || !std::isfinite(scaled) || !std::isfinite(Value))
                return QString();
            decimals = platform::CInt16(-std::log(scaled) / std::log(10.0));
            decimals = std::clamp(decimals, 0, 3);
        }
        return platform::formatNumber(Value, decimals, true);
    } catch (...) {
        return QString();
    }
}

QPoint frmMain::cursorOnClient() const
{
    if (cursorOverride)
        return *cursorOverride;
    return client->mapFromGlobal(QCursor::pos());
}

void frmMain::ShowTooltip(bool MoveToCursor)
{
    using namespace twips;
    // The cursor on the form's inner area, the parent of the box, in whole twips.
    const QPoint cursor = cursorOnClient();
    const double x = platform::CInt32(cursor.x() * platform::twipsPerPixelX());
    const double y = platform::CInt32(cursor.y() * platform::twipsPerPixelY());
    // The box's top: the cursor's height measured from the window's outer top (so
    // lower by the title bar, frame and menu bar above the inner area), less the
    // option bar, the splitter and 4 pixels. Where the window has little or no frame
    // that would put the box on the pointer, where it takes the mouse moves meant for
    // the chart, so it never comes higher than a pointer's height below the hot spot.
    const int frameAbove = geometry().top() - frameGeometry().top() + client->mapTo(this, QPoint()).y();
    const double below = std::max(fromPixelsY(frameAbove) - Height(picSelectContainer) - Height(imgSplitter) -
                                      fromPixelsY(4),
                                  fromPixelsY(PointerHeight));

    QPalette colours = txtTooltip->palette();
    colours.setColor(QPalette::Base, QColor(255, 255, 225));
    colours.setColor(QPalette::Text, Qt::black);
    txtTooltip->setPalette(colours);

    const QFontMetrics metrics(font());
    const double width = 1.1 * fromPixelsX(metrics.horizontalAdvance(TooltipText));
    const double height = 1.1 * fromPixelsY(metrics.height());
    setWidth(txtTooltip, width);
    setHeight(txtTooltip, height);
    if (MoveToCursor) {
        const double right = Left(picChart) + Width(picChart);
        const double w = Width(txtTooltip);
        setLeft(txtTooltip, x + w / 2 <= right ? x - w / 2 : right - w);
        setTop(txtTooltip, y + below);
    }
    txtTooltip->setText(TooltipText);
    txtTooltip->raise();
    txtTooltip->show();
}

void frmMain::HideTooltip()
{
    TooltipText.clear();
    txtTooltip->hide();
    tmrLegendTooltip->setEnabled(false);
    LegendTooltipShown = false;
}

void frmMain::tmrDataPointTooltip_Timer()
{
    // Only a move over the plot that finds no point switches the timer off. A pointer
    // that leaves the plot (for the chart's toolbar, legend or scales, for the panes,
    // for the box itself, or out of the window) sends the plot no further move, so the
    // tick puts the box away itself and stops until the pointer rests on a point again.
    if (!overPlot(*this, cursorOnClient())) {
        HideTooltip();
        tmrDataPointTooltip->setEnabled(false);
        return;
    }
    // The recorded profile may be gone (a hit recorded before the chart changed).
    if (TooltipProfile < 1 || TooltipProfile > Orvane4Ctl1->NumProfiles())
        return;
    const auto profile = Orvane4Ctl1->Profile(TooltipProfile);
    TooltipText = profile->Label() + QStringLiteral(": ") + FormatValue(TooltipX) + QStringLiteral(", ") +
                  FormatValue(TooltipY);
    ShowTooltip(true);
}

void frmMain::tmrLegendTooltip_Timer()
{
    tmrLegendTooltip->setEnabled(false);
    LegendTooltipShown = true;
    ShowTooltip(true);
}

void frmMain::Orvane4Ctl1_LegendMouseMove(short, short Profile, short)
{
    if (CurrentExample != LegendTooltips)
        return;
    if (!LegendTooltipShown) {
        // The box comes up at the timer's tick with the label of the row the pointer
        // last moved onto: a pointer that rests there sends no further move to name it.
        // A row of no profile leaves the box empty.
        const bool isProfile = Profile >= 1 && Profile <= Orvane4Ctl1->NumProfiles();
        TooltipText = isProfile ? QStringLiteral("Tooltip: ") + Orvane4Ctl1->Profile(Profile)->Label() : QString();
        tmrLegendTooltip->setEnabled(true);
        return;
    }
    const auto profile = Orvane4Ctl1->Profile(Profile);
    if (!profile)
        return;
    TooltipText = QStringLiteral("Tooltip: ") + profile->Label();
    ShowTooltip(txtTooltip->text() != TooltipText);
}

namespace tooltips {
const bool hooked = RegisterFormHook([](frmMain& form) {
    QObject::connect(form.tmrDataPointTooltip, &Timer::Tick, &form, [&form] {
        RunGuarded(QStringLiteral("tmrDataPointTooltip_Timer"), [&] { form.tmrDataPointTooltip_Timer(); });
    });
    QObject::connect(form.tmrLegendTooltip, &Timer::Tick, &form, [&form] {
        RunGuarded(QStringLiteral("tmrLegendTooltip_Timer"), [&] { form.tmrLegendTooltip_Timer(); });
    });
    QObject::connect(form.Orvane4Ctl1, &Orvane4_4::Orvane4Ctl::LegendMouseMove, &form,
                     [&form](short b, short p, short y) {
                         RunGuarded(QStringLiteral("Orvane4Ctl1_LegendMouseMove"),
                                    [&] { form.Orvane4Ctl1_LegendMouseMove(b, p, y); });
                     });
});
} // namespace tooltips

} // namespace tallowby
