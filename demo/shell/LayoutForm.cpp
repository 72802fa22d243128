// The window's layout in its three views, the splitter, the view options and menus,
// Exit and About.

#include "shell/frmMain.h"

#include "shell/Twips.h"
#include "shell/frmAbout.h"

#include "Orvane4_4.h"

#include <QApplication>
#include <QFrame>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>
#include <array>
#include <cmath>

namespace tallowby {

namespace {
constexpr double MinOuterWidth = 4000;
constexpr double StartSplitterTop = 2580;
constexpr double GridInset = 120;
// The option bar: one row of 375 twips, the view options and beside them the chart
// options, their frames' tops and bottoms hidden above and below the row.
constexpr double OptionRowHeight = 375;
constexpr double OptionFrameTop = -120;
constexpr double OptionFrameHeight = 525;
constexpr double ChartOptionsLeft = 3540;
// Wrapped in two rows: the chart options start below the view options' buttons,
// the top line of their frame where the view frame's bottom line now shows. So low
// that the trend panel's buttons and update-time box end a pixel above the bar's
// bottom: on its last row their bottom line met the panes' line below, and at scale
// 1.25 the two merged into one.
constexpr double WrappedChartOptionsTop = 300;
constexpr double WrappedViewFrameHeight = 435;
// The Swap Scales button: its left this far from the bar's right end, its top this far
// below its row's.
constexpr double SwapScalesFromRight = 1335;
constexpr double SwapScalesTop = 30;
constexpr double SwapScalesWidth = 1275;
constexpr double SwapScalesHeight = 315;
} // namespace

View frmMain::currentView() const
{
    for (int i = 0; i < 3; ++i)
        if (optView[i]->Value())
            return View(i);
    return View::TextAndChart;
}

double frmMain::splitterTop() const
{
    return twips::Top(imgSplitter);
}

double frmMain::lowestSplitterTop() const
{
    using namespace twips;
    return Top(StatusBar) - Height(imgSplitter) - MinChartHeight;
}

double frmMain::splitterPlaceFor(double barBottom) const
{
    using namespace twips;
    // Until the user drags it, the splitter sits at its designed place, or higher
    // where the window is too short to leave the chart its starting height there;
    // the tree keeps a few rows all the same. Wherever it was put, it rises as far
    // as the chart needs to keep its least height above the status bar, and never
    // above the option bar.
    const double leavingStartHeight = Top(StatusBar) - Height(imgSplitter) - StartChartHeight;
    const double place =
        m_splitterPlace.value_or(std::min(StartSplitterTop, std::max(barBottom + MinPaneHeight, leavingStartHeight)));
    return std::max(barBottom, std::min(place, lowestSplitterTop()));
}

void frmMain::Form_Resize()
{
    if (!isMinimized())
        LayoutForm();
}

void frmMain::placeOptionRows(double innerWidth, View view)
{
    using namespace twips;
    // The chart options hold every box and the trend panel in one line. Where the
    // inner area is too narrow for them beside the view options, they go to a
    // second row; narrower, they take two lines beside the view options, which
    // keeps the bar two rows high and leaves the panes below it their height (on a
    // laptop's screen at scale 2 the chart needs every row of it); narrower still,
    // they take two lines below the view options. So no control of the bar is cut
    // off. The text view, which hides them, keeps one row.
    const OptionBar bar = optionBarFor(innerWidth, view);
    placeChartOptionLines(bar == OptionBar::OneRow || bar == OptionBar::Wrapped);
    switch (bar) {
    case OptionBar::OneRow:
        Move(frameViewSelect, 0, OptionFrameTop, Width(frameViewSelect), OptionFrameHeight);
        Move(frameChartOptions, ChartOptionsLeft, OptionFrameTop, m_optionsOneLineWidth, OptionFrameHeight);
        setHeight(picSelectContainer, OptionRowHeight);
        break;
    case OptionBar::BesideInTwoLines:
        // Both frames reach below the bar, so that no bottom line shows under the
        // view options' row.
        Move(frameViewSelect, 0, OptionFrameTop, Width(frameViewSelect), OptionFrameHeight + OptionRowHeight);
        Move(frameChartOptions, ChartOptionsLeft, OptionFrameTop, m_optionsTwoLinesWidth, OptionFrameHeight + OptionRowHeight);
        setHeight(picSelectContainer, 2 * OptionRowHeight);
        break;
    case OptionBar::Wrapped:
    case OptionBar::WrappedInTwoLines: {
        const bool oneLine = bar == OptionBar::Wrapped;
        const double lines = oneLine ? 1 : 2;
        Move(frameViewSelect, 0, OptionFrameTop, Width(frameViewSelect), WrappedViewFrameHeight);
        Move(frameChartOptions, 0, WrappedChartOptionsTop, oneLine ? m_optionsOneLineWidth : m_optionsTwoLinesWidth,
             OptionFrameHeight + (lines - 1) * OptionRowHeight);
        setHeight(picSelectContainer, (1 + lines) * OptionRowHeight);
        break;
    }
    }
    // The Swap Scales button sits at the right end of the bar's first row; where the
    // chart options take that row's right part in two lines, it sits below the view
    // options instead, as far from their right end.
    if (bar == OptionBar::BesideInTwoLines)
        Move(cmdSwapScales, ChartOptionsLeft - SwapScalesFromRight, SwapScalesTop + OptionRowHeight, SwapScalesWidth, SwapScalesHeight);
    else
        Move(cmdSwapScales, innerWidth - SwapScalesFromRight, SwapScalesTop, SwapScalesWidth, SwapScalesHeight);
}

frmMain::OptionBar frmMain::optionBarFor(double innerWidth, View view) const
{
    if (view == View::Text || innerWidth >= ChartOptionsLeft + m_optionsOneLineWidth)
        return OptionBar::OneRow;
    if (innerWidth >= m_optionsOneLineWidth)
        return OptionBar::Wrapped;
    if (innerWidth >= ChartOptionsLeft + m_optionsTwoLinesWidth)
        return OptionBar::BesideInTwoLines;
    return OptionBar::WrappedInTwoLines;
}

void frmMain::measureChartOptionLines()
{
    using namespace twips;
    // In two lines, the second starts with "Profile Values" where the first box
    // starts, one row lower; each line keeps the first box's inset at its right.
    // The first line's boxes lie above the trend panel, whose empty top reaches
    // them there.
    m_optionsOneLineWidth = Width(frameChartOptions);
    const int inset = chkVertVisible->x();
    const int firstLine = chkLegendVisible->geometry().right() + 1 + inset;
    const int shift = chkProfileValuesInLegend->x() - inset;
    const int row = toPixelsY(OptionRowHeight);
    int secondLine = 0;
    for (QWidget* control : std::array<QWidget*, 3>{chkProfileValuesInLegend, chkScrollbarsVisible, frameTrend}) {
        const QRect oneLine = control->geometry();
        m_secondLine.push_back({control, oneLine, oneLine.translated(-shift, row)});
        secondLine = std::max(secondLine, oneLine.right() + 1 - shift + inset);
    }
    m_optionsTwoLinesWidth = fromPixelsX(std::max(firstLine, secondLine));
    for (QWidget* box : std::array<QWidget*, 4>{chkVertVisible, chkHorzVisible, chkToolbarVisible, chkLegendVisible})
        box->raise();
}

void frmMain::placeChartOptionLines(bool oneLine)
{
    for (const LinePlace& place : m_secondLine)
        place.control->setGeometry(oneLine ? place.oneLine : place.twoLines);
}

double frmMain::narrowestOptionBar() const
{
    // The first row holds the view options and the Swap Scales button at its right
    // end; the chart options take two lines below.
    return std::max(twips::Width(frameViewSelect) + SwapScalesFromRight, m_optionsTwoLinesWidth);
}

void frmMain::LayoutForm()
{
    using namespace twips;
    // 1. The least size of the inner area, which the window with its menu bar and
    // frame keeps to, so that no resize goes below it: at least as wide as the
    // option bar in three rows, and as high as that bar, the tree's and the chart's
    // least heights, the splitter and the status bar. Whole pixels, rounded up.
    // A window manager sizes its frame after it has put the window in it; read in
    // between, Qt measures the frame as narrower than the window (minus the window's
    // width), which would make the least width larger than the screen. No frame is
    // narrower than its window.
    const int frameWidth = std::max(0, frameGeometry().width() - width());
    const int minWidth = std::max(int(std::ceil(MinOuterWidth / fromPixelsX(1))) - frameWidth, toPixelsX(narrowestOptionBar()));
    const double minHeight = 3 * OptionRowHeight + MinPaneHeight + Height(imgSplitter) + MinChartHeight + Height(StatusBar);
    client->setMinimumSize(minWidth, int(std::ceil(minHeight / fromPixelsY(1))));

    if (!isMinimized()) {
        const double innerWidth = InnerWidth(client);
        const double innerHeight = InnerHeight(client);
        const View view = currentView();
        // 2. The option bar in one, two or three rows; the splitter below it and
        // above the chart's least height.
        placeOptionRows(innerWidth, view);
        setTop(imgSplitter, splitterPlaceFor(Top(picSelectContainer) + Height(picSelectContainer)));

        // 3.
        setTop(picSelectContainer, 0);
        setLeft(TreeView, 0);
        setLeft(picChart, 0);
        setLeft(Orvane4Ctl1, 0);
        // 4. The host toolbar, when shown, sits above the chart.
        if (view != View::Chart) {
            picChart->show();
            double chartTop = 0;
            if (tbrChart->isVisibleTo(picChart)) {
                Move(tbrChart, 0, 0, innerWidth - fromPixelsX(4), Height(tbrChart));
                chartTop = Top(tbrChart) + Height(tbrChart);
            }
            setTop(Orvane4Ctl1, chartTop);
        }
        // 5.
        setTop(TreeView, Top(picSelectContainer) + Height(picSelectContainer));
        setTop(txtDescription, Top(TreeView));

        auto placeDescription = [&] {
            setLeft(txtDescription, Left(TreeView) + Width(TreeView));
            const double w = innerWidth - Left(TreeView) - Width(TreeView);
            if (w > 0)
                setWidth(txtDescription, w);
            setHeight(txtDescription, Height(TreeView));
        };
        auto chartWidths = [&] {
            if (innerWidth > 0)
                setWidth(picChart, innerWidth);
            setWidth(Orvane4Ctl1, InnerWidth(picChart));
        };
        auto chartPanelHeight = [&] {
            const double h = innerHeight - Top(picChart) - Height(StatusBar);
            if (h > 0)
                setHeight(picChart, h);
        };

        switch (view) {
        case View::TextAndChart: {
            TreeView->show();
            txtDescription->show();
            picChart->show();
            frameChartOptions->show();
            setHeight(TreeView, splitterTop() - Height(picSelectContainer));
            setTop(picChart, Top(TreeView) + Height(TreeView) + Height(imgSplitter));
            placeDescription();
            chartWidths();
            chartPanelHeight();
            const double h = InnerHeight(picChart) - Top(Orvane4Ctl1);
            if (h > 0)
                setHeight(Orvane4Ctl1, h);
            Orvane4Ctl1->Refresh();
            if (flxCrosshairValues->isVisibleTo(picChart)) {
                const auto stack = Orvane4Ctl1->YStack(1);
                setLeft(flxCrosshairValues, stack->Left() + stack->Width() - Width(flxCrosshairValues) - GridInset);
            }
            break;
        }
        case View::Text:
            TreeView->show();
            txtDescription->show();
            picChart->hide();
            frameChartOptions->hide();
            setHeight(TreeView, innerHeight - Top(TreeView) - OptionRowHeight);
            placeDescription();
            break;
        case View::Chart:
            TreeView->hide();
            txtDescription->hide();
            picChart->show();
            frameChartOptions->show();
            setTop(picSelectContainer, 0);
            setTop(picChart, Top(picSelectContainer) + Height(picSelectContainer));
            setHeight(picChart, innerHeight - Top(picChart));
            chartWidths();
            chartPanelHeight();
            setHeight(Orvane4Ctl1, InnerHeight(picChart) - Top(Orvane4Ctl1));
            if (flxCrosshairValues->isVisibleTo(picChart))
                setLeft(flxCrosshairValues, innerWidth - Width(flxCrosshairValues) - GridInset);
            Orvane4Ctl1->Refresh();
            break;
        }
        ShowSwapScales(SwapScalesWanted);
        // 9.
        setWidth(picSelectContainer, innerWidth);
        setWidth(imgSplitter, innerWidth);
        setWidth(picSplitter, Width(imgSplitter));
    }
    // 10.
    if (DataPointLabelsMode)
        PositionDataPointLabels();
}

// ---- splitter ----

void frmMain::imgSplitter_MouseDown(short, short, float, float)
{
    using namespace twips;
    Move(picSplitter, Left(imgSplitter), Top(imgSplitter), Width(imgSplitter), Height(imgSplitter) - fromPixelsY(1));
    picSplitter->show();
    picSplitter->raise();
    SplitterDragging = true;
}

void frmMain::imgSplitter_MouseMove(short, short, float, float Y)
{
    using namespace twips;
    if (!SplitterDragging)
        return;
    double top = Top(imgSplitter) + Y;
    const double upper = Top(picSelectContainer) + Height(picSelectContainer);
    if (top < upper)
        top = upper;
    const double lower = lowestSplitterTop();
    if (top > lower)
        top = lower;
    setTop(picSplitter, top);
}

void frmMain::imgSplitter_MouseUp(short, short, float, float)
{
    m_splitterPlace = twips::Top(picSplitter);
    picSplitter->hide();
    SplitterDragging = false;
    LayoutForm();
}

// ---- views ----

void frmMain::ShowSwapScales(bool show)
{
    SwapScalesWanted = show;
    cmdSwapScales->setVisible(show && currentView() != View::Text);
}

void frmMain::optView_Click(int index)
{
    mnu_ViewCodeChart->setChecked(index == 0);
    mnuViewCode->setChecked(index == 1);
    mnuViewChart->setChecked(index == 2);
    LayoutForm();
}

void frmMain::selectViewFromMenu(int index)
{
    // The option's Click sets the three marks (a checkable item has just flipped its own).
    optView[index]->setValue(true);
}

// ---- menus ----

void frmMain::mnu_Exit_Click()
{
    // Ends at once: no further events of the examples run.
    Timer1->setEnabled(false);
    Timer2->setEnabled(false);
    QApplication::exit(0);
}

void frmMain::mnu_About_Click()
{
    frmAbout about(this);
    about.showModal();
}

} // namespace tallowby
