#include "platform/ui/controls.h"
#include "tests/support/pointer.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

namespace {

QPixmap solid(const QColor &color)
{
    QPixmap p(44, 23);
    p.fill(color);
    return p;
}

} // namespace

// A picture button's hot picture on a real X server, the pointer moved as an operator moves it.
class TestPictureButton final : public QObject
{
    Q_OBJECT

    // The colour the X server shows at the button's centre.
    static QColor shownAt(const QWidget &button)
    {
        const QPoint centre = button.mapToGlobal(button.rect().center());
        return QGuiApplication::primaryScreen()->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixelColor(0, 0);
    }

private Q_SLOTS:
    void hotWhileThePointerIsOver()
    {
        QWidget window;
        window.setGeometry(200, 200, 300, 120);
        plat::Button button(QString(), &window);
        button.setGeometry(20, 20, 51, 24);
        button.setImages(solid(Qt::blue), solid(Qt::red));
        plat::Button other(QStringLiteral("Other"), &window);
        other.setGeometry(120, 20, 75, 25);
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        QVERIFY(Pointer::moveTo(QPoint(5, 5)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QTRY_VERIFY(window.isActiveWindow());
        QTRY_COMPARE(shownAt(button), QColor(Qt::blue));

        // Keyboard focus alone lights nothing.
        button.setFocus();
        QTRY_VERIFY(button.hasFocus());
        QApplication::processEvents();
        QCOMPARE(shownAt(button), QColor(Qt::blue));
        QVERIFY(!button.hot());

        QVERIFY(Pointer::moveTo(button.mapToGlobal(button.rect().center())));
        QTRY_COMPARE(shownAt(button), QColor(Qt::red));
        QVERIFY(button.hot());
        QVERIFY(Pointer::moveTo(other.mapToGlobal(other.rect().center())));
        QTRY_COMPARE(shownAt(button), QColor(Qt::blue));

        // After a click the button keeps the focus, and goes out when the pointer leaves.
        QVERIFY(Pointer::moveTo(button.mapToGlobal(button.rect().center())));
        QTRY_COMPARE(shownAt(button), QColor(Qt::red));
        QVERIFY(Pointer::click());
        QTRY_COMPARE(clicks, 1);
        QVERIFY(button.hasFocus());
        QCOMPARE(shownAt(button), QColor(Qt::red));
        QVERIFY(Pointer::moveTo(QPoint(5, 5)));
        QTRY_COMPARE(shownAt(button), QColor(Qt::blue));
        QVERIFY(!button.hot());

        // Disabled and shown again under the pointer.
        QVERIFY(Pointer::moveTo(button.mapToGlobal(button.rect().center())));
        QTRY_VERIFY(button.hot());
        button.hide();
        QTRY_VERIFY(!button.hot());
        QVERIFY(Pointer::moveTo(QPoint(5, 5)));
        button.show();
        QApplication::processEvents();
        QTRY_COMPARE(shownAt(button), QColor(Qt::blue));
    }

    // Without a hot picture the button shows its one picture throughout.
    void noHotPicture()
    {
        QWidget window;
        window.setGeometry(200, 200, 300, 120);
        plat::Button button(QString(), &window);
        button.setGeometry(20, 20, 51, 24);
        button.setImages(solid(Qt::blue), QPixmap());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(Pointer::moveTo(button.mapToGlobal(button.rect().center())));
        QTRY_VERIFY(button.underMouse());
        QCOMPARE(shownAt(button), QColor(Qt::blue));
        QVERIFY(!button.hot());
        QVERIFY(Pointer::moveTo(QPoint(5, 5)));
    }
};

VELLORA_TEST_MAIN(TestPictureButton)

#include "tst_picturebutton.moc"
