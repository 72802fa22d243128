#pragma once
// Tallowby's main window: the example tree, the description, the option bar,
// the chart and the host's own tools around it, and the state all of them share.
//
// For example authors: a set-up is a function `void Setup...(frmMain& form)`
// registered under its number (ExampleRegistry.h). It reaches everything through
// `form`:
// - the chart: `form.Orvane4Ctl1->...` (the control's public interface);
// - the data arrays loaded at start-up: `form.Data001` ... `form.Data084`
//   (tallowby::DataArray, rows x columns, 1-based; `.data()` hands them to
//   `setChartData(values, rows, columns)`); an array whose file failed is empty,
//   see DataFileAvailable in SetupFrame.h;
// - the flags set-ups set: `CrosshairValuesGridMode` (every set-up, early),
//   `DrawLinesMode`, `MoveDataPointsMode`, `HoverValuesMode`,
//   `DataPointLabelsMode`, `TrendSample`, `DataPointLabelData`, `DateTimeTrendData`;
// - the host controls: `frameTrend`, `lblUpdateTime`, `cbTrendUpdateTime`,
//   `lblUpdateTimeUnits`, `cmdStartTrend`, `cmdStopTrend`, `cmdSwapScales`,
//   `tbrChart`, `chkScrollbarsVisible` and the other option boxes, `Timer1`..`Timer3`,
//   `txtDescription` (assign the whole text with `setText`);
// - `SyncOptionChecks()` once the chart is configured and refreshed, and
//   `LayoutForm()` where an example needs it.
// The dispatcher `ShowExample` resets the chart and the host before every set-up
// (ShowExample.cpp lists what it resets) and colours the description afterwards.
// A set-up that throws is reported in one box naming the example; the program
// goes on.
//
// Members keep the names of the form's controls and variables, so handlers read
// as the form's own code. Integer variables are `short`, long ones `int`.

#include "shell/Controls.h"
#include "shell/DataFiles.h"
#include "shell/HostToolbar.h"

#include <QMainWindow>
#include <QMargins>
#include <QPoint>
#include <QRect>

#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QMenu;
class QAction;
class QStatusBar;
class QTableWidget;
class QLineEdit;

namespace platform {
class PictureBox;
class Container;
} // namespace platform

namespace Orvane4_4 {
class Orvane4Ctl;
}

