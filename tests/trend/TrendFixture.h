/*
 * Tests derive from the fixture, fill the windows with setProfiles or setSamples, append rows
 * through the control's trend object and then compare samples, log lines and message boxes. The
 * function block turns nested braces into the two-dimensional array that an append takes. The
 * expected log lines are built with the control's own line prefix, and the fixed clock keeps the
 * time in it the same on every run.
 */
#pragma once
// A control with profiles, windows and samples set up directly in its instance state,
// an error log in a temporary folder at a fixed time, and a recording message sink.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/ErrorLog.h"
#include "state/OrvaneCtlInternal.h"
#include "state/ProfileClassInternal.h"
#include "state/SettingInternal.h"
#include "platform/MessageBox.h"
#include "support/ScopedPlatform.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <vector>

namespace trendtest {

using namespace Orvane4_4;

// Rows and columns count from 1: in {{1, 2}, {3, 4}} the 3 is at (2, 1). The first row sets the
// number of columns, so no later row may be longer.
inline platform::Variant block(std::initializer_list<std::initializer_list<platform::Variant>> rows)
{
    // An empty list has no first row to measure.
    const int cols = rows.size() ? int(rows.begin()->size()) : 0;
    auto a = std::make_shared<platform::VariantArray>(1, int(rows.size()), 1, cols);
    int r = 1;
    for (const auto& row : rows) {
        int c = 1;
        for (const auto& v : row)
            a->at(r, c++) = v;
        ++r;
    }
    return platform::Variant(a);
}

class ChartFixture : public ::testing::Test {
public:
    platform::RecordingMessageSink boxes;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};
    // Declared before ctl, so the folder outlives the control that logs into it.
    QTemporaryDir dir;
    Orvane4Ctl ctl;
    ChartState& s = Orvane4Ctl::Internal::state(ctl);

    ChartFixture()
    {
        // Set before logging is enabled, so that the log goes to the temporary folder.
        s.log.LogFolder = dir.path();
        ctl.LogFile()->setEnable(true);
        ctl.LogFile()->setDisplayErrorMsg(true);
        ctl.Trend()->setEnable(true);
    }

    // `windows.size()` profiles, profile q with a window of windows[q] samples
    // holding X = 1..n and Y = 10 * X + q.
    void setProfiles(std::vector<int> windows)
    {
        const int count = int(windows.size());
        s.NumProfiles = short(count);
        s.Profile.resize(std::size_t(count));
        s.m_ChartData.resize(std::size_t(count));
        for (int q = 0; q < count; ++q) {
            auto& p = s.Profile[std::size_t(q)];
            // A profile that already exists is kept, along with its other settings; only its
            // window and samples are set anew.
            if (!p) {
                p = std::make_shared<ProfileClass>();
                ProfileClass::Internal::Class_SetProfileIndex(*p, short(q));
            }
            ProfileClass::Internal::Class_SetXScaleUB(*p, 10);
            ProfileClass::Internal::Class_SetYScaleUB(*p, 10);
            p->setNumSamples(windows[std::size_t(q)]);
            ProfileClass::Internal::Class_ResetNumSamplesChanged(*p);
            ProfileSamples& d = s.m_ChartData[std::size_t(q)];
            d.X.resize(std::size_t(windows[std::size_t(q)]));
            d.Y.resize(d.X.size());
            for (std::size_t i = 0; i < d.X.size(); ++i) {
                d.X[i] = double(i + 1);
                // Adding q tells the profiles apart: the third sample of profile index 1 is 31.
                d.Y[i] = 10.0 * double(i + 1) + q;
            }
            MarkSamplesChanged(s, d);
        }
    }

    void setSamples(int q, std::vector<double> x, std::vector<double> y)
    {
        // The length is read before x is moved from; y must be as long as x.
        s.Profile[std::size_t(q)]->setNumSamples(int(x.size()));
        ProfileClass::Internal::Class_ResetNumSamplesChanged(*s.Profile[std::size_t(q)]);
        s.m_ChartData[std::size_t(q)].X = std::move(x);
        s.m_ChartData[std::size_t(q)].Y = std::move(y);
        MarkSamplesChanged(s, s.m_ChartData[std::size_t(q)]);
    }

    QStringList logLines() const
    {
        QFile f(ErrorLogPath(dir.path()));
        // A log that was never written reads as no lines.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"));
        // Drops the empty piece after the last line break.
        lines.removeAll(QString());
        return lines;
    }

    // The exact lines of the two reporters.
    QString messageLine(const QString& procedure, const QString& message) const
    {
        return LogLinePrefix(ctl.LogFile().get()) + QStringLiteral(" Error message: (") + procedure + QStringLiteral(") ") + message;
    }
    QString runtimeLine(const QString& procedure, const QString& step, int number) const
    {
        // Has the shape "(procedure - step) 9 description", after the prefix.
        return LogLinePrefix(ctl.LogFile().get()) + QStringLiteral(" (") + procedure + QStringLiteral(" - ") + step + QStringLiteral(") ")
            + QString::number(number) + QLatin1Char(' ') + platform::RuntimeError::describe(number);
    }
};

} // namespace trendtest
