// The legend grid: header rows of the labelled Y scales, a row per listed profile
// with its label, its line-and-marker sample and, in crosshair mode, its value at
// the crosshair. The grid is a table view over the rows' model (render/LegendModel.h).
// A fill plans the rows and their cells, hands them to the model, then sizes the grid,
// shows it and scrolls it.
#include "render/Legend.h"
#include "render/LegendModel.h"

#include "state/ProfileValue.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/DataStore.h"
#include "state/StepTrap.h"
#include "platform/Color.h"
#include "platform/Convert.h"
#include "platform/Format.h"
#include "platform/OleDate.h"
#include "platform/Str.h"
#include "platform/Variant.h"
#include "platform/draw/DeviceScale.h"
#include "platform/draw/PictureBox.h"
#include "render/Markers.h"
#include "render/WidgetTwips.h"
#include "scales/ScaleFormat.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QScopedValueRollback>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace Orvane4_4 {
namespace {

// The names the steps of the legend's rows, and of the line and marker samples
// drawn in its pictures, report under.
const QString kDisplayLegend = QStringLiteral("DisplayLegend");
const QString kDrawLegendPB = QStringLiteral("DrawLegendPB");

ProfileClass& profileAt(ChartState& s, int p)
{
    if (p < 0 || p >= int(s.Profile.size()) || p >= s.NumProfiles || !s.Profile[std::size_t(p)])
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    return *s.Profile[std::size_t(p)];
}

// The items of a Y scale's list that exist: Count, bounded by what the list holds.
int listedCount(const LegendDisplayScale& d)
{
    return std::clamp<int>(d.Count, 0, int(d.Item.size()));
}

// The control's own profile value lookup, as the legend's default.
QString profileValue(ChartState& s, short p, double x)
{
    return ProfileYValue(s, p, x).toString();
}

LegendValueLookup& valueLookup()
{
    static LegendValueLookup lookup = &profileValue;
    return lookup;
}

// The text of value n on Y scale i, in the scale's own format.
QString valueText(ChartState& s, int i, double n)
{
    const ScaleClass& scale = *s.YAxis[std::size_t(i)].Scale;
    if (scale.FormatStyle() == fsDateTime) {
        if (!platform::oleInRange(n))
            throw platform::RuntimeError(platform::err::Overflow);
        return platform::format(platform::Variant::date(n), scale.DateTimeFormat());
    }
    if (scale.NumericFormat() == AutoNumericFormat()) {
        const ScaleState& rec = s.YScaleState[std::size_t(i)];
        return FormatReadOutValue(n, platform::CInt16(CalcDecimalPlaces(n, rec, s.DecimalSeparator)), rec);
    }
    return platform::format(n, scale.NumericFormat());
}

// Row heights follow the grid's font, as a flex grid sizes its rows: the font's
// line height and three pixels.
void setRowHeights(QTableView& grid)
{
    QHeaderView& rows = *grid.verticalHeader();
    const int height = QFontMetrics(grid.font()).height() + 3;
    if (rows.sectionResizeMode(0) != QHeaderView::Fixed || grid.model()->rowCount() == 0)
        rows.setSectionResizeMode(QHeaderView::Fixed);
    if (rows.minimumSectionSize() > 1)
        rows.setMinimumSectionSize(1);
    if (rows.defaultSectionSize() != height)
        rows.setDefaultSectionSize(height);
}

// The sample picture of profile p: the one handed out before when the new drawing
// is the same, so that the grid keeps one image per row across redraws.
const QImage& keptSample(ChartState& s, short p, QImage drawn)
{
    if (p < 0)
        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
    if (s.LegendSamples.size() <= std::size_t(p))
        s.LegendSamples.resize(std::size_t(p) + 1);
    QImage& kept = s.LegendSamples[std::size_t(p)];
    if (kept != drawn)
        kept = std::move(drawn);
    return kept;
}

// Paints a picture in the decoration role as it is, where the item view would put
// its icon: the default path makes a new icon from the picture at every paint, and
// each such icon leaves a scaled copy in the process's pixmap cache.
class SampleDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QVariant decoration = index.data(Qt::DecorationRole);
        const bool picture = decoration.typeId() == QMetaType::QImage;
        if (picture)
            o.icon = QIcon(); // the rest of the item (background, focus) as usual
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, widget);
        if (!picture)
            return;
        const QImage image = decoration.value<QImage>();
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &o, widget);
        const QRect at = QStyle::alignedRect(o.direction, o.decorationAlignment, image.deviceIndependentSize().toSize(), area);
        painter->drawImage(at.topLeft(), image);
    }
};

