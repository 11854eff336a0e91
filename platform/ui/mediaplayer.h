#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <optional>

class QAudioOutput;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

namespace plat {

// An audio and video player control. The medium is named by a "file://" URL in the program's
// convention; "full" mode shows play, pause, stop, position and volume controls below the
// picture, "none" shows the picture alone. A failing call throws MediaError.
// The media engine starts when the first medium is opened, not when the control is made, so
// players that are never used cost the start-up nothing.
class MediaPlayer final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MediaPlayer)

public:
    class Controls
    {
    public:
        void play();
        void pause();
        void stop();                               // back at the start; the medium stays
        double currentPosition() const;            // seconds
        void setCurrentPosition(double seconds);   // where the next play starts

    private:
        friend class MediaPlayer;
        explicit Controls(MediaPlayer &player)
            : m_owner(player)
        {
        }
        MediaPlayer &m_owner;
    };

    explicit MediaPlayer(QWidget *parent = nullptr);
    ~MediaPlayer() override;

    // Opens the medium, stopped at its start; an empty URL closes it. The URL is kept even when
    // the medium cannot be opened: the player then holds none, and play fails the same way.
    void setURL(const QString &url);
    QString URL() const { return m_url; }

    Controls &controls() { return m_controls; }

    void setStretchToFit(bool on);
    bool stretchToFit() const { return m_stretchToFit; }
    // "full" or "mini": with controls; "none" or "invisible": the picture alone.
    void setUiMode(const QString &mode);
    QString uiMode() const { return m_uiMode; }

    bool isPlaying() const;
    bool isLoaded() const; // the medium is open and ready to play

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QMediaPlayer &engine(); // started on first use
    void applyPending();
    void waitUntilPlaying();
    void hidePictureUntil(qint64 ms);
    void pictureArrived(qint64 startMs);
    void layoutPicture();
    void updateButtons();
    void throwIfFailed() const;

    Controls m_controls{*this};
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QWidget *m_screen;
    QVideoWidget *m_video = nullptr;
    QWidget *m_bar;
    QToolButton *m_playButton;
    QToolButton *m_pauseButton;
    QToolButton *m_stopButton;
    QSlider *m_position;
    QSlider *m_volume;
    QString m_url;
    QString m_openFailure; // why the URL put last holds no medium
    QString m_uiMode = QStringLiteral("full");
    bool m_stretchToFit = false;
    QSize m_nativeSize;
    std::optional<qint64> m_pendingPosition; // ms, applied once the medium accepts a seek
    bool m_pendingPlay = false;
    std::optional<qint64> m_pictureAwaited; // ms: the picture stays black until a frame from there
};

} // namespace plat
