#pragma once
// The dialog that holds the five property pages as tabs, in the control's order,
// with OK, Cancel and Apply. Apply is enabled while a page holds edits; OK and
// Apply hand each changed page's edits to the first selected control and redraw it
// once; Cancel applies nothing.

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>

class QPushButton;
class QTabWidget;

namespace Orvane4_4 {
class Orvane4Ctl;
}

namespace Orvane4_4::pages {

class PropertyPage;

class PropertyPagesDialog : public QDialog {
    Q_OBJECT
public:
    // Creates and initialises every page and hands each the selection.
    PropertyPagesDialog(const QList<Orvane4Ctl*>& selectedControls, QWidget* parent = nullptr);
    ~PropertyPagesDialog() override;

    const QList<PropertyPage*>& pages() const { return m_pages; }
    PropertyPage* page(const QString& caption) const;
    QPushButton* applyButton() const { return m_apply; }

    // Applies every changed page, then clears their marks; true when a page was applied.
    bool applyChanges();
    // Whether OK or Apply has changed the first control's settings since the dialog
    // opened.
    bool changedAny() const { return m_changedAny; }

private:
    // Runs one page event; a failure the page did not foresee is shown in a box and
    // goes no further.
    void runEvent(PropertyPage& page, const char* event, const std::function<void()>& body);
    void updateApply();

    QList<QPointer<Orvane4Ctl>> m_selected;
    QList<PropertyPage*> m_pages;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    bool m_changedAny = false;
};

} // namespace Orvane4_4::pages
