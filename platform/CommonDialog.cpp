/*
 * Runs the Save As and printer dialogs from settings kept in the object's public fields and writes
 * the choices back to them. ShowSave() takes its answer either from the process-wide test hook or
 * from a QFileDialog, and both kinds of answer then go through the same completion of the file
 * name. A cancel in either dialog ends in cancelled(), before a field has been changed.
 */
#include "platform/CommonDialog.h"

#include "platform/ModalDialog.h"
#include "platform/RuntimeError.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace platform {
namespace {
void cancelled(bool cancelError)
{
    if (cancelError)
        throw RuntimeError(CommonDialog::kCancelError, QStringLiteral("Cancel was selected."));
}

CommonDialog::Hook& testHook()
{
    static CommonDialog::Hook hook;
    return hook;
}
} // namespace

CommonDialog::CommonDialog(QObject* parent) : QObject(parent) {}

CommonDialog::Hook CommonDialog::setTestHook(Hook hook)
{
    // After the swap the parameter holds the previous hook, so the caller can put it back later.
    std::swap(testHook(), hook);
    return hook;
}

QStringList CommonDialog::nameFilters() const
{
    QStringList out;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    // Walks whole pairs only: a last description without a pattern is dropped, so "A|*.a|B" gives
    // one filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString listed = QStringLiteral("(") + patterns + QLatin1Char(')');
        // A description that already ends with its patterns is the whole filter; any
        // other gets them appended, where the file dialog reads them.
        out += description.endsWith(listed) ? description : description + QLatin1Char(' ') + listed;
    }
    return out;
}

QString CommonDialog::initialFolder() const
{
    if (!InitDir.isEmpty() && QFileInfo(InitDir).isDir())
        return InitDir;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void CommonDialog::ShowSave(QWidget* parentWindow)
{
    std::optional<Answer> answer;
    const QStringList filters = nameFilters();
    if (testHook()) {
        answer = testHook()(*this);
    } else {
        QFileDialog dlg(parentWindow, DialogTitle, initialFolder());
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!(Flags & kOverwritePrompt))
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            // The index is 1-based: 0 and 1 both preselect the first filter, and an index past the
            // end falls back to it too.
            dlg.selectNameFilter(filters.value(qMax(FilterIndex, 1) - 1, filters.first()));
        }
        dlg.setDefaultSuffix(DefaultExt);
        if (!FileName.isEmpty())
            dlg.selectFile(FileName);
        // With no filters set, indexOf() gives -1 and the answer's filter index becomes 0.
        if (ModalDialog::exec(dlg) == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            answer = Answer{dlg.selectedFiles().first(), int(filters.indexOf(dlg.selectedNameFilter())) + 1};
    }
    if (!answer)
        return cancelled(CancelError);
    FileName = answer->fileName;
    // A hook's answer has not passed through the dialog's default suffix, so the extension is
    // completed here for both roads: "plan" with "bmp" becomes "plan.bmp", while "plan.v2" already
    // has a suffix and stays.
    if (!DefaultExt.isEmpty() && !FileName.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += QLatin1Char('.') + DefaultExt;
    FilterIndex = answer->filterIndex;
}

void CommonDialog::ShowPrinter(QPrinter& printer, QWidget* parentWindow)
{
    // Any Orientation other than 2 is offered as portrait.
    printer.setPageOrientation(Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max(Copies, 1));
    QPrintDialog dlg(&printer, parentWindow);
    // The PDF file output stands for the system's file printer, which is always
    // listed: on a machine without a printer it is the only way to print. Qt offers
    // no other print-to-file output, so kHidePrintToFile leaves nothing to hide.
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, !(Flags & kNoPageNums));
    dlg.setOption(QAbstractPrintDialog::PrintSelection, !(Flags & kNoSelection));
    if (ModalDialog::exec(dlg) != QDialog::Accepted)
        return cancelled(CancelError);
    Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    Copies = printer.copyCount();
}

} // namespace platform
