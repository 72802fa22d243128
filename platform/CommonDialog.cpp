#include "platform/CommonDialog.h"

#include "platform/ModalDialog.h"
#include "platform/RuntimeError.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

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
    std::swap(testHook(), hook);
    return hook;
}

QStringList CommonDialog::nameFilters() const
{
    QStringList out;
    const QStringList parts = Filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out += parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return out;
}

void CommonDialog::ShowSave(QWidget* parentWindow)
{
    std::optional<Answer> answer;
    const QStringList filters = nameFilters();
    if (testHook()) {
        answer = testHook()(*this);
    } else {
        QFileDialog dlg(parentWindow, DialogTitle, InitDir);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        if (!(Flags & kOverwritePrompt))
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        if (!filters.isEmpty()) {
            dlg.setNameFilters(filters);
            dlg.selectNameFilter(filters.value(qMax(FilterIndex, 1) - 1, filters.first()));
        }
        dlg.setDefaultSuffix(DefaultExt);
        if (!FileName.isEmpty())
            dlg.selectFile(FileName);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            answer = Answer{dlg.selectedFiles().first(), int(filters.indexOf(dlg.selectedNameFilter())) + 1};
    }
    if (!answer)
        return cancelled(CancelError);
    FileName = answer->fileName;
    if (!DefaultExt.isEmpty() && !FileName.isEmpty() && QFileInfo(FileName).suffix().isEmpty())
        FileName += QLatin1Char('.') + DefaultExt;
    FilterIndex = answer->filterIndex;
}

void CommonDialog::ShowPrinter(QPrinter& printer, QWidget* parentWindow)
{
    printer.setPageOrientation(Orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max(Copies, 1));
    QPrintDialog dlg(&printer, parentWindow);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, !(Flags & kHidePrintToFile));
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, !(Flags & kNoPageNums));
    dlg.setOption(QAbstractPrintDialog::PrintSelection, !(Flags & kNoSelection));
    if (ModalDialog::exec(dlg) != QDialog::Accepted)
        return cancelled(CancelError);
    Orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    Copies = printer.copyCount();
}

} // namespace platform
