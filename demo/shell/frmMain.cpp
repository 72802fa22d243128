// The main window: its controls, Load, the first Activate and the example tree.

#include "shell/frmMain.h"

#include "shell/ExampleRegistry.h"
#include "shell/ScreenFit.h"
#include "shell/ScaleUnits.h"
#include "shell/Twips.h"

#include "Orvane4_4.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/PictureBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace tallowby {

namespace {
// The form as the chart's container: it names the chart instance and itself.
class FormContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmMain"); }
    bool userMode() const override { return true; }
    void propertyChanged(const QString&) override {}
};

// The tree: groups with their entries, in the order they are added.
struct TreeEntry {
    const char* key;
    const char* caption;
};
struct TreeGroup {
    TreeEntry group;
    std::vector<TreeEntry> entries;
};

const std::vector<TreeGroup>& exampleTree()
{
    static const std::vector<TreeGroup> groups = {
        {{"P000", "Introduction"},
         {{"C001", "Zoom, Scroll & Pan"},
          {"C002", "Scale Interval, Toolbar & Legend"},
          {"C003", "50 Profiles in Legend"},
          {"C004", "Use Your Own Toolbar"},
          {"C005", "5 Y Scales - 3x2 Stacked"},
          {"C006", "Trending Analog & Boolean"}}},
        {{"P020", "Lines, Markers, Null Data & Labels"},
         {{"C021", "Lines"},
          {"C022", "Lines & Markers"},
          {"C023", "Markers"},
          {"C024", "More Markers"},
          {"C025", "Null Data Points"},
          {"C026", "8,000 Data Points"},
          {"C027", "Data Point Labels"}}},
        {{"P040", "Crosshairs & Hatching"}, {{"C041", "Crosshairs 1"}, {"C042", "Crosshairs 2"}, {"C043", "Hatching"}}},
        {{"P060", "Scales"},
         {{"C061", "Auto"},
          {"C062", "Manual"},
          {"C063", "3 Y Scales"},
          {"C064", "3 Y Scales - Side by Side"},
          {"C065", "3 Y Scales - Stacked, % Height"},
          {"C066", "5 Y Scales - 3x2 Stacked"},
          {"C067", "2 Y Scales, 2 X Scales"},
          {"C068", "DateTime 1"},
          {"C069", "DateTime 2"},
          {"C070", "Extended DateTime"},
          {"C071", "Y Log, X Linear"},
          {"C072", "Y Log, X Log"},
          {"C073", "Y Log & Linear, X Log & Linear"},
          {"C074", "Prefix"},
          {"C075", "Scientific Notation"},
          {"C076", "Bode Plot"},
          {"C077", "Boolean"},
          {"C078", "Stair Mode"},
          {"C079", "Swap Scales"}}},
        {{"P080", "Trending"},
         {{"C081", "3 Random"},
          {"C082", "3 Random with Y Stacking"},
          {"C083", "Capture"},
          {"C084", "40,000 Data Points"},
          {"C085", "DateTime X Scale"},
          {"C086", "2 X Scales"},
          {"C087", "Analog and Boolean"}}},
        {{"P100", "Large Data"}, {{"C101", "100,000 points"}}},
        {{"P120", "User Interaction"},
         {{"C121", "Draw Lines"},
          {"C122", "Move Data Points"},
          {"C123", "Change Scale Units"},
          {"C124", "Legend Tooltips"},
          {"C125", "Hover Display X,Y Values"},
          {"C126", "Use Your Own Toolbar"},
          {"C127", "Export Data to Clipboard"}}},
        {{"P200", "Miscellaneous"}, {{"C201", "Overview Y Side by Side"}, {"C202", "Overview Y Stacked"}}},
    };
    return groups;
}

QFrame* newFrame(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::Box);
    return frame;
}

QLabel* newLabel(const QString& caption, QWidget* parent, const char* name)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

Timer* newTimer(QObject* parent, const char* name, int intervalMs, bool enabled)
{
    return named(new Timer(parent, intervalMs, enabled), name);
}

// One row of controls placed at their places in twips. A control whose content
// needs more pixels than its width gets them, and every control after it in the
// row moves along by as much, so the order and the gaps between them stay.
class ControlRow {
public:
    void place(QWidget* control, double left, double top, double width, double height, int neededPixels = 0)
    {
        const double used = std::max(width, twips::fromPixelsX(neededPixels));
        twips::Move(control, left + m_grown, top, used, height);
        m_grown += used - width;
    }
    // How much wider in twips the row has become than its places.
    double grown() const { return m_grown; }

private:
    double m_grown = 0;
};
} // namespace

