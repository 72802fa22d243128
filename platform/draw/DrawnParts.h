#pragma once
// Internal to the drawing surfaces: what a layer holds besides its back colour.

#include <QImage>
#include <QRect>

#include <vector>

namespace platform::layers {

// The boxes of a layer drawn on since its last clear, in the surface's pixels, finer
// than their bounding box where a drawing told which pixels it may change (a thin
// box's sides, a line's spans by bands of columns), so that a clear fills no more
// than those. Outside them the layer holds its back colour. Past kMost boxes, or
// after a drawing that did not tell, it is coarse: only the bounding box is known.
class DrawnParts {
public:
    static constexpr std::size_t kMost = 1024;

    bool coarse() const { return m_coarse; }
    const std::vector<QRect>& boxes() const { return m_boxes; }
    // Nothing drawn.
    void clear()
    {
        m_boxes.clear();
        m_coarse = false;
    }
    void setCoarse()
    {
        m_boxes.clear();
        m_coarse = true;
    }
    void add(const QRect& box);
    // Fills the parts within a bounding box (all of it when coarse) with a colour.
    void fill(QImage& img, const QRect& bound, QRgb color) const;

private:
    std::vector<QRect> m_boxes;
    bool m_coarse = true;
};

} // namespace platform::layers
