#include "face/Children.h"

#include "state/ChartState.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/Label.h"
#include "platform/draw/PaintedPicture.h"
#include "platform/draw/PictureBox.h"
#include "render/Legend.h"
#include "render/LegendModel.h"
#include "interact/RedrawRoad.h"

#include <QHeaderView>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>

namespace Orvane4_4 {
namespace {

// The system colours the children start with.
constexpr int kWindowBackground = 0xFFFFFF;
constexpr int kWindowText = 0x000000;

// Width and height in twips of a scale picture before the first layout places it.
constexpr double kScalePictureStartTwips = 1500;

platform::PictureBox* picture(QWidget* parent, const char* name, bool visible, bool persistent)
{
    auto* p = new platform::PictureBox(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setBorderStyle(0);
    p->setAutoRedraw(persistent);
    p->setVisible(visible);
    return p;
}

platform::Label* label(QWidget* parent, const QString& name)
{
    auto* l = new platform::Label(parent);
    l->setObjectName(name);
    l->setVisible(false);
    return l;
}

// Draws the pictogram of a toolbar button in its 16 x 16 units.
void drawPictogram(QPainter& p, const QString& key)
{
    p.setPen(QPen(Qt::black, 1));
    if (key == QLatin1String("Crosshairs")) {
        p.drawLine(8, 1, 8, 14);
        p.drawLine(1, 8, 14, 8);
        p.drawEllipse(QPoint(8, 8), 4, 4);
    } else if (key == QLatin1String("ZoomInOut") || key == QLatin1String("ZoomOutAll")) {
        p.drawEllipse(QRect(1, 1, 9, 9));
        p.drawLine(9, 9, 14, 14);
        p.drawLine(3, 5, 8, 5);
        if (key == QLatin1String("ZoomInOut"))
            p.drawLine(5, 3, 5, 8);
        else
            p.drawRect(0, 0, 15, 15);
    } else if (key == QLatin1String("Pan")) {
        p.drawLine(8, 1, 8, 14);
        p.drawLine(1, 8, 14, 8);
        p.drawLine(8, 1, 6, 3);
        p.drawLine(8, 1, 10, 3);
        p.drawLine(8, 14, 6, 12);
        p.drawLine(8, 14, 10, 12);
        p.drawLine(1, 8, 3, 6);
        p.drawLine(1, 8, 3, 10);
        p.drawLine(14, 8, 12, 6);
        p.drawLine(14, 8, 12, 10);
    } else if (key == QLatin1String("SaveImage")) {
        p.drawRect(1, 1, 13, 13);
        p.drawRect(4, 1, 7, 4);
        p.drawRect(3, 8, 9, 6);
    } else if (key == QLatin1String("ExportData")) {
        p.drawRect(1, 2, 12, 12);
        p.drawLine(1, 6, 13, 6);
        p.drawLine(1, 10, 13, 10);
        p.drawLine(7, 2, 7, 14);
    } else if (key == QLatin1String("PrintChart")) {
        p.drawRect(3, 1, 9, 5);
        p.drawRect(1, 6, 13, 6);
        p.drawRect(4, 10, 7, 5);
    }
}

} // namespace

QIcon ToolbarIcon(const QString& key)
{
    return platform::paintedIcon({QSize(16, 16), [key](QPainter& p, const QSize&) { drawPictogram(p, key); }});
}

void CreateChildWindows(ChartState& s, QWidget* control)
{
    s.TitleLabel = picture(control, "TitleLabel", false, true);
    s.TitleLabel->setForeColor(kWindowText);
    // The title is as large as its text, which may reach far past the control: its
    // layer is bounded by what the control can show of it.
    s.TitleLabel->setLayerBoundByParent(true);
    for (int i = 0; i < kMaxStacks; ++i) {
        auto* g = picture(control, "GraphPicture", false, true);
        g->setBackColor(kWindowBackground);
        g->setForeColor(kWindowText);
        s.GraphPicture[i] = g;
    }
    s.GraphPictureVisible = picture(control, "GraphPictureVisible", true, true);
    s.GraphPictureVisible->setBackColor(kWindowBackground);
    // The plot is the chart's place for the keyboard focus, first in its Tab order: a
    // window's activation hands it the focus rather than the legend, which would
    // mark a cell no one chose (its one-pixel spacer) as current. A click on the plot
    // leaves the focus where it was.
    s.GraphPictureVisible->setFocusPolicy(Qt::TabFocus);
    // A window moved to a screen of another device pixel ratio: the chart is drawn
    // anew at that ratio, with the ranges it shows.
    platform::setDeviceRatioHandler(*s.GraphPictureVisible, [&s] { RedrawChart(s); });
    s.GraphGapPB = picture(control, "GraphGapPB", false, true);
    s.GraphGapPB->setBackColor(kWindowBackground);
    for (int i = 0; i < kMaxScales; ++i) {
        s.picXScale[i] = picture(control, "picXScale", false, true);
        s.picYScale[i] = picture(control, "picYScale", false, true);
        // The first range pass of a new control generates every scale before layout
        // has placed any picture, and a scale picture without length along its axis
        // makes no ticks, which would leave every absolute range at 0 to 0. Layout
        // sizes the pictures properly; this only gives them a length to start with.
        for (platform::PictureBox* pic : {s.picXScale[i], s.picYScale[i]}) {
            pic->setWidth(kScalePictureStartTwips);
            pic->setHeight(kScalePictureStartTwips);
        }
        s.picYLabel[i] = picture(control, "picYLabel", true, true);
        s.picYLabel[i]->setForeColor(i < 5 ? kWindowText : 0x000000);
    }
    s.picXScalesVisible = picture(control, "picXScalesVisible", true, true);
    s.picYScalesVisible = picture(control, "picYScalesVisible", true, true);
    // The strips are only shown: with labels in a huge font they reach far past the
    // control, and their layers are bounded by what it can show of them.
    s.picXScalesVisible->setLayerBoundByParent(true);
    s.picYScalesVisible->setLayerBoundByParent(true);

    for (int i = 0; i < kMaxScales; ++i) {
        auto* pb = picture(control, "XCoordPB", false, false);
        pb->setBackColor(kWindowBackground);
        s.XCoordPB[i] = pb;
        auto* t = label(pb, QStringLiteral("XCoordText"));
        t->setBackStyle(0);
        t->setBackColor(0xFFFFFF);
        s.XCoordText[i] = t;
    }
    s.YCoordsPB = picture(control, "YCoordsPB", false, false);
    s.YCoordsPB->setBackColor(kWindowBackground);
    for (int i = 0; i < kMaxScales; ++i) {
        auto* t = label(s.YCoordsPB, QStringLiteral("YCoordText"));
        t->setAlignment(1); // right-aligned
        t->setBackStyle(0);
        s.YCoordText[i] = t;
    }

    s.LegendGrid = new QTableView(control);
    s.LegendGrid->setObjectName(QStringLiteral("LegendGrid"));
    s.LegendRows = new LegendModel(s.LegendGrid);
    s.LegendGrid->setModel(s.LegendRows);
    s.LegendGrid->setVisible(false);
    QFont legendFont(QStringLiteral("Arial"));
    legendFont.setPointSizeF(8.25);
    s.LegendGrid->setFont(legendFont);
    s.LegendGrid->horizontalHeader()->setVisible(false);
    s.LegendGrid->verticalHeader()->setVisible(false);
    // The Tab key moves the focus on to the next control rather than from cell to
    // cell: a focused item view hidden with tab-key navigation on takes its hiding as
    // a Tab press, which moves the current cell and selects it.
    s.LegendGrid->setTabKeyNavigation(false);
    InstallLegendSampleDelegate(*s.LegendGrid);

    s.LegendPB = picture(control, "LegendPB", false, true);
    s.LegendPB->setBorderStyle(1);
    s.LegendPB->Move(0, 0, 375, 255);
    s.LegendLabel = label(control, QStringLiteral("LegendLabel"));
    s.LegendLabel->setAutoSize(true);
    s.LegendLabel->setFontName(QStringLiteral("Arial"));
    s.LegendLabel->setFontSize(8.25);
    s.LegendLabel->setCaption(QStringLiteral("Legend label"));
    s.ScaleLabel = label(control, QStringLiteral("ScaleLabel"));
    s.ScaleLabel->setAutoSize(true);
    s.ScaleLabel->setBackColor(0xFFFFFF);
    s.ScaleLabel->setCaption(QStringLiteral("ScaleLabel"));

    s.PicToolbar = new platform::Toolbar(control);
    s.PicToolbar->setObjectName(QStringLiteral("PicToolbar"));
    const struct {
        const char* key;
        const char* tip;
        bool twoState;
    } buttons[] = {
        {"Crosshairs", "Crosshairs", true},   {"ZoomInOut", "Zoom in/out", true},   {"ZoomOutAll", "Zoom out all", true},
        {"Pan", "Pan", true},                 {"SaveImage", "Save Image", false},   {"ExportData", "Export Data", false},
        {"PrintChart", "Print Chart", false},
    };
    for (const auto& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        s.PicToolbar->addButton(key, QString::fromLatin1(b.tip), ToolbarIcon(key), b.twoState);
    }

    s.HScroll1 = new platform::ScrollBar(Qt::Horizontal, control);
    s.HScroll1->setObjectName(QStringLiteral("HScroll1"));
    for (int i = 0; i < kMaxStacks; ++i) {
        auto* v = new platform::ScrollBar(Qt::Vertical, control);
        v->setObjectName(QStringLiteral("VScroll1"));
        s.VScroll1[i] = v;
    }
    std::vector<platform::ScrollBar*> bars{s.HScroll1};
    bars.insert(bars.end(), s.VScroll1.begin(), s.VScroll1.end());
    for (auto* sb : bars) {
        sb->setMin(0);
        sb->setMax(200);
        sb->setLargeChange(10);
        sb->setVisible(false);
    }

    s.picCaptureImage = picture(control, "picCaptureImage", false, false);
    s.picCaptureOneControl = picture(control, "picCaptureOneControl", false, false);
    s.ZoomInImage = picture(control, "ZoomInImage", false, false);
    s.ZoomInImageBlackBG = picture(control, "ZoomInImageBlackBG", false, false);
    s.PanImage = picture(control, "PanImage", false, false);
}

void InitCoordinateReadouts(ChartState& s)
{
    for (int i = 0; i < kMaxScales; ++i) {
        s.XCoordText[i]->setVisible(false);
        s.XCoordText[i]->setCaption(QString());
        s.XCoordPB[i]->setVisible(false);
    }
    for (int i = 0; i < kMaxScales; ++i) {
        s.YCoordText[i]->setVisible(false);
        s.YCoordText[i]->setCaption(QString());
    }
    s.YCoordsPB->setVisible(false);
}

void SetReadoutFonts(ChartState& s)
{
    platform::FontSpec font;
    font.size = 8;
    font.name = QStringLiteral("Arial");
    for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i)
        s.XCoordText[i]->setFontSpec(font);
    for (int i = 0; i < s.NumYScales && i < kMaxScales; ++i)
        s.YCoordText[i]->setFontSpec(font);
}

} // namespace Orvane4_4