frmMain::frmMain(const QStringList& dataFolders, QWidget* parent)
    : QMainWindow(parent), m_container(std::make_unique<FormContainer>()),
      m_dataFolders(dataFolders.isEmpty() ? DataFolders() : dataFolders)
{
    setObjectName(QStringLiteral("frmMain"));
    // The form's controls use the classic 8-point dialog face; sizes are in twips
    // and made for it.
    platform::registerFontSubstitutions();
    QFont formFont(QStringLiteral("MS Sans Serif"));
    formFont.setPixelSize(platform::fontPixelHeight(8));
    setFont(formFont);
    createControls();
    connectHandlers();
    RunFormHooks(*this);
    Form_Load();
}

frmMain::~frmMain()
{
    // The chart keeps a pointer to its container, a member destroyed before the
    // window's children: the chart goes first.
    delete Orvane4Ctl1;
    Orvane4Ctl1 = nullptr;
}

void frmMain::createControls()
{
    using namespace twips;
    client = named(new QWidget(this), "client");
    setCentralWidget(client);
    client->installEventFilter(this);

    createOptionBar();

    TreeView = named(new ExampleTree(client), "TreeView");
    Move(TreeView, 0, 360, 3435, 2220);
    txtDescription = named(new RichTextBox(client), "txtDescription");
    Move(txtDescription, 3435, 360, 11235, 2220);

    imgSplitter = named(new SplitterBar(client), "imgSplitter");
    Move(imgSplitter, 0, 2580, 14670, 60);
    picSplitter = named(new QWidget(client), "picSplitter");
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    picSplitter->hide();

    picChart = newFrame(client, "picChart");
    picChart->setFrameShape(QFrame::NoFrame);
    Move(picChart, 0, 2640, 14670, 6000);

    QElapsedTimer clock;
    clock.start();
    Orvane4Ctl1 = new Orvane4_4::Orvane4Ctl(picChart, m_container.get());
    Orvane4Ctl1->setObjectName(QStringLiteral("Orvane4Ctl1"));
    m_times.control = clock.nsecsElapsed() / 1e6;
    Move(Orvane4Ctl1, 0, 0, 14670, 6000);
    // The option boxes start as the new chart is; no handler runs for that.
    const std::array<CheckBox*, 6> boxes = {chkVertVisible,   chkHorzVisible,           chkToolbarVisible,
                                            chkLegendVisible, chkProfileValuesInLegend, chkScrollbarsVisible};
    for (CheckBox* box : boxes)
        box->blockSignals(true);
    SyncOptionChecks();
    for (CheckBox* box : boxes)
        box->blockSignals(false);

    tbrChart = named(new HostToolbar(picChart), "tbrChart");
    Move(tbrChart, 0, 0, 14610, 690);
    flxCrosshairValues = named(new QTableWidget(picChart), "flxCrosshairValues");
    // The value grid's frame: no headers, no scroll bars, three columns, rows that
    // may shrink to nothing. Only its rows, colours and widths follow the chart.
    flxCrosshairValues->horizontalHeader()->hide();
    flxCrosshairValues->verticalHeader()->hide();
    flxCrosshairValues->setFrameShape(QFrame::NoFrame);
    flxCrosshairValues->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxCrosshairValues->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flxCrosshairValues->verticalHeader()->setMinimumSectionSize(0);
    flxCrosshairValues->horizontalHeader()->setMinimumSectionSize(0);
    flxCrosshairValues->setColumnCount(3);
    Move(flxCrosshairValues, 0, 0, 2775, 900);
    flxCrosshairValues->hide();
    picLabel = {nullptr, named(new platform::PictureBox(picChart), "picLabel")};

    cmdSwapScales = named(new CommandButton(QStringLiteral("Swap Scales"), client), "cmdSwapScales");
    cmdSwapScales->hide();
    txtTooltip = named(new QLineEdit(client), "txtTooltip");
    txtTooltip->setReadOnly(true);
    txtTooltip->hide();
    StatusBar = named(new QStatusBar(client), "StatusBar");
    StatusBar->setSizeGripEnabled(false);
    Move(StatusBar, 0, 0, 14670, 315);

    Timer1 = newTimer(this, "Timer1", 1000, false);
    Timer2 = newTimer(this, "Timer2", 0, false);
    Timer3 = newTimer(this, "Timer3", 1, true);
    tmrDataPointTooltip = newTimer(this, "tmrDataPointTooltip", 1000, false);
    tmrLegendTooltip = newTimer(this, "tmrLegendTooltip", 1000, false);

    createMenus();

    // The window starts at its designed size, or as much of it as the screen's
    // available area holds with the window's frame, centred on that area. The frame
    // is not known before the window is shown: the style's title bar and frame stand
    // in for it, and the first showing fits the window again with its real frame.
    resize(designedSize());
    const int frameWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    fitToScreen(toDevice(
        QMargins(frameWidth, style()->pixelMetric(QStyle::PM_TitleBarHeight) + frameWidth, frameWidth, frameWidth)));
    m_startSize = size();
}

