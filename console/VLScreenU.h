#pragma once

#include "platform/ui/form.h"

#include <QImage>
#include <QString>
#include <QThreadPool>

namespace plat {
class MediaPlayer;
}

// The audience's screen: a borderless window over the second monitor. Whatever it draws goes
// into a picture of the window's size in device pixels that every repaint shows again.
class TDisplayScreen final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDisplayScreen)

public:
    explicit TDisplayScreen(QWidget *parent = nullptr);
    ~TDisplayScreen() override;

    // Places the window over the monitor at index 1 when there are two or more.
    void FormActivate();
    // Shown, raised and activated, then placed: what the main window does to bring it up.
    void showOnTop();
    // The section fitted to the window over the live background, with the copyright line when
    // aSZ (percent of the height) is above 0.
    void TextToScreen(const QString &aText, const QString &aCW, int aSZ);
    // The live background picture stretched over the whole window.
    void ImageToScreen();
    // The black built-in picture.
    void BlackScreen();
    // Stretches the live background to the window off the user-interface thread, so that the
    // first section drawn over it costs no more than the next.
    void prepareBackground();
    void HideMediaPlayer();

    // What the audience sees now; repaints show it without drawing anything again.
    const QImage &frame() const { return m_frame; }

    plat::MediaPlayer *WindowsMediaPlayer1 = nullptr;

    QString FLongestLine;
    qint32 FLinesCount = 0;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void DrawTextBlock(const QString &Text, const QString &aCW, int aSZ);
    void drawStretched(const QImage &picture);
    void ensureFrame();
    QImage m_frame;
    QThreadPool m_preparing; // waits for a stretch still running when the window goes
};

extern TDisplayScreen *DisplayScreen;
