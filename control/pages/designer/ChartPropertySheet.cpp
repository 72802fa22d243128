#include "ChartPropertySheet.h"

#include "Orvane4_4.h"
#include "platform/MessageBox.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/private/qdesigner_utils_p.h>
#include <QtDesigner/private/textpropertyeditor_p.h>

#include <QLineEdit>
#include <QTimer>

#include <utility>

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

// The line of the property editor that `text` is being typed into, if it comes from
// there: Designer applies the text of that line on every keystroke, so the edit is
// finished only when the line is left or Return is pressed in it. A text the "..."
// editor puts into the line is no longer being typed: the line is not modified then.
QLineEdit* typingLine(QDesignerPropertyEditorInterface* propertyEditor, const QString& text)
{
    if (!propertyEditor)
        return nullptr;
    for (const auto* editor : propertyEditor->findChildren<qdesigner_internal::TextPropertyEditor*>()) {
        if (editor->text() != text)
            continue;
        auto* line = editor->findChild<QLineEdit*>();
        if (line && line->isModified())
            return line;
    }
    return nullptr;
}

// The chart's report on a text it could not read whole, in Designer's terms. The
// chart's own report names the bag's line and the error; what follows its first
// blank line advises a running program to switch the error log file on, which
// means nothing in Designer.
QString designerReport(const QString& chartName, const QString& chartReport)
{
    QString report = chartReport;
    report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const qsizetype advice = report.indexOf(QStringLiteral("\n\n"));
    if (advice >= 0)
        report.truncate(advice);
    QStringList lines;
    for (const QString& line : report.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return QStringLiteral("The PropertyBag text of \"%1\" could not be read whole:\n\n%2\n\n"
                          "What could not be read is left out: the chart keeps its defaults there, "
                          "and the form saves the text without it.")
        .arg(chartName, lines.join(QLatin1Char('\n')));
}

} // namespace

ChartPropertySheet::ChartPropertySheet(Orvane4Ctl* control, QObject* parent)
    : QDesignerPropertySheet(control, parent), m_control(control), m_bag(indexOf(QStringLiteral("PropertyBag")))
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
    if (isBag(index))
        setBag(value);
    else
        QDesignerPropertySheet::setProperty(index, value);
}

// Every text Designer sets reaches the chart, which reads what it can and reports the
// rest in a message box. Designer sets the text once for every key typed into the
// property editor, and, for a text the chart does not read whole, twice for one OK of
// its "..." editor; so the chart's boxes are held back here, and the report on the
// last text set is shown once the edit is finished.
void ChartPropertySheet::setBag(const QVariant& value)
{
    const QVariant text = untranslatable(value);
    {
        platform::RecordingMessageSink held;
        QDesignerPropertySheet::setProperty(m_bag, text);
        m_report = held.calls().isEmpty() ? QString() : held.calls().constFirst().text;
    }
    m_bagSet = qvariant_cast<PropertySheetStringValue>(text).value();
    if (QLineEdit* line = typingLine(propertyEditor(), m_bagSet))
        finishAfterTyping(line);
    else
        finishSoon();
}

void ChartPropertySheet::finishAfterTyping(QLineEdit* line)
{
    if (line == m_typing)
        return;
    if (m_typing)
        disconnect(m_typing, nullptr, this, nullptr);
    m_typing = line;
    connect(line, &QLineEdit::editingFinished, this, &ChartPropertySheet::finishSoon);
    connect(line, &QObject::destroyed, this, &ChartPropertySheet::finishSoon);
}

// Finishes the edit when Designer is done with it, so that the texts it sets for one
// edit end in one report.
void ChartPropertySheet::finishSoon()
{
    if (m_finishQueued)
        return;
    m_finishQueued = true;
    QTimer::singleShot(0, this, &ChartPropertySheet::finishEdit);
}

void ChartPropertySheet::finishEdit()
{
    m_finishQueued = false;
    if (m_typing)
        disconnect(m_typing, nullptr, this, nullptr);
    m_typing = nullptr;
    if (!m_control)
        return;
    const QVariant saved = property(m_bag);
    const QString savedText = qvariant_cast<PropertySheetStringValue>(saved).value();
    if (savedText != m_bagSet) {
        showInPropertyEditor(saved);
        m_bagSet = savedText;
    }
    const QString report = std::exchange(m_report, QString());
    if (!report.isEmpty())
        platform::MessageBox::show(designerReport(m_control->objectName(), report));
}

// The form saves the chart's own text, without what it could not read: a property
// editor that shows the chart is shown that text in place of the one set, in its
// value and in an editor line still open on the text set, which keeps its own text
// otherwise.
void ChartPropertySheet::showInPropertyEditor(const QVariant& saved)
{
    QDesignerPropertyEditorInterface* editor = propertyEditor();
    if (!editor || editor->object() != m_control)
        return;
    editor->setPropertyValue(propertyName(m_bag), saved, isChanged(m_bag));
    const QString text = qvariant_cast<PropertySheetStringValue>(saved).value();
    for (auto* line : editor->findChildren<qdesigner_internal::TextPropertyEditor*>()) {
        if (line->text() == m_bagSet)
            line->setText(text);
    }
}

// Designer's property editor for the chart's form.
QDesignerPropertyEditorInterface* ChartPropertySheet::propertyEditor() const
{
    QDesignerFormWindowInterface* form = m_control ? QDesignerFormWindowInterface::findFormWindow(m_control.data()) : nullptr;
    return form ? form->core()->propertyEditor() : nullptr;
}

void ChartPropertySheet::registerExtension(QExtensionManager* manager)
{
    QDesignerPropertySheetFactory<Orvane4Ctl, ChartPropertySheet>::registerExtension(manager);
}

} // namespace Orvane4_4::designer
