#pragma once
// A widget's place as text, "x,y wxh" in its parent: what tests that compare a chart's
// child widgets with those of another chart print and compare.

#include <QRect>
#include <QString>
#include <QWidget>

namespace testsupport {

inline QString placeOf(const QWidget& w)
{
    const QRect g = w.geometry();
    return QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
}

} // namespace testsupport
