// The chart as one picture: the whole control drawn anew, then each of its
// visible parts rendered into picCaptureImage at the part's own place, over the
// control's back colour.
#include "output/Capture.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "interact/PlotMouse.h"
#include "platform/Color.h"
#include "platform/Screen.h"
#include "platform/ScrollBar.h"
#include "platform/Toolbar.h"
#include "platform/draw/DeviceRatio.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/PictureBox.h"
#include "render/Legend.h"
#include "render/PlotComposition.h"
#include "interact/RedrawRoad.h"
#include "render/RenderDriver.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableView>

#include <algorithm>

namespace Orvane4_4 {
namespace {

// Whether Qt scales any screen, which turns off the hinting of text whose font
// leaves it to the system.
bool anyScreenScaled()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [](const QScreen* screen) { return screen->devicePixelRatio() != 1.0; });
}

// The legend is copied without its scroll bars, which come back afterwards, and with
// its text hinted as on a screen without scaling, so that the picture is the one such
// a screen gives.
void captureLegend(ChartState& s, double ratio)
{
    QTableView& grid = *s.LegendGrid;
    struct Hinting {
        QTableView& grid;
        const QFont kept;
        bool changed = false;
        explicit Hinting(QTableView& g) : grid(g), kept(g.font())
        {
            if (kept.hintingPreference() != QFont::PreferDefaultHinting || !anyScreenScaled())
                return;
            QFont hinted = kept;
            hinted.setHintingPreference(platform::unscaledHinting(kept));
            grid.setFont(hinted);
            changed = true;
        }
        ~Hinting()
        {
            if (changed)
                grid.setFont(kept);
        }
    } hinting(grid);
    const Qt::ScrollBarPolicy vertical = grid.verticalScrollBarPolicy();
    const Qt::ScrollBarPolicy horizontal = grid.horizontalScrollBarPolicy();
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    struct Restore {
        QTableView& grid;
        Qt::ScrollBarPolicy vertical, horizontal;
        ~Restore()
        {
            grid.setVerticalScrollBarPolicy(vertical);
            grid.setHorizontalScrollBarPolicy(horizontal);
        }
    } restore{grid, vertical, horizontal};
    CaptureControlImage(s, grid);
    // The style draws a plain frame of a grid on a scaled screen in grey, and into a
    // picture of a ratio above 1 narrower than the grid's line width; it is drawn
    // again as a screen without scaling draws it, line width pixels of the picture's
    // own in the grid's foreground colour.
    const QRect at = grid.geometry();
    const int w = grid.lineWidth();
    if (grid.frameShape() != QFrame::Box || grid.frameShadow() != QFrame::Plain || (!anyScreenScaled() && ratio == 1.0) || w < 1
        || at.width() < 2 * w || at.height() < 2 * w)
        return;
    const int color = platform::fromQColor(grid.palette().color(grid.foregroundRole()));
    platform::PictureBox& cap = *s.picCaptureImage;
    cap.setScaleMode(platform::PictureBox::Pixels);
    const auto fill = [&](int left, int top, int right, int bottom) {
        cap.Line(left, top, right, bottom, color, platform::PictureBox::LineShape::FilledBox);
    };
    fill(at.left(), at.top(), at.right(), at.top() + w - 1);
    fill(at.left(), at.bottom() - w + 1, at.right(), at.bottom());
    fill(at.left(), at.top(), at.left() + w - 1, at.bottom());
    fill(at.right() - w + 1, at.top(), at.right(), at.bottom());
}

void captureAtRatio(ChartState& s, double ratio);

} // namespace

void CaptureControlImage(ChartState& s, QWidget& child)
{
    // The part is rendered straight into the capture over a block of the control's
    // colour: the same pixels as a scratch picture of that colour, with the part
    // rendered into it, copied to the part's place, without the scratch picture.
    platform::PictureBox& cap = *s.picCaptureImage;
    const QRect at = child.geometry();
    if (at.isEmpty())
        return;
    cap.setScaleMode(platform::PictureBox::Pixels);
    cap.Line(at.left(), at.top(), at.right(), at.bottom(), s.BackColor, platform::PictureBox::LineShape::FilledBox);
    cap.PaintWidget(child, at.left(), at.top());
}

