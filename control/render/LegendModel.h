#pragma once
// The legend's rows as the grid's table model: each row knows what it shows, and a new
// list of rows keeps the rows that show the same things, so that the view's current
// cell, selection and scroll stay on them as the user left them.

#include <QAbstractTableModel>
#include <QImage>
#include <QString>

#include <vector>

class QItemSelectionModel;

namespace Orvane4_4 {

// What a row of the legend shows: a Y scale's header or a profile, by its number from
// 1, and which showing of it this is (a list may name a profile more than once).
struct LegendRowKey {
    bool isProfile = false;
    short number = 0;
    int occurrence = 0;
    bool operator==(const LegendRowKey&) const = default;
};

// A row and its cells: the label, the line-and-marker sample (profile rows) and the
// value at the crosshair, both texts in one colour (a control colour). An empty text
// or a null sample leaves its cell without data.
struct LegendRow {
    LegendRowKey key;
    QString label;
    QImage sample;
    QString value;
    int color = 0;
    bool operator==(const LegendRow&) const = default;
};

// Five columns: a one-pixel spacer, the labels, the samples, the values and a margin
// (layout sets their widths). The cells are read-only.
class LegendModel final : public QAbstractTableModel {
public:
    enum Column { Spacer, Label, Sample, Value, Margin, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const std::vector<LegendRow>& rows() const { return m_rows; }

    // Makes the rows those given. The longest run of the present rows that the new
    // list names (by key) in the same order stays, each row with the cells of its
    // new entry; the other present rows are removed and the new ones inserted, so the
    // views keep their persistent indexes (current cell, selection, scroll) on the rows
    // that stay. A current cell of `selection` on a row that goes goes with it rather
    // than to a neighbouring row.
    void setRows(std::vector<LegendRow> rows, QItemSelectionModel* selection);

    // Empties every row's value (the crosshairs gone), leaving the rest as it is.
    void clearValues();

private:
    void changed(int first, int last, Column from, Column to);

    std::vector<LegendRow> m_rows;
};

} // namespace Orvane4_4
