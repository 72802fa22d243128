#pragma once
// A started Tallowby main window for tests: created, shown and activated once, as
// the program starts on a screen large enough for its designed size, with every
// message box recorded.

#include "shell/SetupFrame.h"
#include "shell/frmMain.h"

#include "Orvane4_4.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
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
