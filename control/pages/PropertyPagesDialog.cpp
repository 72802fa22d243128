// Placeholder until the pages land: no dialog, nothing changed.
#include "pages/PropertyPages.h"

namespace Orvane4_4::pages {

bool ShowChartPropertyPages(const QList<Orvane4Ctl*>&, QWidget*)
{
    return false;
}

} // namespace Orvane4_4::pages
