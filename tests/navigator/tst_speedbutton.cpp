/*
 * Exercises the platform speed button and timer: glyph strips split into per-state images, press,
 * drag and release with mouse capture, exclusive groups, and timers driven by a hand-advanced
 * clock instead of real time. Each slot builds its own buttons or timers. The mouse tests show a
 * real window so synthetic events reach the widgets. The exception cases install a
 * ScriptedResponder to collect what the button or timer reports. main forces the offscreen
 * platform unless one is already set.
 */
#include "platform/data/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/timer.h"
#include "platform/ui/timerclock.h"
#include "tests/support/scriptedresponder.h"

#include <QTest>
#include <QWidget>

namespace {

const QColor Olive(128, 128, 0);

// A strip of `count` 4 by 3 images on olive, image i with one pixel of colours[i] at (1, 1).
QImage strip(const QList<QColor> &colours)
{
    // Each image is 4 pixels wide, so two colours make an 8 by 3 strip with the marked pixels at
    // (1, 1) and (5, 1).
    QImage image(4 * int(colours.size()), 3, QImage::Format_RGB32);
    image.fill(Olive);
    for (int i = 0; i < colours.size(); ++i)
        image.setPixelColor(4 * i + 1, 1, colours[i]);
    return image;
}

} // namespace

// The class library's speed button and timer as the navigator uses them.
class TestSpeedButton final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void glyphStrip();
    void pressMoveRelease();
    void exclusiveGroup();
    void timerTicksByTheClock();
};

