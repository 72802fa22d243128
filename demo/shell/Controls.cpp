/*
 * Adapts Qt widgets and QTimer to the signals and values the program's handlers expect. Qt events
 * and signals come in through overrides and connections made in the constructors, and go out as
 * the program's own signals, with mouse data first turned into small integer codes and twips by
 * the helpers near the top. Timer holds the wanted state itself and brings its QTimer into line
 * after each change, and its ticks pass through RunGuarded, so a throwing handler ends in a
 * message box. Where code and user must raise different signals, the choice of Qt signal to
 * connect makes the difference.
 */
#include "shell/Controls.h"

#include "shell/Twips.h"

#include "platform/MessageBox.h"
#include "platform/RuntimeError.h"

#include <QApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>

#include <exception>

namespace tallowby {

// RuntimeError is caught ahead of std::exception so that its number reaches the message even if it
// is also a std::exception. The box opens after the catch blocks have ended.
bool RunGuarded(const QString& what, const std::function<void()>& work)
{
    QString fault;
    try {
        work();
        return true;
    } catch (const platform::RuntimeError& e) {
        fault = QStringLiteral("Run-time error %1: %2").arg(e.number()).arg(e.description());
    } catch (const std::exception& e) {
        fault = QString::fromLocal8Bit(e.what());
    } catch (...) {
        fault = QStringLiteral("unknown failure");
    }
    // Both texts go into one arg() call, so a "%2" inside the name is not taken for a placeholder.
    platform::MessageBox::show(QStringLiteral("%1 failed: %2").arg(what, fault));
    return false;
}

namespace {
// Codes a single button; any other button, such as a back button, gives 0.
short buttonCode(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

// Adds up the buttons held: left and right together give 3.
short buttonsCode(Qt::MouseButtons b)
{
    return short((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

// Shift 1, Ctrl 2, Alt 4, added up: Ctrl with Alt gives 6.
short shiftCode(Qt::KeyboardModifiers m)
{
    return short((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

float twipsX(const QPointF& p)
{
    return float(twips::fromPixelsX(1) * p.x());
}

float twipsY(const QPointF& p)
{
    return float(twips::fromPixelsY(1) * p.y());
}
} // namespace

// ---- Timer ----

Timer::Timer(QObject* parent, int intervalMs, bool enabled) : QObject(parent), m_enabled(enabled), m_interval(intervalMs)
{
    // Qt's default coarse timer may be off by about 5 percent of the interval.
    m_clock.setTimerType(Qt::PreciseTimer);
    connect(&m_clock, &QTimer::timeout, this, &Timer::tick);
    apply(true);
}

void Timer::setEnabled(bool on)
{
    if (on == m_enabled)
        return; // enabling a running timer keeps its count
    m_enabled = on;
    apply(true);
}

void Timer::setInterval(int ms)
{
    // A negative interval counts as 0, which makes apply() stop the clock.
    m_interval = ms < 0 ? 0 : ms;
    apply(true); // a new interval starts a new count at once
}

void Timer::apply(bool restart)
{
    if (m_enabled && m_interval > 0) {
        if (restart || !m_clock.isActive())
            m_clock.start(m_interval);
    } else {
        m_clock.stop();
    }
}

// Tests m_inTick although tick() does too, because tick() cannot report that it did nothing. True
// means a tick ran, even if its handler failed.
bool Timer::fire()
{
    if (!m_enabled || m_interval <= 0 || m_inTick)
        return false;
    tick();
    return true;
}

void Timer::tick()
{
    if (m_inTick)
        return; // the previous tick still runs (a modal box in it pumps events)
    // The flag stays set while RunGuarded shows a failure, so ticks falling due behind that box
    // are dropped, not queued. Clearing it below relies on RunGuarded catching what handlers
    // throw; an escaping exception would leave the timer mute.
    m_inTick = true;
    RunGuarded(objectName().isEmpty() ? QStringLiteral("Timer") : objectName(), [this] { emit Tick(); });
    m_inTick = false;
}

// ---- CheckBox ----

CheckBox::CheckBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent)
{
    // toggled fires on changes only, so setValue(1) on a checked box raises no Click.
    connect(this, &QCheckBox::toggled, this, [this] { emit Click(); });
}

void CheckBox::mouseReleaseEvent(QMouseEvent* event)
{
    QCheckBox::mouseReleaseEvent(event); // a left release toggles first
    // Qt sends the release to the widget that was pressed, even when the pointer has left it; such
    // releases are dropped here.
    if (rect().contains(event->position().toPoint()))
        emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), twipsX(event->position()), twipsY(event->position()));
}

// ---- OptionButton ----

OptionButton::OptionButton(const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
{
    connect(this, &QRadioButton::clicked, this, [this] { emit Click(); });
}

// setChecked does not send clicked, so Click is raised by hand, and only once. It is raised even
// if the button was already selected.
void OptionButton::setValue(bool on)
{
    setChecked(on);
    if (on)
        emit Click();
}

// ---- CommandButton ----

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

void CommandButton::setValue(bool pressed)
{
    // Emits directly instead of calling click(), so it works on a disabled button too.
    if (pressed)
        emit Click();
}

// ---- ComboBox ----

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // activated is sent for the user's choice, not when code changes the index.
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
}

// ---- ExampleTree ----

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
}

ExampleTree::ExampleTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { emit NodeClick(item); });
}

// Parents must be added before their children: an unknown parent key puts the node at the top
// level. Duplicate keys are not refused, and node() then finds the first in tree order.
QTreeWidgetItem* ExampleTree::addNode(const QString& parentKey, const QString& key, const QString& caption)
{
    QTreeWidgetItem* parentNode = parentKey.isEmpty() ? nullptr : node(parentKey);
    auto* item = parentNode ? new QTreeWidgetItem(parentNode) : new QTreeWidgetItem(this);
    item->setText(0, caption);
    item->setData(0, KeyRole, key);
    return item;
}

QTreeWidgetItem* ExampleTree::node(const QString& key) const
{
    for (QTreeWidgetItem* item : nodesInOrder())
        if (keyOf(item) == key)
            return item;
    return nullptr;
}

QString ExampleTree::keyOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

QString ExampleTree::rootKeyOf(const QTreeWidgetItem* item)
{
    while (item && item->parent())
        item = item->parent();
    return keyOf(item);
}

// Lists a parent before its children: A with child B, followed by C, gives A, B, C. The walk is a
// std::function so that it can call itself.
QList<QTreeWidgetItem*> ExampleTree::nodesInOrder() const
{
    QList<QTreeWidgetItem*> out;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        out.append(item);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i));
    return out;
}

