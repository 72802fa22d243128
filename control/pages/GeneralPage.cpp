/*
 * Builds four tabs of widgets that hold the page's whole edit state and moves values between them
 * and the control. Initialize puts the lists and custom colours into a starting state,
 * SelectionChanged fills the widgets from the control, and ApplyChanges gathers them into new
 * settings objects and hands these over. The profile count governs the two scale lists: an
 * accepted text rebuilds both, so the count has to be loaded before the scale selections. The
 * toolbar and legend boxes decide which other widgets are enabled. Handlers report edits through
 * markChanged, which ignores them while a load is running.
 */
#include "pages/GeneralPage.h"

#include "Orvane4_4.h"
#include "pages/Pickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace Orvane4_4::pages {

namespace {
// The largest profile count the page accepts, also quoted in its messages. An accepted count is
// narrowed to short, so this limit cannot go above 32767.
constexpr int kMaxProfiles = 8000;
}

// Creates the widgets, then sets the starting check states, and connects the handlers last, so
// nothing done here runs a handler or marks the page as changed. Widgets made without a parent get
// one, and with it an owner, when they are added to a layout that sits on a widget.
ChartPPGeneral::ChartPPGeneral(QWidget* parent) : PropertyPage(QStringLiteral("General"), parent)
{
    QTabWidget* tabs = layOutTabs();

    // Display
    QWidget* display = newTab(*tabs, QStringLiteral("Display"));
    auto* displayGrid = new QGridLayout(display);
    QGroupBox* frame1 = newFrame(QStringLiteral("Frame1"), QStringLiteral("Number of"));
    auto* counts = new QGridLayout(frame1);
    NumProfilesText = new QLineEdit(QStringLiteral("1"));
    NumProfilesText->setObjectName(QStringLiteral("NumProfilesText"));
    // Both scale lists stay empty until PropertyPage_Initialize gives them their first item.
    NumXScalesComboBox = new QComboBox;
    NumXScalesComboBox->setObjectName(QStringLiteral("NumXScalesComboBox"));
    NumYScalesComboBox = new QComboBox;
    NumYScalesComboBox->setObjectName(QStringLiteral("NumYScalesComboBox"));
    counts->addWidget(newLabel(QStringLiteral("NumProfilesLabel"), QStringLiteral("Profiles")), 0, 0);
    counts->addWidget(NumProfilesText, 0, 1);
    counts->addWidget(newLabel(QStringLiteral("NumXAxesLabel"), QStringLiteral("X-Axis scales")), 1, 0);
    counts->addWidget(NumXScalesComboBox, 1, 1);
    counts->addWidget(newLabel(QStringLiteral("NumYAxesLabel"), QStringLiteral("Y-Axis scales")), 2, 0);
    counts->addWidget(NumYScalesComboBox, 2, 1);
    displayGrid->addWidget(frame1, 0, 0, 2, 1);
    BGColorCommand = new ColorButton(QStringLiteral("BGColorCommand"));
    // This row belongs to no widget yet; its label and button get their parent when the row joins
    // displayGrid below.
    auto* bgRow = new QHBoxLayout;
    bgRow->addWidget(newLabel(QStringLiteral("BGColorLabel"), QStringLiteral("Background")));
    bgRow->addWidget(BGColorCommand);
    displayGrid->addLayout(bgRow, 0, 1);
    QGroupBox* scrollbarFrame = newFrame(QStringLiteral("ScrollbarFrame"), QStringLiteral("Scrollbars"));
    auto* scrollbars = new QVBoxLayout(scrollbarFrame);
    ScrollHorCheck = newCheck(QStringLiteral("ScrollHorCheck"), QStringLiteral("Horizontal"));
    ScrollVertCheck = newCheck(QStringLiteral("ScrollVertCheck"), QStringLiteral("Vertical"));
    scrollbars->addWidget(ScrollHorCheck);
    scrollbars->addWidget(ScrollVertCheck);
    displayGrid->addWidget(scrollbarFrame, 1, 1);

    // Toolbar
    QWidget* toolbar = newTab(*tabs, QStringLiteral("Toolbar"));
    auto* toolbarGrid = new QGridLayout(toolbar);
    ToolbarCheck = newCheck(QStringLiteral("ToolbarCheck"), QStringLiteral("Visible"));
    CrosshairsVisibleCheck = newCheck(QStringLiteral("CrosshairsVisibleCheck"), QStringLiteral("Crosshairs button"));
    ZoomButtonsCheck = newCheck(QStringLiteral("ZoomButtonsCheck"), QStringLiteral("Zoom buttons"));
    PanCheck = newCheck(QStringLiteral("PanCheck"), QStringLiteral("Pan button"));
    ExportDataCheck = newCheck(QStringLiteral("ExportDataCheck"), QStringLiteral("Export Data button"));
    SaveImageCheck = newCheck(QStringLiteral("SaveImageCheck"), QStringLiteral("Save Image button"));
    PrintCheck = newCheck(QStringLiteral("PrintCheck"), QStringLiteral("Print Chart button"));
    toolbarGrid->addWidget(ToolbarCheck, 0, 0);
    toolbarGrid->addWidget(CrosshairsVisibleCheck, 1, 0);
    toolbarGrid->addWidget(ZoomButtonsCheck, 2, 0);
    toolbarGrid->addWidget(PanCheck, 3, 0);
    toolbarGrid->addWidget(ExportDataCheck, 1, 1);
    toolbarGrid->addWidget(SaveImageCheck, 2, 1);
    toolbarGrid->addWidget(PrintCheck, 3, 1);

    // Legend
    QWidget* legend = newTab(*tabs, QStringLiteral("Legend"));
    auto* legendBox = new QVBoxLayout(legend);
    LegendCheck = newCheck(QStringLiteral("LegendCheck"), QStringLiteral("Visible"));
    LegendBorderCheck = newCheck(QStringLiteral("LegendBorderCheck"), QStringLiteral("Border"));
    LegendYScaleCheck = newCheck(QStringLiteral("LegendYScaleCheck"), QStringLiteral("Y-Axis scale labels"));
    legendBox->addWidget(LegendCheck);
    legendBox->addWidget(LegendBorderCheck);
    legendBox->addWidget(LegendYScaleCheck);
    legendBox->addStretch();

    // Crosshairs
    QWidget* crosshairs = newTab(*tabs, QStringLiteral("Crosshairs"));
    auto* crosshairsGrid = new QGridLayout(crosshairs);
    CrosshairsFrame = newFrame(QStringLiteral("CrosshairsFrame"), QStringLiteral("Crosshairs"));
    auto* lines = new QGridLayout(CrosshairsFrame);
    CrosshairsHorizontalCheck = newCheck(QStringLiteral("CrosshairsHorizontalCheck"), QStringLiteral("Horizontal"));
    CrosshairsVerticalCheck = newCheck(QStringLiteral("CrosshairsVerticalCheck"), QStringLiteral("Vertical"));
    CrosshairsWidthLabel = newLabel(QStringLiteral("CrosshairsWidthLabel"), QStringLiteral("Width"));
    CrosshairsWidthImageCombo = newPictureCombo(PictureList::LineWidth, QStringLiteral("CrosshairsWidthImageCombo"), nullptr);
    CrosshairsColorLabel = newLabel(QStringLiteral("CrosshairsColorLabel"), QStringLiteral("Color"));
    CrosshairsColorCommand = new ColorButton(QStringLiteral("CrosshairsColorCommand"));
    lines->addWidget(CrosshairsHorizontalCheck, 0, 0, 1, 2);
    lines->addWidget(CrosshairsVerticalCheck, 1, 0, 1, 2);
    lines->addWidget(CrosshairsWidthLabel, 2, 0);
    lines->addWidget(CrosshairsWidthImageCombo, 2, 1);
    lines->addWidget(CrosshairsColorLabel, 3, 0);
    lines->addWidget(CrosshairsColorCommand, 3, 1);
    CoordinatesFrame = newFrame(QStringLiteral("CoordinatesFrame"), QStringLiteral("Scale coordinates"));
    auto* coords = new QGridLayout(CoordinatesFrame);
    CoordsVisibleCheck = newCheck(QStringLiteral("CoordsVisibleCheck"), QStringLiteral("Visible"));
    CoordsColorLabel = newLabel(QStringLiteral("CoordsColorLabel"), QStringLiteral("Backcolor"));
    CoordsColorCommand = new ColorButton(QStringLiteral("CoordsColorCommand"));
    coords->addWidget(CoordsVisibleCheck, 0, 0, 1, 2);
    coords->addWidget(CoordsColorLabel, 1, 0);
    coords->addWidget(CoordsColorCommand, 1, 1);
    ProfileCoordFrame = newFrame(QStringLiteral("ProfileCoordFrame"), QStringLiteral("Profile's y-coordinate"));
    YCoordInLegendCheck = newCheck(QStringLiteral("YCoordInLegendCheck"), QStringLiteral("Display in legend"));
    (new QVBoxLayout(ProfileCoordFrame))->addWidget(YCoordInLegendCheck);
    crosshairsGrid->addWidget(CrosshairsFrame, 0, 0, 2, 1);
    crosshairsGrid->addWidget(CoordinatesFrame, 0, 1);
    crosshairsGrid->addWidget(ProfileCoordFrame, 1, 1);

    // The starting states.
    for (QCheckBox* box : {ScrollHorCheck, ScrollVertCheck, ToolbarCheck, CrosshairsVisibleCheck, ZoomButtonsCheck, PanCheck,
                           ExportDataCheck, SaveImageCheck, PrintCheck, LegendCheck, CrosshairsHorizontalCheck,
                           CrosshairsVerticalCheck, CoordsVisibleCheck})
        box->setChecked(true);

    // Handlers.
    for (QCheckBox* box : {ScrollHorCheck, ScrollVertCheck, CrosshairsVisibleCheck, ZoomButtonsCheck, PanCheck, ExportDataCheck,
                           SaveImageCheck, PrintCheck, LegendBorderCheck, LegendYScaleCheck, CrosshairsHorizontalCheck,
                           CrosshairsVerticalCheck, CoordsVisibleCheck, YCoordInLegendCheck})
        connect(box, &QCheckBox::toggled, this, [this] { markChanged(); });
    // These two boxes also decide what is enabled elsewhere. The rules run even during a load,
    // when markChanged does nothing.
    for (QCheckBox* box : {ToolbarCheck, LegendCheck})
        connect(box, &QCheckBox::toggled, this, [this] {
            applyEnablingRules();
            markChanged();
        });
    for (QComboBox* combo : {CrosshairsWidthImageCombo, NumXScalesComboBox, NumYScalesComboBox})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    // textChanged is raised by setText as well as by typing, so a loaded count goes through the
    // same check and list rebuild as a typed one.
    connect(NumProfilesText, &QLineEdit::textChanged, this, [this] { NumProfilesText_Change(); });
    // The button pointer is captured by value because the handler outlives the loop variable.
    for (ColorButton* button : {BGColorCommand, CrosshairsColorCommand, CoordsColorCommand})
        connect(button, &QPushButton::clicked, this, [this, button] { pickColor(*button); });
}

