#include "scales/ScaleStrips.h"

#include "Orvane4_4/ScaleClass.h"
#include "Orvane4_4/YStackClass.h"
#include "state/ChartState.h"
#include "platform/Convert.h"
#include "platform/RuntimeError.h"
#include "platform/Screen.h"
#include "platform/draw/Gdi.h"
#include "platform/draw/PictureBox.h"

// The visible scale strips are rebuilt from the hidden scale pictures by one block
// copy per picture, never drawn into directly. Nothing here traps a failure: the
// render operation that called reports it.

namespace Orvane4_4 {
namespace {

using platform::CInt32;
using platform::PictureBox;
using platform::RuntimeError;

template <class T>
T& item(Ten<T*>& pictures, int i)
{
    if (i < 0 || i >= kMaxScales)
        throw RuntimeError(platform::err::SubscriptOutOfRange);
    if (!pictures[std::size_t(i)])
        throw RuntimeError(platform::err::ObjectNotSet);
    return *pictures[std::size_t(i)];
}

template <class T>
T& object(Ten<std::shared_ptr<T>>& objects, int i)
{
    if (i < 0 || i >= kMaxScales)
        throw RuntimeError(platform::err::SubscriptOutOfRange);
    if (!objects[std::size_t(i)])
        throw RuntimeError(platform::err::ObjectNotSet);
    return *objects[std::size_t(i)];
}

ScaleClass& yScaleSettings(ChartState& s, int i)
{
    if (i < 0 || i >= kMaxScales)
        throw RuntimeError(platform::err::SubscriptOutOfRange);
    if (!s.YAxis[std::size_t(i)].Scale)
        throw RuntimeError(platform::err::ObjectNotSet);
    return *s.YAxis[std::size_t(i)].Scale;
}

short mapEntry(const Ten<short>& map, int i)
{
    if (i < 0 || i >= kMaxScales)
        throw RuntimeError(platform::err::SubscriptOutOfRange);
    return map[std::size_t(i)];
}

// Switching the persistent drawing off and on discards the kept image.
void resetStrip(PictureBox& strip)
{
    strip.setAutoRedraw(false);
    strip.setAutoRedraw(true);
    strip.Cls();
}

// A strip's composition: the strip cleared to its colour, then one block copy per
// picture, each from source origin (-1, -1) (the picture's first pixel lands one pixel
// right of and below (x, y)). The clear and the copies wait for finish(), which leaves
// them out when the strip holds their result already: the same copies of the same
// pictures, untouched since, onto a strip of the same size, colour and ratio that
// nothing changed since the last composition; such a strip, shown at the same place
// since, is not repainted either. Clearing after the strip took its place
// and size leaves the pixels clearing first leaves, since a cleared strip holds its
// colour alone.
class StripComposer {
public:
    StripComposer(PictureBox& strip, StripComposition& last) : m_strip(strip), m_last(last) {}

    // Copies a picture's persistent image to (x, y) of the strip.
    void blockCopy(int x, int y, int cx, int cy, const PictureBox& source)
    {
        m_copies.push_back({x, y, cx, cy, &source, source.layerInfo().key, source.changeCount(), source.BackColor(),
                            source.AutoRedraw()});
    }

    // Copies one picture to its place relative to the strip's top-left corner.
    void copyAtOffset(const PictureBox& source, double tppX, double tppY)
    {
        const int x = CInt32((source.Left() - m_strip.Left()) / tppX - 1);
        const int y = CInt32((source.Top() - m_strip.Top()) / tppY - 1);
        const int cx = CInt32(source.Width() / tppX + 1);
        const int cy = CInt32(source.Height() / tppY + 1);
        blockCopy(x, y, cx, cy, source);
    }

