#pragma once
// A drawing surface in the manner of the classic desktop picture box: a widget
// over an image layer, drawn with the surface's pen, fill, font and current
// position, measured in a scale mode of its own. It works the same whether or not
// a window is ever shown.
//
// Two layers:
// - the persistent layer (AutoRedraw on) receives the drawing. It follows the
//   surface's size with slack: a change of size keeps what is drawn, and drawing
//   beyond the current edge shows when the surface grows, as long as it lies within
//   the growth limit (the larger of the screen and the inner area plus 1024
//   pixels, each way). Switching AutoRedraw off keeps it as the background;
//   switching it on again starts a fresh layer in the back colour.
// - with AutoRedraw off, drawing goes to a transient layer over the persistent
//   one; Cls clears only that, and a change of size discards it.
// The persistent layer remembers the box of everything drawn since its last clear,
// so a clear fills only that box, and a surface can show another surface's image
// itself instead of a copy of it (clsAndCopyFrom).
//
// Coordinates of the drawing methods are in the current scale mode and map to
// whole pixels of the inner area (inside the border); block copies work in pixels.
// Width-1 lines leave out their last pixel; lines wider than one pixel are drawn
// solid with round ends whatever the dash style, as the desktop pens do.

#include "platform/draw/DrawnParts.h"
#include "platform/draw/Fonts.h"
#include "platform/draw/Stamps.h"
#include "platform/draw/TwipsWidget.h"

#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace platform {

namespace raster {
struct ColumnSpan;
}

class PictureBox : public TwipsWidget, public FontSettings<PictureBox> {
    Q_OBJECT
public:
    enum ScaleModes : short {
        User = 0,
        Twips = 1,
        Points = 2,
        Pixels = 3,
        Characters = 4,
        Inches = 5,
        Millimeters = 6,
        Centimeters = 7,
        Himetric = 8,
    };
    enum DrawStyles : short { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Invisible = 5, InsideSolid = 6 };
    enum FillStyles : short {
        FillSolid = 0,
        FillTransparent = 1,
        FillHorizontal = 2,
        FillVertical = 3,
        FillUpwardDiagonal = 4,
        FillDownwardDiagonal = 5,
        FillCross = 6,
        FillDiagonalCross = 7,
    };
    enum class LineShape { Line, Box, FilledBox };

    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // --- Appearance ---------------------------------------------------------
    // 0 none, 1 fixed single (default). The border is 2 pixels wide with the 3D
    // appearance (1, default) and 1 pixel flat (0). Other values: error 380.
    short BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(short style);
    short Appearance() const { return m_appearance; }
    void setAppearance(short appearance);

