// The legend grid: header rows of the labelled Y scales, a row per listed profile
// with its label, its line-and-marker sample and, in crosshair mode, its value at
// the crosshair. The grid is a QTableWidget of five columns: a one-pixel spacer,
// the labels, the samples, the values and a margin (layout sets their widths).
#include "render/Legend.h"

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
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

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

QTableWidgetItem& cell(QTableWidget& grid, int row, int col)
{
    QTableWidgetItem* item = grid.item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        grid.setItem(row, col, item);
    }
    return *item;
}

// An empty text leaves a cell without an item as it is.
void writeText(QTableWidget& grid, int row, int col, const QString& text, int color)
{
    if (text.isEmpty() && !grid.item(row, col))
        return;
    QTableWidgetItem& item = cell(grid, row, col);
    item.setForeground(platform::toQColor(color));
    item.setText(text);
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
        const short d = platform::CInt16(CalcDecimalPlaces(n, s.YScaleState[std::size_t(i)], s.DecimalSeparator));
        return platform::formatNumber(n, d, true);
    }
    return platform::format(n, scale.NumericFormat());
}

// Row heights follow the grid's font, as a flex grid sizes its rows: the font's
// line height and three pixels.
void setRowHeights(QTableWidget& grid)
{
    QHeaderView& rows = *grid.verticalHeader();
    const int height = QFontMetrics(grid.font()).height() + 3;
    if (rows.sectionResizeMode(0) != QHeaderView::Fixed || grid.rowCount() == 0)
        rows.setSectionResizeMode(QHeaderView::Fixed);
    if (rows.minimumSectionSize() > 1)
        rows.setMinimumSectionSize(1);
    if (rows.defaultSectionSize() != height)
        rows.setDefaultSectionSize(height);
}

void recordRow(ChartState& s, int row, bool isProfile, int number)
{
    if (row < 0 || row >= int(s.LegendRowMap.size()))
        return; // beyond the map: the mouse handling finds no entry there
    s.LegendRowMap[std::size_t(row)] = LegendRowEntry{isProfile, short(number)};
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
bool verticalBarShows(const QTableWidget& grid)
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

// What a row of the legend shows: a Y scale's header or a profile, by its number from
// 1, and which showing of it this is (a list may name a profile more than once). The
// row keeps it as data of its vertical header's item, which moves with the row.
struct RowKey {
    bool isProfile = false;
    short number = 0;
    int occurrence = 0;

    qint64 packed() const { return (qint64(isProfile) << 48) | (qint64(quint16(number)) << 32) | quint32(occurrence); }
};

constexpr int kRowKeyRole = Qt::UserRole;

// A row the fill writes: what it shows, and where it comes from (the Y scale, and the
// item of that scale's list for a profile row, -1 for a header).
struct PlannedRow {
    RowKey key;
    int scale = 0;
    int item = -1;
};

qint64 rowKeyOf(const QTableWidget& grid, int row)
{
    const QTableWidgetItem* header = grid.verticalHeaderItem(row);
    const QVariant key = header ? header->data(kRowKeyRole) : QVariant();
    return key.isValid() ? key.toLongLong() : -1;
}

// The rows of the old grid that stay, as the longest run of its rows that the new rows
// name in the same order: stays[k] is the old row that new row k keeps, or -1 where a
// row comes. An old row named by no new row, or named out of that order, goes.
std::vector<int> rowsThatStay(const QTableWidget& grid, const std::vector<PlannedRow>& plan)
{
    std::unordered_map<qint64, int> oldRow;
    for (int r = 0; r < grid.rowCount(); ++r) {
        const qint64 key = rowKeyOf(grid, r);
        if (key >= 0)
            oldRow.emplace(key, r);
    }
    std::vector<int> found(plan.size(), -1);
    for (std::size_t k = 0; k < plan.size(); ++k)
        if (const auto it = oldRow.find(plan[k].key.packed()); it != oldRow.end())
            found[k] = it->second;
    // The longest increasing run of old rows over the new rows (patience sorting):
    // tails[n] is the new row ending the best run of length n + 1 found so far.
    std::vector<int> tails, before(plan.size(), -1);
    for (int k = 0; k < int(plan.size()); ++k) {
        if (found[std::size_t(k)] < 0)
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), k,
                                         [&](int t, int kk) { return found[std::size_t(t)] < found[std::size_t(kk)]; });
        if (at != tails.begin())
            before[std::size_t(k)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(k);
        else
            *at = k;
    }
    std::vector<int> stays(plan.size(), -1);
    for (int k = tails.empty() ? -1 : tails.back(); k >= 0; k = before[std::size_t(k)])
        stays[std::size_t(k)] = found[std::size_t(k)];
    return stays;
}

