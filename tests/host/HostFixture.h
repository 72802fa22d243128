#pragma once
// A host's view of the control: only the public header, a container of the host's
// own, the message-box sink, and the error log in a folder of its own.

#include "support/PrintQString.h"
#include "Orvane4_4.h"
// The container interface is the host's side of the hosting contract; the public
// header only names it, so a host that supplies its own includes it as well.
#include "platform/Container.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>


namespace hosttest {

// The host form "frmMain" holding the control "Orvane4Ctl1"; it counts the
// property-changed notifications it receives, in order.
class HostContainer : public platform::Container {
public:
    QString extenderName() const override { return QStringLiteral("Orvane4Ctl1"); }
    QString parentName() const override { return QStringLiteral("frmMain"); }
    bool userMode() const override { return true; }
    void propertyChanged(const QString& name) override { notifications << name; }

    QStringList notifications;
};

class Host : public ::testing::Test {
protected:
    Host()
    {
        // The log folder is the current folder when the control is created.
        const QString saved = QDir::currentPath();
        QDir::setCurrent(folder.path());
        ctl = std::make_unique<Orvane4_4::Orvane4Ctl>(nullptr, &container);
        QDir::setCurrent(saved);
        ctl->resize(640, 480);
        container.notifications.clear();
    }

    QString logPath() const { return folder.path() + QStringLiteral("/OrvaneERR.log"); }

    QStringList logLines() const
    {
        QFile f(logPath());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Whether one log line reports `message` under `procedure` for this host's control.
    bool logged(const QString& procedure, const QString& message) const
    {
        const QString tail = QStringLiteral(" Error message: (") + procedure + QStringLiteral(") ") + message;
        for (const QString& line : logLines())
            if (line.startsWith(QStringLiteral("[frmMain.Orvane4Ctl1] ")) && line.endsWith(tail))
                return true;
        return false;
    }

    bool boxed(const QString& procedure, const QString& message) const
    {
        return boxes.texts().contains(QStringLiteral("(") + procedure + QStringLiteral(") - ") + message);
    }

    void enableLog()
    {
        ctl->LogFile()->setEnable(true);
        container.notifications.clear();
    }

    platform::RecordingMessageSink boxes;
    QTemporaryDir folder;
    HostContainer container;
    std::unique_ptr<Orvane4_4::Orvane4Ctl> ctl;
};

// A 2-D host array with the given bounds, every cell Empty.
inline std::shared_ptr<platform::VariantArray> hostArray(int rowLo, int rowHi, int colLo, int colHi)
{
    return std::make_shared<platform::VariantArray>(rowLo, rowHi, colLo, colHi);
}

inline std::shared_ptr<platform::VariantArray> arrayOf(const platform::Variant& v)
{
    return v.isArray() ? v.toArray() : nullptr;
}

constexpr double kNull = 1.79E+308;

} // namespace hosttest
