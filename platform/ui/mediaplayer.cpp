#include "mediaplayer.h"

#include "application.h"
#include "mediaerror.h"
#include "platform/data/hostpath.h"
#include "platform/data/messagetext.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QMediaPlayer>
#include <QResizeEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QTimer>
#include <QUrl>
#include <QMediaMetaData>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWindow>

#include <cmath>

namespace plat {

namespace {

constexpr int barHeight = 30;
// How long play may wait for a medium to open (a cold media engine takes seconds).
constexpr int OpenTimeoutMs = 15000;
// A frame this close to the position asked for is taken as the first one from there.
constexpr qint64 FrameToleranceMs = 1000;

// The FFmpeg backend crashes on machines without an audio device; GStreamer plays there.
void chooseBackend()
{
    static const bool chosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
            qputenv("QT_MEDIA_BACKEND", "gstreamer");
        return true;
    }();
    Q_UNUSED(chosen);
}

// Looking an icon up in the theme is slow, and every player shows the same three.
QIcon standardIcon(const QStyle *style, QStyle::StandardPixmap icon)
{
    static QHash<QPair<const QStyle *, int>, QIcon> icons;
    const QPair<const QStyle *, int> key(style, int(icon));
    auto it = icons.find(key);
    if (it == icons.end())
        it = icons.insert(key, style->standardIcon(icon));
    return *it;
}

QToolButton *makeButton(QWidget *parent, QStyle::StandardPixmap icon, const QString &name)
{
    auto *b = new QToolButton(parent);
    b->setIcon(standardIcon(parent->style(), icon));
    b->setObjectName(name);
    b->setAccessibleName(name);
    b->setToolTip(name);
    b->setAutoRaise(true);
    return b;
}

// On a display with a graphics context, the picture's window makes its context when it first
// draws, and the engine then replaces its video sink by one that uses it. Replaced while the
// engine seeks or starts, the sink gets no frame, or the medium fails ("Internal data stream
// error"); so the window draws once, unseen, before any medium reaches it.
QVideoWidget *makePicture(QWidget *parent)
{
    const QWindowList before = QGuiApplication::allWindows();
    auto *picture = new QVideoWidget(parent);
    for (QWindow *window : QGuiApplication::allWindows()) {
        if (!before.contains(window) && window->inherits("QVideoWindow")) {
            QEvent draw(QEvent::UpdateRequest);
            QCoreApplication::sendEvent(window, &draw);
        }
    }
    return picture;
}

} // namespace

MediaPlayer::MediaPlayer(QWidget *parent)
    : QWidget(parent)
{
    m_screen = new QWidget(this);
    m_screen->setAutoFillBackground(true);
    QPalette black = m_screen->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_screen->setPalette(black);

    m_bar = new QWidget(this);
    auto *row = new QHBoxLayout(m_bar);
    row->setContentsMargins(4, 2, 4, 2);
    m_playButton = makeButton(m_bar, QStyle::SP_MediaPlay, QStringLiteral("Play"));
    m_pauseButton = makeButton(m_bar, QStyle::SP_MediaPause, QStringLiteral("Pause"));
    m_stopButton = makeButton(m_bar, QStyle::SP_MediaStop, QStringLiteral("Stop"));
    m_position = new QSlider(Qt::Horizontal, m_bar);
    m_position->setObjectName(QStringLiteral("Position"));
    m_position->setAccessibleName(QStringLiteral("Position"));
    m_volume = new QSlider(Qt::Horizontal, m_bar);
    m_volume->setObjectName(QStringLiteral("Volume"));
    m_volume->setAccessibleName(QStringLiteral("Volume"));
    m_volume->setRange(0, 100);
    m_volume->setValue(100);
    m_volume->setMaximumWidth(80);
    row->addWidget(m_playButton);
    row->addWidget(m_pauseButton);
    row->addWidget(m_stopButton);
    row->addWidget(m_position, 1);
    row->addWidget(m_volume);

    connect(m_playButton, &QToolButton::clicked, this, [this] { Application::guard([this] { m_controls.play(); }); });
    connect(m_pauseButton, &QToolButton::clicked, this, [this] { Application::guard([this] { m_controls.pause(); }); });
    connect(m_stopButton, &QToolButton::clicked, this, [this] { Application::guard([this] { m_controls.stop(); }); });
    connect(m_volume, &QSlider::valueChanged, this, [this](int v) {
        if (m_audio)
            m_audio->setVolume(float(v) / 100.0f);
    });
    updateButtons();
}

