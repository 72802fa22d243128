#pragma once
// The control's common dialog: one object whose settings stay between uses, so
// each use sets only what it needs (a file name or filter index chosen last is
// offered again). Shown as a QFileDialog, a modal dialog run through
// platform::ModalDialog; tests install a hook that answers instead (this one's,
// or the modal dialog's to work the real dialog), so nothing ever waits for a user.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QPrinter;
class QWidget;

namespace platform {

class CommonDialog : public QObject {
    Q_OBJECT
public:
    // Failure number of a cancelled dialog while CancelError is set.
    static constexpr int kCancelError = 32755;
    // Flags: ask before replacing a file; the folder must exist.
    static constexpr int kOverwritePrompt = 0x2;
    static constexpr int kPathMustExist = 0x800;
    // Flags of the printer dialog: no selection, no page range, no print to file
    // (the PDF file output is a printer here and stays offered).
    static constexpr int kNoSelection = 0x4;
    static constexpr int kNoPageNums = 0x8;
    static constexpr int kHidePrintToFile = 0x100000;

    explicit CommonDialog(QObject* parent = nullptr);

    QString DialogTitle;
    // Pairs of description and pattern separated by "|": "(*.txt)|*.txt".
    QString Filter;
    // 1-based index of the filter offered first; the one chosen is read back.
    int FilterIndex = 0;
    QString InitDir;
    QString DefaultExt;
    QString FileName;
    int Flags = 0;
    bool CancelError = false;
    // The printer dialog's page orientation (1 portrait, 2 landscape) and copies.
    int Orientation = 1;
    int Copies = 1;

    // Shows the Save As dialog, opened in initialFolder() (or the folder of a
    // FileName with one). On OK sets FileName (with DefaultExt added when the name
    // has no extension) and FilterIndex. On Cancel, fails with kCancelError while
    // CancelError is set, else returns with FileName unchanged.
    void ShowSave(QWidget* parentWindow = nullptr);

    // Shows the printer dialog for the printer, preset to Orientation and Copies
    // (the title is the system's), with the parts Flags hides left out and the PDF
    // file output offered, its file name chosen in the dialog (a modal dialog: tests
    // answer it through platform::ScopedModalDialogHook). On OK reads Orientation
    // and Copies back from the printer, which keeps what was chosen. On Cancel,
    // fails with kCancelError while CancelError is set.
    void ShowPrinter(QPrinter& printer, QWidget* parentWindow = nullptr);

    // What a test hook answers instead of the user: nothing for Cancel, or the
    // chosen file name and the 1-based filter index.
    struct Answer {
        QString fileName;
        int filterIndex = 1;
    };
    using Hook = std::function<std::optional<Answer>(const CommonDialog&)>;
    // Installs a hook answering every dialog of the process; returns the previous one.
    static Hook setTestHook(Hook hook);

    // The Qt name filters of Filter, in order, each reading as its description:
    // "Bitmap (*.bmp)|*.bmp" gives "Bitmap (*.bmp)", "Text|*.txt;*.csv" gives
    // "Text (*.txt *.csv)".
    QStringList nameFilters() const;
    // The folder the Save As dialog opens in: InitDir when it is a folder, else the
    // user's documents folder, else the home folder.
    QString initialFolder() const;
};

} // namespace platform
