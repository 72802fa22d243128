// Right-click unit menus on the scales of the unit examples, and the open and
// closed hands over a scale that can be dragged while the chart is zoomed in.

#include "shell/ExampleRegistry.h"
#include "shell/HandPictures.h"
#include "shell/ScaleUnits.h"
#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/Str.h"
#include "platform/draw/DeviceRatio.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QMenu>
#include <QPixmap>

#include <map>
#include <optional>

namespace tallowby {

using Orvane4_4::Orvane4Ctl;

namespace {

// Measured in the units of the mouse position and the stack edges, since inHandRegion compares
// them directly.
constexpr double HandMargin = 20;

// The unit group of a scale's menu by example; axis 'X' or 'Y', scale index.
std::optional<int> unitGroup(short example, char axis, short index)
{
    // Entry n - 1 of a list is the group of Y scale n, so the length of the list is also the
    // number of Y scales with a menu: example 42 gives group 20 for scale 1, group 25 for scale 2
    // and nothing for scale 3. The numbers are indexes into ScaleUnitTable.
    static const std::map<short, std::vector<int>> yGroups = {
        {41, {20}}, {42, {20, 25}}, {63, {0, 1, 2}}, {64, {0, 1, 2}}, {65, {0, 1, 2}},
        {66, {0, 1, 2, 20, 25}}, {123, {0, 1, 2, 20, 25}}};
    static const std::map<short, int> xGroups = {{41, 35}, {42, 35}, {63, 11}, {64, 11}, {65, 11}, {66, 11}, {123, 11}};
    if (axis == 'X') {
        const auto it = xGroups.find(example);
        if (it == xGroups.end() || index != 1)
            return std::nullopt;
        return it->second;
    }
    const auto it = yGroups.find(example);
    if (it == yGroups.end() || index < 1 || index > short(it->second.size()))
        return std::nullopt;
    return it->second[index - 1];
}

// Examples whose X caption reads "Time (unit)".
bool timeCaption(short example)
{
    return (example >= 63 && example <= 66) || example == 123;
}

// The hand from its file beside the program, read anew each time; Qt's own hand
// when the file is missing or unreadable.
QCursor handCursor(const frmMain& form, bool closed)
{
    const QString folder =
        form.cursorFolderOverride.isEmpty() ? QCoreApplication::applicationDirPath() : form.cursorFolderOverride;
    const QImage picture(QDir(folder).filePath(closed ? QStringLiteral("HandClosed.ico") : QStringLiteral("Hand.ico")));
    if (picture.isNull())
        return QCursor(closed ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
    const int hotX = picture.width() / 2, hotY = picture.height() / 2;
    // The hand the program ships is drawn again at the resolution of a screen of
    // another ratio; any other picture in the file is shown as it is.
    const qreal ratio = platform::surfaceDeviceRatio(form.devicePixelRatioF());
    // QImage equality also compares the pixel format, so the file's picture is converted first;
    // the same pixels stored in another format would otherwise count as a different picture.
    if (ratio != 1 && picture.convertToFormat(QImage::Format_ARGB32) == HandPicture(closed))
        return platform::ratioCursor(QPixmap::fromImage(HandPicture(closed, ratio)), hotX, hotY);
    return QCursor(QPixmap::fromImage(picture), hotX, hotY);
}

// True when (xPos, yPos) lies in the draggable part of the scale.
bool inHandRegion(frmMain& form, bool yScale, short Index, float xPos, float yPos)
{
    const Orvane4Ctl& chart = *form.Orvane4Ctl1;
    if (yScale) {
        // A scale beyond the stacks belongs to none and shows no hand.
        const short k = form.YStackOfYScale(Index);
        const auto stack = k > 0 ? chart.YStack(k) : nullptr;
        if (!stack)
            return false;
        const float L = stack->Left(), T = stack->Top(), H = stack->Height();
        // With a stack at left 100, top 50 and height 200, the hand shows for x below 80 and y
        // between 70 and 230.
        return xPos < L - HandMargin && T + HandMargin < yPos && yPos < T + H - HandMargin;
    }
    // The horizontal extent comes from stack 1, but the lower edge comes from the stack numbered
    // like the X scale, so both must exist.
    const auto first = chart.YStack(1);
    const auto below = chart.YStack(Index);
    if (!first || !below)
        return false;
    const float L = first->Left(), W = first->Width();
    return L + HandMargin < xPos && xPos < L + W && yPos > below->Top() + below->Height() + HandMargin;
}

// The form shows a pointer of its own (a hand) rather than the default arrow.
bool customPointer(const QWidget& form)
{
    // A hand made from a pixmap reports the bitmap shape and Qt's own hands report theirs, so
    // either kind differs from the arrow.
    return form.cursor().shape() != Qt::ArrowCursor;
}

// Dragging is offered only while zoomed in and while the scrollbar of the same direction is
// hidden.
bool handsEnabled(const frmMain& form, bool yScale)
{
    const auto bars = form.Orvane4Ctl1->Scrollbars();
    return form.ChartZoomedIn && !(yScale ? bars->VerticalVisible() : bars->HorizontalVisible());
}

} // namespace

// Y scales are numbered through the stacks in order, so the running sum finds the owner: with
// stacks of 2, 1 and 3 scales, scale 3 is reached at sum 3 in stack 2, and scale 7 exceeds the
// total of 6 and gives 0. Without stacking every scale belongs to stack 1.
short frmMain::YStackOfYScale(short YScaleIndex)
{
    const Orvane4Ctl& chart = *Orvane4Ctl1;
    if (!chart.YStacking())
        return 1;
    int sum = 0;
    const short stacks = chart.NumYStacks();
    for (short k = 1; k <= stacks; ++k) {
        sum += chart.YStack(k)->NumYScales();
        if (sum >= YScaleIndex)
            return k;
    }
    return 0;
}

// Rebuilds the menu for one group, which must be a valid index of ScaleUnitTable. Entry 0 is kept
// and only rewritten, because its click is connected once, when the form hook runs; later entries
// are made anew and connected here.
void frmMain::FillScaleUnitsMenu(int Group)
{
    while (mnuScaleUnits.size() > 1) {
        QAction* item = mnuScaleUnits.back();
        mnuScaleUnits.pop_back();
        mnuScale->removeAction(item);
        // Deletion waits for the event loop, so an action still delivering its signal is not
        // destroyed under it.
        item->deleteLater();
    }
    const ScaleUnitGroup& group = ScaleUnitTable[std::size_t(Group)];
    for (int i = 0; i < int(group.Factors.size()); ++i) {
        if (i > 0) {
            QAction* item = mnuScale->addAction(QString());
            item->setObjectName(QStringLiteral("mnuScaleUnits"));
            connect(item, &QAction::triggered, this,
                    [this, i] { RunGuarded(QStringLiteral("mnuScaleUnits_Click"), [&] { mnuScaleUnits_Click(i); }); });
            mnuScaleUnits.push_back(item);
        }
        QAction* item = mnuScaleUnits[std::size_t(i)];
        item->setText(group.UnitNames[i]);
        // The factor travels as text that FindCheckedScaleUnit and mnuScaleUnits_Click parse back.
        // The match there is exact, so the text must keep the full precision of the double.
        item->setData(NumberText(group.Factors[std::size_t(i)]));
        item->setCheckable(true);
        // A checkable action toggles itself when clicked, so the reused entry 0 could otherwise
        // carry an old check mark into the new menu.
        item->setChecked(false);
    }
}

// Finds the entry whose factor equals the scale's present one, so the menu must already be filled.
// An index of 0 or less means the other axis is asked for. The first of equal factors wins, and
// entry 0 is the answer when nothing matches.
int frmMain::FindCheckedScaleUnit(int, int YScaleIndex, int XScaleIndex)
{
    const Orvane4Ctl& chart = *Orvane4Ctl1;
    std::optional<double> factor;
    if (YScaleIndex > 0)
        factor = chart.YScaleFactor(short(YScaleIndex));
    else if (XScaleIndex > 0)
        factor = chart.XScaleFactor(short(XScaleIndex));
    if (!factor)
        return 0;
    for (std::size_t i = 0; i < mnuScaleUnits.size(); ++i)
        if (platform::parseNumber(mnuScaleUnits[i]->data().toString()) == *factor)
            return int(i);
    return 0;
}

// The click brings only the entry's index; the scale and group come from the tag left by the
// right-click. For "Y2-25" the dash is at 2, giving scale 2 and group 25, and index 1 then applies
// factor 0.001 with the caption "kW".
void frmMain::mnuScaleUnits_Click(int Index)
{
    Orvane4Ctl& chart = *Orvane4Ctl1;
    const QString tag = mnuScale->property("Tag").toString();
    const qsizetype dash = tag.indexOf(QLatin1Char('-'));
    if (tag.isEmpty() || dash < 1)
        return;
    const short scale = short(tag.mid(1, dash - 1).toInt());
    const int group = tag.mid(dash + 1).toInt();
    if (group < 0 || group >= int(ScaleUnitTable.size()) || Index >= ScaleUnitTable[std::size_t(group)].UnitNames.size())
        return;
    const std::optional<double> factor = platform::parseNumber(mnuScaleUnits[std::size_t(Index)]->data().toString());
    if (!factor)
        return;
    const QString unit = ScaleUnitTable[std::size_t(group)].UnitNames[Index];
    if (tag.startsWith(QLatin1Char('Y'))) {
        chart.setYScaleFactor(scale, *factor);
        chart.YScale(scale)->setLabel(unit);
    } else {
        chart.setXScaleFactor(scale, *factor);
        // In example 63, index 1 of group 11 gives "Time (ms)"; in example 41, index 5 of group 35
        // gives plain "rpm".
        chart.XScale(scale)->setLabel(timeCaption(CurrentExample) ? QStringLiteral("Time (") + unit + QLatin1Char(')')
                                                                  : unit);
    }
    chart.Redraw();
    UpdateCrosshairValuesGrid();
}

// Button 1 closes the hand and button 2 opens the unit menu. The order matters for the menu:
// filling clears the check marks and supplies the factors that the search reads, so the mark is
// set last.
void frmMain::Orvane4Ctl1_ScaleMouseDown(bool yScale, short Button, short Index, float xPos, float yPos)
{
    if (Button == 1) {
        if (handsEnabled(*this, yScale) && inHandRegion(*this, yScale, Index, xPos, yPos))
            setCursor(handCursor(*this, true));
    } else if (Button == 2) {
        const char axis = yScale ? 'Y' : 'X';
        const std::optional<int> group = unitGroup(CurrentExample, axis, Index);
        if (!group)
            return;
        // The tag must outlast this call, since popup returns before an entry is chosen.
        mnuScale->setProperty("Tag", QStringLiteral("%1%2-%3").arg(QLatin1Char(axis)).arg(Index).arg(*group));
        FillScaleUnitsMenu(*group);
        const int checked = FindCheckedScaleUnit(*group, yScale ? Index : -1, yScale ? -1 : Index);
        mnuScaleUnits[std::size_t(checked)]->setChecked(true);
        if (popupMenu)
            popupMenu(mnuScale, QCursor::pos());
        else
            mnuScale->popup(QCursor::pos());
    }
}

void frmMain::Orvane4Ctl1_ScaleMouseMove(bool yScale, short Button, short Index, float xPos, float yPos)
{
    if (handsEnabled(*this, yScale) && inHandRegion(*this, yScale, Index, xPos, yPos)) {
        // During a left-button drag the closed hand of the press stays.
        if (Button != 1)
            setCursor(handCursor(*this, false));
        else if (!customPointer(*this))
            setCursor(handCursor(*this, true));
    } else if (customPointer(*this)) {
        // Leaving the region restores the default pointer even during a drag.
        unsetCursor();
    }
}

namespace scale_unit_menus {
// Connects each new form's scale signals and the permanent menu entry 0. The form is the context
// object of these connections, so they end with it and the captured reference is not used
// afterwards.
const bool hooked = RegisterFormHook([](frmMain& form) {
    QObject::connect(form.mnuScaleUnits[0], &QAction::triggered, &form, [&form] {
        RunGuarded(QStringLiteral("mnuScaleUnits_Click"), [&] { form.mnuScaleUnits_Click(0); });
    });
    // The four signals share one signature, so one helper serves them, with the axis and the press
    // or move fixed at connection time. The name is kept as a bare pointer, which holds because
    // string literals are passed.
    const auto connect = [&form](auto signal, const char* name, bool yScale, bool down) {
        QObject::connect(form.Orvane4Ctl1, signal, &form, [&form, name, yScale, down](short b, short i, float x, float y) {
            RunGuarded(QLatin1String(name), [&] {
                if (down)
                    form.Orvane4Ctl1_ScaleMouseDown(yScale, b, i, x, y);
                else
                    form.Orvane4Ctl1_ScaleMouseMove(yScale, b, i, x, y);
            });
        });
    };
    connect(&Orvane4Ctl::YScaleMouseDown, "Orvane4Ctl1_YScaleMouseDown", true, true);
    connect(&Orvane4Ctl::XScaleMouseDown, "Orvane4Ctl1_XScaleMouseDown", false, true);
    connect(&Orvane4Ctl::YScaleMouseMove, "Orvane4Ctl1_YScaleMouseMove", true, false);
    connect(&Orvane4Ctl::XScaleMouseMove, "Orvane4Ctl1_XScaleMouseMove", false, false);
});
} // namespace scale_unit_menus

} // namespace tallowby
