#pragma once
// What an item view shows of its cells, as a user reads them.

#include <QAbstractItemView>
#include <QBrush>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <QStyle>

namespace testsupport {

// The width a cell of `view` needs to show `text` whole: the text in the view's font
// and the style's text margin on either side, the room the style leaves before it
// elides the text.
inline int CellWidthFor(const QAbstractItemView& view, const QString& text)
{
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    return QFontMetrics(view.font()).horizontalAdvance(text) + 2 * margin;
}

// The rows of the view's model, and a cell's text, text colour and picture (a null
// picture where it has none).
inline int RowCount(const QAbstractItemView& view)
{
    return view.model()->rowCount();
}
inline QString CellText(const QAbstractItemView& view, int row, int column)
{
    return view.model()->index(row, column).data(Qt::DisplayRole).toString();
}
inline QColor CellColor(const QAbstractItemView& view, int row, int column)
{
    return view.model()->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
}
inline QImage CellPicture(const QAbstractItemView& view, int row, int column)
{
    return view.model()->index(row, column).data(Qt::DecorationRole).value<QImage>();
}

} // namespace testsupport