QString ExampleTree::selectedKey() const
{
    return keyOf(currentItem());
}

// An unknown key leaves the selection as it was. No NodeClick follows because that signal hangs on
// itemClicked and key presses.
void ExampleTree::selectKey(const QString& key)
{
    if (QTreeWidgetItem* item = node(key)) {
        setCurrentItem(item);
        scrollToItem(item);
    }
}

bool ExampleTree::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        emit MouseMove();
    return QTreeWidget::viewportEvent(event);
}

// Lets Qt move the current node, then compares: a key that leaves it in place, such as Down on the
// last node, raises nothing.
void ExampleTree::keyPressEvent(QKeyEvent* event)
{
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (QTreeWidgetItem* after = currentItem(); after && after != before)
        emit NodeClick(after);
}

void ExampleTree::resizeEvent(QResizeEvent* event)
{
    QTreeWidget::resizeEvent(event);
    if (event->size().height() < event->oldSize().height() && currentItem())
        scrollToItem(currentItem());
}

// ---- RichTextBox ----

RichTextBox::RichTextBox(QWidget* parent) : QTextEdit(parent)
{
    setAcceptRichText(false);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

// Text() returns this string, not the document's content, so edits made in the box do not show up
// in it.
void RichTextBox::setText(const QString& text)
{
    m_text = text;
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
}

// Red sits in the low byte: 0x0000FF is pure red. Merging changes the foreground and leaves other
// character formatting alone.
void RichTextBox::colourAll(int color)
{
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setForeground(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    cursor.mergeCharFormat(format);
    QTextCursor start(document());
    start.movePosition(QTextCursor::Start);
    // Drops any selection before setTextColor, which would otherwise act on the selected text.
    setTextCursor(start);
    // Text typed or set later takes the same colour.
    setTextColor(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
}

// Checks one colour per fragment, since a fragment has a single format. -2 marks that none has
// been seen yet, so an empty text ends as -1.
int RichTextBox::uniformColour() const
{
    int colour = -2;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QColor c = it.fragment().charFormat().foreground().color();
            const int ole = c.red() | (c.green() << 8) | (c.blue() << 16);
            if (colour == -2)
                colour = ole;
            else if (colour != ole)
                return -1;
        }
    }
    return colour == -2 ? -1 : colour;
}

bool RichTextBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        emit MouseMove();
    return QTextEdit::viewportEvent(event);
}

// ---- SplitterBar ----

SplitterBar::SplitterBar(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
}

void SplitterBar::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), twipsX(event->position()), twipsY(event->position()));
}

// A move event has no button of its own, so the held buttons are sent as a sum. During a drag the
// position may lie outside the bar, even below zero.
void SplitterBar::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(buttonsCode(event->buttons()), shiftCode(event->modifiers()), twipsX(event->position()), twipsY(event->position()));
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), twipsX(event->position()), twipsY(event->position()));
}

} // namespace tallowby
