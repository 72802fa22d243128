#pragma once
// What a user does with the chart's toolbar and mouse in the tests of this folder:
// a click on a toolbar button, and a zoom drawn as a rubber band.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Toolbar.h"
#include "platform/draw/PictureBox.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace toolbar_mouse {

// What happens between two actions of the user: posted paints, queued calls.
inline void settle()
{
    QCoreApplication::processEvents();
}

inline void click(Orvane4_4::Orvane4Ctl& ctl, const char* key)
{
    QWidget* button = Orvane4_4::Orvane4Ctl::Internal::state(ctl).PicToolbar->findChild<QWidget*>(QString::fromLatin1(key));
    ASSERT_TRUE(button) << key;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
}

// A rubber band drawn with the mouse from column x of the plot, a fifth of its height
// down, to its middle column, seven tenths down; x < 0 starts it a quarter across.
inline void zoomWithTheMouse(Orvane4_4::Orvane4Ctl& ctl, int x = -1)
{
    click(ctl, "ZoomInOut");
    QWidget& plot = *Orvane4_4::Orvane4Ctl::Internal::state(ctl).GraphPictureVisible;
    const QPoint from(x < 0 ? plot.width() / 4 : x, plot.height() / 5), to(plot.width() / 2, plot.height() * 7 / 10);
    QTest::mousePress(&plot, Qt::LeftButton, {}, from);
    QTest::mouseMove(&plot, (from + to) / 2);
    QTest::mouseMove(&plot, to);
    QTest::mouseRelease(&plot, Qt::LeftButton, {}, to);
    settle();
    click(ctl, "ZoomInOut");
}

} // namespace toolbar_mouse