void frmMain::fitToScreen(QMargins frame)
{
    const DeviceScreen screen = primaryDeviceScreen();
    if (screen.factor <= 0)
        return;
    // The window's minimum size holds it back from a smaller fit.
    const WindowPlace place = fitInside(size(), minimumSize(), frame, screen);
    // A window manager that rounds sizes to the resize steps keeps this one.
    setBaseSize(wholeStepsBase(place.inner, screen.factor));
    // Size and place in one request: a window manager may take a lone move to the
    // place where the inner area already lies for a program's mistake and ignore it
    // (openbox does), which left the frame above the screen.
    setGeometry(QRect(place.position, place.inner));
}

QSize frmMain::designedSize()
{
    return QSize(twips::toPixelsX(14790), twips::toPixelsY(9690));
}

void frmMain::createOptionBar()
{
    using namespace twips;
    picSelectContainer = newFrame(client, "picSelectContainer");
    picSelectContainer->setFrameShape(QFrame::NoFrame);
    Move(picSelectContainer, 0, 0, 14670, 375);

    frameViewSelect = newFrame(picSelectContainer, "frameViewSelect");
    Move(frameViewSelect, 0, -120, 3495, 525);
    lblView = newLabel(QStringLiteral("View"), frameViewSelect, "lblView");
    Move(lblView, 60, 180, 420, 255);
    const char* captions[3] = {"Text + Chart", "Text", "Chart"};
    const double lefts[3] = {480, 1740, 2520};
    const double widths[3] = {1260, 780, 900};
    for (int i = 0; i < 3; ++i) {
        optView[i] = named(new OptionButton(QString::fromLatin1(captions[i]), frameViewSelect), "optView");
        optView[i]->setProperty("Index", i);
        Move(optView[i], lefts[i], 180, widths[i], 255);
    }
    optView[0]->setChecked(true);

    frameChartOptions = newFrame(picSelectContainer, "frameChartOptions");
    Move(frameChartOptions, 3540, -120, 10995, 525);
    struct Box {
        CheckBox** box;
        const char* name;
        const char* caption;
        const char* tip;
        double left;
        double width;
    };
    const Box boxes[] = {
        {&chkVertVisible, "chkVertVisible", "Vertical Crosshair", "Enable vertical crosshair", 60, 1575},
        {&chkHorzVisible, "chkHorzVisible", "Horizontal Crosshair", "Enable horizontal crosshair", 1680, 1755},
        {&chkToolbarVisible, "chkToolbarVisible", "Toolbar", "Display toolbar", 3480, 915},
        {&chkLegendVisible, "chkLegendVisible", "Legend", "Display legend", 4440, 915},
        {&chkProfileValuesInLegend, "chkProfileValuesInLegend", "Profile Values",
         "Display profile values in legend based on X axis crosshair value", 5400, 1335},
        {&chkScrollbarsVisible, "chkScrollbarsVisible", "Scroll Bars", "Display scroll bars", 6900, 1335},
    };
    // Each box is as wide as its caption needs at the form's font with this style's
    // indicator, never narrower than its place in the bar.
    ControlRow boxRow;
    for (const Box& b : boxes) {
        CheckBox* box = named(new CheckBox(QString::fromLatin1(b.caption), frameChartOptions), b.name);
        *b.box = box;
        box->setToolTip(QString::fromLatin1(b.tip));
        boxRow.place(box, b.left, 180, b.width, 255, box->sizeHint().width());
    }

    // The trend panel covers the "Scroll Bars" box. Its labels and the
    // update-time box get the width their text needs (the box: its longest entry
    // beside its arrow); the buttons keep theirs.
    frameTrend = newFrame(frameChartOptions, "frameTrend");
    frameTrend->setAutoFillBackground(true); // covers the "Scroll Bars" box while shown
    frameTrend->hide();
    lblTrend = newLabel(QStringLiteral("Trend"), frameTrend, "lblTrend");
    cmdStartTrend = named(new CommandButton(QStringLiteral("Start"), frameTrend), "cmdStartTrend");
    cmdStartTrend->setToolTip(QStringLiteral("Start trend"));
    cmdStopTrend = named(new CommandButton(QStringLiteral("Stop"), frameTrend), "cmdStopTrend");
    cmdStopTrend->setToolTip(QStringLiteral("Stop trend"));
    lblUpdateTime = newLabel(QStringLiteral("Update time"), frameTrend, "lblUpdateTime");
    cbTrendUpdateTime = named(new ComboBox(frameTrend), "cbTrendUpdateTime");
    cbTrendUpdateTime->setToolTip(QStringLiteral("Trend sample time"));
    cbTrendUpdateTime->addItems({QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("500"), QStringLiteral("1000"),
                                 QStringLiteral("2000")});
    lblUpdateTimeUnits = newLabel(QStringLiteral("ms"), frameTrend, "lblUpdateTimeUnits");
    ControlRow panelRow;
    panelRow.place(lblTrend, 0, 165, 480, 255, lblTrend->sizeHint().width());
    panelRow.place(cmdStartTrend, 480, 105, 615, 315);
    panelRow.place(cmdStopTrend, 1140, 105, 615, 315);
    panelRow.place(lblUpdateTime, 1860, 165, 1005, 255, lblUpdateTime->sizeHint().width());
    panelRow.place(cbTrendUpdateTime, 2880, 105, 780, 315, cbTrendUpdateTime->minimumSizeHint().width());
    panelRow.place(lblUpdateTimeUnits, 3720, 165, 300, 255, lblUpdateTimeUnits->sizeHint().width());
    // When the wider boxes before it would push the panel past the bar's right
    // edge (and so past the window's at its starting width), it moves left into
    // the gap before the "Scroll Bars" box, as far as the gap between the other boxes.
    const double barWidth = Width(frameChartOptions);
    const double panelWidth = 4035 + panelRow.grown();
    const double afterValuesBox = Left(chkProfileValuesInLegend) + Width(chkProfileValuesInLegend) + 45;
    const double panelLeft = std::max(afterValuesBox, std::min(Left(chkScrollbarsVisible), barWidth - panelWidth));
    Move(frameTrend, panelLeft, 15, panelWidth, 495);
    // The bar holds the panel and every box.
    setWidth(frameChartOptions, std::max({barWidth, panelLeft + panelWidth, Left(chkScrollbarsVisible) + Width(chkScrollbarsVisible)}));

    measureChartOptionLines();
}

