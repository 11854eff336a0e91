#include "mediaplayer.h"

#include "application.h"
#include "mediaerror.h"
#include "platform/data/hostpath.h"
#include "platform/data/messagetext.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QMediaPlayer>
#include <QResizeEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QMediaMetaData>
#include <QVideoWidget>

#include <cmath>

namespace plat {

namespace {

constexpr int barHeight = 30;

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
    if (m_player)
        m_player->stop();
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
    m_video = new QVideoWidget(m_screen);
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
    if (url.isEmpty()) {
        if (m_player) {
            m_player->stop();
            m_player->setSource(QUrl());
        }
        m_url.clear();
        m_pendingPosition.reset();
        m_pendingPlay = false;
        return;
    }
    const QFileInfo file(HostPath::fromFileUrl(url));
    if (!file.isFile() || !file.isReadable())
        throw MediaError(QStringLiteral("Cannot open the medium \"%1\": the file does not exist or cannot be read").arg(quotedValue(url)));
    m_pendingPosition.reset();
    m_pendingPlay = false;
    QMediaPlayer &player = engine();
    player.stop();
    player.setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    m_url = url;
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
    if (m_player && m_player->error() != QMediaPlayer::NoError)
        throw MediaError(QStringLiteral("Cannot play the medium \"%1\": %2").arg(quotedValue(m_url), m_player->errorString()));
}

// A position or play asked for while the medium was still opening takes effect once it is open.
void MediaPlayer::applyPending()
{
    if (!isLoaded())
        return;
    if (m_pendingPosition) {
        m_player->setPosition(*m_pendingPosition);
        m_pendingPosition.reset();
    }
    if (m_pendingPlay) {
        m_pendingPlay = false;
        m_player->play();
    }
}

void MediaPlayer::Controls::play()
{
    MediaPlayer &p = m_owner;
    p.throwIfFailed();
    if (p.m_url.isEmpty())
        return;
    if (p.isLoaded())
        p.m_player->play();
    else
        p.m_pendingPlay = true;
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
    if (p.m_player)
        p.m_player->stop();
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
    if (p.isLoaded())
        p.m_player->setPosition(ms);
    else
        p.m_pendingPosition = ms;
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
