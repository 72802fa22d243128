/*
 * Splits Qt's valueChanged into Scroll while the slider is held and Change otherwise, and tests a
 * value against the range before setValue could clamp it.
 */
#include "platform/ScrollBar.h"

#include "platform/RuntimeError.h"

namespace platform {

ScrollBar::ScrollBar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent)
{
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (isSliderDown())
            emit Scroll();
        else
            emit Change();
    });
    // Closes a drag, whose moves gave only Scroll.
    connect(this, &QScrollBar::sliderReleased, this, [this] { emit Change(); });
}

void ScrollBar::setMin(int v)
{
    setMinimum(v);
}

void ScrollBar::setMax(int v)
{
    setMaximum(v);
}

void ScrollBar::setValueChecked(int v)
{
    if (v < minimum() || v > maximum())
        throw RuntimeError(err::InvalidPropertyValue);
    setValue(v);
}

} // namespace platform
