#include "Orvane4_4/PlotClass.h"

namespace Orvane4_4 {

PlotClass::PlotClass(QObject* parent) : SettingObject(parent)
{
    setBackColor(16777215); // white
    setBorder(std::make_shared<LineClass>());
}

void PlotClass::setBorder(std::shared_ptr<LineClass> v)
{
    // The drawing code reads the border as an object; keep the current one rather
    // than hold none.
    if (!v)
        return;
    m_border = std::move(v);
}

void PlotClass::setBackColor(int v)
{
    m_backColor = v;
}

} // namespace Orvane4_4
