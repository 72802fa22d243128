// Export, pictures and printing through the public interface.
#include "Orvane4_4.h"
#include "core/ChartState.h"

namespace Orvane4_4 {

void Orvane4Ctl::SaveChartDataToFile(const QString&, const QString&, bool) {}
void Orvane4Ctl::SaveChartDataToClipboard(const QString&, bool) {}
void Orvane4Ctl::PrintChart() {}
void Orvane4Ctl::SaveChartImageToBitmap(const QString&) {}
void Orvane4Ctl::SaveChartImageToMetafile(const QString&) {}

} // namespace Orvane4_4
