#pragma once
// Screens of Qt's offscreen platform for a child of a test program: a file of them,
// read before the child's application object exists, and the QT_QPA_PLATFORM value
// that names it (rerunWithEnvironment, support/AsUser.h).

#include "support/AsUser.h"

#include <QDir>

#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct OffscreenScreen {
    const char* name;
    QSize size;
    double dpr;
};

// Writes the screens to `path`, side by side from the left, the first the primary;
// false when the file cannot be written.
inline bool writeOffscreenScreens(const QString& path, std::initializer_list<OffscreenScreen> screens)
{
    QStringList entries;
    int x = 0;
    for (const OffscreenScreen& s : screens) {
        entries += QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %5})")
                       .arg(QLatin1String(s.name))
                       .arg(x)
                       .arg(s.size.width())
                       .arg(s.size.height())
                       .arg(s.dpr);
        x += s.size.width();
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly)
           && file.write((QStringLiteral(R"({"screens": [)") + entries.join(QStringLiteral(", ")) + QStringLiteral("]}")).toUtf8()) > 0;
}

// The QT_QPA_PLATFORM value of the offscreen platform with the screens of `path`.
inline std::string offscreenWithScreens(const QString& path)
{
    return "offscreen:configfile=" + path.toStdString();
}

// Runs the current test again in a child (rerunWithEnvironment) on two screens of
// 1024 x 768 at 96 dots per inch, the first (the primary) of ratio `first`, the second
// right of it of ratio `second`; the layout is written into `folder` as `name`.json,
// and `env` is added to the child's environment.
inline UserRunResult rerunOnTwoScreens(const QString& folder, const QString& name, const QString& first,
                                       const QString& second, std::vector<std::pair<std::string, std::string>> env)
{
    const QString config = QDir(folder).filePath(name + QStringLiteral(".json"));
    if (!writeOffscreenScreens(config, {{"first", QSize(1024, 768), first.toDouble()},
                                        {"second", QSize(1024, 768), second.toDouble()}}))
        return {false, -1, "the screens file could not be written: " + config.toStdString()};
    env.emplace_back("QT_QPA_PLATFORM", offscreenWithScreens(config));
    return rerunWithEnvironment(env);
}

} // namespace testsupport
