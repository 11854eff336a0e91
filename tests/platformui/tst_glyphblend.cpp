#include "platform/ui/glyphimages.h"

#include <QRandomGenerator>
#include <QTest>

#include <vector>

using plat::GlyphImages::Blend;

// The compositing blends with the widest registers the processor has; each way must give the
// pixels of the plain one, at every row length (whole blocks, the rest of a row, none) and for
// blocks empty, full and in between.
class TestGlyphBlend : public QObject
{
    Q_OBJECT

private slots:
    void everyWayGivesTheSamePixels_data()
    {
        QTest::addColumn<quint32>("color");
        QTest::newRow("black outline") << 0xff000000u;
        QTest::newRow("white text") << 0xffffffffu;
        QTest::newRow("a colour") << 0xff3c80c8u;
    }

    void everyWayGivesTheSamePixels()
    {
        QFETCH(quint32, color);
        QRandomGenerator random(7);
        for (int n = 0; n <= 41; ++n) {
            for (int pattern = 0; pattern < 4; ++pattern) {
                // Guards either side catch a write beyond the row.
                std::vector<quint32> under(size_t(n) + 16);
                for (quint32 &p : under)
                    p = 0xff000000u | (random.generate() & 0xffffff);
                // Coverage beyond the row is not the row's: a blend that read it would change
                // the guards.
                std::vector<uchar> coverage(size_t(n) + 8, 200);
                for (int x = 0; x < n; ++x) {
                    const int r = int(random.bounded(4));
                    switch (pattern) {
                    case 0: coverage[size_t(x)] = uchar(random.bounded(256)); break;
                    case 1: coverage[size_t(x)] = r == 0 ? 0 : 255; break; // runs of whole pixels
                    case 2: coverage[size_t(x)] = (x / 8) % 2 ? 255 : uchar(r * 60); break;
                    default: coverage[size_t(x)] = x % 8 < 3 ? 0 : uchar(random.bounded(256)); break;
                    }
                }
                std::vector<quint32> expected = under;
                QVERIFY(plat::GlyphImages::blendRow(expected.data() + 8, coverage.data(), n, color, Blend::OneAtATime));
                for (Blend way : {Blend::FourAtATime, Blend::Widest}) {
                    std::vector<quint32> got = under;
                    if (!plat::GlyphImages::blendRow(got.data() + 8, coverage.data(), n, color, way))
                        continue; // this processor lacks the widest registers
                    QVERIFY2(got == expected, qPrintable(QStringLiteral("length %1, pattern %2, way %3").arg(n).arg(pattern).arg(int(way))));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestGlyphBlend)
#include "tst_glyphblend.moc"
