// The toolbar's Save Image action and the file dialog the output actions share.
#include "output/OutputActions.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "output/PictureFiles.h"
#include "platform/CommonDialog.h"
#include "platform/ModuleDirectory.h"

#include <QFileInfo>

namespace Orvane4_4 {

platform::CommonDialog& ControlDialog(ChartState& s)
{
    if (!s.dlgCommonDialog)
        s.dlgCommonDialog = new platform::CommonDialog(s.ctl);
    return *s.dlgCommonDialog;
}

platform::CommonDialog& PrepareFileDialog(ChartState& s)
{
    platform::CommonDialog& dlg = ControlDialog(s);
    const QString libDir = platform::moduleDirectory();
    // A library folder the user cannot write to is no place to save: the dialog
    // then opens in the user's documents folder.
    dlg.InitDir = QFileInfo(libDir).isWritable() ? libDir : QString();
    dlg.Flags = platform::CommonDialog::kOverwritePrompt | platform::CommonDialog::kPathMustExist;
    dlg.CancelError = true;
    return dlg;
}

void SaveImageSelected(ChartState& s)
{
    s.log.StepText.clear();
    QString name;
    int filterIndex = 0;
    // A dialog cancelled (or failing) ends the save.
    const bool chosen = Steps::quietly([&] {
        platform::CommonDialog& dlg = PrepareFileDialog(s);
        dlg.DialogTitle = s.m_Toolbar->Buttons()->SaveImageToolTipText();
        dlg.FileName.clear();
        dlg.Filter = QStringLiteral("Bitmap (*.bmp)|*.bmp|Enhanced Metafile (*.emf)|*.emf");
        dlg.FilterIndex = 1;
        dlg.DefaultExt.clear();
        dlg.ShowSave(s.ctl);
        name = dlg.FileName;
        filterIndex = dlg.FilterIndex;
        // The shared dialog keeps no picture's name: the next Export Data opens with
        // an empty name rather than offering to write its text over the picture.
        dlg.FileName.clear();
    });
    if (!chosen)
        return;
    Steps(s, QStringLiteral("SaveImageSelected"))([&] {
        switch (filterIndex) {
        case 1:
            SaveChartImageToBitmap(s, name);
            break;
        case 2:
            SaveChartImageToMetafile(s, name);
            break;
        default:
            break;
        }
    });
}

} // namespace Orvane4_4
