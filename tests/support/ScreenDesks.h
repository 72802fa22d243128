#pragma once
// Desks of two screens of Qt's offscreen platform, each screen of its own device pixel
// ratio, for tests of a chart on one screen or moved between them. The screens are read
// from a file named before the application object exists, so a test runs each desk in
// a child of its program (rerunOnTwoScreens): the child draws and saves its pictures
// (or checks what it sees itself); the parent starts the children and compares.

#include "support/AsUser.h"
#include "support/OffscreenScreens.h"
#include "support/PixelDifference.h"
#include "support/Waits.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Two screens side by side of 1024 x 768, the first the primary.
struct Desk {
    const char* name;
    double first, second;
};

inline constexpr char kDeskVariable[] = "SCREEN_DESK";
inline constexpr char kDeskFolderVariable[] = "SCREEN_DESK_FOLDER";

// In the child of a desk: that desk, its screens checked to be those of the desk
// (a failed check fails the child); null in the parent or in a child of another test.
template <std::size_t N>
const Desk* deskOfThisChild(const Desk (&desks)[N])
{
    if (!inRerunChild())
        return nullptr;
    for (const Desk& desk : desks)
        if (qEnvironmentVariable(kDeskVariable) == QLatin1String(desk.name)) {
            const QList<QScreen*> screens = QGuiApplication::screens();
            EXPECT_EQ(screens.size(), 2);
            if (screens.size() != 2)
                return nullptr;
            EXPECT_EQ(screens[0]->devicePixelRatio(), desk.first);
            EXPECT_EQ(screens[1]->devicePixelRatio(), desk.second);
            return &desk;
        }
    return nullptr;
}

// The folder the parent handed its children for their pictures.
inline QString deskFolder()
{
    return qEnvironmentVariable(kDeskFolderVariable);
}

// In the parent: runs the current test again on each desk, in a child each, with
// `folder` for their pictures; each child must end well.
template <std::size_t N>
void runOnEveryDesk(const Desk (&desks)[N], const QString& folder)
{
    for (const Desk& desk : desks) {
        const UserRunResult run =
            rerunOnTwoScreens(folder, QLatin1String(desk.name), QString::number(desk.first), QString::number(desk.second),
                              {{kDeskFolderVariable, folder.toStdString()}, {kDeskVariable, desk.name}});
        EXPECT_TRUE(run.started) << run.output;
        EXPECT_EQ(run.exitCode, 0) << desk.name << ": " << run.output;
    }
}

// In the parent: runs the current test again in one child on two screens, the first
// (the primary) of ratio 1, the second of ratio 2; the child must end well.
inline void rerunOnScreensOfOneAndTwo()
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const UserRunResult run =
        rerunOnTwoScreens(folder.path(), QStringLiteral("screens"), QStringLiteral("1"), QStringLiteral("2"), {});
    ASSERT_TRUE(run.started) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

// Puts a window on a screen, near its top left corner, and lets the move settle.
inline void placeOn(QWidget& window, QScreen* screen)
{
    window.setScreen(screen);
    window.move(screen->geometry().topLeft() + QPoint(20, 20));
    settleEvents();
}

// What a window shows once the events, paints and the calls they queue have run, as
// between two actions of a user: its device pixels.
inline QImage settledShot(QWidget& window)
{
    settleEvents();
    QImage image = window.grab().toImage();
    image.setDevicePixelRatio(1);
    return image;
}

// The file of a picture that the child of `desk` saves: what it shows of case `kase`
// after `shot`.
inline QString shotFile(const QString& folder, const Desk& desk, const char* kase, const char* shot)
{
    return QDir(folder).filePath(QStringLiteral("%1-%2-%3.png").arg(QLatin1String(desk.name), QLatin1String(kase), QLatin1String(shot)));
}

// A desk of the table whose first (primary) screen has `ratio`; null when none has.
template <std::size_t N>
const Desk* deskWithPrimaryOf(const Desk (&desks)[N], double ratio)
{
    for (const Desk& desk : desks)
        if (desk.first == ratio)
            return &desk;
    return nullptr;
}

// Expects two saved pictures to be alike, device pixel for device pixel.
inline void expectSamePictures(const QString& file, const QString& expected, const std::string& what)
{
    const QImage a(file), b(expected);
    ASSERT_FALSE(a.isNull()) << what << ": " << file.toStdString();
    ASSERT_FALSE(b.isNull()) << what << ": " << expected.toStdString();
    EXPECT_EQ(describe(pixelDifference(a, b)), QString()) << what;
}

} // namespace testsupport
