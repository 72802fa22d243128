// The Qt Designer plugin as Designer loads it: its widget-box entry, the include
// file that forms name, controls made in design mode, and the task menu entry.
#include "ContextMenuProbe.h"
#include "Orvane4_4.h"
#include "platform/ModalDialog.h"

#include <QDialog>
#include <QPluginLoader>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#ifdef ORVANE_DESIGNER_PLUGIN
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>

using namespace Orvane4_4;

namespace {

// The part of Designer that a plugin's initialize() uses: the extension manager.
struct DesignerCore : QDesignerFormEditorInterface {
    DesignerCore() { setExtensionManager(new QExtensionManager(this)); }
};

class DesignerPlugin : public ::testing::Test {
protected:
    void SetUp() override
    {
        loader.setFileName(QStringLiteral(ORVANE_DESIGNER_PLUGIN));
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

TEST_F(DesignerPlugin, TaskMenuEditsTheSelectedControl)
{
    DesignerCore core;
    plugin->initialize(&core);
    EXPECT_TRUE(plugin->isInitialized());

    std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), widget.get());
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->taskActions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Edit chart properties\u2026"));
    EXPECT_EQ(menu->preferredEditAction(), actions[0]);

    // Cancelled pages change nothing, and nothing escapes to Designer.
    auto* control = qobject_cast<Orvane4Ctl*>(widget.get());
    const QString before = control->PropertyBag();
    platform::ScopedModalDialogHook hook([](QDialog&) { return int(QDialog::Rejected); });
    EXPECT_NO_THROW(actions[0]->trigger());
    EXPECT_EQ(control->PropertyBag(), before);

    // Other widgets get no chart menu.
    QWidget other;
    EXPECT_FALSE(qt_extension<QDesignerTaskMenuExtension*>(core.extensionManager(), &other));
}

} // namespace
#endif