void frmMain::createMenus()
{
    mnu_File = menuBar()->addMenu(QStringLiteral("&File"));
    mnu_File->setObjectName(QStringLiteral("mnu_File"));
    mnu_Exit = named(mnu_File->addAction(QStringLiteral("E&xit")), "mnu_Exit");

    mnu_View = menuBar()->addMenu(QStringLiteral("&View"));
    mnu_View->setObjectName(QStringLiteral("mnu_View"));
    mnu_ViewCodeChart = named(mnu_View->addAction(QStringLiteral("Text and Chart")), "mnu_ViewCodeChart");
    mnuViewCode = named(mnu_View->addAction(QStringLiteral("Text")), "mnuViewCode");
    mnuViewChart = named(mnu_View->addAction(QStringLiteral("Chart")), "mnuViewChart");
    for (QAction* a : {mnu_ViewCodeChart, mnuViewCode, mnuViewChart})
        a->setCheckable(true);
    mnu_ViewCodeChart->setChecked(true);

    mnu_Help = menuBar()->addMenu(QStringLiteral("&Help"));
    mnu_Help->setObjectName(QStringLiteral("mnu_Help"));
    mnu_About = named(mnu_Help->addAction(QStringLiteral("&About")), "mnu_About");

    mnuScale = menuBar()->addMenu(QStringLiteral("Scale"));
    mnuScale->setObjectName(QStringLiteral("mnuScale"));
    mnuScaleUnits = {named(mnuScale->addAction(QString()), "mnuScaleUnits")};
}