// Whether the grid's vertical bar shows once the grid has settled: where its rows are
// higher than its inside (the columns fitted, no horizontal bar takes room). The bars
// follow a change of rows or size only when the event loop turns, each from the
// other's state before, so their own visibility may still be that of an earlier
// filling of the grid.
bool verticalBarShows(const QTableView& grid)
{
    switch (grid.verticalScrollBarPolicy()) {
    case Qt::ScrollBarAlwaysOn:
        return true;
    case Qt::ScrollBarAlwaysOff:
        return false;
    default:
        return grid.verticalHeader()->length() > grid.contentsRect().height();
    }
}

// A row the legend lists: what it shows, and where it comes from (the Y scale, and the
// item of that scale's list for a profile row, -1 for a header).
struct ListedRow {
    LegendRowKey key;
    int scale = 0;
    int item = -1;
};

// The rows, in order: a header per labelled Y scale (when the legend shows them), then
// the scale's listed profiles shown in the legend. None when there are more than a
// 16-bit count holds.
std::vector<ListedRow> listRows(ChartState& s, Steps& trap)
{
    const int numYScales = std::clamp<int>(s.NumYScales, 0, kMaxScales);
    const bool headers = s.Legend->YScaleVisible();
    std::vector<ListedRow> rows;
    trap([&] {
        std::vector<ListedRow> listed;
        std::unordered_map<qint64, int> showings;
        const auto add = [&](bool isProfile, int number, int scale, int item) {
            LegendRowKey key{isProfile, short(number), 0};
            key.occurrence = showings[(qint64(isProfile) << 32) | quint16(key.number)]++;
            listed.push_back(ListedRow{key, scale, item});
        };
        for (int i = 0; i < numYScales; ++i) {
            if (headers && !s.YAxis[std::size_t(i)].Scale->Label().isEmpty())
                add(false, i + 1, i, -1);
            const LegendDisplayScale& d = s.LegendDisplay[std::size_t(i)];
            for (int j = 0; j < listedCount(d); ++j) {
                const short p = d.Item[std::size_t(j)].ProfileIndex;
                bool inLegend = false;
                trap([&] { inLegend = profileAt(s, p).DisplayInLegend(); });
                if (inLegend)
                    add(true, p + 1, i, j);
            }
        }
        platform::CheckedInt16(int(listed.size()));
        rows = std::move(listed);
    });
    return rows;
}

// The cells of a listed row: a header's scale label; a profile's label, its sample and,
// with yValues, its value at the crosshair (empty where it cannot be had).
LegendRow plannedRow(ChartState& s, const ListedRow& listed, bool yValues, Steps& trap)
{
    const int i = listed.scale;
    const ScaleClass& scale = *s.YAxis[std::size_t(i)].Scale;
    LegendRow row{listed.key, {}, {}, {}, scale.LabelFont()->Color()};
    if (!listed.key.isProfile) {
        row.label = QString(scale.Label()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        return row;
    }
    const LegendDisplayItem& item = s.LegendDisplay[std::size_t(i)].Item[std::size_t(listed.item)];
    const short p = item.ProfileIndex;
    row.label = item.Label + QStringLiteral("   ");
    const QString number = QString::number(p);
    s.log.StepText = QStringLiteral("Profile (") + number + QStringLiteral(") line/marker");
    trap([&] {
        DrawLegendPB(s, p);
        row.sample = keptSample(s, p, s.LegendPB->image());
    });
    if (!yValues)
        return row;
    s.log.StepText = QStringLiteral("Profile (") + number + QStringLiteral(") y-coordinate");
    trap([&] {
        const int x = profileAt(s, p).XScale() - 1;
        if (x < 0 || x >= kMaxScales)
            throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
        const double c = s.CrosshairsXValues[std::size_t(x)];
        const double v = s.XLogScale[std::size_t(x)] ? std::pow(10.0, c) : c;
        const QString text = valueLookup()(s, p, v);
        if (!text.isEmpty()) {
            const std::optional<double> n = platform::parseNumber(text);
            if (!n)
                throw platform::RuntimeError(platform::err::TypeMismatch);
            row.value = valueText(s, i, *n);
        }
    });
    return row;
}

// The rows the legend shows now, with their cells.
std::vector<LegendRow> planRows(ChartState& s, bool yValues, Steps& trap)
{
    const std::vector<ListedRow> listed = listRows(s, trap);
    s.log.StepText = QStringLiteral("Display contents of LegendDisplay");
    std::vector<LegendRow> rows;
    rows.reserve(listed.size());
    for (const ListedRow& l : listed)
        rows.push_back(plannedRow(s, l, yValues, trap));
    return rows;
}

// Makes the planned rows the grid's. LegendTopRow follows the row shown at the top
// where it stays (the first row stays first).
void writeRows(ChartState& s, std::vector<LegendRow> rows)
{
    QTableView& grid = *s.LegendGrid;
    LegendModel& model = *s.LegendRows;
    const QPersistentModelIndex top = s.LegendTopRow > 0 && s.LegendTopRow < model.rowCount()
                                          ? QPersistentModelIndex(model.index(s.LegendTopRow, 0))
                                          : QPersistentModelIndex();
    model.setRows(std::move(rows), grid.selectionModel());
    if (top.isValid())
        s.LegendTopRow = top.row();
}

// Cuts the grid's height to whole rows beside the plot (the stacks shown, stacked).
void sizeGrid(ChartState& s, Steps& trap)
{
    QTableView& grid = *s.LegendGrid;
    const int rows = grid.model()->rowCount();
    if (rows == 0)
        return;
    s.log.StepText = QStringLiteral("Adjust grid height, rows = ") + QString::number(rows);
    const double rowHeight = grid.rowHeight(rows - 1) * s.TwipsPerPixelY;
    trap([&] { twips::setHeight(grid, 3 * s.TwipsPerPixelY + rowHeight * rows); });
    double h = 0;
    trap([&] {
        if (!s.YStacking) {
            h = std::nearbyint(s.GraphPicture[0]->Height());
            return;
        }
        const int first = s.FirstVisibleStack;
        if (first < 0 || first >= kMaxStacks)
            throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
        const platform::PictureBox& top = *s.GraphPicture[std::size_t(first)];
        for (int st = first; st < s.NumYStacks && st < kMaxStacks; ++st)
            if (s.YStack[std::size_t(st)]->Visible()) {
                const platform::PictureBox& g = *s.GraphPicture[std::size_t(st)];
                h = std::nearbyint(g.Top() - top.Top() + g.Height());
            }
    });
    trap([&] {
        if (twips::height(grid) > h && rowHeight > 0) {
            const short n = platform::TruncInt16(h / rowHeight);
            twips::setHeight(grid, rowHeight * n);
        }
    });
}

} // namespace

