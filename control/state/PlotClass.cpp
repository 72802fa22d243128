#include "Orvane4_4/PlotClass.h"

#include "state/SettingInternal.h"

namespace Orvane4_4 {

struct PlotClass::Private : SettingObject::Private {
    int backColor = 0;
    std::shared_ptr<LineClass> border;
};

PlotClass::PlotClass(QObject* parent) : SettingObject(std::make_unique<Private>(), parent)
{
    setBackColor(16777215); // white
    setBorder(std::make_shared<LineClass>());
}

void PlotClass::setBorder(std::shared_ptr<LineClass> v)
{
    auto& d = impl<Private>();
    // The drawing code reads the border as an object; keep the current one rather
    // than hold none.
    if (!v)
        return;
    d.border = std::move(v);
}

void PlotClass::setBackColor(int v)
{
    auto& d = impl<Private>();
    d.backColor = v;
}

std::shared_ptr<LineClass> PlotClass::Border() const { return impl<Private>().border; }
int PlotClass::BackColor() const { return impl<Private>().backColor; }

} // namespace Orvane4_4