void frmMain::connectHandlers()
{
    auto guard = [this](const char* name, void (frmMain::*handler)()) {
        return [this, name, handler] { RunGuarded(QLatin1String(name), [this, handler] { (this->*handler)(); }); };
    };
    connect(TreeView, &ExampleTree::NodeClick, this, [this](QTreeWidgetItem* node) {
        RunGuarded(QStringLiteral("TreeView_NodeClick"), [this, node] { TreeView_NodeClick(node); });
    });
    connect(TreeView, &ExampleTree::MouseMove, this, guard("TreeView_MouseMove", &frmMain::PaneMouseMove));
    connect(txtDescription, &RichTextBox::MouseMove, this, guard("txtDescription_MouseMove", &frmMain::PaneMouseMove));
    for (int i = 0; i < 3; ++i)
        connect(optView[i], &OptionButton::Click, this,
                [this, i] { RunGuarded(QStringLiteral("optView_Click"), [this, i] { optView_Click(i); }); });
    using MouseHandler = void (frmMain::*)(short, short, float, float);
    auto guardMouse = [this](const char* name, MouseHandler handler) {
        return [this, name, handler](short b, short s, float x, float y) {
            RunGuarded(QLatin1String(name), [&] { (this->*handler)(b, s, x, y); });
        };
    };
    connect(imgSplitter, &SplitterBar::MouseDown, this, guardMouse("imgSplitter_MouseDown", &frmMain::imgSplitter_MouseDown));
    connect(imgSplitter, &SplitterBar::MouseMove, this, guardMouse("imgSplitter_MouseMove", &frmMain::imgSplitter_MouseMove));
    connect(imgSplitter, &SplitterBar::MouseUp, this, guardMouse("imgSplitter_MouseUp", &frmMain::imgSplitter_MouseUp));
    connect(mnu_Exit, &QAction::triggered, this, &frmMain::mnu_Exit_Click);
    connect(mnu_About, &QAction::triggered, this, guard("mnu_About_Click", &frmMain::mnu_About_Click));
    const std::array<QAction*, 3> viewItems = {mnu_ViewCodeChart, mnuViewCode, mnuViewChart};
    for (int i = 0; i < 3; ++i)
        connect(viewItems[i], &QAction::triggered, this,
                [this, i] { RunGuarded(QStringLiteral("mnu_View_Click"), [this, i] { selectViewFromMenu(i); }); });

    connect(chkVertVisible, &CheckBox::MouseUp, this, guard("chkVertVisible_MouseUp", &frmMain::chkVertVisible_MouseUp));
    connect(chkHorzVisible, &CheckBox::MouseUp, this, guard("chkHorzVisible_MouseUp", &frmMain::chkHorzVisible_MouseUp));
    connect(chkToolbarVisible, &CheckBox::Click, this, guard("chkToolbarVisible_Click", &frmMain::chkToolbarVisible_Click));
    connect(chkLegendVisible, &CheckBox::Click, this, guard("chkLegendVisible_Click", &frmMain::chkLegendVisible_Click));
    connect(chkProfileValuesInLegend, &CheckBox::Click, this,
            guard("chkProfileValuesInLegend_Click", &frmMain::chkProfileValuesInLegend_Click));
    connect(chkScrollbarsVisible, &CheckBox::Click, this,
            guard("chkScrollbarsVisible_Click", &frmMain::chkScrollbarsVisible_Click));
}

void frmMain::Form_Load()
{
    using namespace twips;
    // 1. Normal window state.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // 2. The value grid lies over the chart.
    flxCrosshairValues->raise();
    // 3. Caption.
    setWindowTitle(QStringLiteral("Orvane Demo v%1.%2 - Engineering and scientific charts made quick and easy")
                       .arg(TALLOWBY_VERSION_MAJOR)
                       .arg(TALLOWBY_VERSION_MINOR));
    // 4. Frames without borders.
    for (QFrame* frame : {frameViewSelect, frameChartOptions, frameTrend})
        frame->setFrameShape(QFrame::NoFrame);
    // 5. Splitter and its drag bar at the left edge.
    setLeft(imgSplitter, 0);
    setLeft(picSplitter, 0);
    // 6. The Scale menu serves only as a pop-up menu.
    mnuScale->menuAction()->setVisible(false);
    // 7. Scale unit table.
    InitScaleUnitTable();
    // 8. The host's own toolbar is hidden.
    tbrChart->hide();
    // 9.
    Timer3->setEnabled(false);
    // 10. The data-point label template.
    platform::PictureBox* label = picLabel[1];
    label->setAutoRedraw(true);
    label->setAppearance(0);
    label->setBorderStyle(0);
    label->setFontName(QStringLiteral("Arial"));
    label->setFontSize(8);
    label->setBackColor(203 | (203 << 8) | (228 << 16));
    label->setVisible(false);
    // 11. The example tree.
    buildExampleTree();
    // 12. The sample data. A file that cannot be read is named in one message;
    //     the program goes on and its examples say what is missing.
    QElapsedTimer clock;
    clock.start();
    m_dataFaults = LoadDataFiles(*this, m_dataFolders);
    m_times.data = clock.nsecsElapsed() / 1e6;
    if (!m_dataFaults.isEmpty())
        platform::MessageBox::show(DataFilesMessage(m_dataFaults, m_dataFolders));
    // 13. "Text + Chart", as if the user chose it.
    optView[0]->setValue(true);
}

