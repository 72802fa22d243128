/*
 * Builds a fresh control for each test and watches it through recorders: a message sink for the
 * boxes, a container for the change notifications, and the log file read back from the temporary
 * folder. SetUp clears the two recorders once reporting is switched on, so a test begins with both
 * empty. A test with several cases calls resetReports before each one, acts on the control, then
 * compares with expectOneReport or expectNoReport.
 */
#pragma once
// Fixture of the configuration-property tests: a control created offscreen in a
// temporary folder (its log folder), with a fixed clock, logging enabled, message
// boxes recorded and a container that writes down every property-changed
// notification.

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/OrvaneCtlInternal.h"
#include "platform/Clock.h"
#include "platform/Container.h"
#include "platform/MessageBox.h"
#include "support/ScopedPlatform.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace configtest {

class RecordingContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmMain"); }
    bool userMode() const override { return true; }
    void propertyChanged(const QString& name) override { names << name; }

    QStringList names;
};

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        savedCurrent = QDir::currentPath();
        // The folder changes before the control is created, because logPath expects the log there;
        // TearDown undoes it.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        ctl = std::make_unique<Orvane4_4::Orvane4Ctl>(nullptr, &container);
        ctl->LogFile()->setEnable(true);
        ctl->LogFile()->setDisplayErrorMsg(true);
        sink.clear();
        container.names.clear();
    }
    void TearDown() override
    {
        // The control goes first, while its container and folder still exist. Leaving the folder
        // then lets QTemporaryDir delete it on platforms that refuse to remove the current folder.
        ctl.reset();
        QDir::setCurrent(savedCurrent);
    }

    Orvane4_4::ChartState& state() { return Orvane4_4::Orvane4Ctl::Internal::state(*ctl); }

    QString logPath() const { return dir.path() + QStringLiteral("/OrvaneERR.log"); }

    QStringList logLines() const
    {
        QFile f(logPath());
        // A log that was not written counts as no lines.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(f.readAll()).split(QStringLiteral("\r\n"));
        // A line ends in CR LF, so "a\r\nb\r\n" splits into a, b and an empty piece, which is
        // dropped.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Exactly this one report, as a box and as a log line, and nothing else.
    void expectOneReport(const QString& procedure, const QString& message, const QString& context = QString())
    {
        EXPECT_EQ(sink.texts(), QStringList{QLatin1Char('(') + procedure + QStringLiteral(") - ") + message}) << qPrintable(context);
        // The fixed clock makes the time stamp predictable, and the prefix is built from the
        // container's parent and extender names.
        EXPECT_EQ(logLines(), QStringList{QStringLiteral("[frmMain.Orvane4Ctl1] ") + platform::dateTimeText(platform::now())
                                          + QStringLiteral(" Error message: (") + procedure + QStringLiteral(") ") + message})
            << qPrintable(context);
    }

    void expectNoReport(const QString& context = QString())
    {
        EXPECT_TRUE(sink.texts().isEmpty()) << qPrintable(context) << " " << qPrintable(sink.texts().join(u'|'));
        EXPECT_TRUE(logLines().isEmpty()) << qPrintable(context) << " " << qPrintable(logLines().join(u'|'));
    }

    void resetReports()
    {
        sink.clear();
        QFile::remove(logPath());
        container.names.clear();
    }

    testsupport::FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))};
    platform::RecordingMessageSink sink;
    QTemporaryDir dir;
    QString savedCurrent;
    RecordingContainer container;
    // Declared after the container it is given a pointer to, so it is destroyed before it.
    std::unique_ptr<Orvane4_4::Orvane4Ctl> ctl;
};

} // namespace configtest
