/*
 * Adds auto-repeat, a focus rectangle and hot edges to a navigator speed button. A press with
 * nsAllowTimer starts a repeat timer that clicks the button again while it stays held, and
 * release, disable or a failing click stops it. Painting draws the navigator's focus rectangle on
 * the button the navigator marks as focused, and sunken or raised edges on flat buttons over a
 * dark background.
 */
#include "DBANavButton.h"

#include "DBANav.h"

#include "platform/ui/edges.h"
#include "platform/ui/timer.h"

#include <QEvent>
#include <QPainter>

TNavButton::TNavButton(QWidget *AOwner)
    : plat::SpeedButton(AOwner)
{
}

TNavButton::~TNavButton() = default; // the repeat timer goes with its owner, the button

TDBNavigate *TNavButton::Navigator() const
{
    return qobject_cast<TDBNavigate *>(parentWidget());
}

void TNavButton::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    plat::SpeedButton::mouseDown(button, shift, pos);
    if (!FNavStyle.contains(nsAllowTimer))
        return;
    // The timer is made at the first repeating press and reused; each press restarts it with a 400
    // ms first delay, which RepeatTimerFired then shortens.
    if (!FRepeatTimer)
        FRepeatTimer = new plat::Timer(this);
    FRepeatTimer->setOnTimer([this] { RepeatTimerFired(); });
    FRepeatTimer->setInterval(400);
    FRepeatTimer->setEnabled(true);
}

void TNavButton::mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    // The release's own click may raise; the repeat stops all the same.
    struct StopRepeat
    {
        plat::Timer *timer;
        ~StopRepeat()
        {
            if (timer)
                timer->setEnabled(false);
        }
    } stop{FRepeatTimer};
    plat::SpeedButton::mouseUp(button, shift, pos);
}

void TNavButton::RepeatTimerFired()
{
    // After the first repeat every further click comes 100 ms apart until mouseUp or a disable
    // stops the timer.
    FRepeatTimer->setInterval(100);
    // Only while the pointer stays on the pressed button.
    if (state() == plat::ButtonState::Down && mouseCapture()) {
        try {
            click();
        } catch (...) {
            // Stopping before rethrowing keeps a click that raised from being repeated on the next
            // tick.
            FRepeatTimer->setEnabled(false);
            throw;
        }
    }
}

void TNavButton::changeEvent(QEvent *event)
{
    plat::SpeedButton::changeEvent(event);
    // A disabled button hears no release (a move that reached the end disables Next).
    if (event->type() == QEvent::EnabledChange && !isEnabled() && FRepeatTimer)
        FRepeatTimer->setEnabled(false);
}

void TNavButton::mouseEnter()
{
    plat::SpeedButton::mouseEnter();
    // The hot flag is only tracked on flat, enabled buttons; repaint shows the raised edge at
    // once, while leaving only schedules an update.
    if (FFlat && !FMouseInControl && isEnabled()) {
        FMouseInControl = true;
        repaint();
    }
}

void TNavButton::mouseLeave()
{
    plat::SpeedButton::mouseLeave();
    if (FFlat && FMouseInControl && isEnabled()) {
        FMouseInControl = false;
        update();
    }
}

void TNavButton::paint(QPainter &painter)
{
    plat::SpeedButton::paint(painter);
    // mouseEnter and mouseLeave test this copy, so they follow the Flat value of the last
    // painting.
    FFlat = flat();
    const plat::ButtonState st = state();
    const TDBNavigate *nav = Navigator();
    if (nav && nav->hasFocus() && FIndex == nav->GetFocusedButton()) {
        // The rectangle sits 3 pixels inside the button and moves 1 pixel down and right with a
        // pressed face.
        QRect R = rect().adjusted(3, 3, -3, -3);
        if (st == plat::ButtonState::Down)
            R.translate(1, 1);
        plat::drawFocusRect(painter, R);
    }
    const bool pressed = st == plat::ButtonState::Down || st == plat::ButtonState::Exclusive;
    // Pressed buttons get a sunken inner edge; enabled buttons under the pointer get a raised
    // outer edge.
    if (FFlat && FDarkBackground && (pressed || (FMouseInControl && st != plat::ButtonState::Disabled)))
        plat::drawEdge(painter, rect(), pressed ? plat::Edge::SunkenInner : plat::Edge::RaisedOuter, palette());
}