void FitLegendColumns(ChartState& s)
{
    QTableView& grid = *s.LegendGrid;
    std::array<int, 5> widths = s.LegendColumnWidths;
    if (grid.model()->columnCount() != int(widths.size()))
        return;
    const QScrollBar& bar = *grid.verticalScrollBar();
    const int inside = grid.contentsRect().width() - (verticalBarShows(grid) ? bar.sizeHint().width() : 0);
    int excess = -inside;
    for (int w : widths)
        excess += w;
    const auto giveWay = [&](int& width, int most) {
        const int taken = std::clamp(excess, 0, std::min(most, width));
        width -= taken;
        excess -= taken;
    };
    giveWay(widths[4], kLegendMarginPixels);
    giveWay(widths[1], kLegendLabelPaddingPixels);
    for (int c = 0; c < int(widths.size()); ++c)
        if (grid.columnWidth(c) != widths[std::size_t(c)])
            grid.setColumnWidth(c, widths[std::size_t(c)]);
}

void InstallLegendSampleDelegate(QTableView& grid)
{
    grid.setItemDelegateForColumn(LegendModel::Sample, new SampleDelegate(&grid));
}

void SetLegendValueLookup(LegendValueLookup lookup)
{
    valueLookup() = lookup ? lookup : &profileValue;
}

