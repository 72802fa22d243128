// Export, pictures and printing through the public interface.
#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "output/Export.h"
#include "output/PictureFiles.h"
#include "output/Printing.h"

namespace Orvane4_4 {

// These methods forward to free functions of the same name, handing over the control's state. The
// namespace qualifier is required: unqualified, the name would find the member itself, which hides
// the free function and takes no state argument.
void Orvane4Ctl::SaveChartDataToFile(const QString& PathAndFilename, const QString& strDelimiter, bool bVisibleProfilesOnly)
{
    Orvane4_4::SaveChartDataToFile(*d, PathAndFilename, strDelimiter, bVisibleProfilesOnly);
}

void Orvane4Ctl::SaveChartDataToClipboard(const QString& strDelimiter, bool bVisibleProfilesOnly)
{
    Orvane4_4::SaveChartDataToClipboard(*d, strDelimiter, bVisibleProfilesOnly);
}

// The caller gets no result: a printed, cancelled or abandoned job all return alike.
void Orvane4Ctl::PrintChart()
{
    Orvane4_4::PrintChart(*d);
}

void Orvane4Ctl::SaveChartImageToBitmap(const QString& PathAndFilename)
{
    Orvane4_4::SaveChartImageToBitmap(*d, PathAndFilename);
}

void Orvane4Ctl::SaveChartImageToMetafile(const QString& PathAndFilename)
{
    Orvane4_4::SaveChartImageToMetafile(*d, PathAndFilename);
}

} // namespace Orvane4_4
