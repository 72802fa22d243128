#pragma once
// Shared fixture of the setting-class tests: a recording message-box sink, a log
// context in a temporary folder with a fixed clock, and a recorder that writes down
// every signal of the objects it watches, in the order they arrive.

#include "support/PrintQString.h"
#include "Orvane4_4.h"
#include "state/SettingInternal.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>


namespace settings2 {

// Records "<objectName>.<signal>" (and "(<text>)" for PropertyChanged) for every
// signal of the watched objects.
class SignalRecorder : public QObject {
    Q_OBJECT
public:
    void watch(QObject& o)
    {
        const QMetaObject* mo = o.metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() != QMetaMethod::Signal)
                continue;
            const bool text = m.parameterCount() == 1 && m.parameterType(0) == QMetaType::QString;
            const QMetaMethod slot = metaObject()->method(metaObject()->indexOfSlot(text ? "hitText(QString)" : "hit()"));
            connect(&o, m, this, slot);
        }
    }
    QStringList events;

public slots:
    void hit() { events << name(); }
    void hitText(const QString& t) { events << name() + QLatin1Char('(') + t + QLatin1Char(')'); }

private:
    QString name() const
    {
        return sender()->objectName() + QLatin1Char('.')
            + QString::fromLatin1(sender()->metaObject()->method(senderSignalIndex()).name());
    }
};

// One object of every class, named for the recorder, which watches them all.
struct Objects {
    Orvane4_4::CrossHairsClass cross;
    Orvane4_4::LegendClass legend;
    Orvane4_4::ScrollbarClass scroll;
    Orvane4_4::YStackClass stack;
    Orvane4_4::PrintClass print;
    Orvane4_4::TrendClass trend;
    Orvane4_4::ToolbarClass toolbar;
    Orvane4_4::ToolbarButtonClass& buttons = *toolbar.Buttons();
    SignalRecorder rec;

    Objects()
    {
        const std::pair<QObject*, const char*> named[] = {{&cross, "cross"}, {&legend, "legend"}, {&scroll, "scroll"},   {&stack, "stack"},
                                                          {&print, "print"}, {&trend, "trend"},   {&toolbar, "toolbar"}, {&buttons, "buttons"}};
        for (const auto& [o, n] : named) {
            o->setObjectName(QLatin1String(n));
            rec.watch(*o);
        }
    }
    // Gives every checking object the fixture's log context.
    template <class Attach>
    void attachAll(Attach&& attach)
    {
        attach(cross);
        attach(stack);
        attach(trend);
        attach(toolbar);
        attach(buttons);
    }
};

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
        log->setFormName(QStringLiteral("frmMain"));
        log->setCTRLInstName(QStringLiteral("Orvane4Ctl1"));
        log->setEnable(true);
        log->setDisplayErrorMsg(true);
    }
    void TearDown() override { platform::setClock({}); }

    void attach(Orvane4_4::CheckingSetting& s)
    {
        Orvane4_4::CheckingSetting::Internal::Class_SetLogContext(s, dir.path(), log);
    }

    QString logPath() const { return dir.path() + QStringLiteral("/OrvaneERR.log"); }

    QStringList logLines() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QString all = QString::fromLocal8Bit(f.readAll());
        QStringList lines = all.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QString expectedLine(const QString& procedure, const QString& message) const
    {
        return QStringLiteral("[frmMain.Orvane4Ctl1] ") + platform::dateTimeText(platform::now()) + QStringLiteral(" Error message: (")
            + procedure + QStringLiteral(") ") + message;
    }

    // Exactly one report of the given rejection, both as a box and as a log line.
    void expectOneReport(const QString& procedure, const QString& message, const QString& context = QString())
    {
        EXPECT_EQ(sink.texts(), QStringList{QLatin1Char('(') + procedure + QStringLiteral(") - ") + message}) << qPrintable(context);
        EXPECT_EQ(logLines(), QStringList{expectedLine(procedure, message)}) << qPrintable(context);
    }

    void resetReports()
    {
        sink.clear();
        QFile::remove(logPath());
    }

    platform::RecordingMessageSink sink;
    QTemporaryDir dir;
    std::shared_ptr<Orvane4_4::LogClass> log = std::make_shared<Orvane4_4::LogClass>();
};

} // namespace settings2