MediaPlayer::~MediaPlayer()
{
    if (!m_player)
        return;
    m_player->stop();
    // The engine and the picture's sink still signal while the child widgets are torn down,
    // when this object is no longer a player.
    m_player->disconnect(this);
    m_video->videoSink()->disconnect(this);
}

QMediaPlayer &MediaPlayer::engine()
{
    if (m_player)
        return *m_player;
    chooseBackend();
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_audio->setVolume(float(m_volume->value()) / 100.0f);
    m_player->setAudioOutput(m_audio);
    m_video = makePicture(m_screen);
    m_video->setAspectRatioMode(Qt::KeepAspectRatio);
    m_player->setVideoOutput(m_video);
    m_video->show();

    connect(m_position, &QSlider::sliderMoved, this, [this](int ms) { m_player->setPosition(ms); });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 ms) { m_position->setRange(0, int(ms)); });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
        if (!m_position->isSliderDown())
            m_position->setValue(int(ms));
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this] {
        applyPending();
        updateButtons();
    });
    connect(m_player, &QMediaPlayer::seekableChanged, this, [this] { applyPending(); });
    connect(m_video->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        pictureArrived(frame.startTime() < 0 ? -1 : frame.startTime() / 1000);
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { updateButtons(); });
    connect(m_player, &QMediaPlayer::metaDataChanged, this, [this] {
        m_nativeSize = m_player->metaData().value(QMediaMetaData::Resolution).toSize();
        layoutPicture();
    });
    layoutPicture();
    return *m_player;
}

void MediaPlayer::setURL(const QString &url)
{
    m_url = url;
    m_openFailure.clear();
    m_pendingPosition.reset();
    m_pendingPlay = false;
    const QFileInfo file(url.isEmpty() ? QString() : HostPath::fromFileUrl(url));
    if (!url.isEmpty() && file.isFile() && file.isReadable()) {
        QMediaPlayer &player = engine();
        hidePictureUntil(0);
        player.stop();
        player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
        return;
    }
    // Whatever was open before must not play in place of the medium named now.
    if (m_player) {
        hidePictureUntil(0);
        m_player->stop();
        m_player->setSource(QUrl());
    }
    if (url.isEmpty())
        return;
    m_openFailure =
        QStringLiteral("Cannot open the medium \"%1\": the file does not exist or cannot be read").arg(quotedValue(url));
    throw MediaError(m_openFailure);
}

bool MediaPlayer::isPlaying() const
{
    return (m_player && m_player->playbackState() == QMediaPlayer::PlayingState) || m_pendingPlay;
}

bool MediaPlayer::isLoaded() const
{
    if (!m_player)
        return false;
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::StalledMedia:
    case QMediaPlayer::EndOfMedia:
        return true;
    default:
        return false;
    }
}

void MediaPlayer::throwIfFailed() const
{
    if (!m_openFailure.isEmpty())
        throw MediaError(m_openFailure);
    if (m_player && m_player->error() != QMediaPlayer::NoError)
        throw MediaError(QStringLiteral("Cannot play the medium \"%1\": %2").arg(quotedValue(m_url), m_player->errorString()));
}

// A position or play asked for while the medium was still opening takes effect once it is open.
// GStreamer drops a seek asked before its pipeline can seek, a few milliseconds after loading,
// so the position waits for that, and play for the position.
void MediaPlayer::applyPending()
{
    if (!isLoaded())
        return;
    if (m_pendingPosition) {
        if (!m_player->isSeekable())
            return;
        m_player->setPosition(*m_pendingPosition);
        m_pendingPosition.reset();
    }
    if (m_pendingPlay) {
        m_pendingPlay = false;
        m_player->play();
    }
}

