/*
 * Checks deferred picture decoding. A picture loaded from file knows its size before it is
 * decoded. An image control stretched to a small size paints it without a full-size decode. Asking
 * any copy for the full picture decodes it once for all copies. The test writes one large
 * solid-colour JPEG into a temporary folder and checks colours with a per-channel tolerance.
 */
#include "platform/ui/image.h"
#include "platform/ui/lazyimage.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Pictures decoded when first needed: a control shows them decoded at its own size, and the
// full-size picture is decoded once for every copy.
class TestLazyImage final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_jpeg;

    static bool near(QColor a, QColor b)
    {
        // Each channel must be within 7, since JPEG compression shifts a flat colour slightly.
        return qAbs(a.red() - b.red()) < 8 && qAbs(a.green() - b.green()) < 8 && qAbs(a.blue() - b.blue()) < 8;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_jpeg = m_dir.filePath(QStringLiteral("wide.jpg"));
        QImage picture(1600, 900, QImage::Format_RGB32);
        picture.fill(QColor(0, 102, 255));
        QVERIFY(picture.save(m_jpeg, "JPEG", 90));
    }

    void decodesAtTheSizeShownUntilAskedForAll()
    {
        const plat::LazyImage picture = plat::LazyImage::fromFile(m_jpeg, "jpeg");
        QVERIFY(!picture.isNull());
        // The size is known without decoding, as the next check shows.
        QCOMPARE(picture.size(), QSize(1600, 900));
        QVERIFY(!picture.isDecoded());

        plat::Image control;
        control.setStretch(true);
        control.resize(160, 90);
        control.setPicture(picture);
        const QImage shown = control.grab().toImage();
        QVERIFY(near(shown.pixel(80, 45), QColor(0, 102, 255)));
        // Painting at 160 by 90 left the full-size picture undecoded.
        QVERIFY(!control.pictureDecoded());

        // Copies share the source: the full-size picture is decoded once for all of them.
        plat::Image copy;
        copy.assignPicture(control);
        QVERIFY(!copy.pictureDecoded());
        const QImage full = copy.picture();
        QCOMPARE(full.size(), QSize(1600, 900));
        QVERIFY(control.pictureDecoded());
        // Equal cache keys mean the control's picture is the very image the copy returned.
        QCOMPARE(control.picture().cacheKey(), full.cacheKey());
        QVERIFY(near(control.grab().toImage().pixel(80, 45), QColor(0, 102, 255)));
    }

    void missingFileIsNoPicture()
    {
        const plat::LazyImage picture = plat::LazyImage::fromFile(m_dir.filePath(QStringLiteral("gone.jpg")), "jpeg");
        QVERIFY(picture.isNull());
        plat::Image control;
        control.setPicture(picture);
        QVERIFY(!control.hasPicture());
        QVERIFY(control.picture().isNull());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestLazyImage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lazyimage.moc"