void CaptureChartImage(ChartState& s, double ratio)
{
    // The chart is captured at the ratio asked for, whatever the screen's ratio: the
    // surfaces are drawn at that ratio for the capture, and drawn at the screen's
    // ratio again afterwards.
    ratio = std::max(1.0, ratio);
    // The ratio the control's surfaces draw at on the screen the control is on, which
    // need not be the application's (the highest screen's) beside a screen of another.
    const bool ratioFromScreen = platform::surfaceDeviceRatio(s.ctl->devicePixelRatioF()) != ratio;
    // The capture's render lays the chart out anew. In crosshair mode that centres the
    // title over the narrowed plot, where switching crosshairs on left it over the
    // whole width: the screen keeps the title where it was, unless the render gave
    // it another size (a title changed since the last render).
    platform::PictureBox& title = *s.TitleLabel;
    const QRect titleBefore = title.pixelGeometry();
    const double titleLeft = title.Left(), titleTop = title.Top();
    {
        const platform::ScopedPictureRatio captureRatio(ratio);
        const std::uint64_t refused = platform::PictureBox::layersRefused();
        captureAtRatio(s, ratio);
        if (platform::PictureBox::layersRefused() != refused)
            ReportShortBuffers(s, QStringLiteral("CaptureChartImage"));
    }
    if (ratioFromScreen) {
        s.RedrawPending = true;
        UserControl_Paint(s); // the legend's samples follow, drawn at the screen's ratio
    }
    // Only the crosshairs drawn into the plot's layer need taking out again: the plot
    // is composed anew from its pictures and the crosshairs go back over it. That
    // clears the Y scale strip, as in a render, whose composition of the strips
    // follows; so it does here (from the same pictures, so the same pixels).
    if (s.CrosshairsMode) {
        static const QString proc = QStringLiteral("CaptureChartImage");
        Steps step{s, proc};
        step([&] { DisplayGraph(s); });
        ComposeScaleStrips(s, proc);
        if (title.pixelGeometry().size() == titleBefore.size())
            step([&] { title.Move(titleLeft, titleTop); });
    }
    // The band of a zoom drag under way, which the capture took off the plot (the
    // picture holds no band), is drawn there again from the drag's state.
    Steps::quietly([&] { DrawZoomBand(s); });
}

namespace {

// The capture itself, at whatever ratio the surfaces draw.
void captureAtRatio(ChartState& s, double ratio)
{
    static const QString proc = QStringLiteral("CaptureChartImage");
    s.log.StepText.clear();
    Steps step{s, proc};
    platform::PictureBox& cap = *s.picCaptureImage;

    step([&] {
        // Rendering a part of a window that was never sized makes Qt size the window
        // to its parts; the control keeps the size it has.
        if (s.ctl->isWindow() && !s.ctl->testAttribute(Qt::WA_Resized))
            s.ctl->resize(s.ctl->size());
        cap.setTop(0);
        cap.setLeft(0);
        cap.setHeight(s.ctl->height() * platform::twipsPerPixelY());
        cap.setWidth(s.ctl->width() * platform::twipsPerPixelX());
    });
    step([&] {
        // The last capture let its layer go (its image is kept for the next layer of
        // the same size), so this clear starts from nothing.
        cap.setAutoRedraw(true);
        cap.setPicture(QImage());
        cap.setBackColor(s.BackColor);
        cap.Cls();
    });
    step([&] {
        s.RedrawPending = true;
        UserControl_Paint(s);
    });
    step([&] {
        // Crosshairs drawn for the capture go into the plot's persistent layer, over
        // the plot alone (not over the crosshairs shown on the screen); the band of a
        // zoom drag under way stays off the picture.
        if (s.CrosshairsMode || (s.ZoomStarted && s.ZoomBandShown))
            ComposeVisiblePlot(s);
        s.CapturingImage = true;
        GraphPictureVisible_Paint(s);
    });

    const auto copy = [&](QWidget* child) { step([&] { CaptureControlImage(s, *child); }); };
    // The captions the layout shows: not those of a hidden stack or of no stack.
    for (int i = 0; i < s.NumYScales && i < kMaxScales; ++i) {
        const ScaleClass& scale = *s.YAxis[std::size_t(i)].Scale;
        if (!scale.Label().isEmpty() && scale.Visible() && !s.picYLabel[std::size_t(i)]->isHidden())
            copy(s.picYLabel[std::size_t(i)]);
    }
    copy(s.picXScalesVisible);
    copy(s.picYScalesVisible);
    copy(s.GraphPictureVisible);
    if (!s.Title.isEmpty())
        copy(s.TitleLabel);
    if (s.Legend->Visible())
        step([&] { captureLegend(s, ratio); });
    if (s.m_Scrollbars->VerticalVisible() && s.YZoomed)
        for (int i = 0; i < s.NumYStacks && i < kMaxStacks; ++i)
            if (!s.VScroll1[std::size_t(i)]->isHidden())
                copy(s.VScroll1[std::size_t(i)]);
    if (s.m_Scrollbars->HorizontalVisible() && s.XZoomed)
        copy(s.HScroll1);
    if (s.m_Toolbar->Visible())
        copy(s.PicToolbar);
    // The read-outs the crosshair display shows: none where their coordinates are
    // hidden (CoordsVisible off), which the display says by hiding the boxes.
    if (s.CrosshairsMode) {
        if (s.CrossHairs->HorizontalVisible() && !s.YCoordsPB->isHidden())
            copy(s.YCoordsPB);
        if (s.CrossHairs->VerticalVisible())
            for (int i = 0; i < s.NumXScales && i < kMaxScales; ++i)
                if (s.XAxis[std::size_t(i)].Scale->Visible() && !s.XCoordPB[std::size_t(i)]->isHidden())
                    copy(s.XCoordPB[std::size_t(i)]);
    }
    s.CapturingImage = false;

    // The composition becomes the picture; the layer it was drawn on is let go.
    step([&] {
        const QImage shot = cap.image();
        cap.setAutoRedraw(false);
        cap.setAutoRedraw(true);
        cap.setPicture(shot);
    });
}

} // namespace

} // namespace Orvane4_4
