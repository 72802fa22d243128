#pragma once
// The started Tallowby window with the examples of the Introduction, Lines &
// Markers, Crosshairs & Hatching and first Scales branches, and what their tests share.

#include "demo_shell/ShellFixture.h"

#include "shell/DataFiles.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace examplestest {

using shelltest::ShellTest;

// The example nodes of these branches, as the tree keys them.
inline const std::vector<const char*>& ExampleKeys()
{
    static const std::vector<const char*> keys = {"C001", "C002", "C003", "C005", "C021", "C022", "C023",
                                                  "C024", "C025", "C026", "C027", "C041", "C042", "C043",
                                                  "C061", "C062", "C063", "C064", "C065", "C066", "C067"};
    return keys;
}

inline short KeyNumber(const char* key)
{
    return short(QString::fromLatin1(key).mid(1).toInt());
}

// A colour as the chart stores it.
constexpr int Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

// The lines of a description, split at CR LF.
inline QStringList DescriptionLines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

// A source of random values that replays `values` and counts the draws; past the
// end it repeats the last value.
struct ScriptedRnd {
    std::vector<float> values;
    int draws = 0;
    float next()
    {
        const float v = values.empty() ? 0.5f : values[std::size_t(std::min<int>(draws, int(values.size()) - 1))];
        ++draws;
        return v;
    }
};

} // namespace examplestest
