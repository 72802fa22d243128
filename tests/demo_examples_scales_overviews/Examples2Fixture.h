#pragma once
// The started form of the shell tests, plus read-back rows for the tables of
// settings: each row reads one value from the form after an example was shown and
// prints it, so a failing row names the setting and both values.

#include "demo_shell/ShellFixture.h"

#include "platform/Color.h"

#include <QString>

#include <functional>
#include <string>
#include <type_traits>

namespace ex2test {

using platform::RGB;

inline std::string Show(bool value)
{
    return value ? "True" : "False";
}
inline std::string Show(const QString& value)
{
    return '"' + value.toStdString() + '"';
}
inline std::string Show(const char* value)
{
    return Show(QString::fromUtf8(value));
}
template <class T>
    requires(std::is_arithmetic_v<T> || std::is_enum_v<T>)
std::string Show(T value)
{
    return QString::number(double(value), 'g', 17).toStdString();
}

// A plain function: the tables' readers capture nothing, and hundreds of them as
// std::function instances cost the compiler more than the test costs to run.
using Read = std::string (*)(tallowby::frmMain&);

// One setting: its name, how to read it, and the value it must have: given, or
// (for a copy) read from its source.
struct Setting {
    std::string name;
    Read read;
    std::string expected;
    Read source;
};

// A setting of the chart: CHART(YGrid(1)->LineColor(), RGB(0, 170, 0)).
#define CHART(expr, value)                                                                                             \
    ex2test::Setting{#expr, [](tallowby::frmMain& f) { return ex2test::Show(f.Orvane4Ctl1->expr); },                 \
                     ex2test::Show(value), nullptr}
// A copy of another setting of the chart, compared with its source.
#define SAME(expr, source)                                                                                             \
    ex2test::Setting{#expr " same as " #source, [](tallowby::frmMain& f) { return ex2test::Show(f.Orvane4Ctl1->expr); }, \
                     std::string(), [](tallowby::frmMain& f) { return ex2test::Show(f.Orvane4Ctl1->source); }}
// A control or field of the form.
#define HOST(expr, value)                                                                                              \
    ex2test::Setting{#expr, [](tallowby::frmMain& f) { return ex2test::Show(f.expr); }, ex2test::Show(value), nullptr}

class Examples2Test : public shelltest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        boxes.clear();
    }

    // Y values of profile p as stored, 1-based like the chart.
    double y(short p, int i) { return chart().ProfileYDataView(p)[std::size_t(i - 1)]; }
    double x(short p, int i) { return chart().ProfileXDataView(p)[std::size_t(i - 1)]; }
};

// The description's lines, split at CR LF.
inline QStringList Lines(const QString& text)
{
    return text.split(QStringLiteral("\r\n"));
}

} // namespace ex2test
