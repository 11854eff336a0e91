#pragma once

#include "platform/ui/form.h"

#include <QImage>

namespace plat {
class Panel;
}

// The audience's screen: a borderless window over the second monitor.
class TDisplayScreen final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDisplayScreen)

public:
    explicit TDisplayScreen(QWidget *parent = nullptr);
    ~TDisplayScreen() override;

    // Places the window over the monitor at index 1 when there are two or more.
    void FormActivate();
    // The live background picture stretched over the whole window.
    void ImageToScreen();
    // The black built-in picture.
    void BlackScreen();
    void HideMediaPlayer();

    // What the audience sees now; repaints show it without drawing anything again.
    const QImage &frame() const { return m_frame; }

    plat::Panel *WindowsMediaPlayer1 = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawStretched(const QImage &picture);
    QImage m_frame;
};

extern TDisplayScreen *DisplayScreen;
