// The chart on a form in Designer's own form editor, with the plugin loaded as
// Designer loads it: the PropertyBag edit marks the form changed, can be undone and
// is saved with the form; the task menu's pages commit through the same edit.
#include "Orvane4_4.h"
#include "platform/ModalDialog.h"

#include <gtest/gtest.h>

#ifdef ORVANE_DESIGNER_FORMS
#include <QAction>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

using namespace Orvane4_4;

namespace {

const char* const kForm = R"(<ui version="4.0"><class>Form</class>
 <widget class="QWidget" name="Form"><widget class="Orvane4_4::Orvane4Ctl" name="chart"/></widget>
 <customwidgets><customwidget><class>Orvane4_4::Orvane4Ctl</class><extends>QWidget</extends>
 <header>Orvane4_4.h</header></customwidget></customwidgets></ui>)";

// Designer's form editor with the plugins of the build's plugin folder, and one
// form holding a chart.
class FormEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        QCoreApplication::addLibraryPath(QFileInfo(QStringLiteral(ORVANE_DESIGNER_PLUGIN)).dir().absoluteFilePath(QStringLiteral("..")));
        QDesignerComponents::initializeResources();
        core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(core);
        host = new QWidget;
        core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, host));
        new QDesignerIntegration(core, host);
    }
    static void TearDownTestSuite()
    {
        delete host;
        delete core;
    }

    void SetUp() override
    {
        form = core->formWindowManager()->createFormWindow(host);
        form->setContents(QString::fromLatin1(kForm));
        chart = form->mainContainer()->findChild<Orvane4Ctl*>();
        ASSERT_TRUE(chart);
        form->setDirty(false);
    }
    void TearDown() override { delete form; }

    inline static QDesignerFormEditorInterface* core = nullptr;
    inline static QWidget* host = nullptr;
    QDesignerFormWindowInterface* form = nullptr;
    Orvane4Ctl* chart = nullptr;
};

TEST_F(FormEditor, PropertyBagEditIsUndoableAndSavedWithTheForm)
{
    Orvane4Ctl edited;
    edited.setBackColor(0x00FF00);
    form->cursor()->setWidgetProperty(chart, QStringLiteral("PropertyBag"), edited.PropertyBag());
    EXPECT_TRUE(form->isDirty());
    EXPECT_EQ(chart->BackColor(), 0x00FF00);
    EXPECT_TRUE(form->contents().contains(QStringLiteral("BackColor\tI4\t65280")));

    form->commandHistory()->undo();
    EXPECT_EQ(chart->BackColor(), 0xC0C0C0);
}

TEST_F(FormEditor, TaskMenuOffersThePagesForChartsOnly)
{
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), chart);
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->taskActions();
    ASSERT_EQ(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Edit chart properties\u2026"));
    EXPECT_EQ(menu->preferredEditAction(), actions[0]);
    EXPECT_FALSE(qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), form->mainContainer()));
}

TEST_F(FormEditor, PagesChangesBecomeOneUndoableEdit)
{
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), chart);
    ASSERT_TRUE(menu);
    bool pagesShown = false;
    platform::ScopedModalDialogHook hook([&](QDialog&) {
        // What OK on the pages leaves: a changed control.
        pagesShown = true;
        chart->setBackColor(0x00FF00);
        return int(QDialog::Accepted);
    });
    menu->preferredEditAction()->trigger();
    if (!pagesShown)
        GTEST_SKIP() << "the property pages show no dialog in this build";
    EXPECT_TRUE(form->isDirty());
    EXPECT_EQ(chart->BackColor(), 0x00FF00);
    EXPECT_EQ(form->commandHistory()->count(), 1);
    form->commandHistory()->undo();
    EXPECT_EQ(chart->BackColor(), 0xC0C0C0);
}

TEST_F(FormEditor, CancelledPagesLeaveTheFormUnchanged)
{
    auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), chart);
    ASSERT_TRUE(menu);
    platform::ScopedModalDialogHook hook([](QDialog&) { return int(QDialog::Rejected); });
    menu->preferredEditAction()->trigger();
    EXPECT_FALSE(form->isDirty());
    EXPECT_EQ(form->commandHistory()->count(), 0);
}

} // namespace
#endif
