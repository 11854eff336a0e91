#include "console/SectionPainter.h"
#include "console/Startup.h"
#include "console/TextFit.h"
#include "console/VLBGEditScr.h"
#include "console/VLMForm.h"
#include "console/VLScreenU.h"
#include "platform/data/textlines.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphicspath.h"
#include "platform/ui/image.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "platform/ui/screens.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

const QColor liveBlue(0, 0, 160);

// Pixels of the frame that the screen shows differently.
int differences(const QImage &shown, const QImage &frame)
{
    if (shown.size() != frame.size())
        return -1;
    int count = 0;
    for (int y = 0; y < frame.height(); y += 3)
        for (int x = 0; x < frame.width(); x += 3)
            count += shown.pixel(x, y) != frame.pixel(x, y);
    return count;
}

QImage onScreen(QWidget *window)
{
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

// What the monitors show at a point of the virtual desktop, whichever window it belongs to.
QColor desktopPixel(QPoint at)
{
    QScreen *screen = QGuiApplication::screenAt(at);
    if (!screen)
        return {};
    const QPoint local = at - screen->geometry().topLeft();
    return screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage().pixelColor(0, 0);
}

// A plain green window over a rectangle of the desktop, on top of everything shown before.
void showCover(QWidget &cover, const QRect &geometry)
{
    cover.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    cover.setAutoFillBackground(true);
    QPalette p = cover.palette();
    p.setColor(QPalette::Window, Qt::green);
    cover.setPalette(p);
    cover.setGeometry(geometry);
    cover.show();
}

int nonBlack(const QImage &frame)
{
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            count += frame.pixel(x, y) != qRgb(0, 0, 0);
    return count;
}

QSize deviceSize(const QWidget *window)
{
    return (QSizeF(window->size()) * window->devicePixelRatioF()).toSize();
}

} // namespace

// The display screen on a real X server (two monitors, or one with VELLORA_ONE_MONITOR=1):
// its place at every activation, what it draws, and that a repaint shows it again.
class TestDisplay final : public QObject
{
    Q_OBJECT

