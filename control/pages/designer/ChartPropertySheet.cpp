#include "ChartPropertySheet.h"

#include "Orvane4_4.h"

#include <QtDesigner/private/qdesigner_utils_p.h>

namespace Orvane4_4::designer {

using qdesigner_internal::PropertySheetStringValue;

namespace {

// The bag as Designer keeps a string whose "translatable" is off: saved as
// <string notr="true">, which uic sets in setupUi and never in retranslateUi.
QVariant untranslatable(const QVariant& value)
{
    PropertySheetStringValue text = value.canConvert<PropertySheetStringValue>()
                                        ? qvariant_cast<PropertySheetStringValue>(value)
                                        : PropertySheetStringValue(value.toString());
    text.setTranslatable(false);
    return QVariant::fromValue(text);
}

} // namespace

ChartPropertySheet::ChartPropertySheet(Orvane4Ctl* control, QObject* parent)
    : QDesignerPropertySheet(control, parent), m_bag(indexOf(QStringLiteral("PropertyBag")))
{
}

// Designer's sheet keeps a string property with a "translatable" flag: a plain QString
// set through it (as the form window cursor does for the task menu's edit) gets a new,
// translatable value, and a loaded form keeps what it said. The notr="true" of the
// plugin's domXml only hides the flag in the property editor, so it cannot be switched
// off there. A translatable bag is set again by uic's retranslateUi, which
// restores the chart's saved settings and clears its data whenever a host retranslates
// its form.
QVariant ChartPropertySheet::property(int index) const
{
    const QVariant value = QDesignerPropertySheet::property(index);
    return isBag(index) ? untranslatable(value) : value;
}

void ChartPropertySheet::setProperty(int index, const QVariant& value)
{
    QDesignerPropertySheet::setProperty(index, isBag(index) ? untranslatable(value) : value);
}

void ChartPropertySheet::registerExtension(QExtensionManager* manager)
{
    QDesignerPropertySheetFactory<Orvane4Ctl, ChartPropertySheet>::registerExtension(manager);
}

} // namespace Orvane4_4::designer
