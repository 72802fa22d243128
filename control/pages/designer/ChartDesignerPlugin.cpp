#include "ChartDesignerPlugin.h"

#include "ChartPropertySheet.h"
#include "ChartTaskMenu.h"
#include "Orvane4_4.h"
#include "pages/Brand.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace Orvane4_4::designer {

ChartDesignerPlugin::ChartDesignerPlugin(QObject* parent) : QObject(parent) {}

QString ChartDesignerPlugin::name() const
{
    return QStringLiteral("Orvane4_4::Orvane4Ctl");
}

QString ChartDesignerPlugin::group() const
{
    return QStringLiteral("Orvane4");
}

QString ChartDesignerPlugin::toolTip() const
{
    return QStringLiteral("Orvane4 chart");
}

QString ChartDesignerPlugin::whatsThis() const
{
    return QStringLiteral("A technical chart of profiles against up to 10 X and 10 Y scales. "
                          "\"Edit chart properties\u2026\" in its context menu opens the property pages.");
}

QString ChartDesignerPlugin::includeFile() const
{
    return QStringLiteral("Orvane4_4.h");
}

QIcon ChartDesignerPlugin::icon() const
{
    return pages::ProductIcon();
}

QWidget* ChartDesignerPlugin::createWidget(QWidget* parent)
{
    // Designer's controls run in design mode; the container lives as long as its control
    // (it is deleted after the control's own state is gone).
    auto* container = new platform::WidgetContainer(nullptr);
    container->setUserMode(false);
    auto* control = new Orvane4Ctl(parent, container);
    container->setControl(control);
    QObject::connect(control, &QObject::destroyed, [container] { delete container; });
    return control;
}

void ChartDesignerPlugin::initialize(QDesignerFormEditorInterface* core)
{
    if (m_initialized || !core)
        return;
    if (QExtensionManager* manager = core->extensionManager()) {
        manager->registerExtensions(new ChartTaskMenuFactory(manager), Q_TYPEID(QDesignerTaskMenuExtension));
        ChartPropertySheet::registerExtension(manager);
    }
    m_initialized = true;
}

// The settings travel in the PropertyBag text, which holds tabs and line feeds and is
// not for translation. The entry below gives the property editor its multi-line editor
// and hides the "translatable" box; the chart's property sheet (ChartPropertySheet) makes
// sure the text is saved as not for translation whichever way it was set.
QString ChartDesignerPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++" displayname="Orvane4Ctl">
  <widget class="Orvane4_4::Orvane4Ctl" name="chart">
    <property name="geometry">
      <rect><x>0</x><y>0</y><width>400</width><height>300</height></rect>
    </property>
  </widget>
  <customwidgets>
    <customwidget>
      <class>Orvane4_4::Orvane4Ctl</class>
      <propertyspecifications>
        <stringpropertyspecification name="PropertyBag" notr="true" type="multiline"/>
      </propertyspecifications>
    </customwidget>
  </customwidgets>
</ui>
)");
}

} // namespace Orvane4_4::designer
