/*
 * Checks that the registered fonts make bold Tahoma render visibly heavier and wider than regular
 * at the forms' caption sizes. ink() draws text in black on a white grayscale image and sums the
 * darkness, scaled so that one fully black pixel counts as 1. The test compares that total and the
 * text advance between the two weights.
 */
#include "platform/ui/fonts.h"

#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QFont tahoma(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// How much black the text puts down: a bold face's thicker stems show in it.
int ink(const QFont &font, const QString &text)
{
    QImage image(400, 60, QImage::Format_Grayscale8);
    image.fill(255);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 40, text);
    painter.end();
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            sum += 255 - line[x];
    }
    // For example, ten black pixels plus two at value 128 give (2550 + 254) / 255 = 10 after
    // integer division.
    return int(sum / 255);
}

} // namespace

class TestFonts final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without this font file the whole test case is skipped rather than failing, and
        // registration is not attempted.
        if (!QFile::exists(QStringLiteral("/usr/share/wine/fonts/tahomabd.ttf")))
            QSKIP("the Wine fonts are not installed");
        plat::registerFonts();
    }

    // The forms' bold Tahoma captions, at their sizes.
    void boldTahomaIsDrawnBold_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("text");
        QTest::newRow("button caption") << 11 << QStringLiteral("Black");
        QTest::newRow("About box version") << 13 << QStringLiteral("Version 1.0.0");
        QTest::newRow("quick-setup title") << 16 << QStringLiteral("Quick Setup");
    }

    void boldTahomaIsDrawnBold()
    {
        QFETCH(int, pixelSize);
        QFETCH(QString, text);
        const QFont regular = tahoma(pixelSize, false);
        const QFont bold = tahoma(pixelSize, true);
        // Both weights must resolve to the requested family itself, not a substitute, or the ink
        // comparison would measure another face.
        QCOMPARE(QFontInfo(bold).family(), QStringLiteral("Tahoma"));
        QCOMPARE(QFontInfo(regular).family(), QStringLiteral("Tahoma"));
        const int regularInk = ink(regular, text);
        const int boldInk = ink(bold, text);
        // This is the integer form of bold > 1.25 × regular: with regular ink at 400, bold ink
        // must exceed 500.
        QVERIFY2(boldInk * 4 > regularInk * 5, qPrintable(QStringLiteral("bold %1, regular %2").arg(boldInk).arg(regularInk)));
        // The bold face's own spacing, not the regular face's.
        QVERIFY(QFontMetrics(bold).horizontalAdvance(text) > QFontMetrics(regular).horizontalAdvance(text));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
