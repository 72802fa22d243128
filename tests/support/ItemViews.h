#pragma once
// What an item view shows of its cells, as a user reads them.

#include <QAbstractItemView>
#include <QFontMetrics>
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

} // namespace testsupport