void TestSpeedButton::glyphStrip()
{
    plat::SpeedButton b;
    b.setGlyph(strip({Qt::red, Qt::blue}));
    b.setNumGlyphs(2);
    // With two glyphs the first image serves Up and the second Disabled; Down and Exclusive reuse
    // the Up image.
    const QImage up = b.glyphImage(plat::ButtonState::Up);
    QCOMPARE(up.size(), QSize(4, 3));
    QCOMPARE(up.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(qAlpha(up.pixel(0, 0)), 0); // olive, the bottom-left colour, is transparent
    QCOMPARE(b.glyphImage(plat::ButtonState::Disabled).pixelColor(1, 1), QColor(Qt::blue));
    QCOMPARE(b.glyphImage(plat::ButtonState::Down), up);
    QCOMPARE(b.glyphImage(plat::ButtonState::Exclusive), up);

    // One image only: the disabled one is an embossed copy of its shape.
    b.setNumGlyphs(1);
    // With NumGlyphs 1 the whole 8-pixel strip is one image, so the disabled copy is 8 by 3; the
    // red pixel stays opaque but changes colour, while the olive background stays transparent.
    const QImage disabled = b.glyphImage(plat::ButtonState::Disabled);
    QCOMPARE(disabled.size(), QSize(8, 3));
    QVERIFY(qAlpha(disabled.pixel(1, 1)) != 0);
    QVERIFY(disabled.pixelColor(1, 1) != QColor(Qt::red));
    QCOMPARE(qAlpha(disabled.pixel(3, 0)), 0);

    b.setEnabled(false);
    QCOMPARE(b.state(), plat::ButtonState::Disabled);
}

void TestSpeedButton::pressMoveRelease()
{
    QWidget window;
    auto *b = new plat::SpeedButton(&window);
    b->setGeometry(10, 10, 24, 24);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QStringList events;
    b->OnClick = [&] { events << QStringLiteral("click"); };
    b->OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { events << QStringLiteral("down"); };

    QTest::mousePress(b, Qt::LeftButton);
    QCOMPARE(b->state(), plat::ButtonState::Down);
    QVERIFY(b->mouseCapture());
    // (40, 5) lies outside the 24-pixel-wide button: the state goes Up but the button keeps the
    // mouse captured, and moving back inside makes it Down again.
    QTest::mouseMove(b, QPoint(40, 5));
    QCOMPARE(b->state(), plat::ButtonState::Up);
    QVERIFY(b->mouseCapture());
    QTest::mouseMove(b, QPoint(5, 5));
    QCOMPARE(b->state(), plat::ButtonState::Down);
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(b->state(), plat::ButtonState::Up);
    QVERIFY(!b->mouseCapture());
    // The mouse-down handler runs at the press, the click handler only at a left release inside
    // the button.
    QCOMPARE(events, (QStringList{"down", "click"}));

    // Released off the button: no click. Another mouse button: no capture, no click.
    events.clear();
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseMove(b, QPoint(40, 5));
    QTest::mouseRelease(b, Qt::LeftButton, {}, QPoint(40, 5));
    QTest::mousePress(b, Qt::RightButton);
    QVERIFY(!b->mouseCapture());
    QCOMPARE(b->state(), plat::ButtonState::Up);
    QTest::mouseRelease(b, Qt::RightButton);
    // Both presses fire the down handler; neither the left release outside nor the right-button
    // press and release produces a click.
    QCOMPARE(events, (QStringList{"down", "down"}));

    // A click handler that raises is reported, and the button is up again.
    ScriptedResponder responder;
    b->OnClick = [] { throw plat::Exception(QStringLiteral("Refused")); };
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(responder.messageTexts(), QStringList{"Refused"});
    QCOMPARE(b->state(), plat::ButtonState::Up);
}

void TestSpeedButton::exclusiveGroup()
{
    QWidget window;
    auto *a = new plat::SpeedButton(&window);
    auto *b = new plat::SpeedButton(&window);
    b->move(30, 0);
    a->setGroupIndex(1);
    b->setGroupIndex(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Both buttons share group 1: a click puts the clicked one down in the Exclusive state and
    // raises the other.
    QTest::mouseClick(a, Qt::LeftButton);
    QVERIFY(a->down());
    QCOMPARE(a->state(), plat::ButtonState::Exclusive);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(b->down() && !a->down());
    QCOMPARE(a->state(), plat::ButtonState::Up);
    QTest::mouseClick(b, Qt::LeftButton); // the chosen one stays down without AllowAllUp
    QVERIFY(b->down());
    b->setAllowAllUp(true);
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!b->down());

    plat::SpeedButton single;
    // A button outside any group refuses to stay down.
    single.setDown(true); // no group: never down
    QVERIFY(!single.down());
}

void TestSpeedButton::timerTicksByTheClock()
{
    plat::TimerClock clock;
    QStringList ticks;
    plat::Timer fast;
    plat::Timer slow;
    fast.setInterval(30);
    // The clock moves only when advanced by hand, and each timer's due ticks fire inside advance.
    fast.setOnTimer([&] { ticks << QStringLiteral("fast %1").arg(clock.now()); });
    slow.setInterval(50);
    slow.setOnTimer([&] {
        ticks << QStringLiteral("slow %1").arg(clock.now());
        slow.setInterval(20); // from this tick on
    });
    clock.advance(100);
    // Fast fires at 30, 60 and 90; slow fires at 50, then its new 20 ms interval gives 70 and 90;
    // at 90 fast is listed before slow.
    QCOMPARE(ticks, (QStringList{"fast 30", "slow 50", "fast 60", "slow 70", "fast 90", "slow 90"}));

    ticks.clear();
    fast.setEnabled(false);
    slow.setEnabled(false);
    // Disabled timers let 1000 pass unseen, leaving the clock at 1100; re-enabled, fast counts 30
    // from there, so nothing at 1129 and a tick at 1130.
    clock.advance(1000);
    QVERIFY(ticks.isEmpty());
    fast.setEnabled(true); // enabling starts the count again
    clock.advance(29);
    QVERIFY(ticks.isEmpty());
    clock.advance(1);
    QCOMPARE(ticks, QStringList{"fast 1130"});

    // A tick that raises is reported; the timer goes on.
    ScriptedResponder responder;
    fast.setOnTimer([] { throw plat::Exception(QStringLiteral("Tick failed")); });
    // Sixty more from 1130 gives ticks at 1160 and 1190, each failure reported once.
    clock.advance(60);
    QCOMPARE(responder.messageTexts(), (QStringList{"Tick failed", "Tick failed"}));
}

int main(int argc, char **argv)
{
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    TestSpeedButton test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_speedbutton.moc"
