#pragma once
// The chart as a picture file: a Windows bitmap, or an enhanced metafile holding
// one block copy of the captured picture. Each save captures the chart afresh.

#include "platform/draw/EnhMetafile.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace platform {
class PictureBox;
}

namespace Orvane4_4 {

struct ChartState;

// The captured picture of a surface; an empty one (or none) fails with
// InvalidPicture, as there is nothing to save or print.
const QImage& capturedPicture(const platform::PictureBox* surface);

// The description every metafile of the control carries.
inline const QString kMetafileDescription = QStringLiteral("Insert your EMF 'greets' here ;)");

// Captures the chart and writes it to the file as a 24-bit bitmap, the name used as
// given; an existing file is replaced only by a whole new one. A failure (no name,
// a folder, a missing folder, a read-only file, a full disk, no picture) is reported
// under "SaveChartImageToBitmap" with its number and description.
void SaveChartImageToBitmap(ChartState& s, const QString& path);

// Captures the chart and writes it as a metafile (MetafileName). An empty name
// makes the metafile in memory only. A failure is reported under
// "SaveChartImageToMetafile".
void SaveChartImageToMetafile(ChartState& s, const QString& path);

// The file a metafile name gives: the name itself when it ends in ".emf" (any
// case), else the name with ".emf" appended; empty for an empty name.
QString MetafileName(const QString& name);

// The metafile of a window's inner area: its device context as the reference
// device, its client rectangle as the source. Returns the metafile.
platform::MetafileRecorder CreateMetafileFromWindow(int hwnd, const QString& fileName);

// Records the stretch mode COLORONCOLOR, one plain block copy of the source
// rectangle of the surface's captured picture, and the previous stretch mode, in a
// metafile framed on the reference device (the screen's size in pixels and
// millimetres); writes it to the file named by MetafileName unless that is empty,
// and returns it. Raises what fails: 481 for a device context without a
// picture or an empty rectangle, 6 for a size beyond the format's 32-bit fields,
// the file's own failures.
platform::MetafileRecorder CreateEnhancedMetafile(int referenceDc, const QRect& source, const QString& fileName);

} // namespace Orvane4_4
