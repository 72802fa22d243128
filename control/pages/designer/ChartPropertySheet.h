#pragma once
// Designer's property sheet for the chart: Designer's own sheet, except that the
// PropertyBag text is always kept as a text not for translation.

#include <QtDesigner/private/qdesigner_propertysheet_p.h>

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

    int m_bag; // the PropertyBag property's index, -1 if the class has none
};

} // namespace Orvane4_4::designer
