#pragma once
// Screens of Qt's offscreen platform for a child of a test program: a file of them,
// read before the child's application object exists, and the QT_QPA_PLATFORM value
// that names it (rerunWithEnvironment, support/AsUser.h).

#include <QFile>
#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string>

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
        entries += QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4, "logicalDpi": 96, "dpr": %5})")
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

} // namespace testsupport