// Play returns once playing has begun or the medium has failed, so that the call which asked
// for it reports the failure.
void MediaPlayer::waitUntilPlaying()
{
    if (m_pendingPlay && m_player) {
        QEventLoop loop;
        const auto settled = [this, &loop] {
            if (!m_pendingPlay || m_player->error() != QMediaPlayer::NoError
                || m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
                loop.quit();
        };
        connect(m_player, &QMediaPlayer::mediaStatusChanged, &loop, settled);
        connect(m_player, &QMediaPlayer::seekableChanged, &loop, settled);
        connect(m_player, &QMediaPlayer::errorOccurred, &loop, settled);
        QTimer::singleShot(OpenTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // A medium that never accepts a seek plays from where it stands.
        if (m_pendingPlay && isLoaded() && m_player->error() == QMediaPlayer::NoError) {
            m_pendingPosition.reset();
            applyPending();
        }
    }
}

void MediaPlayer::Controls::play()
{
    MediaPlayer &p = m_owner;
    p.throwIfFailed();
    if (p.m_url.isEmpty())
        return;
    p.m_pendingPlay = true;
    p.applyPending();
    p.waitUntilPlaying();
    try {
        p.throwIfFailed();
    } catch (const MediaError &) {
        p.m_pendingPlay = false;
        throw;
    }
}

void MediaPlayer::Controls::pause()
{
    MediaPlayer &p = m_owner;
    p.m_pendingPlay = false;
    if (!p.m_url.isEmpty() && p.isLoaded())
        p.m_player->pause();
}

void MediaPlayer::Controls::stop()
{
    MediaPlayer &p = m_owner;
    p.m_pendingPlay = false;
    p.m_pendingPosition.reset();
    if (p.m_player) {
        if (p.m_player->position() != 0)
            p.hidePictureUntil(0);
        p.m_player->stop();
    }
}

double MediaPlayer::Controls::currentPosition() const
{
    const MediaPlayer &p = m_owner;
    if (p.m_pendingPosition)
        return double(*p.m_pendingPosition) / 1000.0;
    return p.m_player ? double(p.m_player->position()) / 1000.0 : 0.0;
}

void MediaPlayer::Controls::setCurrentPosition(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        throw MediaError(QStringLiteral("Invalid media position %1").arg(seconds));
    MediaPlayer &p = m_owner;
    const qint64 ms = std::llround(seconds * 1000.0);
    if (p.m_player && p.m_player->position() != ms)
        p.hidePictureUntil(ms);
    if (p.isLoaded() && p.m_player->isSeekable())
        p.m_player->setPosition(ms);
    else
        p.m_pendingPosition = ms;
}

// The picture held from the old position would show until the new one is decoded. The engine's
// stop and seek that follow block for a few hundred milliseconds, so the black behind the picture
// is drawn now, not when the event loop next runs: a repaint also sends it to the window system
// (a sync would run the event loop, clicks and all).
void MediaPlayer::hidePictureUntil(qint64 ms)
{
    if (!m_video)
        return;
    m_pictureAwaited = ms;
    if (!m_video->isVisible())
        return;
    m_video->hide();
    m_screen->repaint();
}

// Frames decoded before a seek took effect still arrive, with their old times.
void MediaPlayer::pictureArrived(qint64 startMs)
{
    if (!m_pictureAwaited)
        return;
    if (startMs >= 0 && qAbs(startMs - *m_pictureAwaited) > FrameToleranceMs)
        return;
    m_pictureAwaited.reset();
    m_video->show();
}

void MediaPlayer::setStretchToFit(bool on)
{
    m_stretchToFit = on;
    layoutPicture();
}

void MediaPlayer::setUiMode(const QString &mode)
{
    const QString m = mode.toLower();
    if (m != QLatin1String("full") && m != QLatin1String("mini") && m != QLatin1String("none")
        && m != QLatin1String("invisible"))
        throw MediaError(QStringLiteral("Invalid user interface mode \"%1\"").arg(quotedValue(mode)));
    m_uiMode = m;
    m_bar->setVisible(m == QLatin1String("full") || m == QLatin1String("mini"));
    layoutPicture();
}

void MediaPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutPicture();
}

// Without stretching, a picture smaller than the player keeps its own size, centred.
void MediaPlayer::layoutPicture()
{
    const int bar = m_bar->isVisibleTo(this) ? barHeight : 0;
    m_bar->setGeometry(0, height() - bar, width(), bar);
    m_screen->setGeometry(0, 0, width(), height() - bar);
    const QRect area = m_screen->rect();
    const QSize native = m_nativeSize;
    if (!m_video)
        return;
    if (m_stretchToFit || native.isEmpty() || native.width() > area.width() || native.height() > area.height()) {
        m_video->setGeometry(area);
    } else {
        QRect r(QPoint(0, 0), native);
        r.moveCenter(area.center());
        m_video->setGeometry(r);
    }
}

void MediaPlayer::updateButtons()
{
    const bool loaded = !m_url.isEmpty() && isLoaded();
    const auto state = m_player ? m_player->playbackState() : QMediaPlayer::StoppedState;
    m_playButton->setEnabled(loaded && state != QMediaPlayer::PlayingState);
    m_pauseButton->setEnabled(loaded && state == QMediaPlayer::PlayingState);
    m_stopButton->setEnabled(loaded && state != QMediaPlayer::StoppedState);
    m_position->setEnabled(loaded);
}

} // namespace plat
