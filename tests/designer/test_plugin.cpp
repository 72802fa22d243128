// The Qt Designer plugin as Designer loads it: its widget-box entry, the include
// file that forms name, and controls made in design mode. Its task menu is tried in
// Designer's own form editor (test_form_editor.cpp).
#include "ContextMenuProbe.h"
#include "PluginPath.h"
#include "Orvane4_4.h"

#include <QPluginLoader>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#ifdef ORVANE_DESIGNER_PLUGIN
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

using namespace Orvane4_4;

namespace {

class DesignerPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        loader.setFileName(designerPluginPath());
        plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
        ASSERT_TRUE(plugin) << loader.errorString().toStdString();
    }

    QPluginLoader loader;
    QDesignerCustomWidgetInterface* plugin = nullptr;
};

TEST_F(DesignerPlugin, DescribesTheWidgetBoxEntry)
{
    EXPECT_EQ(plugin->name(), QStringLiteral("Orvane4_4::Orvane4Ctl"));
    EXPECT_EQ(plugin->includeFile(), QStringLiteral("Orvane4_4.h"));
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_FALSE(plugin->group().isEmpty());
    EXPECT_FALSE(plugin->icon().isNull());

    // The entry places the control; its PropertyBag text is not for translation.
    QXmlStreamReader xml(plugin->domXml());
    QString widgetClass, bagSpec;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("widget") && widgetClass.isEmpty())
            widgetClass = xml.attributes().value(QLatin1String("class")).toString();
        if (xml.name() == QLatin1String("stringpropertyspecification")
            && xml.attributes().value(QLatin1String("name")) == QLatin1String("PropertyBag"))
            bagSpec = xml.attributes().value(QLatin1String("notr")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(widgetClass, plugin->name());
    EXPECT_EQ(bagSpec, QStringLiteral("true"));
}

TEST_F(DesignerPlugin, CreatesControlsInDesignMode)
{
    QWidget form;
    auto* control = qobject_cast<Orvane4Ctl*>(plugin->createWidget(&form));
    ASSERT_TRUE(control);
    EXPECT_EQ(control->parentWidget(), &form);
    // Design mode: the control's own menu offers the pages.
    EXPECT_EQ(rightClick(*control).entries, QStringList{QStringLiteral("Properties\u2026")});
    delete control; // and its container with it
}

} // namespace
#endif
