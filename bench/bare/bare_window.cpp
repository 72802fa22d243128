// The baseline of the start-up benchmark: a bare main window with one widget,
// started as Tallowby is started, quitting after the widget's first paint.

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

namespace {
class FirstPaint : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("bare: total %.2f (ms)\n", m_clock.nsecsElapsed() / 1e6);
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer& m_clock;
    bool m_done = false;
};
} // namespace

int main(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QMainWindow window;
    auto* widget = new QWidget(&window);
    window.setCentralWidget(widget);
    window.resize(986, 646);
    FirstPaint watcher(clock);
    widget->installEventFilter(&watcher);
    window.show();
    return app.exec();
}
