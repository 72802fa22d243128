// The chart on a form in Designer's own form editor, with the plugin loaded as
// Designer loads it: the PropertyBag edit marks the form changed, can be undone and
// is saved with the form; the task menu's pages commit through the same edit. The
// saved bag is not for translation, however it was edited: uic sets it in setupUi
// only, and a form built from the saved text keeps its data on a language change.
// A text edited in the property editor that the chart cannot read whole is reported
// once the edit is finished, and the property editor then shows what the form saves.
#include "Orvane4_4.h"
#include "PluginPath.h"
#include "platform/ModalDialog.h"

#include <gtest/gtest.h>

#ifdef ORVANE_DESIGNER_FORMS
#include "platform/MessageBox.h"
#include "support/ParamName.h"
#include "support/Waits.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QXmlStreamReader>
#include <QtUiTools/QUiLoader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

#include <memory>
#include <vector>

using namespace Orvane4_4;

namespace {
using testsupport::PrintTo;

const char* const kForm = R"(<ui version="4.0"><class>Form</class>
 <widget class="QWidget" name="Form"><widget class="Orvane4_4::Orvane4Ctl" name="chart"/></widget>
 <customwidgets><customwidget><class>Orvane4_4::Orvane4Ctl</class><extends>QWidget</extends>
 <header>Orvane4_4.h</header></customwidget></customwidgets></ui>)";

// Designer's form editor with the plugins of the build's plugin folder, and one
// form holding a chart. Like Designer, the process has one form editor: a plugin
// initializes once, with the first form editor that loads it.
class FormEditor : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (core)
            return;
        QCoreApplication::addLibraryPath(QFileInfo(designerPluginPath()).dir().absoluteFilePath(QStringLiteral("..")));
        QDesignerComponents::initializeResources();
        core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(core);
        host = new QWidget;
        core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, host));
        new QDesignerIntegration(core, host);
        qAddPostRoutine(deleteFormEditor);
    }
    static void deleteFormEditor()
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

// A bag text as the property pages leave it.
const char* const kBag = "OrvanePropertyBag\t1\nNumProfiles\tI2\t2\nBackColor\tI4\t65280\nProfile0Label\tBSTR\tPressure\n";

// How the chart's bag came to be on the saved form.
enum class BagEdit {
    TaskMenu,       // OK on the pages of "Edit chart properties..."
    PropertySheet,  // the text set through the chart's property sheet in Designer
    FormSavedAsText // a form saved with a translatable bag, opened again
};

struct BagEditCase {
    const char* name;
    BagEdit edit;
};

// The code uic writes for a form: its setupUi and its retranslateUi function.
struct GeneratedForm {
    QString setupUi, retranslateUi;
};

class BagSavedByDesigner : public FormEditor, public ::testing::WithParamInterface<BagEditCase> {
protected:
    void editBag(const QString& bag)
    {
        switch (GetParam().edit) {
        case BagEdit::TaskMenu: {
            auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), chart);
            ASSERT_TRUE(menu);
            bool pagesShown = false;
            platform::ScopedModalDialogHook hook([&](QDialog&) {
                pagesShown = true;
                chart->setPropertyBag(bag);
                return int(QDialog::Accepted);
            });
            menu->preferredEditAction()->trigger();
            if (!pagesShown)
                GTEST_SKIP() << "the property pages show no dialog in this build";
            break;
        }
        case BagEdit::PropertySheet: {
            auto* sheet = qt_extension<QDesignerPropertySheetExtension*>(core->extensionManager(), chart);
            ASSERT_TRUE(sheet);
            const int index = sheet->indexOf(QStringLiteral("PropertyBag"));
            ASSERT_NE(index, -1);
            sheet->setProperty(index, bag);
            sheet->setChanged(index, true);
            break;
        }
        case BagEdit::FormSavedAsText: {
            QString saved = QString::fromLatin1(kForm);
            saved.replace(QStringLiteral("name=\"chart\"/>"),
                          QStringLiteral("name=\"chart\"><property name=\"PropertyBag\"><string>%1</string></property></widget>")
                              .arg(bag.toHtmlEscaped()));
            form->setContents(saved);
            chart = form->mainContainer()->findChild<Orvane4Ctl*>();
            ASSERT_TRUE(chart);
            break;
        }
        }
    }

    static GeneratedForm runUic(const QString& contents)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Saved.ui"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(contents.toUtf8()) < 0)
            return {};
        file.close();
        QProcess uic;
        uic.start(QStringLiteral(ORVANE_UIC), {path});
        if (!uic.waitForFinished(testsupport::kHangGuardMs) || uic.exitCode() != 0)
            return {};
        const QString code = QString::fromUtf8(uic.readAllStandardOutput());
        const auto body = [&](const char* function) {
            const QRegularExpression re(QStringLiteral("void %1\\(.*\\} // %1").arg(QLatin1String(function)),
                                        QRegularExpression::DotMatchesEverythingOption);
            return re.match(code).captured();
        };
        return {body("setupUi"), body("retranslateUi")};
    }
};

