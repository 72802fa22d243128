#pragma once
// The form's controls where Qt's own widgets behave differently from what the
// program relies on. Each keeps the Qt widget's behaviour and adds the program's:
// - Timer: interval 0 never fires; enabling a running timer does not restart it;
//   a new interval applies at once; no tick starts while the previous one runs
//   (a modal box inside a tick lets the event loop run).
// - CheckBox: Click whenever the state changes, by the user or by code;
//   MouseUp for any button released over the box.
// - OptionButton: Click when the user picks it and whenever code selects it.
// - CommandButton: setValue(true) from code raises Click as a press would.
// - ComboBox: editable; Click only when the user picks an entry of the list;
//   setText from code raises nothing.
// - ExampleTree: nodes with keys; NodeClick for a node the user clicks or moves
//   to with the keyboard, never for a selection made by code.
// - RichTextBox: keeps the text assigned to it as a string (CR LF line ends kept)
//   and shows it as plain text.
// - SplitterBar: a thin bar with the north-south pointer that reports its mouse
//   events in twips.
// Every handler connected to these signals runs inside a guard: a failure is
// shown in one box naming the handler and never leaves the event loop.

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

namespace tallowby {

// Runs `work` and turns any exception into one message box naming `what`.
// Returns false when `work` failed.
bool RunGuarded(const QString& what, const std::function<void()>& work);

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr, int intervalMs = 0, bool enabled = false);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);
    int Interval() const { return m_interval; }
    void setInterval(int ms);

    // True while the timer would tick (enabled with an interval above 0).
    bool isRunning() const { return m_clock.isActive(); }
    // Milliseconds to the next tick, -1 when none is due.
    int remainingTime() const { return m_clock.remainingTime(); }
    // One tick as the clock would give it now (tests); false when none would run.
    bool fire();

signals:
    void Tick();

private:
    void apply(bool restart);
    void tick();

    QTimer m_clock;
    bool m_enabled = false;
    int m_interval = 0;
    bool m_inTick = false;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& caption, QWidget* parent = nullptr);

    // 0 unchecked, 1 checked.
    int Value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }

signals:
    void Click();
    void MouseUp(short Button, short Shift, float X, float Y);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption, QWidget* parent = nullptr);

    bool Value() const { return isChecked(); }
    void setValue(bool on);

signals:
    void Click();
};

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

    // Pressing by code: true raises Click at once.
    void setValue(bool pressed);

signals:
    void Click();
};

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    QString Text() const { return currentText(); }
    void setText(const QString& text) { setEditText(text); }

signals:
    void Click();
};

class ExampleTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ExampleTree(QWidget* parent = nullptr);

    // Adds a node under the node `parentKey` (top level when empty).
    QTreeWidgetItem* addNode(const QString& parentKey, const QString& key, const QString& caption);
    QTreeWidgetItem* node(const QString& key) const;
    static QString keyOf(const QTreeWidgetItem* item);
    // The key of the top-level node above `item` (its own key at the top).
    static QString rootKeyOf(const QTreeWidgetItem* item);
    // Every node, depth first in the order added.
    QList<QTreeWidgetItem*> nodesInOrder() const;
    QString selectedKey() const;
    // Selects by code: raises no NodeClick.
    void selectKey(const QString& key);

signals:
    void NodeClick(QTreeWidgetItem* node);
    void MouseMove();

protected:
    bool viewportEvent(QEvent* event) override;
    // A key that moves the current node (arrows, Home, End, pages, typed letters)
    // raises NodeClick for the node it lands on.
    void keyPressEvent(QKeyEvent* event) override;
    // Made shorter, the tree scrolls the current node into view: at the window's
    // least height it shows two rows, and the rows kept from the top would often
    // leave the current example out.
    void resizeEvent(QResizeEvent* event) override;
};

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The whole text, as assigned.
    const QString& Text() const { return m_text; }
    void setText(const QString& text);
    // Colours the whole text (a 0xBBGGRR colour) and puts the caret at the start,
    // leaving nothing selected.
    void colourAll(int color);
    // The colour of every character, or -1 when they differ (tests).
    int uniformColour() const;

signals:
    void MouseMove();

protected:
    bool viewportEvent(QEvent* event) override;

private:
    QString m_text;
};

class SplitterBar : public QWidget {
    Q_OBJECT
public:
    explicit SplitterBar(QWidget* parent = nullptr);

signals:
    // Button as 1 left, 2 right, 4 middle; positions in twips within the bar.
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tallowby