void DrawLegendPB(ChartState& s, short p)
{
    Steps trapSample{s, kDrawLegendPB};
    platform::PictureBox& pb = *s.LegendPB;
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("Set control");
    trapSample([&] { pb.Cls(); });
    trapSample([&] { pb.setScaleMode(platform::PictureBox::Twips); });
    trapSample([&] { pb.setBackColor(s.BackColor); });
    int yc = 0, xc = 0;
    trapSample([&] { yc = platform::CInt32(pb.ScaleHeight()) / 2; });
    trapSample([&] { xc = platform::CInt32(pb.ScaleWidth()) / 2; });
    ProfileClass* prof = nullptr;
    trapSample([&] { prof = &profileAt(s, p); });
    if (!prof)
        return;

    s.log.StepText = QStringLiteral("Display line property");
    trapSample([&] {
        if (prof->LineOption() != loCustom)
            return;
        pb.setDrawStyle(short(int(prof->LineStyle()) - 1));
        pb.setDrawWidth(short(prof->LineWidth()));
        pb.setForeColor(prof->LineColor());
        pb.Line(0, yc, pb.ScaleWidth(), yc);
    });

    s.log.StepText = QStringLiteral("Display marker property");
    trapSample([&] {
        if (prof->MarkerOption() != loCustom)
            return;
        const int fill = prof->MarkerFillcolor();
        const int border = prof->MarkerBordercolor();
        short r = platform::CInt16(prof->MarkerSize() * s.TwipsPerPixelX);
        if (r > 5 * s.TwipsPerPixelX)
            r = platform::CInt16(5 * s.TwipsPerPixelX);
        // The outline keeps the pen style the picture last had.
        pb.setDrawWidth(1);
        pb.setFillStyle(platform::PictureBox::FillSolid);
        pb.setFillColor(fill);
        pb.setForeColor(border);
        const double x = xc, y = yc;
        // The centre's pixel, where a diamond or triangle at device resolution is set.
        const int px = platform::raster::roundToPixel(pb.toPixelX(x));
        const int py = platform::raster::roundToPixel(pb.toPixelY(y));
        switch (prof->MarkerStyle()) {
        case msCircle:
            pb.Circle(x, y, r);
            break;
        case msSquare:
            pb.Line(x - r, y - r, x + r, y + r, std::nullopt, platform::PictureBox::LineShape::Box);
            break;
        case msDiamond: {
            // At a device ratio above 1 drawn at device resolution, as a plot
            // marker is: rings of slanted strokes leave holes there (so for a
            // triangle).
            if (DrawDeviceDiamond(pb, int(std::lround(r / s.TwipsPerPixelX)), px, py))
                break;
            pb.Circle(x, y, 1);
            auto diamond = [&](double i, std::optional<int> colour) {
                pb.Line(x + i, y, x, y + i, colour);
                pb.Line(x, y + i, x - i, y, colour);
                pb.Line(x - i, y, x, y - i, colour);
                pb.Line(x, y - i, x + i, y, colour);
            };
            for (int i = 1; i <= r - 1; ++i)
                diamond(i, fill);
            diamond(r, std::nullopt);
            break;
        }
        case msTriangle: {
            if (DrawDeviceTriangle(pb, int(std::lround(r / s.TwipsPerPixelX)), px, py))
                break;
            pb.Circle(x, y, 1);
            auto triangle = [&](double i, std::optional<int> colour) {
                pb.Line(x + i, y + i, x - i, y + i, colour);
                pb.Line(x - i, y + i, x, y - i, colour);
                pb.Line(x, y - i, x + i, y + i, colour);
            };
            for (int i = 1; i <= r - 1; ++i)
                triangle(i, fill);
            triangle(r, std::nullopt);
            break;
        }
        default:
            break; // no marker for an unknown style
        }
    });
}

void DisplayLegend(ChartState& s, bool yValues)
{
    Steps trap{s, kDisplayLegend};
    QTableView& grid = *s.LegendGrid;
    // While the fill changes the grid, its scrolling is the fill's, not the user's
    // (LegendGrid_Scroll keeps only the user's). The grid paints as any view does: what
    // the fill changes asks for its own paint, so a fill that changes nothing repaints
    // nothing. A paint while a message box of the fill lets the event loop run shows the
    // rows before the fill or after it, never a mix: they are planned, then written at once.
    const QScopedValueRollback<bool> filling(s.LegendFilling, true);
    const struct {
        bool shown;
        int rows, rowHeight;
    } before{grid.isVisible(), grid.model()->rowCount(), grid.verticalHeader()->defaultSectionSize()};
    s.LegendFilledAtRender = s.RenderCount;
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("Populate Legend");
    trap([&] {
        grid.setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the scroll value is the top row
        grid.verticalScrollBar()->setTracking(true);
    });
    // Each set only when it changes: a setter of the view repaints it whatever it set.
    trap([&] {
        if (grid.showGrid())
            grid.setShowGrid(false);
    });
    trap([&] {
        const int frame = s.Legend->BorderVisible() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame;
        if (grid.frameStyle() != frame)
            grid.setFrameStyle(frame);
        if (grid.lineWidth() != 1)
            grid.setLineWidth(1);
    });
    std::vector<LegendRow> rows = planRows(s, yValues, trap);
    trap([&] { setRowHeights(grid); });
    trap([&] { writeRows(s, std::move(rows)); });
    sizeGrid(s, trap);

    trap([&] { grid.setVisible(true); });
    if (grid.model()->rowCount() > 0) {
        s.log.StepText = QStringLiteral("Top index = ") + QString::number(s.LegendTopRow);
        trap([&] {
            // Scrolled once the grid is shown, when its view knows its own height.
            const int top = int(std::clamp<std::int64_t>(s.LegendTopRow, 0, grid.model()->rowCount() - 1));
            // Laid out first where the scroll range may be stale: rows come or go or
            // change height, or the grid was hidden (a hidden view follows no size).
            // A grid shown with the rows it had, at its top row, is left alone, since
            // a layout repaints it all.
            QScrollBar& bar = *grid.verticalScrollBar();
            if (!before.shown || bar.value() != top || before.rows != grid.model()->rowCount()
                || before.rowHeight != grid.verticalHeader()->defaultSectionSize()) {
                grid.doItemsLayout();
                bar.setValue(top);
            }
        });
    }
    // The frame is set and the rows and the grid's height are known by now.
    trap([&] { FitLegendColumns(s); });
}

} // namespace Orvane4_4
