#include "interact/LegendMouse.h"

#include "Orvane4_4.h"
#include "state/ChartState.h"
#include "state/StepTrap.h"
#include "interact/PlotMouse.h"
#include "render/LegendModel.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>

namespace Orvane4_4 {
namespace {

short buttonCode(Qt::MouseButtons b)
{
    return short((b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0));
}

short shiftCode(Qt::KeyboardModifiers m)
{
    return short((m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0));
}

// A press or a release names the button that changed; a move the buttons held.
short eventButtons(const QMouseEvent& e)
{
    const bool single = e.type() == QEvent::MouseButtonPress || e.type() == QEvent::MouseButtonRelease;
    return buttonCode(single ? Qt::MouseButtons(e.button()) : e.buttons());
}

// The legend fields from row r of the grid's model: exactly one of profile and scale
// label is set for a row the legend shows, neither for one outside its rows.
void takeRow(ChartState& s, short button, int r)
{
    s.LegendProfile = 0;
    s.LegendYScaleLabel = 0;
    s.LegendButton = button;
    if (!s.LegendRows || r < 0 || r >= int(s.LegendRows->rows().size()))
        return;
    const LegendRowKey& key = s.LegendRows->rows()[std::size_t(r)].key;
    (key.isProfile ? s.LegendProfile : s.LegendYScaleLabel) = key.number;
}

// Mouse events of a widget turned into the handlers' calls, with a click made of
// a press and a release of the same button inside the widget, as the pictures do.
class MouseRouter : public QObject {
public:
    struct Handlers {
        void (*down)(ChartState&, QMouseEvent&);
        void (*move)(ChartState&, QMouseEvent&);
        void (*up)(ChartState&, QMouseEvent&);
        void (*click)(ChartState&);
        void (*dblClick)(ChartState&);
        // For a grid: the widget handles a left press before its handler runs (so the
        // row under the mouse is current), and never sees the other buttons' presses,
        // releases and double clicks (they leave its selection as it is).
        bool leftOnlyFirst;
    };
    MouseRouter(ChartState& s, QWidget* target, Handlers h) : QObject(target), m_s(s), m_target(target), m_h(h)
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_target || m_forwarding)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto& e = static_cast<QMouseEvent&>(*event);
            m_pressed = e.button();
            if (m_h.leftOnlyFirst && e.button() == Qt::LeftButton) {
                m_forwarding = true;
                QCoreApplication::sendEvent(m_target, event);
                m_forwarding = false;
                m_h.down(m_s, e);
                return true;
            }
            m_h.down(m_s, e);
            return keptFromWidget(e);
        }
        case QEvent::MouseMove:
            m_h.move(m_s, static_cast<QMouseEvent&>(*event));
            return false;
        case QEvent::MouseButtonRelease: {
            auto& e = static_cast<QMouseEvent&>(*event);
            m_h.up(m_s, e);
            const bool click = e.button() == m_pressed && m_target->rect().contains(e.position().toPoint());
            m_pressed = Qt::NoButton;
            if (click)
                m_h.click(m_s);
            return keptFromWidget(e);
        }
        case QEvent::MouseButtonDblClick:
            // The second press of a double click raises no press and no click.
            m_pressed = Qt::NoButton;
            m_h.dblClick(m_s);
            return keptFromWidget(static_cast<QMouseEvent&>(*event));
        default:
            return false;
        }
    }

private:
    bool keptFromWidget(const QMouseEvent& e) const { return m_h.leftOnlyFirst && e.button() != Qt::LeftButton; }

    ChartState& m_s;
    QWidget* m_target;
    Handlers m_h;
    Qt::MouseButton m_pressed = Qt::NoButton;
    bool m_forwarding = false;
};

template <void (*F)(ChartState&, short, short, double, int)>
void legendEvent(ChartState& s, QMouseEvent& e)
{
    F(s, eventButtons(e), shiftCode(e.modifiers()), e.position().x(), int(e.position().y()));
}

template <void (*F)(ChartState&, short, short, double, double)>
void surfaceEvent(ChartState& s, QMouseEvent& e)
{
    F(s, eventButtons(e), shiftCode(e.modifiers()), e.position().x() * s.TwipsPerPixelX, e.position().y() * s.TwipsPerPixelY);
}

void surfaceUp(ChartState&, QMouseEvent&) {}

void legendRaise(ChartState& s, void (Orvane4Ctl::*signal)(short, short, short))
{
    Steps::quietly([&] { emit(s.ctl->*signal)(s.LegendButton, s.LegendProfile, s.LegendYScaleLabel); });
}

} // namespace

int LegendRowAt(const QTableView& grid, int y)
{
    const int rows = grid.model()->rowCount();
    for (int i = 0; i < rows; ++i)
        if (grid.rowViewportPosition(i) > y)
            return i - 1;
    return rows - 1;
}

void LegendGrid_MouseDown(ChartState& s, short button, short, double, int y)
{
    int r = -1;
    Steps::quietly([&] { r = button == 1 ? s.LegendGrid->currentIndex().row() : LegendRowAt(*s.LegendGrid, y); });
    takeRow(s, button, r);
    legendRaise(s, &Orvane4Ctl::LegendMouseDown);
}

void LegendGrid_MouseMove(ChartState& s, short button, short, double, int y)
{
    int r = -1;
    Steps::quietly([&] { r = LegendRowAt(*s.LegendGrid, y); });
    takeRow(s, button, r);
    legendRaise(s, &Orvane4Ctl::LegendMouseMove);
}

void LegendGrid_MouseUp(ChartState& s, short button, short, double, int y)
{
    int r = -1;
    Steps::quietly([&] { r = LegendRowAt(*s.LegendGrid, y); });
    takeRow(s, button, r);
    legendRaise(s, &Orvane4Ctl::LegendMouseUp);
}

void LegendGrid_Click(ChartState& s)
{
    legendRaise(s, &Orvane4Ctl::LegendClick);
}

void LegendGrid_DblClick(ChartState& s)
{
    Steps::quietly([&] { emit s.ctl->LegendDoubleClick(s.LegendProfile, s.LegendYScaleLabel); });
}

void LegendGrid_Scroll(ChartState& s)
{
    // Only the user's scrolling of the shown grid is kept, not a fill's as it changes
    // the rows and scrolls to the kept top row.
    if (!s.LegendFilling && !s.LegendGrid->isHidden())
        s.LegendTopRow = s.LegendGrid->verticalScrollBar()->value();
}

void BindSurfaceAndLegendMouse(ChartState& s)
{
    // Moves without a button reach the handler too (the legend's hover events).
    s.LegendGrid->viewport()->setMouseTracking(true);
    new MouseRouter(s, s.LegendGrid->viewport(),
                    {&legendEvent<LegendGrid_MouseDown>, &legendEvent<LegendGrid_MouseMove>, &legendEvent<LegendGrid_MouseUp>,
                     &LegendGrid_Click, &LegendGrid_DblClick, true});
    QObject::connect(s.LegendGrid->verticalScrollBar(), &QScrollBar::valueChanged, s.ctl, [&s] { LegendGrid_Scroll(s); });

    s.ctl->setMouseTracking(true);
    new MouseRouter(s, s.ctl,
                    {&surfaceEvent<UserControl_MouseDown>, &surfaceEvent<UserControl_MouseMove>, &surfaceUp, &UserControl_Click,
                     &UserControl_DblClick, false});
}

} // namespace Orvane4_4
