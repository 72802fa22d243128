#pragma once
// The frame every property page stands on: the selected controls (a page reads and
// writes the first), the changed mark the dialog's Apply button follows, and the
// loading guard that keeps a page's own writes into its widgets from marking it
// changed.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;

namespace Orvane4_4 {
class Orvane4Ctl;
}

namespace Orvane4_4::pages {

class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }

    // The page events, raised by the dialog: once at creation, whenever the
    // selection is handed over, on OK or Apply while the page is changed, and when
    // the page is discarded.
    virtual void PropertyPage_Initialize() {}
    virtual void PropertyPage_SelectionChanged() {}
    virtual void PropertyPage_ApplyChanges() {}
    virtual void PropertyPage_Terminate() {}

    const QList<Orvane4Ctl*>& SelectedControls() const { return m_selected; }
    void setSelectedControls(const QList<Orvane4Ctl*>& controls) { m_selected = controls; }

    // The page holds edits not yet applied.
    bool Changed() const { return m_changed; }
    void setChanged(bool changed);

    // True while the page fills its widgets from code. Loads nest: the guard counts,
    // so an inner load ending does not end the outer one.
    bool Loading() const { return m_loading > 0; }

    // Redraws a control after Apply. By default the control's own Refresh; the
    // dialog gathers the refreshes of one Apply into one per control, and tests
    // count them.
    using Refresher = std::function<void(Orvane4Ctl&)>;
    void setRefresher(Refresher refresher) { m_refresher = std::move(refresher); }

signals:
    void ChangedChanged(bool changed);

protected:
    // Holds the loading guard while alive.
    class LoadingGuard {
    public:
        explicit LoadingGuard(PropertyPage& page) : m_page(page) { ++m_page.m_loading; }
        ~LoadingGuard() { --m_page.m_loading; }
        LoadingGuard(const LoadingGuard&) = delete;
        LoadingGuard& operator=(const LoadingGuard&) = delete;

    private:
        PropertyPage& m_page;
    };

    // The first selected control, or null.
    Orvane4Ctl* control() const { return m_selected.isEmpty() ? nullptr : m_selected.first(); }
    // Marks the page changed unless it is loading.
    void markChanged();
    // Ends Apply: the control's redraw.
    void refreshControl(Orvane4Ctl& ctl);
    // Shows a page message in an OK box and puts the focus back into the widget.
    void reject(QWidget* field, const QString& message);
    // Lays the page out as a tab widget named "SSTab1", below a row with a label and
    // the list that chooses what the tabs show when there is one; returns the tabs.
    QTabWidget* layOutTabs(QLabel* chooserLabel = nullptr, QComboBox* chooser = nullptr);

private:
    QString m_caption;
    QList<Orvane4Ctl*> m_selected;
    bool m_changed = false;
    int m_loading = 0;
    Refresher m_refresher;
};

// Named widgets of the pages (the names let tests and hosts find them).
QCheckBox* newCheck(const QString& name, const QString& caption, QWidget* parent = nullptr);
QRadioButton* newOption(const QString& name, const QString& caption, QWidget* parent = nullptr);
QLabel* newLabel(const QString& name, const QString& caption, QWidget* parent = nullptr);
QGroupBox* newFrame(const QString& name, const QString& caption, QWidget* parent = nullptr);

// Adds an empty tab to a tab widget and returns it, to be filled in place: widgets
// put into a widget that already sits in its window are placed once, not moved
// again with their whole tree.
QWidget* newTab(QTabWidget& tabs, const QString& caption);

// Enables or disables every widget of a group.
void setEnabledAll(std::initializer_list<QWidget*> widgets, bool enabled);

// Sets a check box from a Boolean (ticked for True).
void showBool(QCheckBox& box, bool value);

} // namespace Orvane4_4::pages