// Creates the chart for a form loaded at run time, as a host's loader does.
class ChartFormLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        if (className != QLatin1String("Orvane4_4::Orvane4Ctl"))
            return QUiLoader::createWidget(className, parent, name);
        auto* chart = new Orvane4Ctl(parent);
        chart->setObjectName(name);
        return chart;
    }
};

TEST_P(BagSavedByDesigner, IsSetInSetupUiOnlyAndKeptOnALanguageChange)
{
    const QString bag = QString::fromLatin1(kBag);
    editBag(bag);
    if (HasFatalFailure() || IsSkipped())
        return;
    ASSERT_EQ(chart->BackColor(), 0x00FF00);
    const QString saved = form->contents();

    const GeneratedForm code = runUic(saved);
    ASSERT_FALSE(code.setupUi.isEmpty()) << "uic failed on:\n" << saved.toStdString();
    EXPECT_TRUE(code.setupUi.contains(QStringLiteral("setPropertyBag(")));
    EXPECT_FALSE(code.retranslateUi.contains(QStringLiteral("setPropertyBag("))) << code.retranslateUi.toStdString();

    // A host builds the form from the saved text, gives the chart its data and a
    // setting of its own; the language changes.
    platform::RecordingMessageSink sink;
    ChartFormLoader loader;
    loader.setLanguageChangeEnabled(true);
    QByteArray text = saved.toUtf8();
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<QWidget> hostForm(loader.load(&buffer));
    ASSERT_TRUE(hostForm) << loader.errorString().toStdString();
    auto* hosted = hostForm->findChild<Orvane4Ctl*>();
    ASSERT_TRUE(hosted);
    EXPECT_EQ(hosted->BackColor(), 0x00FF00);
    EXPECT_EQ(hosted->Profile(1)->Label().toStdString(), "Pressure");
    std::vector<double> xy;
    for (int k = 0; k < 500; ++k)
        xy.insert(xy.end(), {double(k), double(k % 7)});
    hosted->Profile(1)->setNumSamples(500);
    hosted->setProfileData(1, xy.data(), 500);
    ASSERT_EQ(hosted->ProfileXDataView(1).size(), 500u);
    hosted->setBackColor(0x0000FF);

    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(hostForm.get(), &languageChange);
    EXPECT_EQ(hosted->ProfileXDataView(1).size(), 500u);
    EXPECT_EQ(hosted->BackColor(), 0x0000FF);
    EXPECT_TRUE(sink.calls().isEmpty()) << sink.texts().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Edits, BagSavedByDesigner,
                         ::testing::Values(BagEditCase{"TaskMenu", BagEdit::TaskMenu},
                                           BagEditCase{"PropertySheet", BagEdit::PropertySheet},
                                           BagEditCase{"FormSavedAsText", BagEdit::FormSavedAsText}),
                         testsupport::ParamName());

// How a text with a line the chart cannot read was entered in the property editor.
enum class BagEntry {
    TypedThenReturn, // typed at the end of the value, then Return
    TypedThenLeft,   // typed at the end of the value, then another place clicked
    DotsEditor       // written in the value's "..." editor, then OK
};

struct BagEntryCase {
    const char* name;
    BagEntry entry;
};

