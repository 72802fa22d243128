#pragma once
// A scroll bar that refuses an out-of-range value with error 380 instead of
// clamping it, and tells a user's drag (Scroll) from a settled change (Change).

#include <QScrollBar>

namespace platform {

class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation o, QWidget* parent = nullptr);

    int Min() const { return minimum(); }
    void setMin(int v);
    int Max() const { return maximum(); }
    void setMax(int v);
    int Value() const { return value(); }
    // Raises 380 "Invalid property value" outside Min..Max.
    void setValueChecked(int v);
    int LargeChange() const { return pageStep(); }
    void setLargeChange(int v) { setPageStep(v); }
    int SmallChange() const { return singleStep(); }
    void setSmallChange(int v) { setSingleStep(v); }

signals:
    void Change();
    void Scroll();
};

} // namespace platform
