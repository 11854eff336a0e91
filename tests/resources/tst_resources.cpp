// Every picture the programs look up by resource path is there, decodes, and has the size and
// transparency its control expects.
#include "vlresources.h"

#include <QImage>
#include <QTest>

#include <cstdlib>

namespace {

// Opaque olive and teal, each with full alpha. loads compares a bitmap's top-left pixel to them,
// and bitmapsAreSixteenColours counts Olive pixels.
constexpr QRgb Olive = 0xff808000;
constexpr QRgb Teal = 0xff008080;

} // namespace

class TestResources final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vlInitResources(); }

    void loads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent"); // has an alpha channel with see-through pixels
        QTest::addColumn<QRgb>("corner");      // colour of the top-left pixel, 0 when not fixed

        // transparent defaults to false and corner to 0, so a row that gives neither only checks
        // that the picture loads and has its size.
        auto row = [](const QString &path, QSize size, bool transparent = false, QRgb corner = 0) {
            QTest::newRow(qPrintable(path)) << path << size << transparent << corner;
        };
        // Each of the three folders gets 17 icons, named 00 to 16 as two zero-padded digits, all
        // 32 by 32 and transparent.
        for (int i = 0; i < 17; ++i) {
            row(QStringLiteral(":/images/main/%1.png").arg(i, 2, 10, QLatin1Char('0')), {32, 32}, true);
            row(QStringLiteral(":/images/schedule/%1.png").arg(i, 2, 10, QLatin1Char('0')), {32, 32}, true);
            row(QStringLiteral(":/images/setup/%1.png").arg(i, 2, 10, QLatin1Char('0')), {32, 32}, true);
        }
        row(QStringLiteral(":/images/buttons/00.png"), {44, 23}, true);
        row(QStringLiteral(":/images/buttons/01.png"), {44, 23}, true);
        row(QStringLiteral(":/images/menu.png"), {32, 32}, true);
        row(QStringLiteral(":/images/about.png"), {413, 335});
        row(QStringLiteral(":/images/folder.png"), {16, 16}, true);
        row(QStringLiteral(":/images/setup/connect.png"), {37, 31}, true);
        row(QStringLiteral(":/images/setup/write.png"), {37, 31}, true);

        // Eight navigator bitmaps are 28 by 13; PRIOR and NEXT below are 20 by 13. Every one has
        // an olive corner.
        for (const char *name : {"FIRST", "LAST", "INSERT", "DELETE", "EDIT", "POST", "CANCEL", "REFRESH"})
            row(QStringLiteral(":/bitmaps/dbnv_%1.bmp").arg(QLatin1String(name)), {28, 13}, false, Olive);
        for (const char *name : {"PRIOR", "NEXT"})
            row(QStringLiteral(":/bitmaps/dbnv_%1.bmp").arg(QLatin1String(name)), {20, 13}, false, Olive);
        row(QStringLiteral(":/bitmaps/QVBG_CROSS.bmp"), {14, 14}, false, Olive);
        row(QStringLiteral(":/bitmaps/QVBG_TICK.bmp"), {14, 14}, false, Olive);
        row(QStringLiteral(":/bitmaps/QVBG_QUESTION.bmp"), {14, 14}, false, Teal);

        // The first three system pictures have a plain corner colour that is checked; the other
        // six are checked only for size.
        row(QStringLiteral(":/images/system/Image1.jpg"), {800, 600}, false, qRgb(0, 0, 0));
        row(QStringLiteral(":/images/system/Image2.jpg"), {800, 600}, false, qRgb(255, 255, 255));
        row(QStringLiteral(":/images/system/Image3.jpg"), {800, 600}, false, qRgb(0, 102, 255));
        for (int i = 4; i <= 9; ++i)
            row(QStringLiteral(":/images/system/Image%1.jpg").arg(i), {1600, 900});
    }

    void loads()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        QFETCH(QRgb, corner);

        // A resource that is missing or fails to decode leaves the QImage null, and the check
        // below reports the path.
        const QImage img(path);
        QVERIFY2(!img.isNull(), qPrintable(path + QLatin1String(" does not load")));
        QCOMPARE(img.size(), size);
        if (transparent) {
            QVERIFY(img.hasAlphaChannel());
            // Either the top-left or the bottom-right pixel must be less than fully opaque. size
            // is the expected size, already found equal to the image's.
            QVERIFY2(qAlpha(img.pixel(0, 0)) < 255 || qAlpha(img.pixel(size.width() - 1, size.height() - 1)) < 255,
                "no see-through corner");
        }
        // qRgb(0, 0, 0) carries full alpha and so is not 0, which means the black corner of Image1
        // is still checked.
        if (corner != 0) {
            // JPEG may move a plain colour by a step or two.
            const QRgb got = img.pixel(0, 0);
            // Each channel may differ by at most 2: a corner read as 1, 101, 255 still matches 0,
            // 102, 255.
            QVERIFY2(std::abs(qRed(got) - qRed(corner)) <= 2 && std::abs(qGreen(got) - qGreen(corner)) <= 2
                    && std::abs(qBlue(got) - qBlue(corner)) <= 2,
                qPrintable(QStringLiteral("corner is #%1").arg(got & 0xffffff, 6, 16, QLatin1Char('0'))));
        }
    }

    // The navigator and the grid mask their 16-colour bitmaps by the olive colour: the pictures
    // must stay 16-colour and keep olive out of the glyphs' own pixels.
    void bitmapsAreSixteenColours()
    {
        for (const char *name : {"dbnv_FIRST", "dbnv_PRIOR", "dbnv_REFRESH", "QVBG_CROSS", "QVBG_TICK"}) {
            const QImage img(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name)));
            // The BMP must decode to a palette picture, with at most 16 entries in its colour
            // table.
            QCOMPARE(img.format(), QImage::Format_Indexed8);
            QVERIFY(img.colorCount() <= 16);
            int olive = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    olive += img.pixel(x, y) == Olive;
            // Olive must be present, so there is something to mask, and must not fill every pixel.
            QVERIFY2(olive > 0 && olive < img.width() * img.height(), name);
        }
    }
};

QTEST_GUILESS_MAIN(TestResources)
#include "tst_resources.moc"
