#pragma once
// Two screens of Qt's offscreen platform side by side, each of its own device pixel
// ratio, for a test run again in a child: the layout goes in a file named before the
// child's application object exists.

#include "support/AsUser.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Runs the current test again in a child (rerunWithEnvironment) on two screens of
// 1024 x 768 at 96 dots per inch, the first (the primary) of ratio `first`, the second
// right of it of ratio `second`; the layout is written into `folder` as `name`.json,
// and `env` is added to the child's environment.
inline UserRunResult rerunOnTwoScreens(const QString& folder, const QString& name, const QString& first,
                                       const QString& second, std::vector<std::pair<std::string, std::string>> env)
{
    const QString config = QDir(folder).filePath(name + QStringLiteral(".json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return {false, -1, "the screens file could not be written: " + config.toStdString()};
    file.write(QStringLiteral(R"({"screens": [
        {"name": "first", "x": 0, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": %1},
        {"name": "second", "x": 1024, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "dpr": %2}]})")
                   .arg(first, second)
                   .toUtf8());
    file.close();
    env.emplace_back("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toStdString());
    return rerunWithEnvironment(env);
}

} // namespace testsupport
