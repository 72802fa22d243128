#include "pages/PropertyPagesDialog.h"

#include "Orvane4_4.h"
#include "pages/AxisPage.h"
#include "pages/GeneralPage.h"
#include "pages/PlotPage.h"
#include "pages/ProfilePage.h"
#include "pages/PropertyPages.h"
#include "platform/MessageBox.h"
#include "platform/ModalDialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace Orvane4_4::pages {

PropertyPagesDialog::PropertyPagesDialog(const QList<Orvane4Ctl*>& selectedControls, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PropertyPagesDialog"));
    setWindowTitle(QStringLiteral("Properties"));
    for (Orvane4Ctl* ctl : selectedControls)
        m_selected.append(ctl);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PropertyPageTabs"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    m_apply = buttons->button(QDialogButtonBox::Apply);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);

    // The control's page order. Each page is made inside the tab widget's page stack
    // (where adding it as a tab leaves it), so its widgets are placed once rather than
    // moved there again with the whole page.
    QWidget* stack = m_tabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly);
    m_pages = {new ChartPPGeneral(stack), new ChartPPPlot(stack), new AxisPage(AxisPage::Axis::X, stack),
               new AxisPage(AxisPage::Axis::Y, stack), new ChartPPProfile(stack)};
    for (PropertyPage* page : m_pages) {
        m_tabs->addTab(page, page->caption());
        connect(page, &PropertyPage::ChangedChanged, this, &PropertyPagesDialog::updateApply);
        runEvent(*page, "Initialize", [page] { page->PropertyPage_Initialize(); });
    }
    const QList<Orvane4Ctl*> selection = selectedControls;
    for (PropertyPage* page : m_pages) {
        page->setSelectedControls(selection);
        runEvent(*page, "SelectionChanged", [page] { page->PropertyPage_SelectionChanged(); });
    }
    updateApply();

    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        applyChanges();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_apply, &QPushButton::clicked, this, [this] { applyChanges(); });
}

PropertyPagesDialog::~PropertyPagesDialog()
{
    for (PropertyPage* page : m_pages)
        runEvent(*page, "Terminate", [page] { page->PropertyPage_Terminate(); });
}

PropertyPage* PropertyPagesDialog::page(const QString& caption) const
{
    for (PropertyPage* page : m_pages)
        if (page->caption() == caption)
            return page;
    return nullptr;
}

void PropertyPagesDialog::runEvent(PropertyPage& page, const char* event, const std::function<void()>& body)
{
    QString what;
    try {
        body();
        return;
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("unknown failure");
    }
    try {
        platform::MessageBox::show(QStringLiteral("%1 page, %2: %3").arg(page.caption(), QLatin1String(event), what));
    } catch (...) {
    }
}

bool PropertyPagesDialog::applyChanges()
{
    // A control that went away while the dialog was open is not written.
    if (m_selected.isEmpty() || !m_selected.first())
        return false;
    // Every page ends its Apply with a redraw; one Apply of the dialog redraws each
    // control once, after the last page.
    QList<Orvane4Ctl*> toRefresh;
    const auto gather = [&toRefresh](Orvane4Ctl& ctl) {
        if (!toRefresh.contains(&ctl))
            toRefresh.append(&ctl);
    };
    // What the control's settings were, so that pages handing back what they were
    // given (an edit undone, a value typed again) do not count as a change.
    Orvane4Ctl& first = *m_selected.first();
    const QString before = first.PropertyBag();
    bool applied = false;
    for (PropertyPage* page : m_pages) {
        if (!page->Changed())
            continue;
        page->setRefresher(gather);
        runEvent(*page, "ApplyChanges", [page] { page->PropertyPage_ApplyChanges(); });
        page->setRefresher({});
        page->setChanged(false);
        applied = true;
    }
    for (Orvane4Ctl* ctl : toRefresh)
        ctl->Refresh();
    // A page's apply may have taken the control away.
    if (applied && m_selected.first() && m_selected.first()->PropertyBag() != before)
        m_changedAny = true;
    return applied;
}

void PropertyPagesDialog::updateApply()
{
    bool changed = false;
    for (PropertyPage* page : m_pages)
        changed = changed || page->Changed();
    m_apply->setEnabled(changed);
}

bool ShowChartPropertyPages(const QList<Orvane4Ctl*>& selectedControls, QWidget* parent)
{
    // One dialog at a time: a second request while one is open is passed over.
    static bool open = false;
    if (open || selectedControls.isEmpty() || !selectedControls.first())
        return false;
    open = true;
    bool changed = false;
    try {
        PropertyPagesDialog dialog(selectedControls, parent);
        platform::ModalDialog::exec(dialog);
        changed = dialog.changedAny();
    } catch (...) {
    }
    open = false;
    return changed;
}

} // namespace Orvane4_4::pages
