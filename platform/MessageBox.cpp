#include "platform/MessageBox.h"

#include "platform/KeptCache.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>

namespace platform {
namespace {
std::function<void(const MessageBoxCall&)>& sinkFn()
{
    static std::function<void(const MessageBoxCall&)> fn;
    return fn;
}
QStringList& recorder()
{
    static QStringList list;
    return list;
}

bool interactive()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString pf = QGuiApplication::platformName();
    return pf != QLatin1String("offscreen") && pf != QLatin1String("minimal");
}
} // namespace

QString MessageBox::defaultCaption()
{
    return QStringLiteral("Orvane4_4");
}

void MessageBox::show(const QString& text, const QString& caption)
{
    // The box, or the host's sink, runs an event loop or the host's code: a steady
    // span of drawing in force reads the screens and fonts anew after it.
    kept::interruptSteady();
    const struct AfterTheBox {
        ~AfterTheBox() { kept::interruptSteady(); }
    } afterTheBox;
    MessageBoxCall call{text, caption.isEmpty() ? defaultCaption() : caption};
    if (sinkFn()) {
        sinkFn()(call);
        return;
    }
    if (!interactive()) {
        recorder().append(call.text);
        return;
    }
    // Plain text always: a message may carry host values, which must not be taken
    // for markup. Qt breaks lines on LF alone.
    QString shown = call.text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(QMessageBox::NoIcon, call.caption, shown, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

std::function<void(const MessageBoxCall&)> MessageBox::setSink(std::function<void(const MessageBoxCall&)> sink)
{
    std::swap(sinkFn(), sink);
    return sink;
}

QStringList MessageBox::recorded() { return recorder(); }
void MessageBox::clearRecorded() { recorder().clear(); }

RecordingMessageSink::RecordingMessageSink()
    : m_previous(MessageBox::setSink([this](const MessageBoxCall& c) { m_calls.append(c); }))
{
}

RecordingMessageSink::~RecordingMessageSink()
{
    MessageBox::setSink(std::move(m_previous));
}

QStringList RecordingMessageSink::texts() const
{
    QStringList out;
    for (const auto& c : m_calls)
        out << c.text;
    return out;
}

} // namespace platform
