/*
 * The factory gives Designer a menu object for a chart, whose one action runs the property pages
 * on that chart.
 */
#pragma once
// "Edit chart properties…" in Designer's context menu of a chart control.

#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

#include <QPointer>

class QAction;

namespace Orvane4_4 {
class Orvane4Ctl;
}

namespace Orvane4_4::designer {

class ChartTaskMenu : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)
public:
    ChartTaskMenu(Orvane4Ctl* control, QObject* parent);

    QAction* preferredEditAction() const override;
    QList<QAction*> taskActions() const override;

private:
    void editProperties();

    // Becomes null if the control is destroyed while the pages are open, so editProperties tests
    // it again afterwards.
    QPointer<Orvane4Ctl> m_control;
    QAction* m_edit;
};

class ChartTaskMenuFactory : public QExtensionFactory {
    Q_OBJECT
public:
    explicit ChartTaskMenuFactory(QExtensionManager* parent);

protected:
    // Returns null for another interface id or a non-chart object; parent owns the result.
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

} // namespace Orvane4_4::designer