// Brings both scale lists back to the single entry "1" and needs no control to do so.
void ChartPPGeneral::PropertyPage_Initialize()
{
    // Clearing and refilling the lists raises currentIndexChanged; the guard keeps that from
    // counting as an edit.
    const LoadingGuard loading(*this);
    for (QComboBox* list : {NumYScalesComboBox, NumXScalesComboBox}) {
        list->clear();
        list->addItem(QStringLiteral("1"));
        list->setCurrentIndex(0);
    }
    // The counters have to match the number of items just put into the lists.
    NumYScalesItems = 1;
    NumXScalesItems = 1;
    CrosshairsWidthImageCombo->setCurrentIndex(0);
    for (ColorButton* button : {BGColorCommand, CrosshairsColorCommand, CoordsColorCommand})
        button->CustomColors.fill(0);
}

// Shows the control's present settings in the widgets. With no control, the widgets keep what they
// show.
void ChartPPGeneral::PropertyPage_SelectionChanged()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    const LoadingGuard loading(*this);
    // The count comes first because a new text rebuilds both scale lists, and an index can only be
    // selected once its item exists. With 4 profiles the lists run from 1 to 4, and 3 scales then
    // select index 2.
    NumProfilesText->setText(QString::number(ctl->NumProfiles()));
    NumYScalesComboBox->setCurrentIndex(ctl->NumYScales() - 1);
    NumXScalesComboBox->setCurrentIndex(ctl->NumXScales() - 1);

    const auto scrollbars = ctl->Scrollbars();
    showBool(*ScrollHorCheck, scrollbars->HorizontalVisible());
    showBool(*ScrollVertCheck, scrollbars->VerticalVisible());
    const auto toolbar = ctl->Toolbar();
    showBool(*ToolbarCheck, toolbar->Visible());
    const auto buttons = toolbar->Buttons();
    showBool(*CrosshairsVisibleCheck, buttons->CrosshairsVisible());
    showBool(*ZoomButtonsCheck, buttons->ZoomVisible());
    showBool(*PanCheck, buttons->PanVisible());
    showBool(*ExportDataCheck, buttons->ExportDataVisible());
    showBool(*SaveImageCheck, buttons->SaveImageVisible());
    showBool(*PrintCheck, buttons->PrintVisible());
    const auto legend = ctl->Legend();
    showBool(*LegendCheck, legend->Visible());
    showBool(*LegendBorderCheck, legend->BorderVisible());
    showBool(*LegendYScaleCheck, legend->YScaleVisible());

    const auto crosshairs = ctl->CrossHairs();
    showPictureValue(*CrosshairsWidthImageCombo, crosshairs->Width());
    CrosshairsColorCommand->setFaceColor(crosshairs->Color());
    showBool(*CrosshairsHorizontalCheck, crosshairs->HorizontalVisible());
    showBool(*CrosshairsVerticalCheck, crosshairs->VerticalVisible());
    CoordsColorCommand->setFaceColor(crosshairs->CoordsBackcolor());
    showBool(*CoordsVisibleCheck, crosshairs->CoordsVisible());
    showBool(*YCoordInLegendCheck, crosshairs->YCoordInLegend());

    BGColorCommand->setFaceColor(ctl->BackColor());
    // A box set to the state it had raises nothing, so the rules run once more here.
    applyEnablingRules();
}