namespace tallowby {

// The views of the window, in the order of optView.
enum class View { TextAndChart = 0, Text = 1, Chart = 2 };

class frmMain : public QMainWindow, public SampleDataArrays {
    Q_OBJECT
public:
    // Creates the window and its controls and runs Load. `dataFolders` are the
    // folders searched for the data files; empty means DataFolders().
    explicit frmMain(const QStringList& dataFolders = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    // The inner size the window is made for (14790 x 9690 twips), at which it starts
    // on a screen large enough.
    static QSize designedSize();

    // ---- controls ----
    QWidget* client = nullptr; // the window's inner area, parent of the panes

    QFrame* picSelectContainer = nullptr;
    QFrame* frameViewSelect = nullptr;
    QLabel* lblView = nullptr;
    std::array<OptionButton*, 3> optView{}; // 0 "Text + Chart", 1 "Text", 2 "Chart"
    QFrame* frameChartOptions = nullptr;
    CheckBox* chkVertVisible = nullptr;
    CheckBox* chkHorzVisible = nullptr;
    CheckBox* chkToolbarVisible = nullptr;
    CheckBox* chkLegendVisible = nullptr;
    CheckBox* chkProfileValuesInLegend = nullptr;
    CheckBox* chkScrollbarsVisible = nullptr;
    QFrame* frameTrend = nullptr;
    QLabel* lblTrend = nullptr;
    CommandButton* cmdStartTrend = nullptr;
    CommandButton* cmdStopTrend = nullptr;
    QLabel* lblUpdateTime = nullptr;
    ComboBox* cbTrendUpdateTime = nullptr;
    QLabel* lblUpdateTimeUnits = nullptr;
    CommandButton* cmdSwapScales = nullptr;

    ExampleTree* TreeView = nullptr;
    RichTextBox* txtDescription = nullptr;
    SplitterBar* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;

    QFrame* picChart = nullptr;
    Orvane4_4::Orvane4Ctl* Orvane4Ctl1 = nullptr;
    HostToolbar* tbrChart = nullptr;
    QTableWidget* flxCrosshairValues = nullptr;
    // The data-point labels; element 0 is unused, picLabel[1] is the template.
    std::vector<platform::PictureBox*> picLabel;

    QLineEdit* txtTooltip = nullptr;
    QStatusBar* StatusBar = nullptr;

    Timer* Timer1 = nullptr;
    Timer* Timer2 = nullptr;
    Timer* Timer3 = nullptr;
    Timer* tmrDataPointTooltip = nullptr;
    Timer* tmrLegendTooltip = nullptr;

    QMenu* mnu_File = nullptr;
    QAction* mnu_Exit = nullptr;
    QMenu* mnu_View = nullptr;
    QAction* mnu_ViewCodeChart = nullptr;
    QAction* mnuViewCode = nullptr;
    QAction* mnuViewChart = nullptr;
    QMenu* mnu_Help = nullptr;
    QAction* mnu_About = nullptr;
    QMenu* mnuScale = nullptr;
    std::vector<QAction*> mnuScaleUnits; // element 0 made at start

    // ---- form state ----
    bool FormActivated = false;
    bool ChartZoomedIn = false;
    // Whether the example shows the Swap Scales button (ShowSwapScales).
    bool SwapScalesWanted = false;
    bool CrosshairValuesGridMode = false;
    bool ChartCrosshairsOn = false;
    short CurrentExample = 0;
    bool SplitterDragging = false;
    double TrendSample = 0;
    short ExampleLineWidth = 0;
    bool HoverValuesMode = false;
    short TooltipProfile = 0;
    double TooltipX = 0;
    double TooltipY = 0;
    bool DrawLinesMode = false;
    bool DrawingLine = false;
    bool MoveDataPointsMode = false;
    bool DraggingDataPoint = false;
    short HitProfile = 0;
    int HitSample = 0;
    DataArray DateTimeTrendData;
    QString TooltipText;
    bool LegendTooltipShown = false;
    short BooleanTrendState = 0;
    bool DataPointLabelsMode = false;
    DataArray DataPointLabelData;

    // ---- procedures ----
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void TreeView_NodeClick(QTreeWidgetItem* node);
    // Mouse moves over the tree and the description: the form's pointer (its own
    // cursor, setCursor on the form) back to the default, and the tooltip hidden.
    void PaneMouseMove();
    void ShowExample(short n);
    void LayoutForm();
    void SyncOptionChecks();
    void HideTooltip();
    // Shows the Swap Scales button for an example that has it, or hides it. The text
    // view, which hides the chart and its options, hides the button while it lasts.
    void ShowSwapScales(bool show);
    void UpdateCrosshairValuesGrid();
    void PositionDataPointLabels();
    // Data-point labels (DataPointLabels.cpp): makes picLabel hold members 1 to
    // LabelCount and prints each label's text from DataPointLabelData.
    void CreateDataPointLabels(int LabelCount);

    // ---- host toolbar, chart events, tooltips, value grid, unit menus, mouse tools ----
    // (HostToolbar.cpp, ChartEvents.cpp, Tooltips.cpp, ValueGrid.cpp,
    // ScaleUnitMenus.cpp, MouseTools.cpp)
    void tbrChart_ButtonClick(const QString& key);
    void tbrChart_ButtonMenuClick(int value);
    void SyncHostToolbarButtons(const QString& ActiveKey);
    void AdjustSampleStepForZoom();
    void AdjustTimeFormatForZoom();
    void Orvane4Ctl1_LegendClick(short Button, short Profile, short YScaleLabel);
    void Orvane4Ctl1_PlotDoubleClick();
    static QString FormatValue(double Value);
    void ShowTooltip(bool MoveToCursor);
    void tmrDataPointTooltip_Timer();
    void tmrLegendTooltip_Timer();
    void Orvane4Ctl1_LegendMouseMove(short Button, short Profile, short YScaleLabel);
    void Orvane4Ctl1_ScaleMouseDown(bool yScale, short Button, short Index, float xPos, float yPos);
    void Orvane4Ctl1_ScaleMouseMove(bool yScale, short Button, short Index, float xPos, float yPos);
    void mnuScaleUnits_Click(int Index);
    void FillScaleUnitsMenu(int Group);
    int FindCheckedScaleUnit(int Group, int YScaleIndex, int XScaleIndex);
    short YStackOfYScale(short YScaleIndex);
    bool HitTestDataPoint(short Index, double xPos, double yPos, short& profile, int& sample, double& x, double& y);
    void Orvane4Ctl1_PlotMouseDown(short Button, short Index, float xPos, float yPos);
    void Orvane4Ctl1_PlotMouseMove(short Button, short Index, float xPos, float yPos);
    void Orvane4Ctl1_PlotMouseUp(short Button, short Index, float xPos, float yPos);

    // The cursor on the form's inner area in pixels; tests set a fixed position.
    QPoint cursorOnClient() const;
    std::optional<QPoint> cursorOverride;
    // Where "Export" writes its file and where the hand cursor files are read;
    // empty means the defaults (ExportDataPath, the program's folder).
    QString exportPathOverride;
    QString cursorFolderOverride;
    // The scale unit menu pops up here; tests replace it to choose an item or none.
    std::function<void(QMenu*, const QPoint&)> popupMenu;

    // The view the options show.
    View currentView() const;
    // The splitter's top in twips (imgSplitter's top).
    double splitterTop() const;

    // The least height in twips the text-and-chart view gives the chart panel, and
    // the tree and description at the window's minimum size: the chart keeps its
    // toolbar and part of its plot, the tree two rows.
    static constexpr double MinChartHeight = 2400;
    static constexpr double MinPaneHeight = 420;
    // The height in twips the chart panel starts with, where the window is too short
    // for the splitter's designed place to leave it as much (the tree keeping
    // MinPaneHeight): enough for the trend example of two stacks to show its
    // scales' captions whole.
    static constexpr double StartChartHeight = 3900;

    // The folders the data files were searched in, and the files that failed.
    const QStringList& dataFolders() const { return m_dataFolders; }
    const QList<DataFileFault>& dataFileFaults() const { return m_dataFaults; }

    // Start-up times in milliseconds (Tallowby's --startup-times).
    struct StartupTimes {
        double data = 0;    // reading the data files
        double control = 0; // creating the chart control
        double firstExample = 0; // the first Activate: example 1 and the layout
    };
    const StartupTimes& startupTimes() const { return m_times; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void createOptionBar();
    // The option bar in one row, or in two or three where the inner area is too
    // narrow for the chart options that `view` shows.
    enum class OptionBar {
        OneRow,            // the chart options in one line beside the view options
        Wrapped,           // in one line below them
        BesideInTwoLines,  // in two lines beside them
        WrappedInTwoLines, // in two lines below them
    };
    OptionBar optionBarFor(double innerWidth, View view) const;
    void placeOptionRows(double innerWidth, View view);
    // Notes where the chart options' controls lie in one line and in two.
    void measureChartOptionLines();
    // The chart options in one line, or in two: the boxes from "Profile Values" on
    // and the trend panel below the others.
    void placeChartOptionLines(bool oneLine);
    // The inner width below which the option bar would cut a control off.
    double narrowestOptionBar() const;
    // The splitter's top below an option bar ending at `barBottom` (twips), for the
    // window's present height (LayoutForm.cpp).
    double splitterPlaceFor(double barBottom) const;
    // The lowest top the splitter may take: the chart keeps MinChartHeight above the
    // status bar.
    double lowestSplitterTop() const;
    // Makes the window no larger than the primary screen's available area holds
    // with a frame of these margins (device pixels), and centres it there.
    void fitToScreen(QMargins frame);
    void createMenus();
    void connectHandlers();
    void buildExampleTree();

    void optView_Click(int index);
    void imgSplitter_MouseDown(short Button, short Shift, float X, float Y);
    void imgSplitter_MouseMove(short Button, short Shift, float X, float Y);
    void imgSplitter_MouseUp(short Button, short Shift, float X, float Y);
    void mnu_About_Click();
    void mnu_Exit_Click();
    void selectViewFromMenu(int index);
    void placeStatusBar();

    void chkVertVisible_MouseUp();
    void chkHorzVisible_MouseUp();
    void chkToolbarVisible_Click();
    void chkLegendVisible_Click();
    void chkProfileValuesInLegend_Click();
    void chkScrollbarsVisible_Click();

    void resetChart();
    void resetHost();

    std::unique_ptr<platform::Container> m_container;
    QStringList m_dataFolders;
    QList<DataFileFault> m_dataFaults;
    StartupTimes m_times;
    // The size the window was given at its start, and whether it was shown.
    QSize m_startSize;
    bool m_shown = false;
    // The frame the first showing fitted the window with, and the size it gave; while
    // the window keeps that size, a frame the window manager reports later (on X11,
    // by the window's first activation) fits the window again (fitToLateFrame).
    void fitToLateFrame();
    QMargins m_fittedFrame;
    QSize m_fittedSize;
    bool m_fitFollowsFrame = false;
    // The chart options' controls of the second line, with their places (pixels)
    // in one line and in two, and the chart options' width in twips in one line and
    // in two.
    struct LinePlace {
        QWidget* control;
        QRect oneLine;
        QRect twoLines;
    };
    std::vector<LinePlace> m_secondLine;
    // Where the user dropped the splitter (twips); none until the first drag. The
    // layout places the splitter there as far as the window's height allows.
    std::optional<double> m_splitterPlace;
    double m_optionsOneLineWidth = 0;
    double m_optionsTwoLinesWidth = 0;
};

} // namespace tallowby
