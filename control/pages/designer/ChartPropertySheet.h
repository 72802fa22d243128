#pragma once
// Designer's property sheet for the chart: Designer's own sheet, except that the
// PropertyBag text is always kept as a text not for translation, and that what the
// chart cannot read in it is reported once the edit is finished.

#include <QtDesigner/private/qdesigner_propertysheet_p.h>

#include <QPointer>

class QDesignerPropertyEditorInterface;
class QLineEdit;

namespace Orvane4_4 {
class Orvane4Ctl;
}

namespace Orvane4_4::designer {

class ChartPropertySheet : public QDesignerPropertySheet {
    Q_OBJECT
public:
    ChartPropertySheet(Orvane4Ctl* control, QObject* parent);

    QVariant property(int index) const override;
    void setProperty(int index, const QVariant& value) override;

    // Registers the sheet for charts with Designer; Designer asks the factories
    // registered last first, so it is used instead of Designer's default sheet.
    static void registerExtension(QExtensionManager* manager);

private:
    bool isBag(int index) const { return m_bag != -1 && index == m_bag; }
    void setBag(const QVariant& value);
    void finishAfterTyping(QLineEdit* line);
    void finishSoon();
    void finishEdit();
    void showInPropertyEditor(const QVariant& saved);
    QDesignerPropertyEditorInterface* propertyEditor() const;

    QPointer<Orvane4Ctl> m_control;
    int m_bag; // the PropertyBag property's index, -1 if the class has none
    QString m_bagSet;              // the text last set (or, after the edit, shown)
    QString m_report;              // the chart's report on that text, empty if it read it whole
    QPointer<QLineEdit> m_typing;  // the property editor's line the text is being typed into
    bool m_finishQueued = false;
};

} // namespace Orvane4_4::designer
