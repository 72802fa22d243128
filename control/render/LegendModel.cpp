#include "render/LegendModel.h"

#include "platform/Color.h"

#include <QBrush>
#include <QItemSelectionModel>

#include <algorithm>
#include <unordered_map>

namespace Orvane4_4 {
namespace {

qint64 packed(const LegendRowKey& k)
{
    return (qint64(k.isProfile) << 48) | (qint64(quint16(k.number)) << 32) | quint32(k.occurrence);
}

// The present rows that stay, as the longest run of them that the new rows name in the
// same order: stays[k] is the present row that new row k keeps, or -1 where a row
// comes. A present row named by no new row, or named out of that order, goes.
std::vector<int> rowsThatStay(const std::vector<LegendRow>& present, const std::vector<LegendRow>& next)
{
    std::unordered_map<qint64, int> oldRow;
    for (int r = 0; r < int(present.size()); ++r)
        oldRow.emplace(packed(present[std::size_t(r)].key), r);
    std::vector<int> found(next.size(), -1);
    for (std::size_t k = 0; k < next.size(); ++k)
        if (const auto it = oldRow.find(packed(next[k].key)); it != oldRow.end())
            found[k] = it->second;
    // The longest increasing run of present rows over the new rows (patience sorting):
    // tails[n] is the new row ending the best run of length n + 1 found so far.
    std::vector<int> tails, before(next.size(), -1);
    for (int k = 0; k < int(next.size()); ++k) {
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
    std::vector<int> stays(next.size(), -1);
    for (int k = tails.empty() ? -1 : tails.back(); k >= 0; k = before[std::size_t(k)])
        stays[std::size_t(k)] = found[std::size_t(k)];
    return stays;
}

QVariant textData(const QString& text, int color, int role)
{
    if (text.isEmpty())
        return {};
    if (role == Qt::DisplayRole)
        return text;
    if (role == Qt::ForegroundRole)
        return QBrush(platform::toQColor(color));
    return {};
}

} // namespace

int LegendModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LegendModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LegendModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LegendRow& row = m_rows[std::size_t(index.row())];
    switch (index.column()) {
    case Label:
        return textData(row.label, row.color, role);
    case Sample:
        return role == Qt::DecorationRole && !row.sample.isNull() ? QVariant::fromValue(row.sample) : QVariant();
    case Value:
        return textData(row.value, row.color, role);
    default:
        return {};
    }
}

Qt::ItemFlags LegendModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

void LegendModel::changed(int first, int last, Column from, Column to)
{
    emit dataChanged(index(first, from), index(last, to));
}

void LegendModel::setRows(std::vector<LegendRow> next, QItemSelectionModel* selection)
{
    const std::vector<int> stays = rowsThatStay(m_rows, next);
    std::vector<bool> kept(m_rows.size(), false);
    for (int r : stays)
        if (r >= 0)
            kept[std::size_t(r)] = true;
    if (selection) {
        const int current = selection->currentIndex().row();
        if (current >= 0 && current < int(kept.size()) && !kept[std::size_t(current)])
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    for (int r = int(m_rows.size()) - 1; r >= 0;) {
        if (kept[std::size_t(r)]) {
            --r;
            continue;
        }
        int first = r;
        while (first > 0 && !kept[std::size_t(first - 1)])
            --first;
        beginRemoveRows(QModelIndex(), first, r);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + r + 1);
        endRemoveRows();
        r = first - 1;
    }
    // Now m_rows holds the rows that stay, in order: each new row either is the next of
    // them, written in place, or comes, inserted with its following comers at once.
    int changedFrom = -1;
    const auto flush = [&](int end) {
        if (changedFrom >= 0)
            changed(changedFrom, end - 1, Label, Value);
        changedFrom = -1;
    };
    for (int k = 0; k < int(next.size());) {
        if (stays[std::size_t(k)] >= 0) {
            LegendRow& row = m_rows[std::size_t(k)];
            if (row == next[std::size_t(k)]) {
                flush(k);
            } else {
                row = std::move(next[std::size_t(k)]);
                if (changedFrom < 0)
                    changedFrom = k;
            }
            ++k;
            continue;
        }
        flush(k);
        int end = k;
        while (end < int(next.size()) && stays[std::size_t(end)] < 0)
            ++end;
        beginInsertRows(QModelIndex(), k, end - 1);
        m_rows.insert(m_rows.begin() + k, std::make_move_iterator(next.begin() + k), std::make_move_iterator(next.begin() + end));
        endInsertRows();
        k = end;
    }
    flush(int(next.size()));
}

void LegendModel::clearValues()
{
    int first = -1, last = -1;
    for (int r = 0; r < int(m_rows.size()); ++r) {
        QString& value = m_rows[std::size_t(r)].value;
        if (value.isEmpty())
            continue;
        value.clear();
        if (first < 0)
            first = r;
        last = r;
    }
    if (first >= 0)
        changed(first, last, Value, Value);
}

} // namespace Orvane4_4
