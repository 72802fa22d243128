#pragma once
// Message boxes through one service: a real modal box in an interactive session,
// a recording sink in tests and whenever no display is attached, so nothing ever
// blocks without a user to answer it.

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

struct MessageBoxCall {
    QString text;
    QString caption;
};

class MessageBox {
public:
    // Shows an OK-only box without icon; returns when it is closed.
    static void show(const QString& text, const QString& caption = QString());

    // The caption used when none is given.
    static QString defaultCaption();

    // Installs a sink that receives every box instead of the screen and returns the
    // sink it replaces; an empty function returns to the automatic choice.
    static std::function<void(const MessageBoxCall&)> setSink(std::function<void(const MessageBoxCall&)> sink);

    // Boxes that went to the built-in recorder (no display and no sink).
    static QStringList recorded();
    static void clearRecorded();
};

// Records every box while alive; restores the previous sink (or the automatic
// choice) when destroyed. Sinks nest: destroy them in reverse order.
class RecordingMessageSink {
public:
    RecordingMessageSink();
    ~RecordingMessageSink();
    RecordingMessageSink(const RecordingMessageSink&) = delete;
    RecordingMessageSink& operator=(const RecordingMessageSink&) = delete;

    const QList<MessageBoxCall>& calls() const { return m_calls; }
    QStringList texts() const;
    void clear() { m_calls.clear(); }

private:
    QList<MessageBoxCall> m_calls;
    std::function<void(const MessageBoxCall&)> m_previous;
};

} // namespace platform