    // Clears the strip to `color`, and with `copy` makes the copies and shows the strip.
    void finish(int color, bool copy)
    {
        if (copy && m_last.valid && m_strip.AutoRedraw() && m_strip.BackColor() == color && m_last.color == color
            && m_last.copies == m_copies && m_last.size == m_strip.innerSizePx()
            && m_last.ratio == m_strip.drawingRatio() && m_last.key == m_strip.layerInfo().key
            && m_last.changes == m_strip.changeCount()) {
            // The strip shows these pixels at this place already: shown again only
            // where it moved, or was hidden since.
            if (m_strip.isVisible() && m_last.shownAt == m_strip.geometry())
                m_strip.setScaleMode(PictureBox::Twips);
            else
                show();
            m_last.shownAt = m_strip.isVisible() ? m_strip.geometry() : QRect();
            return;
        }
        m_last.valid = false;
        resetStrip(m_strip);
        m_strip.setBackColor(color);
        if (!copy)
            return;
        m_strip.setScaleMode(PictureBox::Pixels);
        for (const StripCopyFacts& c : m_copies)
            platform::BitBlt(m_strip.hDC(), c.x, c.y, c.cx, c.cy, c.source->hDC(), -1, -1, platform::gdi::SRCCOPY);
        show();
        m_last.copies = std::move(m_copies);
        m_last.size = m_strip.innerSizePx();
        m_last.ratio = m_strip.drawingRatio();
        m_last.color = color;
        m_last.key = m_strip.layerInfo().key;
        m_last.changes = m_strip.changeCount();
        m_last.shownAt = m_strip.isVisible() ? m_strip.geometry() : QRect();
        m_last.valid = true;
    }

private:
    void show()
    {
        m_strip.setScaleMode(PictureBox::Twips);
        m_strip.Refresh();
    }