    int BackColor() const { return m_backColor; }
    // Setting the back colour erases the surface (both layers) to it.
    void setBackColor(int color);
    int ForeColor() const { return m_foreColor; }
    void setForeColor(int color) { m_foreColor = color; }
    int FillColor() const { return m_fillColor; }
    void setFillColor(int color) { m_fillColor = color; }
    short FillStyle() const { return m_fillStyle; }
    void setFillStyle(short style); // 0..7, else error 380
    short DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(short style); // 0..6, else error 380
    short DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(short width); // 1..32767 pixels, else error 380

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on);

    // A background picture, drawn at the top-left over the back colour whenever the
    // persistent layer is cleared. An empty image removes it.
    const QImage& Picture() const { return m_picture; }
    void setPicture(const QImage& picture);

    // --- Scale ---------------------------------------------------------------
    short ScaleMode() const { return m_scaleMode; }
    // 0..7; a unit mode resets the origin to 0 and measures the inner size in its
    // units; 0 keeps the current user scale. Other values: error 380.
    void setScaleMode(short mode);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Each of these switches to the user scale (mode 0); a width or height of 0 is
    // refused with error 380.
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // User scale with (x1, y1) at the top-left and (x2, y2) at the bottom-right of
    // the inner area; without arguments, back to twips.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();
    // Converts a width (ScaleX) or height (ScaleY) between scale modes; mode 0 is
    // this surface's user scale.
    double ScaleX(double width, short fromMode = Himetric, std::optional<short> toMode = std::nullopt) const;
    double ScaleY(double height, short fromMode = Himetric, std::optional<short> toMode = std::nullopt) const;

    // Positions of the current scale in inner-area pixels (not rounded), and back.
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double fromPixelX(double px) const;
    double fromPixelY(double py) const;
    // Size of the inner area (inside the border) in pixels.
    QSize innerSizePx() const;

    // --- Current position and text -----------------------------------------
    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // The font settings (FontSettings, Fonts.h): each setter makes the surface's own
    // font current again, leaving any font selected into the device context.
    // The font the next Print uses: the one selected into the device context, if
    // any, else the surface's own.
    const QFont& currentFont() const;

    // Prints text with its top-left corner at the current position in the current
    // font and fore colour. Each carriage return (with an optional line feed) starts
    // a new line below. With newLine, CurrentX then returns to ScaleLeft and
    // CurrentY moves one line down; without, the position stays after the text.
    // Text in a font with an escapement is turned about its top-left corner.
    void Print(const QString& text = QString(), bool newLine = true);
    // Tells tests each text that any surface prints, as its reader sees it, with the
    // position of its top-left corner in that surface's scale. Returns the observer
    // that was there.
    using PrintObserver = std::function<void(const PictureBox&, const QString& text, double x, double y)>;
    static PrintObserver setPrintObserver(PrintObserver observer);
    // Extent of a text in the current font, in the current scale: the widest line,
    // and the height of a line times the number of lines.
    double TextWidth(const QString& text) const;
    // Widths of texts in the current font and scale mode, the font taken once: for many
    // texts measured while neither changes (TextWidth takes the font for each).
    struct WidthMeasure {
        QFont font;
        double unitsPerPixel = 0;
        double operator()(const QString& text) const;
    };
    WidthMeasure widthMeasure() const;
    double TextHeight(const QString& text) const;

    // --- Drawing --------------------------------------------------------------
    // Clears the drawing: with AutoRedraw on the persistent layer to the back
    // colour (and picture), with it off only the transient layer. CurrentX and
    // CurrentY become 0.
    void Cls();
    // A line (last pixel left out at width 1), a box with the fill style, or a box
    // filled with the line colour. Without a colour the fore colour is used. The
    // current position moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, std::optional<int> color = std::nullopt,
              LineShape shape = LineShape::Line);
    // A circle (or an ellipse when aspect != 1: above 1 the radius is the vertical
    // one) with the fill style; the current position moves to its centre.
    void Circle(double x, double y, double radius, std::optional<int> color = std::nullopt, double aspect = 1.0);
    // One point in DrawWidth; the current position moves there.
    void PSet(double x, double y, std::optional<int> color = std::nullopt);
    // The colour at a point as shown, or -1 outside the inner area.
    int Point(double x, double y) const;
    // Draws an image at (x, y), stretched to width x height when given (nearest
    // neighbour), all in the current scale.
    void PaintPicture(const QImage& picture, double x, double y, std::optional<double> width = std::nullopt,
                      std::optional<double> height = std::nullopt);
    // Draws a widget (as it paints itself) at pixel (x, y) of the drawing target.
    void PaintWidget(QWidget& widget, int x = 0, int y = 0);

    // Fast paths in inner-area pixels with the current pen (DrawStyle, DrawWidth,
    // fore colour), clipped to the layer; they neither grow the layer nor move the
    // current position.
    // A valid clip rectangle (inner-area pixels, edges included) also bounds them.
    void drawPolyline(const QPointF* points, int count, const QRect& clip = QRect());
    void drawLines(const QLineF* lines, int count, const QRect& clip = QRect());
    // Sets the pixels of stamps[i] in colours[i] (raster::stampMany) with the
    // stamps' origin at the device pixel of each of the given pixels, inside the clip
    // rectangle (inner-area pixels, edges included) and the layer. The stamps hold
    // device pixels of a layer of `ratio`; on a layer of another ratio the picture
    // they make is painted there, scaled as a picture of that ratio is.
    void drawStamps(std::span<const raster::Stamp> stamps, std::span<const QRgb> colours, double ratio,
                    const QPoint* places, int count, const QRect& clip);
    // Sets the pixels of vertical spans (column x, rows top..bottom, both included)
    // to the fore colour, whatever the pen, inside the clip rectangle (inner-area
    // pixels, when valid) and the layer; tall spans are written in cache order, as in
    // a batch of lines. Only the box the spans cover counts as drawn
    // (PictureBoxColumnSpans.cpp). The spans are in the device pixels of a layer of `ratio`:
    // at ratio 1 in inner-area pixels, each filling the device pixels of its surface
    // pixels on a layer of any ratio; at another ratio (that of drawingRatio(), for
    // which raster::appendDeviceLineSpans found them) they are drawn only on a layer
    // of that ratio, and false is returned, nothing drawn, on any other.
    bool drawColumnSpans(const raster::ColumnSpan* spans, int count, const QRect& clip = QRect(), double ratio = 1.0);
    // The device pixel ratio the next drawing goes to the layers at (1 on a screen
    // without scaling, and while pictures are taken for saving).
    double drawingRatio() const;
    // A surface that is never shown and draws for another surface (a scratch
    // surface whose pixels are set on that one) draws at the ratio given here rather
    // than at its own screen's, from its next clear on; 0 goes back to its screen's.
    void setDrawingRatio(double ratio);
    double fixedDrawingRatio() const { return m_fixedRatio; }

    // Repaints a shown window at once.
    void Refresh();

    // For a surface whose drawing is only ever shown in its parent, at a place right
    // of and below the parent's origin, and never copied from (a caption sized to its
    // text): its layers are bounded by what the parent or the screen, whichever is
    // larger, can show, however large the surface. Off by default. Beyond its bound
    // the surface reads as its back colour.
    void setLayerBoundByParent(bool on) { m_layerBoundByParent = on; }

    // How many layer images (layers, their growth, blocks read back) this thread
    // could not make for want of memory. A caller compares it before and after its
    // drawing to tell whether every surface had the buffers it asked for.
    static std::uint64_t layersRefused();

    // The persistent layer cropped to the inner area.
    QImage image() const;
    // What the window shows inside its border: the persistent layer with the
    // transient drawing over it.
    QImage screenImage() const;

    // --- Device context --------------------------------------------------------
    // Stable ids of this surface for the handle-based functions of Gdi.h.
    int hDC() const { return m_hdc; }
    int hWnd() const { return m_hwnd; }
    static PictureBox* fromHdc(int hdc);
    static PictureBox* fromHwnd(int hwnd);
    // Whether a font handle is selected into any surface's device context.
    static bool fontInUse(int fontHandle);
    // The handle of the surface's own font, which SelectFont takes back.
    int ownFontHandle() const { return m_ownFontHandle; }
    // Selects a font made by CreateFontIndirect (or the own font handle) into the
    // device context; returns the previous handle, 0 when the handle is unknown.
    int SelectFont(int fontHandle);
    int selectedFontHandle() const { return m_dcFontHandle ? m_dcFontHandle : m_ownFontHandle; }
    int StretchMode() const { return m_stretchMode; }
    int setStretchMode(int mode); // returns the previous mode, 0 for an invalid one
    int GraphicsMode() const { return m_graphicsMode; }
    // Rises with every change that may alter what the surface holds or shows (drawing,
    // clears, sizes, layers): equal counts mean untouched pixels.
    std::uint64_t changeCount() const { return m_changeCount; }
    int setGraphicsMode(int mode); // returns the previous mode, 0 for an invalid one

    // Copies a pixel block from src's drawing (its persistent layer, or what it
    // shows while AutoRedraw is off) to this surface's drawing target. Source
    // pixels left of or above the source's origin copy as nothing (the target keeps
    // its pixels there); right of and below the drawn area the source reads as its
    // back colour. Returns false for a negative size.
    bool copyFrom(int x, int y, int cx, int cy, const PictureBox& src, int xSrc, int ySrc);
    // The same with stretching from a source block of cxSrc x cySrc (negative
    // sizes mirror); smooth when the stretch mode is 4, nearest pixel otherwise.
    bool stretchFrom(int x, int y, int cx, int cy, const PictureBox& src, int xSrc, int ySrc, int cxSrc, int cySrc);
    // Cls (with AutoRedraw on) followed by copyFrom. When the block lands where it
    // lies on src, both surfaces clear to the same colour, this one has no
    // background picture, and everything drawn on src since its last clear lies
    // inside the block, this surface takes src's image itself (shared, copied only
    // when either side draws on it) instead of a copy: every pixel reads the same.
    bool clsAndCopyFrom(int x, int y, int cx, int cy, const PictureBox& src, int xSrc, int ySrc);
    // Gives back the image this surface took from `owner` with clsAndCopyFrom, for
    // a caller about to clear owner and take its picture again: owner's clear then
    // reuses that image in place, rather than drawing in a second one (at a high
    // screen ratio the two no longer fit the caches together). Until it has a layer
    // again the surface reads as cleared, and a paint of it shows owner's layer as
    // it stands rather than a blank box. Nothing happens when the two surfaces do
    // not share an image.
    void returnSharedLayer(const PictureBox& owner);
    // Whether clsAndCopyFrom may share images (on by default); tests switch it off
    // to compare with the copy.
    static void setLayerSharing(bool on);
    static bool layerSharing();

    // The persistent layer, for tests and benchmarks: its size in pixels (empty
    // before first use), the box holding everything drawn on it since its last
    // clear (outside it the layer is the back colour), and a key that is equal for
    // two surfaces sharing one image and changes whenever its pixels may change.
    struct LayerInfo {
        QSize capacity;
        QRect drawn;
        qint64 key = 0;
    };
    LayerInfo layerInfo() const;

    // The persistent layer as drawn, kept to be shown again (the image is shared, not
    // copied; a drawing on the surface afterwards writes a copy of its own). Empty
    // unless the surface draws on a persistent layer of its own and holds no
    // transient one.
    struct KeptDrawing {
        QImage layer;
        QRect drawn;
        layers::DrawnParts parts;
        QRgb color = 0;
        QSize inner;
    };
    KeptDrawing keptDrawing() const;
    // Makes a kept drawing the persistent layer again, as the drawing left it; false,
    // changing nothing, unless the surface draws on a persistent layer of its own at
    // the kept layer's ratio and inner size and holds no transient one.
    bool showKeptDrawing(const KeptDrawing& kept);

