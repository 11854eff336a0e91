#include "platform/ui/application.h"
#include "platform/ui/mediaerror.h"
#include "platform/ui/mediaplayer.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMediaPlayer>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>
#include <optional>

// The player control on media made by ffmpeg: loading, the controls, positions and the calls
// that fail. The clip is long enough that playing from its start never passes for a seek.
class TestMediaPlayer final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_video;
    QString m_audio;
    QString m_colours; // red from 0 s, green from 5 s, blue from 10 s

    static QString url(const QString &path) { return QStringLiteral("file://") + path; }

    bool make(const QStringList &args)
    {
        QProcess ff;
        ff.start(QStringLiteral("ffmpeg"), QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                                       QStringLiteral("error"), QStringLiteral("-y")} + args);
        return ff.waitForFinished(60000) && ff.exitCode() == 0;
    }

    static bool playRaises(plat::MediaPlayer &player)
    {
        try {
            player.controls().play();
        } catch (const plat::MediaError &) {
            return true;
        }
        return false;
    }

    // What the X server shows at the middle of the player: 'r', 'g' or 'b' for a picture of that
    // colour, '-' for anything else (the black behind the picture).
    static char shownColour(const plat::MediaPlayer &player)
    {
        QScreen *screen = player.screen();
        const QPoint at = player.mapToGlobal(player.rect().center()) - screen->geometry().topLeft();
        const QColor c = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
        const int most = std::max({c.red(), c.green(), c.blue()});
        if (most < 100)
            return '-';
        return most == c.red() ? 'r' : most == c.green() ? 'g' : 'b';
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("ffmpeg is not installed");
        QVERIFY(m_dir.isValid());
        m_video = m_dir.filePath(QStringLiteral("clip.mp4"));
        m_audio = m_dir.filePath(QStringLiteral("tone.mp3"));
        QVERIFY(make({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("testsrc=duration=24:size=320x240:rate=25"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("sine=duration=24"), QStringLiteral("-shortest"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), m_video}));
        QVERIFY(make({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=6"), m_audio}));
        m_colours = m_dir.filePath(QStringLiteral("colours.mp4"));
        QVERIFY(make({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                      QStringLiteral("color=red:size=320x240:rate=25:duration=5"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                      QStringLiteral("-i"), QStringLiteral("color=green:size=320x240:rate=25:duration=5"), QStringLiteral("-f"),
                      QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("color=blue:size=320x240:rate=25:duration=10"),
                      QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=duration=20"),
                      QStringLiteral("-filter_complex"), QStringLiteral("[0][1][2]concat=n=3:v=1:a=0[v]"), QStringLiteral("-map"),
                      QStringLiteral("[v]"), QStringLiteral("-map"), QStringLiteral("3"), QStringLiteral("-g"), QStringLiteral("25"),
                      QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), m_colours}));
    }

    void playsAVideo()
    {
        plat::MediaPlayer player;
        player.resize(400, 300);
        player.show();
        QCOMPARE(player.uiMode(), QStringLiteral("full"));
        QVERIFY(player.findChild<QWidget *>(QStringLiteral("Play"))->isVisible());

        // A preview load: URL, then stop, so the medium waits at its start.
        player.setURL(url(m_video));
        QCOMPARE(player.URL(), url(m_video));
        player.controls().stop();
        QTRY_VERIFY(player.isLoaded());
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.controls().currentPosition(), 0.0);

        player.controls().play();
        QTRY_VERIFY_WITH_TIMEOUT(player.controls().currentPosition() > 0.3, 10000);

        player.controls().pause();
        QTRY_VERIFY(!player.isPlaying());
        const double held = player.controls().currentPosition();
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY(clock.hasExpired(600) || qAbs(player.controls().currentPosition() - held) > 0.1);
        QVERIFY2(qAbs(player.controls().currentPosition() - held) <= 0.1,
                 qPrintable(QStringLiteral("%1 -> %2").arg(held).arg(player.controls().currentPosition())));

        player.controls().setCurrentPosition(4.0);
        QTRY_COMPARE(player.controls().currentPosition(), 4.0);
        player.controls().play();
        QTRY_VERIFY_WITH_TIMEOUT(player.controls().currentPosition() > 4.2, 10000);

        player.controls().stop();
        QTRY_COMPARE(player.controls().currentPosition(), 0.0);
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.URL(), url(m_video)); // the medium is kept
    }

    // The display's sequence: URL, position and play at once, before the medium has opened. The
    // first picture decoded is the one at the position asked.
    void positionBeforeTheMediumOpens()
    {
        plat::MediaPlayer player;
        player.setURL(url(m_video));
        std::optional<qint64> first; // ms
        QObject watch; // gone before the player, whose teardown still delivers frames
        connect(player.findChild<QVideoWidget *>()->videoSink(), &QVideoSink::videoFrameChanged, &watch,
                [&first](const QVideoFrame &frame) {
                    if (!first && frame.isValid())
                        first = frame.startTime() / 1000;
                });
        player.controls().setCurrentPosition(15.0);
        QCOMPARE(player.controls().currentPosition(), 15.0);
        player.controls().play();
        player.setStretchToFit(true);
        player.setUiMode(QStringLiteral("none"));
        player.show();
        QVERIFY(player.stretchToFit());
        QVERIFY(!player.findChild<QWidget *>(QStringLiteral("Play"))->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), 10000);
        QVERIFY2(qAbs(*first - 15000) <= 300, qPrintable(QStringLiteral("first frame at %1 ms").arg(*first)));
        QVERIFY(player.isPlaying());
        QVERIFY(player.controls().currentPosition() >= 14.9);
    }

    // Playing again from another place: the picture of where the player stood never shows
    // before the first one from the new place.
    void noOldPictureBeforeTheNewPosition()
    {
        plat::MediaPlayer player;
        player.resize(320, 240);
        player.show();
        player.setURL(url(m_video));
        player.controls().play();
        QTRY_VERIFY_WITH_TIMEOUT(player.controls().currentPosition() > 1.5, 10000);
        player.controls().pause();
        QTRY_VERIFY(!player.isPlaying());
        auto *picture = player.findChild<QVideoWidget *>();
        QVERIFY(picture->isVisible());

        bool oldShown = false;
        std::optional<qint64> first; // ms
        QObject watch; // gone before the player, whose teardown still delivers frames
        connect(picture->videoSink(), &QVideoSink::videoFrameChanged, &watch, [&](const QVideoFrame &frame) {
            const qint64 at = frame.startTime() / 1000;
            if (!first && qAbs(at - 10000) <= 300)
                first = at;
            else if (!first)
                oldShown = oldShown || picture->isVisible();
        });
        // The display's "Play" again: the same URL, the position, play.
        player.setURL(url(m_video));
        player.controls().setCurrentPosition(10.0);
        QVERIFY(!picture->isVisible());
        player.controls().play();
        QVERIFY(!oldShown);
        QVERIFY(picture->isVisible() == first.has_value());
        QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), 10000);
        QVERIFY(picture->isVisible());
        QVERIFY(!oldShown);
    }

    // The display's "Play" (URL, position, play, then the player shown), and "Play" again the
    // moment its first picture shows: the picture keeps coming, from the new place.
    void playAgainAsTheFirstPictureShows()
    {
        plat::MediaPlayer player;
        player.resize(320, 240);
        player.setURL(url(m_video));
        std::optional<qint64> first; // ms
        qint64 asked = 0;
        QEventLoop shown; // left as the first picture arrives, before its window has drawn
        QObject watch; // gone before the player, whose teardown still delivers frames
        connect(player.findChild<QVideoWidget *>()->videoSink(), &QVideoSink::videoFrameChanged, &watch,
                [&](const QVideoFrame &frame) {
                    if (!first && frame.isValid() && qAbs(frame.startTime() / 1000 - asked) <= 300) {
                        first = frame.startTime() / 1000;
                        shown.quit();
                    }
                });
        const auto play = [&](qint64 ms) {
            first.reset();
            asked = ms;
            player.setURL(url(m_video));
            player.controls().setCurrentPosition(double(ms) / 1000.0);
            player.controls().play();
            player.show();
        };
        play(2000);
        QTimer::singleShot(10000, &shown, &QEventLoop::quit);
        shown.exec();
        QVERIFY(first.has_value());
        play(12000);
        QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), 10000);
    }

    void playAgainShowsNothingOld_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("after pause") << true;
        QTest::newRow("while playing") << false;
    }

    // The display's "Play" again from another place: from the moment it is pressed, the screen
    // shows nothing until the first picture from there, also while the engine blocks in its stop
    // and seek. The screen is read whenever the engine signals and from a timer.
    void playAgainShowsNothingOld()
    {
        QFETCH(bool, paused);
        plat::MediaPlayer player;
        player.setUiMode(QStringLiteral("none"));
        player.resize(320, 240);
        player.show();
        player.setURL(url(m_colours));
        player.controls().setCurrentPosition(11.5);
        player.controls().play();
        QTRY_COMPARE_WITH_TIMEOUT(shownColour(player), 'b', 10000);
        if (paused) {
            player.controls().pause();
            QTRY_VERIFY(!player.isPlaying());
            QTest::qWait(200);
            QCOMPARE(shownColour(player), 'b');
        }

        QString seen;
        const auto look = [&] { seen += shownColour(player); };
        QObject watch; // gone before the player, whose teardown still signals
        auto *engine = player.findChild<QMediaPlayer *>();
        connect(engine, &QMediaPlayer::playbackStateChanged, &watch, look);
        connect(engine, &QMediaPlayer::positionChanged, &watch, look);
        connect(engine, &QMediaPlayer::mediaStatusChanged, &watch, look);
        QTimer sampler;
        connect(&sampler, &QTimer::timeout, &watch, look);
        sampler.start(10);
        player.setURL(url(m_colours));
        look();
        player.controls().setCurrentPosition(6.0);
        look();
        player.controls().play();
        look();
        QTRY_VERIFY_WITH_TIMEOUT(seen.endsWith('g'), 10000);
        QVERIFY2(!seen.contains('b') && !seen.contains('r'), qPrintable(seen));
    }

    void playsAudio()
    {
        plat::MediaPlayer player;
        player.setURL(url(m_audio));
        player.controls().stop();
        QTRY_VERIFY(player.isLoaded());
        player.controls().play();
        QTRY_VERIFY_WITH_TIMEOUT(player.controls().currentPosition() > 0.3, 10000);
    }

    void failingCallsRaise()
    {
        plat::MediaPlayer player;
        player.setURL(url(m_audio));
        // A medium that cannot be opened is still the one named: the earlier one never plays for it.
        const QString missing = url(m_dir.filePath(QStringLiteral("missing.mp4")));
        QVERIFY_THROWS_EXCEPTION(plat::MediaError, player.setURL(missing));
        QCOMPARE(player.URL(), missing);
        QVERIFY(playRaises(player));
        QVERIFY(!player.isPlaying());
        QVERIFY_THROWS_EXCEPTION(plat::MediaError, player.setURL(url(m_dir.path())));
        QVERIFY_THROWS_EXCEPTION(plat::MediaError, player.controls().setCurrentPosition(-1));
        QVERIFY_THROWS_EXCEPTION(plat::MediaError, player.controls().setCurrentPosition(qQNaN()));
        QVERIFY_THROWS_EXCEPTION(plat::MediaError, player.setUiMode(QStringLiteral("fancy")));
        QCOMPARE(player.uiMode(), QStringLiteral("full"));

        // A file that is no medium opens, then fails on the first play.
        const QString junk = m_dir.filePath(QStringLiteral("junk.mp4"));
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
        f.close();
        player.setURL(url(junk));
        QVERIFY(playRaises(player));
        QVERIFY(!player.isPlaying());
    }

    // A failing call from a handler reaches the default exception dialog and ends the handler.
    void failureEndsTheHandler()
    {
        ScriptedResponder answers;
        plat::MediaPlayer player;
        bool after = false;
        plat::Application::guard([&] {
            player.setURL(url(m_dir.filePath(QStringLiteral("gone.mp3"))));
            after = true;
        });
        QVERIFY(!after);
        QCOMPARE(answers.messages.size(), 1);
        QVERIFY(answers.messages.first().type == plat::MsgType::Error);
        QVERIFY(answers.messages.first().text.contains(QStringLiteral("gone.mp3")));
    }
};

VELLORA_TEST_MAIN(TestMediaPlayer)

#include "tst_mediaplayer.moc"
