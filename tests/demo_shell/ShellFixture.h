#pragma once
// A started Tallowby main window for tests: created, shown and activated once, as
// the program starts on a screen large enough for its designed size, with every
// message box recorded.

#include "shell/SetupFrame.h"
#include "shell/Twips.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace shelltest {

// The data files the build writes beside Tallowby.
inline QStringList BuildDataFolders()
{
    return {QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/Data")).absolutePath()};
}

// How many pixels of `picture` (a grab of `window`) inside the place of `w` have
// the colour `colour`; none when `w` is hidden.
inline int PixelsOfColour(const QImage& picture, const QWidget* window, const QWidget* w, QColor colour)
{
    if (!w->isVisible())
        return 0;
    const QRect place = QRect(w->mapTo(window, QPoint()), w->size()).intersected(picture.rect());
    int n = 0;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            n += picture.pixelColor(x, y) == colour;
    return n;
}

// In the text-and-chart view: the option bar, the tree and description, the
// splitter, the chart panel and the status bar lie one below the other and fill
// the inner area; the chart keeps its least height, its toolbar and, below it,
// part of its plot.
inline void ExpectPanesShareTheHeight(tallowby::frmMain& form)
{
    namespace tw = tallowby::twips;
    const int bar = form.picSelectContainer->geometry().bottom() + 1;
    EXPECT_EQ(form.TreeView->y(), bar);
    EXPECT_EQ(form.txtDescription->geometry(), QRect(form.TreeView->geometry().topRight() + QPoint(1, 0),
                                                     QSize(form.txtDescription->width(), form.TreeView->height())));
    EXPECT_EQ(form.imgSplitter->y(), form.TreeView->geometry().bottom() + 1);
    EXPECT_EQ(form.picChart->y(), form.imgSplitter->geometry().bottom() + 1);
    EXPECT_EQ(form.picChart->geometry().bottom() + 1, form.StatusBar->y());
    EXPECT_EQ(form.StatusBar->geometry().bottom(), form.client->height() - 1);
    EXPECT_GE(form.picChart->height(), tw::toPixelsY(tallowby::frmMain::MinChartHeight));
    EXPECT_TRUE(form.picChart->isVisible());
    // In twips from the chart's top: the toolbar above the first stack, the stack
    // inside the chart.
    const auto toolbar = form.Orvane4Ctl1->Toolbar();
    const auto stack = form.Orvane4Ctl1->YStack(1);
    ASSERT_TRUE(toolbar->Visible());
    EXPECT_LE(toolbar->Top() + toolbar->Height(), stack->Top());
    EXPECT_GE(tw::toPixelsY(stack->Height()), 20) << "the plot shows";
    EXPECT_LE(stack->Top() + stack->Height(), tw::Height(form.Orvane4Ctl1));
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setTwipsPerPixelOverride(15, 15);
        tallowby::ResetRnd();
        form = std::make_unique<tallowby::frmMain>(BuildDataFolders());
        // The test platform's screen is smaller than the window's designed size.
        form->resize(tallowby::frmMain::designedSize());
        form->show();
        form->Form_Activate();
    }
    void TearDown() override
    {
        form.reset();
        platform::setTwipsPerPixelOverride(0, 0);
    }

    Orvane4_4::Orvane4Ctl& chart() { return *form->Orvane4Ctl1; }

    platform::RecordingMessageSink boxes;
    std::unique_ptr<tallowby::frmMain> form;
};

} // namespace shelltest
