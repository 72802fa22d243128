// The legend grid: header rows of the labelled Y scales, a row per listed profile
// with its label, its line-and-marker sample and, in crosshair mode, its value at
// the crosshair. The grid is a QTableWidget of five columns: a one-pixel spacer,
// the labels, the samples, the values and a margin (layout sets their widths).
#include "render/Legend.h"

#include "core/ProfileValue.h"

#include "Orvane4_4.h"
#include "core/ChartState.h"
#include "core/DataStore.h"
#include "core/StepTrap.h"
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
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cmath>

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

void writeText(QTableWidget& grid, int row, int col, const QString& text, int color)
{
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

// The grid's current cell, its selection and its focus, which a refill of the grid
// (a hidden grid, cleared, given its rows again) would drop: a grid with the focus
// marks its current cell, a one-pixel column included, and a redraw (a capture's
// among them) leaves that mark, and any selected cell, where it was. Put back where
// the cells still exist.
class CursorGuard {
public:
    explicit CursorGuard(QTableWidget& grid)
        : m_grid(grid), m_current(grid.currentColumn(), grid.currentRow()), m_selected(grid.selectedRanges()),
          m_focused(grid.hasFocus())
    {
    }
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;
    ~CursorGuard()
    {
        Steps::quietly([&] {
            if (m_focused && !m_grid.hasFocus() && m_grid.isVisible())
                m_grid.setFocus(Qt::OtherFocusReason);
            QItemSelectionModel* selection = m_grid.selectionModel();
            if (!selection)
                return;
            const auto inside = [&](int row, int column) {
                return row >= 0 && column >= 0 && row < m_grid.rowCount() && column < m_grid.columnCount();
            };
            selection->clear();
            for (const QTableWidgetSelectionRange& r : m_selected)
                if (inside(r.bottomRow(), r.rightColumn()))
                    m_grid.setRangeSelected(r, true);
            if (inside(m_current.y(), m_current.x()))
                selection->setCurrentIndex(m_grid.model()->index(m_current.y(), m_current.x()), QItemSelectionModel::NoUpdate);
        });
    }

private:
    QTableWidget& m_grid;
    const QPoint m_current; // column, row
    const QList<QTableWidgetSelectionRange> m_selected;
    const bool m_focused;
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
    const CursorGuard cursor(grid);
    s.log.StepText.clear();
    s.log.StepText = QStringLiteral("Populate Legend");
    trap([&] { grid.setVisible(false); });
    trap([&] { grid.clear(); });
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

    int rows = 0;
    trap([&] {
        int count = 0;
        for (int i = 0; i < numYScales; ++i)
            count += hasHeader(i) ? 1 : 0;
        for (int i = 0; i < numYScales; ++i) {
            const LegendDisplayScale& d = s.LegendDisplay[std::size_t(i)];
            for (int j = 0; j < listedCount(d); ++j) {
                bool inLegend = false;
                trap([&] { inLegend = shown(d.Item[std::size_t(j)].ProfileIndex); });
                count += inLegend ? 1 : 0;
            }
        }
        rows = platform::CheckedInt16(count);
    });
    trap([&] { setRowHeights(grid); });
    trap([&] { grid.setRowCount(rows); });

    s.log.StepText = QStringLiteral("Display contents of LegendDisplay");
    int row = 0;
    for (int i = 0; i < numYScales && row < rows; ++i) {
        const ScaleClass& scale = *s.YAxis[std::size_t(i)].Scale;
        const int color = scale.LabelFont()->Color();
        if (hasHeader(i)) {
            const QString label = QString(scale.Label()).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            s.log.StepText = QStringLiteral("Y Scale (") + QString::number(i + 1) + QStringLiteral(") Label");
            trap([&] { writeText(grid, row, 1, label, color); });
            recordRow(s, row, false, i + 1);
            ++row;
        }
        const LegendDisplayScale& d = s.LegendDisplay[std::size_t(i)];
        for (int j = 0; j < listedCount(d) && row < rows; ++j) {
            const LegendDisplayItem& item = d.Item[std::size_t(j)];
            const short p = item.ProfileIndex;
            bool inLegend = false;
            trap([&] { inLegend = shown(p); });
            if (!inLegend)
                continue;
            const QString number = QString::number(p);
            s.log.StepText = QStringLiteral("Profile (") + number + QStringLiteral(") Label");
            trap([&] { writeText(grid, row, 1, item.Label + QStringLiteral("   "), color); });

            s.log.StepText = QStringLiteral("Profile (") + number + QStringLiteral(") line/marker");
            trap([&] {
                DrawLegendPB(s, p);
                cell(grid, row, 2).setData(Qt::DecorationRole, keptSample(s, p, s.LegendPB->image()));
            });

            if (yValues) {
                s.log.StepText = QStringLiteral("Profile (") + number + QStringLiteral(") y-coordinate");
                trap([&] {
                    const int x = profileAt(s, p).XScale() - 1;
                    if (x < 0 || x >= kMaxScales)
                        throw platform::RuntimeError(platform::err::SubscriptOutOfRange);
                    const double c = s.CrosshairsXValues[std::size_t(x)];
                    const double v = s.XLogScale[std::size_t(x)] ? std::pow(10.0, c) : c;
                    const QString text = valueLookup()(s, p, v);
                    QString shownText;
                    if (!text.isEmpty()) {
                        const std::optional<double> n = platform::parseNumber(text);
                        if (!n)
                            throw platform::RuntimeError(platform::err::TypeMismatch);
                        shownText = valueText(s, i, *n);
                    }
                    writeText(grid, row, 3, shownText, color);
                });
            }
            recordRow(s, row, true, p + 1);
            ++row;
        }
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