// Turns the text into a count or into the message that refuses it, never both: a refusal has no
// value, and an accepted count has an empty message. It touches no widget and shows nothing, so
// the change handler can report the message while Apply passes over a refused text silently.
ChartPPGeneral::CountCheck ChartPPGeneral::checkNumProfiles(const QString& text)
{
    // Both range messages are built from this text, so they follow the constant and now end in
    // "between 1 and 8000."
    const QString limit = QString::number(kMaxProfiles);
    int value = 0;
    switch (checkCountText(text, kMaxProfiles, value)) {
    case CountText::Empty:
        return {std::nullopt, QStringLiteral("Number of Profiles cannot be empty.")};
    case CountText::Zero:
        return {std::nullopt, QStringLiteral("Invalid input.  Number of Profiles cannot be zero.")};
    case CountText::NotDigits:
        return {std::nullopt,
                QStringLiteral("Invalid input.  Number of Profiles field requires a numerical value between 1 and ") + limit + QStringLiteral(".")};
    case CountText::AboveLimit:
        return {std::nullopt, QStringLiteral("Invalid input.  Number of Profiles must be between 1 and ") + limit + QStringLiteral(".")};
    case CountText::Valid:
        break;
    }
    // Only a valid text gets past the switch; the other results have returned with their messages.
    return {short(value), QString()};
}