    ScriptedResponder m_answers; // no installation: the start-up errors are answered here

private Q_SLOTS:
    void initTestCase()
    {
        startVellora(*plat::Application::instance());
        QImage live(16, 9, QImage::Format_RGB32);
        live.fill(liveBlue);
        MainForm->Image2->setPicture(live);
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(DisplayScreen));
    }

    void cleanupTestCase() { stopVellora(); }

    void placedAtEveryActivation()
    {
        const QList<QRect> monitors = plat::Screens::monitors();
        const QRect expected = monitors.size() >= 2 ? monitors.at(1) : QRect(0, 0, 632, 383);
        QTRY_COMPARE(DisplayScreen->geometry(), expected);
        for (int round = 0; round < 2; ++round) {
            DisplayScreen->setGeometry(100, 50, 400, 300);
            MainForm->activateWindow();
            QTRY_VERIFY(MainForm->isActiveWindow());
            DisplayScreen->activateWindow();
            if (monitors.size() >= 2)
                QTRY_COMPARE(DisplayScreen->geometry(), expected);
            else
                QTRY_VERIFY(DisplayScreen->isActiveWindow());
        }
        if (monitors.size() < 2)
            QCOMPARE(DisplayScreen->geometry(), QRect(100, 50, 400, 300)); // one monitor: left as it is
        DisplayScreen->setGeometry(expected);
        QTRY_COMPARE(DisplayScreen->frame().size(), expected.size());
    }

    void playerFillsTheScreenHidden()
    {
        QVERIFY(!DisplayScreen->WindowsMediaPlayer1->isVisible());
        QCOMPARE(DisplayScreen->WindowsMediaPlayer1->objectName(), QStringLiteral("WindowsMediaPlayer1"));
        DisplayScreen->WindowsMediaPlayer1->show();
        QTRY_COMPARE(DisplayScreen->WindowsMediaPlayer1->geometry(), DisplayScreen->rect());
        DisplayScreen->HideMediaPlayer();
        QVERIFY(!DisplayScreen->WindowsMediaPlayer1->isVisible());

        // The preview players: the "Audio" tab and the video preview page, with their controls.
        QWidget *audio = MainForm->WindowsMediaPlayer1;
        QCOMPARE(audio->parentWidget(), MainForm->PageControl2->page(3));
        QCOMPARE(MainForm->PageControl2->tabText(3), QStringLiteral("Audio"));
        QCOMPARE(MainForm->WindowsMediaPlayer2->parentWidget(), MainForm->VideoPreviewPage);
        QCOMPARE(MainForm->WindowsMediaPlayer1->uiMode(), QStringLiteral("full"));
        QCOMPARE(MainForm->WindowsMediaPlayer2->uiMode(), QStringLiteral("full"));
    }

    void drawsASection()
    {
        DisplayScreen->TextToScreen(QStringLiteral("I\r\nIIII"), QStringLiteral("A. Writer, Hymns, Licence"), 12);
        QCOMPARE(DisplayScreen->FLongestLine, QStringLiteral("IIII"));
        QCOMPARE(DisplayScreen->FLinesCount, 2);
        const QImage &frame = DisplayScreen->frame();
        QCOMPARE(frame.size(), DisplayScreen->size());
        QCOMPARE(frame.pixelColor(2, 2), liveBlue); // the live background under the text

        // The first line, a lone stem: white inside, the outline just outside, background beyond.
        TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(QStringLiteral("I\r\nIIII")));
        const TextFit::Fit fit = TextFit::fit(lines, frame.width(), frame.height(), [&](int em) {
            plat::GraphicsPath p(plat::FillMode::Alternate);
            p.addString(lines.longestLine, QStringLiteral("Calibri"), plat::FontStyle::Bold, float(em), QPointF(1, 1));
            return p.bounds(plat::Pen{Qt::black, 5.0f, plat::LineJoin::Round}).size();
        });
        plat::GraphicsPath stem;
        stem.addString(QStringLiteral("I"), QStringLiteral("Calibri"), plat::FontStyle::Bold, float(fit.em), fit.origins.first());
        const QRectF b = stem.bounds();
        const int y = int(b.center().y());
        QCOMPARE(frame.pixelColor(b.center().toPoint()), QColor(Qt::white));
        QCOMPARE(frame.pixelColor(int(b.left() - 1.5), y), QColor(Qt::black));
        QCOMPARE(frame.pixelColor(int(b.left() - 8), y), liveBlue);
    }

    // Covered and uncovered, the screen shows the same picture again without a new draw.
    void keepsWhatItDrew()
    {
        if (plat::Screens::monitorCount() < 2)
            QSKIP("the main window shares the only monitor");
        DisplayScreen->TextToScreen(QStringLiteral("Amazing grace\r\nhow sweet the sound"), QStringLiteral("Someone, Somewhere"), 12);
        const QImage drawn = DisplayScreen->frame().copy();
        QTRY_COMPARE(differences(onScreen(DisplayScreen), drawn), 0);

        QWidget cover;
        showCover(cover, DisplayScreen->geometry());
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTRY_COMPARE(onScreen(DisplayScreen).pixelColor(5, 5), QColor(Qt::green));
        cover.hide();
        QTRY_COMPARE(differences(onScreen(DisplayScreen), drawn), 0);

        // Hidden and shown again (the "Hide" and "Show" buttons without a background).
        DisplayScreen->hide();
        DisplayScreen->show();
        QVERIFY(QTest::qWaitForWindowExposed(DisplayScreen));
        QTRY_COMPARE(differences(onScreen(DisplayScreen), drawn), 0);
        QCOMPARE(DisplayScreen->frame(), drawn);
    }

    // "Show" brings a covered display back on top of the second monitor and places it there.
    void showRaisesAndPlaces()
    {
        const QList<QRect> monitors = plat::Screens::monitors();
        if (monitors.size() < 2)
            QSKIP("the cover would hide the main window");
        const QRect second = monitors.at(1);
        DisplayScreen->setGeometry(100, 50, 400, 300);
        QWidget cover;
        showCover(cover, second);
        QVERIFY(QTest::qWaitForWindowExposed(&cover));
        QTRY_COMPARE(desktopPixel(second.center()), QColor(Qt::green));

        QTest::mouseClick(MainForm->Button4, Qt::LeftButton);
        QTRY_COMPARE(DisplayScreen->geometry(), second);
        QTRY_COMPARE(desktopPixel(second.center()), liveBlue);
        QTRY_COMPARE(desktopPixel(second.topLeft() + QPoint(3, 3)), liveBlue);
    }

    // A new size starts black, whatever was shown before; the next draw fills it.
    void resizedFrameStartsBlack()
    {
        const QRect was = DisplayScreen->geometry();
        DisplayScreen->TextToScreen(QStringLiteral("Amazing grace"), QStringLiteral("Someone, Somewhere"), 12);
        QVERIFY(nonBlack(DisplayScreen->frame()) > 0);
        DisplayScreen->resize(was.width() / 2 + 1, was.height() / 2 + 1);
        QTRY_COMPARE(DisplayScreen->frame().size(), deviceSize(DisplayScreen));
        QCOMPARE(nonBlack(DisplayScreen->frame()), 0);
        DisplayScreen->setGeometry(was);
        QTRY_COMPARE(DisplayScreen->frame().size(), deviceSize(DisplayScreen));
        QCOMPARE(nonBlack(DisplayScreen->frame()), 0);
    }

    // The frame has the window's device pixels, and the section is fitted to those: on a
    // screen with two device pixels per pixel the text is drawn at full resolution.
    void fitsInDevicePixels()
    {
        const QString text = QStringLiteral("Amazing grace how sweet the sound\r\nThat saved a wretch like me");
        const QString copyright = QStringLiteral("John Newton, Public Domain");
        DisplayScreen->TextToScreen(text, copyright, 12);
        const QImage &frame = DisplayScreen->frame();
        QCOMPARE(frame.size(), deviceSize(DisplayScreen));

        QImage expected(frame.size(), QImage::Format_RGB32);
        TSectionPainter::drawPicture(expected, MainForm->Image2->picture());
        const TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(text));
        TSectionPainter::drawText(expected, lines, TSectionPainter::fit(lines, expected.size()));
        TSectionPainter::drawCopyright(expected, copyright, 12);
        QCOMPARE(frame, expected);
    }

    void picturesWipeTheText()
    {
        DisplayScreen->TextToScreen(QStringLiteral("Some words"), QString(), 0);
        DisplayScreen->BlackScreen();
        const QImage black = DisplayScreen->frame().copy();
        QCOMPARE(black.pixelColor(black.width() / 2, black.height() / 2), QColor(Qt::black));
        QCOMPARE(black.pixelColor(3, 3), QColor(Qt::black));

        DisplayScreen->ImageToScreen();
        const QImage &live = DisplayScreen->frame();
        for (const QPoint at : {QPoint(0, 0), QPoint(live.width() / 2, live.height() / 2), QPoint(live.width() - 1, live.height() - 1)})
            QCOMPARE(live.pixelColor(at), liveBlue);

        // An empty live picture draws nothing: the window keeps what it shows.
        const QImage before = DisplayScreen->frame().copy();
        const QImage keep = MainForm->Image2->picture();
        MainForm->Image2->clearPicture();
        DisplayScreen->ImageToScreen();
        QCOMPARE(DisplayScreen->frame(), before);
        MainForm->Image2->setPicture(keep);
    }

    // A section without any non-empty line: the background and the copyright line only.
    void emptySectionDrawsCopyrightOnly()
    {
        DisplayScreen->BlackScreen();
        DisplayScreen->TextToScreen(QStringLiteral("\r\n\r\n"), QStringLiteral("IIIIIIIIIIIIIIII"), 12);
        QCOMPARE(DisplayScreen->FLinesCount, 0);
        const QImage &frame = DisplayScreen->frame();
        const TextFit::CopyrightPlacement at = TextFit::placeCopyright(frame.width(), frame.height(), 12);
        int white = 0;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (frame.pixelColor(x, y) == QColor(Qt::white)) {
                    ++white;
                    QVERIFY2(y >= at.origin.y(), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                }
        QVERIFY(white > 0);
        QCOMPARE(frame.pixelColor(frame.width() / 2, frame.height() / 3), liveBlue);
    }
};

VELLORA_TEST_MAIN(TestDisplay)

#include "tst_display.moc"