signals:
    // Mouse events with the desktop's button (1 left, 2 right, 4 middle) and shift
    // (1 shift, 2 control, 4 alt) codes and the position in the current scale.
    void MouseDown(short Button, short Shift, double X, double Y);
    void MouseMove(short Button, short Shift, double X, double Y);
    void MouseUp(short Button, short Shift, double X, double Y);
    void Click();
    void DblClick();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void sizeChanged(QSize oldSize, QSize newSize) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The common road of drawPolyline and drawLines (PictureBoxLines.cpp).
    template <class Ends, class Paint>
    void drawLineSet(const QRect& clip, int segments, bool joined, Ends&& ends, Paint&& paint);
    int borderPx() const;
    double unitsPerPixelX(short mode) const;
    double unitsPerPixelY(short mode) const;
    double pixelsPerUnitX() const;
    double pixelsPerUnitY() const;
    QPoint toDevice(double x, double y) const;
    void enterUserScale();
    QSize growthLimit() const;
    // The largest layer the surface holds (kMaxLayerSide, or less with
    // setLayerBoundByParent).
    QSize layerBound() const;
    // partsFollow: the caller tells the layer's drawn parts itself (markDrawn).
    QImage* target(const QRect& drawn = QRect(), bool partsFollow = false);
    void markDrawn(const QRect& part);
    void ensureLayer(QSize need);
    void growToCover(const QRect& pixelRect);
    void eraseLayer();
    // Asks for the owner's ratio handler when the layers are at another ratio than
    // the surface wants (DeviceRatio.h, notifyRatioChange).
    void followScreenRatio();
    void freshLayer(QSize size);
    void fitLayerToLimit();
    QImage composed(const QRect& rect, bool withTransient) const;
    QPen pen(const QColor& color) const;
    QBrush fillBrush() const;
    friend class FontSettings<PictureBox>;
    void fontSettingChanged();
    void changed();

    // Layers (allocated on first use; never smaller than the inner area, within
    // layerBound()).
    QImage m_layer;
    QRect m_layerDrawn;     // outside it m_layer holds m_layerColor,
    QRgb m_layerColor = 0;  // which is the back colour but while that changes
    layers::DrawnParts m_layerParts; // within m_layerDrawn
    QImage m_overlay;
    // A discarded layer's image (or one another surface still shows), reused by the
    // next layer of its size; outside m_spareDrawn it holds m_spareColor.
    QImage m_spareLayer;
    QRect m_spareDrawn;
    layers::DrawnParts m_spareParts;
    QRgb m_spareColor = 0;
    // The surface whose layer this one shows while it has none of its own
    // (returnSharedLayer).
    QPointer<const PictureBox> m_layerOwner;
    QImage m_picture;
    bool m_autoRedraw = false;
    bool m_layerBoundByParent = false;

    int m_backColor;
    int m_foreColor;
    int m_fillColor = 0;
    short m_fillStyle = FillTransparent;
    short m_drawStyle = Solid;
    short m_drawWidth = 1;
    short m_borderStyle = 1;
    short m_appearance = 1;

    short m_scaleMode = Twips;
    double m_userLeft = 0, m_userTop = 0, m_userWidth = 1, m_userHeight = 1;
    double m_currentX = 0, m_currentY = 0;

    mutable QFont m_qfont;
    mutable double m_qfontTwipsPerPixel = 0;
    mutable std::uint64_t m_qfontEpoch = 0;
    mutable QFont m_dcFont;
    LogFont m_dcLogFont;
    mutable std::uint64_t m_dcFontEpoch = 0;
    int m_dcFontHandle = 0;
    int m_dcEscapement = 0;

    int m_hdc;
    int m_hwnd;
    int m_ownFontHandle;
    int m_stretchMode = 1;
    int m_graphicsMode = 1;
    std::uint64_t m_changeCount = 0;
    double m_fixedRatio = 0; // setDrawingRatio
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

} // namespace platform