// Runs on each change of the text, typed or loaded. A refused text brings up its message at once
// and leaves both scale lists, and the changed mark, as they were.
void ChartPPGeneral::NumProfilesText_Change()
{
    const CountCheck check = checkNumProfiles(NumProfilesText->text());
    if (!check.value) {
        reject(NumProfilesText, check.message);
        return;
    }
    const int n = *check.value;
    rebuildScaleList(*NumYScalesComboBox, NumYScalesItems, n);
    rebuildScaleList(*NumXScalesComboBox, NumXScalesItems, n);
    markChanged();
}

// Refills a list with the numbers from 1 to count, but at most 10, and keeps the counter in step.
// The selection survives if its item still exists, otherwise it falls back to the first. With
// index 4 (five scales) chosen, a count of 8 gives 8 items and 5 <= 8 keeps index 4; a count of 3
// gives 3 items and 5 <= 3 fails, so index 0 is chosen.
void ChartPPGeneral::rebuildScaleList(QComboBox& list, short& items, int count)
{
    // Read before clear(), which drops the current index to -1.
    const int chosen = list.currentIndex();
    items = short(std::min(count, 10));
    // Keeps the passing index changes of the refill from reaching the handlers; the caller marks
    // the page once, after both lists are done. The blocker lasts to the end of the method, so it
    // covers the final selection too.
    const QSignalBlocker quiet(list);
    list.clear();
    for (int i = 1; i <= items; ++i)
        list.addItem(QString::number(i));
    list.setCurrentIndex(chosen + 1 <= items ? chosen : 0);
}

