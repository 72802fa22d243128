#pragma once
// A setting object's reporting surroundings: a log folder of its own, a LogClass that
// logs and shows boxes, a fixed clock, and a sink that records every message box.

#include "Orvane4_4.h"
#include "state/SettingInternal.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace settings_test {

using namespace Orvane4_4;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setClock([this] { return clockTime; });
        log->setFormName(QStringLiteral("frmMain"));
        log->setCTRLInstName(QStringLiteral("Orvane4Ctl1"));
        log->setEnable(true);
        log->setDisplayErrorMsg(true);
    }
    void TearDown() override { platform::setClock({}); }

    // Gives a checking object the control's log context.
    void attach(CheckingSetting& s) { CheckingSetting::Internal::Class_SetLogContext(s, dir.path(), log); }

    QString logPath() const { return dir.path() + QStringLiteral("/OrvaneERR.log"); }

    // The log's lines (each written with CR LF), empty when there is no file.
    QStringList logLines() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromLocal8Bit(f.readAll());
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }

    QString expectedLine(const QString& procedure, const QString& message) const
    {
        return QStringLiteral("[frmMain.Orvane4Ctl1] ") + platform::dateTimeText(clockTime) + QStringLiteral(" Error message: (")
            + procedure + QStringLiteral(") ") + message;
    }
    static QString expectedBox(const QString& procedure, const QString& message)
    {
        return QLatin1Char('(') + procedure + QStringLiteral(") - ") + message;
    }

    // Exactly one report so far, in the box and in the log, with these texts.
    void expectOneReport(const QString& procedure, const QString& message)
    {
        ASSERT_EQ(boxes.calls().size(), 1) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(boxes.calls().front().text, expectedBox(procedure, message));
        EXPECT_EQ(boxes.calls().front().caption, platform::MessageBox::defaultCaption());
        EXPECT_EQ(logLines(), QStringList{expectedLine(procedure, message)});
    }
    void expectNoReport()
    {
        EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(QFile::exists(logPath()));
    }

    static QStringList names(const QSignalSpy& spy)
    {
        QStringList out;
        for (const auto& args : spy)
            out << args.at(0).toString();
        return out;
    }

    QTemporaryDir dir;
    // A time with a seconds part, so the line shows the full date and time.
    QDateTime clockTime{QDate(2024, 3, 5), QTime(14, 7, 9)};
    std::shared_ptr<LogClass> log = std::make_shared<LogClass>();
    platform::RecordingMessageSink boxes;
};

} // namespace settings_test
