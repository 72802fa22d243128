#pragma once
// Base of the drawing surfaces and labels: a widget placed and sized in its
// parent's twips. A position or size snaps to whole screen pixels when it is
// set, so reading it back gives the twips of the pixels the widget really has.
// Visible is the widget's own setting, whether or not a window is on screen.

#include <QWidget>

#include <optional>

namespace platform {

class TwipsWidget : public QWidget {
    Q_OBJECT
public:
    explicit TwipsWidget(QWidget* parent = nullptr);

    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    // A negative width or height is refused with error 380; a value that does not
    // fit the pixel range with error 6.
    void setLeft(double twips);
    void setTop(double twips);
    void setWidth(double twips);
    void setHeight(double twips);
    // What Width() reads after setWidth(twips), failing as setWidth does.
    static double widthAsSet(double twips);
    // Moves and sizes in one step; omitted values keep their current setting.
    void Move(double left, std::optional<double> top = std::nullopt, std::optional<double> width = std::nullopt,
              std::optional<double> height = std::nullopt);

    bool Visible() const { return m_visible; }
    void setVisible(bool visible) override;

    // The outer geometry in pixels of the parent.
    QRect pixelGeometry() const { return m_geometry; }

signals:
    // The outer size changed through one of the setters above.
    void Resize();

protected:
    // Called after the outer size has changed, before Resize is raised.
    virtual void sizeChanged(QSize oldSize, QSize newSize);

private:
    void applyGeometry(QRect r);

    QRect m_geometry;
    bool m_visible = true;
};

// Pixels of a twips length along x or y on the screen, rounded to the nearest
// pixel (halves to even); error 6 when out of range.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);

} // namespace platform