// Makes the grid's rows those of the plan: the rows that stay are left as they are,
// with their cells, and the view keeps its current cell, selection and scroll over
// them as it does over any change of rows; the rows that go are removed, a current
// cell among them with them, and the rows that come are inserted empty.
void matchRows(QTableWidget& grid, const std::vector<PlannedRow>& plan)
{
    const std::vector<int> stays = rowsThatStay(grid, plan);
    std::vector<bool> kept(std::size_t(grid.rowCount()), false);
    for (int r : stays)
        if (r >= 0)
            kept[std::size_t(r)] = true;
    QAbstractItemModel& model = *grid.model();
    QItemSelectionModel* selection = grid.selectionModel();
    const int current = grid.currentRow();
    if (current >= 0 && !kept[std::size_t(current)] && selection)
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    for (int r = grid.rowCount() - 1; r >= 0;) {
        if (kept[std::size_t(r)]) {
            --r;
            continue;
        }
        int first = r;
        while (first > 0 && !kept[std::size_t(first - 1)])
            --first;
        model.removeRows(first, r - first + 1);
        r = first - 1;
    }
    for (int k = 0; k < int(plan.size());) {
        if (stays[std::size_t(k)] >= 0) {
            ++k;
            continue;
        }
        int end = k;
        while (end < int(plan.size()) && stays[std::size_t(end)] < 0)
            ++end;
        model.insertRows(k, end - k);
        for (int r = k; r < end; ++r) {
            auto* header = new QTableWidgetItem;
            header->setData(kRowKeyRole, plan[std::size_t(r)].key.packed());
            grid.setVerticalHeaderItem(r, header);
        }
        k = end;
    }
}

// While the fill changes the grid: the grid's scrolling is the fill's, not the user's
// (LegendGrid_Scroll keeps only the user's), and the grid paints nothing (a message box
// that reports a failure lets the event loop run) until its rows are all written.
class Filling {
public:
    explicit Filling(ChartState& s)
        : m_s(s), m_was(s.LegendFilling), m_updates(s.LegendGrid->updatesEnabled())
    {
        m_s.LegendFilling = true;
        m_s.LegendGrid->setUpdatesEnabled(false);
    }
    Filling(const Filling&) = delete;
    Filling& operator=(const Filling&) = delete;
    ~Filling()
    {
        m_s.LegendGrid->setUpdatesEnabled(m_updates);
        m_s.LegendFilling = m_was;
    }

private:
    ChartState& m_s;
    const bool m_was, m_updates;
};

} // namespace

