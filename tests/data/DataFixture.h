/*
 * Tests built on DataTest drive the control through its public setters and getters, then look past
 * them at the sample vectors in its internal state. setProfiles comes before fill, X and Y, which
 * index the vectors it makes. Log lines are read back from disk and compared with text that
 * messageLine and failureLine build from the same stopped clock. Boxes and notifications pile up
 * until a test clears them.
 */
#pragma once
// A control in a fresh log folder, with the clock stopped, boxes recorded and the
// property-changed notifications counted, and a way to give it any set of profiles.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "state/ProfileClassInternal.h"
#include "platform/Clock.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"

#include "support/ScopedPlatform.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace data_test {

using namespace Orvane4_4;
using platform::Variant;
using platform::VariantArray;

// The two names appear in each expected log line, so a change here needs the same change in
// prefix().
class RecordingContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmMain"); }
    bool userMode() const override { return true; }
    void propertyChanged(const QString& name) override { changed << name; }
    QStringList changed;
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ctl = std::make_unique<Orvane4Ctl>(nullptr, &container);
        s().log.LogFolder = dir.path();
        ctl->LogFile()->setEnable(true);
        ctl->LogFile()->setDisplayErrorMsg(true);
        // Both clears come last, so a test counts what its own calls cause and nothing from the
        // construction or the log settings above.
        boxes.clear();
        container.changed.clear();
    }

    ChartState& s() { return Orvane4Ctl::Internal::state(*ctl); }

    // Replaces the profiles by ones with these sample counts, all samples 0 and
    // sized already (no resize pending).
    void setProfiles(const std::vector<int>& samples)
    {
        ChartState& st = s();
        st.NumProfiles = short(samples.size());
        st.Profile.clear();
        st.m_ChartData.assign(samples.size(), ProfileSamples{});
        for (std::size_t i = 0; i < samples.size(); ++i) {
            auto p = std::make_shared<ProfileClass>();
            ProfileClass::Internal::Class_SetProfileIndex(*p, short(i));
            p->setNumSamples(samples[i]);
            // Setting the count marks it as changed. The mark is taken off because the vectors get
            // their final size right below.
            ProfileClass::Internal::Class_ResetNumSamplesChanged(*p);
            st.Profile.push_back(p);
            st.m_ChartData[i].X.assign(std::size_t(samples[i]), 0.0);
            st.m_ChartData[i].Y.assign(std::size_t(samples[i]), 0.0);
        }
    }

    // Fills X of profile p (from 1) with base + row and Y with -(base + row).
    void fill(int p, double base)
    {
        ProfileSamples& d = s().m_ChartData[std::size_t(p - 1)];
        for (std::size_t i = 0; i < d.X.size(); ++i) {
            // fill(2, 20) gives profile 2 the X values 21, 22, 23 and the Y values -21, -22, -23.
            d.X[i] = base + double(i + 1);
            d.Y[i] = -(base + double(i + 1));
        }
        // The writes above go round the setters, so the change has to be marked by hand.
        MarkSamplesChanged(s(), d);
    }

    std::vector<double>& X(int p) { return s().m_ChartData[std::size_t(p - 1)].X; }
    std::vector<double>& Y(int p) { return s().m_ChartData[std::size_t(p - 1)].Y; }

    QString logPath() const { return dir.filePath(QStringLiteral("OrvaneERR.log")); }
    QStringList logLines() const
    {
        QFile f(logPath());
        // A log that was never written reads as no lines, so tests can expect silence without a
        // file.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(f.readAll());
        // Without this the split would end in an empty entry: "a\r\nb\r\n" must give two lines.
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }
    void clearLog()
    {
        // ErrorMsgShown and container.changed keep their values; a test that depends on them
        // resets them itself.
        QFile::remove(logPath());
        boxes.clear();
    }

    QString prefix() const { return QStringLiteral("[frmMain.Orvane4Ctl1] ") + platform::dateTimeText(platform::now()); }
    QString messageLine(const QString& procedure, const QString& message) const
    {
        return prefix() + QStringLiteral(" Error message: (") + procedure + QStringLiteral(") ") + message;
    }
    QString failureLine(const QString& procedure, const QString& step, int number) const
    {
        return prefix() + QStringLiteral(" (") + procedure + QStringLiteral(" - ") + step + QStringLiteral(") ") + QString::number(number)
            + QLatin1Char(' ') + platform::RuntimeError::describe(number);
    }

    QTemporaryDir dir;
    testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    platform::RecordingMessageSink boxes;
    RecordingContainer container;
    // Declared last and so destroyed first, while the container it points to still exists.
    std::unique_ptr<Orvane4Ctl> ctl;
};

// A 2-D host array with the given bounds, every cell a Double from f(row, column).
template <class F>
Variant makeArray(int r0, int r1, int c0, int c1, F&& f)
{
    auto a = std::make_shared<VariantArray>(r0, r1, c0, c1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            a->at(r, c) = f(r, c);
    return Variant(a);
}

// Row and column can be read off the value: row 3, column 2 gives 302.
inline double cellValue(int r, int c) { return r * 100.0 + c; }

} // namespace data_test