// Works out the enabled states from the two check boxes alone, so it can be run at any time and
// repeatedly with the same result. Disabled boxes keep their check marks, and Apply still writes
// them to the control.
void ChartPPGeneral::applyEnablingRules()
{
    const bool toolbar = ToolbarCheck->isChecked();
    // The frames are listed along with their contents because enabling a frame does not bring back
    // a child that was itself disabled.
    setEnabledAll({CrosshairsVisibleCheck, ZoomButtonsCheck, PanCheck, ExportDataCheck, SaveImageCheck, PrintCheck, CrosshairsFrame,
                   CrosshairsWidthLabel, CrosshairsWidthImageCombo, CrosshairsColorLabel, CrosshairsColorCommand,
                   CrosshairsHorizontalCheck, CrosshairsVerticalCheck, CoordinatesFrame, CoordsVisibleCheck, CoordsColorLabel,
                   CoordsColorCommand},
                  toolbar);
    const bool legend = LegendCheck->isChecked();
    setEnabledAll({LegendBorderCheck, LegendYScaleCheck}, legend);
    // The y-coordinate read-out needs both: with the toolbar on and the legend off, it stays
    // disabled.
    setEnabledAll({ProfileCoordFrame, YCoordInLegendCheck}, toolbar && legend);
}

// The page is marked only when pick() returns true.
void ChartPPGeneral::pickColor(ColorButton& button)
{
    if (button.pick())
        markChanged();
}

// Writes all the settings, edited or not, and refreshes the control once at the end. With no
// control it does nothing.
void ChartPPGeneral::PropertyPage_ApplyChanges()
{
    Orvane4Ctl* ctl = control();
    if (!ctl)
        return;
    // A refused profile count stays in its box but never reaches the control; the
    // scale counts are then held against the control's own number of profiles.
    if (const CountCheck check = checkNumProfiles(NumProfilesText->text()); check.value)
        ctl->setNumProfiles(*check.value);
    // The lists start at 1 while their indexes start at 0, so index 2 stands for three scales;
    // loading does the reverse.
    ctl->setNumYScales(short(NumYScalesComboBox->currentIndex() + 1));
    ctl->setNumXScales(short(NumXScalesComboBox->currentIndex() + 1));

    // Each group of settings is filled in a new object and handed over in one call, after its last
    // value is set, so the control is not given a half-filled group.
    auto scrollbars = std::make_shared<ScrollbarClass>();
    scrollbars->setHorizontalVisible(ScrollHorCheck->isChecked());
    scrollbars->setVerticalVisible(ScrollVertCheck->isChecked());
    ctl->setScrollbars(scrollbars);

    auto crosshairs = std::make_shared<CrossHairsClass>();
    // A width below 1 is not passed on; the new object then keeps the width it was created with.
    if (const int width = pictureValue(*CrosshairsWidthImageCombo); width >= 1)
        crosshairs->setWidth(width);
    crosshairs->setColor(CrosshairsColorCommand->faceColor());
    crosshairs->setHorizontalVisible(CrosshairsHorizontalCheck->isChecked());
    crosshairs->setVerticalVisible(CrosshairsVerticalCheck->isChecked());
    crosshairs->setCoordsBackcolor(CoordsColorCommand->faceColor());
    crosshairs->setCoordsVisible(CoordsVisibleCheck->isChecked());
    crosshairs->setYCoordInLegend(YCoordInLegendCheck->isChecked());
    ctl->setCrossHairs(crosshairs);

    auto toolbar = std::make_shared<ToolbarClass>();
    toolbar->setVisible(ToolbarCheck->isChecked());
    // The button flags are set through the object the new toolbar hands out, so this has to be
    // done before setToolbar.
    const auto buttons = toolbar->Buttons();
    buttons->setCrosshairsVisible(CrosshairsVisibleCheck->isChecked());
    buttons->setZoomVisible(ZoomButtonsCheck->isChecked());
    buttons->setPanVisible(PanCheck->isChecked());
    buttons->setExportDataVisible(ExportDataCheck->isChecked());
    buttons->setSaveImageVisible(SaveImageCheck->isChecked());
    buttons->setPrintVisible(PrintCheck->isChecked());
    ctl->setToolbar(toolbar);

    auto legend = std::make_shared<LegendClass>();
    legend->setVisible(LegendCheck->isChecked());
    legend->setBorderVisible(LegendBorderCheck->isChecked());
    legend->setYScaleVisible(LegendYScaleCheck->isChecked());
    ctl->setLegend(legend);

    ctl->setBackColor(BGColorCommand->faceColor());
    // Comes last, so that the refresh finds all the new settings in place.
    refreshControl(*ctl);
}

} // namespace Orvane4_4::pages