void FitLegendColumns(ChartState& s)
{
    QTableWidget& grid = *s.LegendGrid;
    std::array<int, 5> widths = s.LegendColumnWidths;
    if (grid.columnCount() != int(widths.size()))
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

void RedrawLegendSamples(ChartState& s)
{
    Steps trap{s, kDisplayLegend};
    QTableWidget& grid = *s.LegendGrid;
    const int rows = std::min<int>(grid.rowCount(), int(s.LegendRowMap.size()));
    for (int row = 0; row < rows; ++row) {
        const LegendRowEntry& entry = s.LegendRowMap[std::size_t(row)];
        if (!entry.IsProfile)
            continue;
        const short p = short(entry.Number - 1);
        s.log.StepText = QStringLiteral("Profile (") + QString::number(p) + QStringLiteral(") line/marker");
        trap([&] {
            DrawLegendPB(s, p);
            cell(grid, row, 2).setData(Qt::DecorationRole, keptSample(s, p, s.LegendPB->image()));
        });
    }
}

void FollowLegendSampleRatio(ChartState& s)
{
    const QTableWidget& grid = *s.LegendGrid;
    const double ratio = s.LegendPB->drawingRatio();
    for (int row = 0; row < grid.rowCount(); ++row) {
        const QTableWidgetItem* item = grid.item(row, 2);
        const QVariant sample = item ? item->data(Qt::DecorationRole) : QVariant();
        if (sample.typeId() == QMetaType::QImage && sample.value<QImage>().devicePixelRatio() != ratio) {
            RedrawLegendSamples(s);
            return;
        }
    }
}

void InstallLegendSampleDelegate(QTableWidget& grid)
{
    grid.setItemDelegateForColumn(2, new SampleDelegate(&grid));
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
    QTableWidget& grid = *s.LegendGrid;
    const Filling filling(s);
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("Populate Legend");
    trap([&] {
        grid.setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // the scroll value is the top row
        grid.verticalScrollBar()->setTracking(true);
    });
    trap([&] { grid.setShowGrid(false); });
    trap([&] { grid.setColumnCount(5); });
    trap([&] {
        grid.setFrameStyle(s.Legend->BorderVisible() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
        grid.setLineWidth(1);
    });

    const int numYScales = std::clamp<int>(s.NumYScales, 0, kMaxScales);
    const bool headers = s.Legend->YScaleVisible();
    auto hasHeader = [&](int i) { return headers && !s.YAxis[std::size_t(i)].Scale->Label().isEmpty(); };
    auto shown = [&](int p) { return profileAt(s, p).DisplayInLegend(); };

    // The rows, in order: a header per labelled Y scale, then its listed profiles
    // shown in the legend. None when there are more than a 16-bit count holds.
    std::vector<PlannedRow> plan;
    trap([&] {
        std::vector<PlannedRow> rows;
        std::unordered_map<qint64, int> showings;
        const auto add = [&](bool isProfile, int number, int scale, int item) {
            RowKey key{isProfile, short(number), 0};
            key.occurrence = showings[key.packed()]++;
            rows.push_back(PlannedRow{key, scale, item});
        };
        for (int i = 0; i < numYScales; ++i) {
            if (hasHeader(i))
                add(false, i + 1, i, -1);
            const LegendDisplayScale& d = s.LegendDisplay[std::size_t(i)];
            for (int j = 0; j < listedCount(d); ++j) {
                const short p = d.Item[std::size_t(j)].ProfileIndex;
                bool inLegend = false;
                trap([&] { inLegend = shown(p); });
                if (inLegend)
                    add(true, p + 1, i, j);
            }
        }
        platform::CheckedInt16(int(rows.size()));
        plan = std::move(rows);
    });
    const int rows = int(plan.size());
    trap([&] { setRowHeights(grid); });
    trap([&] {
        // The row shown at the top stays at the top where it stays (the first row
        // stays first).
        const QPersistentModelIndex top = s.LegendTopRow > 0 && s.LegendTopRow < grid.rowCount()
                                              ? QPersistentModelIndex(grid.model()->index(s.LegendTopRow, 0))
                                              : QPersistentModelIndex();
        matchRows(grid, plan);
        if (top.isValid())
            s.LegendTopRow = top.row();
    });

    s.log.StepText = QStringLiteral("Display contents of LegendDisplay");
    int row = 0;
    for (const PlannedRow& planned : plan) {
        const int i = planned.scale;
        const ScaleClass& scale = *s.YAxis[std::size_t(i)].Scale;
        const int color = scale.LabelFont()->Color();
        if (!planned.key.isProfile) {
            const QString label = QString(scale.Label()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            s.log.StepText = QStringLiteral("Y Scale (") + QString::number(i + 1) + QStringLiteral(") Label");
            trap([&] { writeText(grid, row, 1, label, color); });
            trap([&] { writeText(grid, row, 3, QString(), color); });
            recordRow(s, row, false, i + 1);
            ++row;
            continue;
        }
        const LegendDisplayItem& item = s.LegendDisplay[std::size_t(i)].Item[std::size_t(planned.item)];
        const short p = item.ProfileIndex;
        const QString number = QString::number(p);
        s.log.StepText = QStringLiteral("Profile (") + number + QStringLiteral(") Label");
        trap([&] { writeText(grid, row, 1, item.Label + QStringLiteral("   "), color); });

        s.log.StepText = QStringLiteral("Profile (") + number + QStringLiteral(") line/marker");
        QVariant sample;
        trap([&] {
            DrawLegendPB(s, p);
            sample = keptSample(s, p, s.LegendPB->image());
        });
        trap([&] { cell(grid, row, 2).setData(Qt::DecorationRole, sample); });

        // The value at the crosshair with the value column on, else none; a value
        // that cannot be had leaves the cell empty.
        QString value;
        if (yValues) {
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
                    value = valueText(s, i, *n);
                }
            });
        }
        trap([&] { writeText(grid, row, 3, value, color); });
        recordRow(s, row, true, p + 1);
        ++row;
    }

    if (row > 0) {
        s.log.StepText = QStringLiteral("Adjust grid height, rows = ") + QString::number(row);
        const double rowHeight = grid.rowHeight(row - 1) * s.TwipsPerPixelY;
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

    trap([&] { grid.setVisible(true); });
    if (row > 0) {
        s.log.StepText = QStringLiteral("Top index = ") + QString::number(s.LegendTopRow);
        trap([&] {
            // Scrolled once the grid is shown, when its view knows its own height.
            const int top = int(std::clamp<std::int64_t>(s.LegendTopRow, 0, grid.rowCount() - 1));
            grid.doItemsLayout();
            grid.verticalScrollBar()->setValue(top);
        });
    }
    // The frame is set and the rows and the grid's height are known by now.
    trap([&] { FitLegendColumns(s); });
}

} // namespace Orvane4_4
