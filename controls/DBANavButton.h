#pragma once

#include "DBANavTypes.h"

#include "platform/ui/speedbutton.h"

namespace plat {
class Timer;
}

class TDBNavigate;

// One button of the navigator: auto-repeat while held (with nsAllowTimer), the navigator's
// keyboard focus rectangle, and edges for flat buttons on a dark background.
class TNavButton final : public plat::SpeedButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNavButton)

public:
    explicit TNavButton(QWidget *AOwner = nullptr);
    ~TNavButton() override;

    TNavButtonStyle NavStyle() const { return FNavStyle; }
    void SetNavStyle(TNavButtonStyle style) { FNavStyle = style; }
    TNavigateBtn Index() const { return FIndex; }
    void SetIndex(TNavigateBtn index) { FIndex = index; }
    bool DarkBackground() const { return FDarkBackground; }
    void SetDarkBackground(bool on) { FDarkBackground = on; }
    // The button's own hot flag for the dark-background edges.
    bool MouseInControl() const { return FMouseInControl; }
    // Created at the first press that needs it; nullptr before.
    plat::Timer *RepeatTimer() const { return FRepeatTimer; }

protected:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override;
    void mouseEnter() override;
    void mouseLeave() override;
    void paint(QPainter &painter) override;
    void changeEvent(QEvent *event) override;

private:
    void RepeatTimerFired();
    TDBNavigate *Navigator() const;

    TNavigateBtn FIndex = nbFirst;
    TNavButtonStyle FNavStyle;
    plat::Timer *FRepeatTimer = nullptr; // child of the button
    bool FFlat = false;                  // the speed button's Flat, copied at every painting
    bool FDarkBackground = false;
    bool FMouseInControl = false;
};