void frmMain::buildExampleTree()
{
    for (const TreeGroup& g : exampleTree()) {
        TreeView->addNode(QString(), QLatin1String(g.group.key), QLatin1String(g.group.caption));
        for (const TreeEntry& e : g.entries)
            TreeView->addNode(QLatin1String(g.group.key), QLatin1String(e.key), QString::fromUtf8(e.caption));
    }
    TreeView->expandAll();
}

void frmMain::Form_Activate()
{
    if (FormActivated)
        return;
    QElapsedTimer clock;
    clock.start();
    TreeView->selectKey(QStringLiteral("C001"));
    ShowExample(1);
    LayoutForm();
    TreeView->setFocus();
    FormActivated = true;
    m_times.firstExample = clock.nsecsElapsed() / 1e6;
}

void frmMain::PaneMouseMove()
{
    // The scale handlers may have set a hand on the form; over the panes it is the arrow.
    unsetCursor();
    HideTooltip();
}

void frmMain::TreeView_NodeClick(QTreeWidgetItem* node)
{
    const QString key = ExampleTree::keyOf(node);
    if (key.startsWith(QLatin1Char('C')) && key != ExampleTree::rootKeyOf(node))
        ShowExample(short(key.right(3).toInt()));
}

bool frmMain::event(QEvent* event)
{
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate) {
        fitToLateFrame();
        RunGuarded(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
    }
    return handled;
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first showing, at the start's size (not at one the host or the command
    // line gave, -qwindowgeometry), fits the designed size again with the real
    // frame: where the frame is thinner than the style's stand-in (or none, as
    // without a window manager), the window takes the room the stand-in kept.
    if (!m_shown && size() == m_startSize) {
        const QMargins frame = deviceFrame(*this);
        resize(designedSize());
        fitToScreen(frame);
        m_fittedFrame = frame;
        m_fittedSize = size();
        m_fitFollowsFrame = true;
    }
    m_shown = true;
    // A session without a window manager may never activate the window; the first
    // showing then counts as the first activation.
    QTimer::singleShot(0, this, [this] {
        if (!FormActivated && isVisible())
            RunGuarded(QStringLiteral("Form_Activate"), [this] { Form_Activate(); });
    });
}

void frmMain::fitToLateFrame()
{
    // On X11 the window manager frames the window after it is shown, so the first
    // showing may have seen no frame and taken the whole screen, its title bar above
    // the screen's top. The frame is known once the manager activates the window:
    // fit the designed size again with it, once, unless the window was resized
    // meanwhile. The window manager may have rounded the size down to the window's
    // resize increment, a logical pixel in device pixels (two at scale 1.75), before
    // that: a size at most a logical pixel smaller is still the fitted one.
    if (!m_fitFollowsFrame)
        return;
    const QSize shrunk = m_fittedSize - size();
    if (shrunk.width() < 0 || shrunk.width() > 1 || shrunk.height() < 0 || shrunk.height() > 1) {
        m_fitFollowsFrame = false;
        return;
    }
    const QMargins frame = deviceFrame(*this);
    if (frame == m_fittedFrame)
        return;
    m_fitFollowsFrame = false;
    resize(designedSize());
    fitToScreen(frame);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == client && event->type() == QEvent::Resize) {
        placeStatusBar();
        RunGuarded(QStringLiteral("Form_Resize"), [this] { Form_Resize(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::placeStatusBar()
{
    // Aligned to the bottom of the inner area, as wide as it.
    using namespace twips;
    Move(StatusBar, 0, InnerHeight(client) - Height(StatusBar), InnerWidth(client), Height(StatusBar));
}

} // namespace tallowby