// The chart selected on the active form and shown in Designer's property editor.
class BagInPropertyEditor : public FormEditor, public ::testing::WithParamInterface<BagEntryCase> {
protected:
    void SetUp() override
    {
        FormEditor::SetUp();
        if (HasFatalFailure())
            return;
        core->formWindowManager()->setActiveFormWindow(form);
        form->clearSelection(false);
        form->selectWidget(chart, true);
        core->propertyEditor()->setObject(chart);
        host->show();
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host, testsupport::kHangGuardMs));
        tree = core->propertyEditor()->findChild<QTreeWidget*>();
        ASSERT_TRUE(tree);
        const QList<QTreeWidgetItem*> items = tree->findItems(QStringLiteral("PropertyBag"), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(items.size(), 1);
        bagItem = items[0];
    }
    void TearDown() override
    {
        core->propertyEditor()->setObject(nullptr);
        // The value editors the tree closed are deleted later, which no event loop
        // of the test reaches.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qDeleteAll(unownedModels);
        FormEditor::TearDown();
    }

    // Designer's value editor of a text property holds an icon-theme editor whose
    // combo box has a model that nothing owns or deletes: a leak of Designer's own
    // for every editor opened. The test deletes those models when it is done, so that
    // the leak checker of the sanitizer build sees only what this code leaks.
    void collectUnownedModels()
    {
        for (QWidget* editor : tree->findChildren<QWidget*>()) {
            if (!editor->inherits("qdesigner_internal::IconThemeEditor"))
                continue;
            for (QComboBox* combo : editor->findChildren<QComboBox*>()) {
                QAbstractItemModel* model = combo->model();
                if (model && !model->parent() && !unownedModels.contains(model))
                    unownedModels << model;
            }
        }
    }

    // The line of the PropertyBag value's editor: the one open, or one opened as a
    // click on the value opens it.
    QLineEdit* bagLine()
    {
        for (int tries = 0; tries < 2; ++tries) {
            for (QLineEdit* line : tree->findChildren<QLineEdit*>()) {
                if (line->isVisible())
                    return line;
            }
            tree->setCurrentItem(bagItem);
            tree->editItem(bagItem, 1);
            testsupport::settleEvents();
            collectUnownedModels();
        }
        return nullptr;
    }

    // The value the property editor shows, as its editor holds it (line breaks as such).
    QString shownBag()
    {
        QLineEdit* line = bagLine();
        return line ? line->parentWidget()->property("text").toString() : QStringLiteral("<no editor>");
    }

    // The PropertyBag text of the saved form.
    QString savedBag() const
    {
        QXmlStreamReader xml(form->contents());
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("property")
                && xml.attributes().value(QLatin1String("name")) == QLatin1String("PropertyBag")) {
                xml.readNextStartElement();
                return xml.readElementText();
            }
        }
        return QStringLiteral("<not saved>");
    }

    // Appends `line` to the value as the case enters it; typing shows no box.
    void enter(const QString& line, const platform::RecordingMessageSink& boxes)
    {
        QLineEdit* edit = bagLine();
        ASSERT_TRUE(edit);
        edit->setFocus();
        edit->end(false);
        switch (GetParam().entry) {
        case BagEntry::TypedThenReturn:
        case BagEntry::TypedThenLeft:
            QTest::keyClicks(edit, line);
            testsupport::settleEvents();
            EXPECT_TRUE(boxes.calls().isEmpty()) << boxes.calls().size() << " boxes while typing";
            if (GetParam().entry == BagEntry::TypedThenReturn)
                QTest::keyClick(edit, Qt::Key_Return);
            else
                tree->setFocus();
            break;
        case BagEntry::DotsEditor: {
            QToolButton* dots = nullptr;
            for (QToolButton* button : edit->parentWidget()->parentWidget()->findChildren<QToolButton*>()) {
                if (button->isVisible() && button->text() == QLatin1String("..."))
                    dots = button;
            }
            ASSERT_TRUE(dots);
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto* text = dialog->findChild<QPlainTextEdit*>();
                auto* buttons = dialog->findChild<QDialogButtonBox*>();
                if (!text || !buttons) {
                    dialog->reject();
                    return;
                }
                text->moveCursor(QTextCursor::End);
                text->insertPlainText(line);
                buttons->button(QDialogButtonBox::Ok)->click();
            });
            dots->click();
            break;
        }
        }
        testsupport::settleEvents();
    }

    QTreeWidget* tree = nullptr;
    QTreeWidgetItem* bagItem = nullptr;
    QList<QPointer<QAbstractItemModel>> unownedModels;
};

TEST_P(BagInPropertyEditor, UnreadableLineIsReportedOnceWhenTheEditIsFinished)
{
    platform::RecordingMessageSink boxes;
    enter(QStringLiteral("BackColor 255"), boxes);
    if (HasFatalFailure())
        return;

    const QString saved = savedBag();
    const QString shown = shownBag();
    EXPECT_EQ(boxes.calls().size(), 1) << boxes.texts().join(u'|').toStdString();
    const QString report = boxes.calls().isEmpty() ? QString() : boxes.calls()[0].text;
    EXPECT_TRUE(report.contains(QStringLiteral("Property bag line 3"))) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Line has fewer than three fields"))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("LogFile"))) << report.toStdString();

    // The line is left out of the saved form, and the property editor shows so.
    EXPECT_FALSE(saved.contains(QStringLiteral("BackColor 255")));
    EXPECT_EQ(shown.toStdString(), saved.toStdString());
}

INSTANTIATE_TEST_SUITE_P(Entries, BagInPropertyEditor,
                         ::testing::Values(BagEntryCase{"TypedThenReturn", BagEntry::TypedThenReturn},
                                           BagEntryCase{"TypedThenLeft", BagEntry::TypedThenLeft},
                                           BagEntryCase{"DotsEditor", BagEntry::DotsEditor}),
                         testsupport::ParamName());

} // namespace
#endif
