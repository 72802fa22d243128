#pragma once
// The output action behind the toolbar's Save Image button (Export Data's is in
// output/Export.h), and the control's one common dialog that the output actions share.

namespace platform {
class CommonDialog;
}

namespace Orvane4_4 {

struct ChartState;

// The control's common dialog, made on first use. Its settings stay between uses.
platform::CommonDialog& ControlDialog(ChartState& s);
// The common dialog with what every file dialog of the control sets: the library's folder (home
// when that is not writable), asking before a file is replaced, an existing folder,
// and a failure on Cancel.
platform::CommonDialog& PrepareFileDialog(ChartState& s);

// Asks for a file and a format (the filter chosen, not the name typed) and saves
// the chart as a bitmap or a metafile. A cancelled dialog, or one that cannot be
// set up or shown, ends it silently; a failure after it is reported under
// "SaveImageSelected".
void SaveImageSelected(ChartState& s);

} // namespace Orvane4_4