    PictureBox& m_strip;
    StripComposition& m_last;
    std::vector<StripCopyFacts> m_copies;
};

} // namespace

void ShowYScales(ChartState& s, bool copy)
{
    PictureBox& strip = *s.picYScalesVisible;
    StripComposer composer(strip, s.YStripComposition);

    // The leftmost visible scale (the highest-numbered) gives the strip its place.
    for (int i = s.NumYScales - 1; i >= 0; --i) {
        if (yScaleSettings(s, i).Visible()) {
            const PictureBox& pic = item(s.picYScale, i);
            strip.setLeft(pic.Left());
            strip.setTop(pic.Top());
            strip.setHeight(pic.Height());
            break;
        }
    }
    const int color = item(s.picYScale, 0).BackColor();
    strip.setWidth(item(s.GraphPicture, 0).Left() - strip.Left() - 25);

    if (copy) {
        const double tppX = platform::twipsPerPixelX();
        const double tppY = platform::twipsPerPixelY();
        const int cy = CInt32(strip.Height() / tppY + 1);
        for (int i = s.NumYScales - 1; i >= 0; --i) {
            if (!yScaleSettings(s, i).Visible())
                continue;
            const PictureBox& pic = item(s.picYScale, i);
            const int x = CInt32((pic.Left() - strip.Left()) / tppX - 1);
            const int cx = CInt32(pic.Width() / tppX + 1);
            composer.blockCopy(x, -1, cx, cy, pic);
        }
    }
    composer.finish(color, copy);
}

void ShowYScalesStacked(ChartState& s, bool copy)
{
    PictureBox& strip = *s.picYScalesVisible;
    StripComposer composer(strip, s.YStripComposition);

    const int firstStack = s.FirstVisibleStack;
    const int lastStack = s.LastVisibleStack;
    const int b = mapEntry(s.FirstYScaleOfStack, firstStack);
    const int e = mapEntry(s.FirstYScaleOfStack, lastStack) + object(s.YStack, lastStack).NumYScales() - 1;

    // Left edge: the leftmost caption or scale picture of the visible stacks, hidden
    // scales included.
    double left = CInt32(item(s.picYLabel, b).Left());
    for (int i = b; i <= e; ++i) {
        if (!object(s.YStack, mapEntry(s.StackOfYScale, i)).Visible())
            continue;
        if (item(s.picYLabel, i).Left() < left)
            left = CInt32(item(s.picYLabel, i).Left());
        if (item(s.picYScale, i).Left() < left)
            left = CInt32(item(s.picYScale, i).Left());
    }
    strip.setLeft(left);

    // Top edge: the highest caption (or scale picture, for a scale without caption)
    // of the visible scales of the first visible stack.
    double top = CInt32(item(s.picYScale, b).Top());
    const int firstStackEnd = b + object(s.YStack, firstStack).NumYScales() - 1;
    for (int i = b; i <= firstStackEnd; ++i) {
        const ScaleClass& settings = yScaleSettings(s, i);
        if (!settings.Visible())
            continue;
        if (!settings.Label().isEmpty()) {
            if (item(s.picYLabel, i).Top() < top)
                top = CInt32(item(s.picYLabel, i).Top());
        } else if (item(s.picYScale, i).Top() < top) {
            top = CInt32(item(s.picYScale, i).Top());
        }
    }
    if (top == 0)
        top = CInt32(item(s.GraphPicture, firstStack).Top());
    strip.setTop(top);

    const int color = item(s.picYScale, b).BackColor();
    strip.setWidth(item(s.GraphPicture, firstStack).Left() - strip.Left() - 25);
    const PictureBox& lowest = item(s.picYScale, mapEntry(s.FirstYScaleOfStack, lastStack));
    strip.setHeight(lowest.Height() + lowest.Top() - strip.Top() + platform::twipsPerPixelY());

    if (copy) {
        const double tppX = platform::twipsPerPixelX();
        const double tppY = platform::twipsPerPixelY();
        for (int st = firstStack; st <= lastStack; ++st) {
            const YStackClass& stack = object(s.YStack, st);
            if (!stack.Visible())
                continue;
            const int first = mapEntry(s.FirstYScaleOfStack, st);
            for (int j = first; j <= first + stack.NumYScales() - 1; ++j) {
                const ScaleClass& settings = yScaleSettings(s, j);
                if (!settings.Visible())
                    continue;
                if (!settings.Label().isEmpty())
                    composer.copyAtOffset(item(s.picYLabel, j), tppX, tppY);
                composer.copyAtOffset(item(s.picYScale, j), tppX, tppY);
            }
        }
    }
    composer.finish(color, copy);
}

void ShowXScales(ChartState& s)
{
    PictureBox& strip = *s.picXScalesVisible;
    StripComposer composer(strip, s.XStripComposition);
    strip.setTop(item(s.picXScale, 0).Top());

    double height = 0;
    double left = 1000000;
    double width = 0;
    for (int i = kMaxScales - 1; i >= 0; --i) {
        if (!s.XScaleState[std::size_t(i)].Visible)
            continue;
        const PictureBox& pic = item(s.picXScale, i);
        height = CInt32(pic.Height() + height + s.XScaleGap);
        if (pic.Left() < left)
            left = CInt32(pic.Left());
        if (pic.Width() > width)
            width = CInt32(pic.Width());
    }
    strip.setHeight(height);
    strip.setLeft(left);
    strip.setWidth(width);
    const int color = item(s.picXScale, 0).BackColor();

    // The visible pictures are stacked in index order, one gap apart.
    const double tppX = platform::twipsPerPixelX();
    const double tppY = platform::twipsPerPixelY();
    const int gap = platform::CInt16(s.XScaleGap / tppY);
    const int cx = CInt32(strip.Width() / tppX + 1);
    int y = 0;
    for (int i = 0; i < kMaxScales; ++i) {
        if (!s.XScaleState[std::size_t(i)].Visible)
            continue;
        const PictureBox& pic = item(s.picXScale, i);
        const int cy = CInt32(pic.Height() / tppY);
        const int x = CInt32((pic.Left() - left) / tppX - 1);
        composer.blockCopy(x, y - 1, cx, cy, pic);
        y = y + cy + gap;
    }
    composer.finish(color, true);
}

} // namespace Orvane4_4
