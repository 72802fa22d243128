// The control widget: creation of its state, children and member objects, and the
// handles and picture it answers at any time. The other public members live beside
// the procedures of their subsystem.

#include "Orvane4_4/Orvane4Ctl.h"

#include "state/ChartState.h"
#include "face/Children.h"
#include "face/Creation.h"
#include "face/Modes.h"
#include "output/Capture.h"
#include "platform/Container.h"
#include "platform/draw/PictureBox.h"

namespace Orvane4_4 {

void AttachControl(ChartState& s, Orvane4Ctl* ctl, platform::Container* container)
{
    s.ctl = ctl;
    if (container) {
        s.container = container;
    } else {
        s.ownContainer = std::make_unique<platform::WidgetContainer>(ctl);
        s.container = s.ownContainer.get();
    }
    // Stable handles for the control's own window and device context.
    static int nextHandle = 0x40000;
    s.ownWindowHandle = (nextHandle += 4);
    s.ownDeviceContext = s.ownWindowHandle + 1;
    CreateChildWindows(s, ctl);
    // The children live as long as the control: their handlers are bound here, once,
    // however often the settings are restored later.
    BindInteraction(s);
    UserControl_Initialize(s);
}

Orvane4Ctl::Orvane4Ctl(QWidget* parent, platform::Container* container)
    : QWidget(parent), d(std::make_unique<ChartState>())
{
    // The paint fills the whole surface in the back colour: nothing under it need be
    // painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    AttachControl(*d, this, container);
    InitProperties(*d);
    BindMemberEvents(*d);
}

Orvane4Ctl::~Orvane4Ctl() = default;

int Orvane4Ctl::hwnd() const
{
    return d->ownWindowHandle;
}

int Orvane4Ctl::hdc() const
{
    return d->ownDeviceContext;
}

QImage Orvane4Ctl::Image()
{
    CaptureChartImage(*d);
    // The capture is held as the picture of picCaptureImage, not drawn on its layer.
    return d->picCaptureImage ? d->picCaptureImage->Picture() : QImage();
}

} // namespace Orvane4_4
