#include "console/SectionPainter.h"
#include "console/TextFit.h"
#include "platform/data/textlines.h"
#include "platform/ui/glyphimages.h"
#include "platform/ui/graphics.h"
#include "platform/ui/graphicspath.h"
#include "tests/support/samplesections.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(QList<QPointF>)

namespace {

// A measuring function with the bounds a test asks for: width and height as functions of em.
TextFit::Measure linear(double widthPerEm, double heightPerEm, double widthAt235 = -1)
{
    return [=](int em) {
        const double w = (em == 235 && widthAt235 >= 0) ? widthAt235 : widthPerEm * em;
        return QSizeF(w, heightPerEm * em);
    };
}

TextFit::SectionLines linesOf(const QString &text)
{
    return TextFit::analyse(plat::TextLines::withEndLine(text));
}

QImage gradientPicture()
{
    return SampleSections::gradient(QSize(320, 180));
}

// A section drawn the way the display draws it, with the outlines reaching the pixels as asked.
QImage sectionDrawing(const QString &text, QSize size, const QString &copyright, int copyrightSize,
                    plat::Graphics::TextRendering rendering)
{
    plat::Graphics::setTextRendering(rendering);
    QImage frame(size, QImage::Format_RGB32);
    TSectionPainter::drawPicture(frame, gradientPicture());
    const TextFit::SectionLines lines = linesOf(text);
    TSectionPainter::drawText(frame, lines, TSectionPainter::fit(lines, size));
    TSectionPainter::drawCopyright(frame, copyright, copyrightSize);
    plat::Graphics::setTextRendering(plat::Graphics::TextRendering::GlyphImages);
    return frame;
}

struct Difference
{
    int worst = 0;       // the largest difference of one channel
    double changed = 0;  // share of pixels with any channel off by more than 8
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    qint64 changed = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb *pa = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *pb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int diff = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                       std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
            d.worst = std::max(d.worst, diff);
            changed += diff > 8;
        }
    }
    d.changed = double(changed) / (qint64(a.width()) * a.height());
    return d;
}

QString printable(const QList<QPointF> &points)
{
    QStringList out;
    for (const QPointF &p : points)
        out << QStringLiteral("(%1, %2)").arg(p.x(), 0, 'g', 9).arg(p.y(), 0, 'g', 9);
    return out.join(QLatin1Char(' '));
}

} // namespace

// The display's line analysis, size searches and positions, with chosen measurements, and
// the outline path they rely on, with the real font.
class TestTextFit final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void analysis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("longest");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("drawn");

        QTest::newRow("line ends") << QStringLiteral("ab\r\nabc\rabcd\nx") << QStringLiteral("abcd") << 4
                                   << QStringList{QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("abcd"), QStringLiteral("x")};
        QTest::newRow("first of equally long") << QStringLiteral("abc\ndef") << QStringLiteral("abc") << 2
                                               << QStringList{QStringLiteral("abc"), QStringLiteral("def")};
        QTest::newRow("blank lines take no place") << QStringLiteral("a\r\n\r\n\nb") << QStringLiteral("a") << 2
                                                   << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::newRow("a line of blanks counts") << QStringLiteral("a\n   \nb") << QStringLiteral("   ") << 3
                                                 << QStringList{QStringLiteral("a"), QStringLiteral("   "), QStringLiteral("b")};
        QTest::newRow("end line in any case ends the text") << QStringLiteral("one\nStringEnd of it\ntwo")
                                                            << QStringLiteral("one") << 1 << QStringList{QStringLiteral("one")};
        QTest::newRow("a first end line is drawn") << QStringLiteral("stringend\nb") << QStringLiteral("stringend") << 2
                                                   << QStringList{QStringLiteral("stringend"), QStringLiteral("b")};
        QTest::newRow("shorter than the end word") << QStringLiteral("a\nSTRINGEN") << QStringLiteral("STRINGEN") << 2
                                                   << QStringList{QStringLiteral("a"), QStringLiteral("STRINGEN")};
        QTest::newRow("no line") << QString() << QString() << 0 << QStringList{};
        QTest::newRow("only breaks") << QStringLiteral("\r\n\n") << QString() << 0 << QStringList{};
    }

    void analysis()
    {
        QFETCH(QString, text);
        const TextFit::SectionLines lines = linesOf(text);
        QTEST(lines.longestLine, "longest");
        QTEST(lines.linesCount, "count");
        QTEST(lines.drawn, "drawn");
    }

    void emSize_data()
    {
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<double>("widthPerEm");
        QTest::addColumn<double>("heightPerEm");
        QTest::addColumn<double>("widthAt235");
        QTest::addColumn<int>("em");
        QTest::addColumn<int>("lineH");
        QTest::addColumn<int>("measurements");

        // 632 by 383: the width search ends below W + 20 = 652.
        QTest::newRow("fits at 235 -> 206") << 1 << 2.0 << 1.0 << -1.0 << 206 << 258 << 2;
        QTest::newRow("equal width goes on") << 1 << 2.0 << 1.0 << 652.0 << 197 << 248 << 3;
        QTest::newRow("narrower by a hair ends") << 1 << 2.0 << 1.0 << 651.99 << 206 << 258 << 2;
        // Width: 125 is the first below 652 (5.2 per em); LineH there is 138 (137.5 to even) and
        // 3 x 138 = 414 > 383; at 115 LineH is 126 (126.5 to even), 378 < 383.
        QTest::newRow("height search") << 3 << 5.2 << 1.0 << -1.0 << 101 << 126 << 14;
        // LineH at 235 is 129 (129.25); 3 x 129 = 387 > 383; at 225 124 (123.75), 372.
        QTest::newRow("tall lines shrink") << 3 << 1.0 << 0.5 << -1.0 << 197 << 124 << 3;
        QTest::newRow("never below 5 in width") << 1 << 1000.0 << 1.0 << -1.0 << 4 << 6 << 25;
        QTest::newRow("never below 5 in height") << 100 << 1.0 << 1.0 << -1.0 << 4 << 6 << 25;
    }

    void emSize()
    {
        QFETCH(int, lineCount);
        QFETCH(double, widthPerEm);
        QFETCH(double, heightPerEm);
        QFETCH(double, widthAt235);
        TextFit::SectionLines lines;
        lines.longestLine = QStringLiteral("0123456789");
        lines.linesCount = lineCount;
        lines.drawn = QStringList(lineCount, lines.longestLine);
        const TextFit::Fit fit = TextFit::fit(lines, 632, 383, linear(widthPerEm, heightPerEm, widthAt235));
        QTEST(fit.em, "em");
        QTEST(fit.lineH, "lineH");
        QTEST(fit.measurements, "measurements");
    }

    // A product exactly equal to H neither starts nor ends the height search.
    void equalProduct()
    {
        TextFit::SectionLines lines;
        lines.longestLine = QStringLiteral("abc");
        lines.linesCount = 2;
        lines.drawn = {lines.longestLine, lines.longestLine};
        // At 235 LineH is 258 (258.5 to even), 2 x 258 = 516: with H = 516 no search starts.
        TextFit::Fit fit = TextFit::fit(lines, 632, 516, linear(1.0, 1.0));
        QCOMPARE(fit.em, 206);
        QCOMPARE(fit.measurements, 2);
        // With H = 515 it starts; at 225 LineH is 248 (247.5 to even), 2 x 248 = 496 < 515 ends it.
        fit = TextFit::fit(lines, 632, 515, linear(1.0, 1.0));
        QCOMPARE(fit.em, 225 - 28);
        QCOMPARE(fit.lineH, 248);
        // With H = 496 the product 496 at 225 goes on to 215 (LineH 236, 472).
        fit = TextFit::fit(lines, 632, 496, linear(1.0, 1.0));
        QCOMPARE(fit.em, 215 - 27);
        QCOMPARE(fit.lineH, 236);
    }

    void linePositions()
    {
        // Longest 12 characters; then 9 (three shorter) and 8 (four shorter).
        const TextFit::SectionLines lines = linesOf(QStringLiteral("abcdefghijkl\nabcdefghi\nabcdefgh"));
        // Bw at 206 is 412.0 + 0.25: CharW = rounded(34.35) = 34, XBase = (632 - 412.25) / 2 - 10 = 99.875.
        const auto measure = [](int em) { return QSizeF(em * 2 + 0.25, em * 0.25); };
        const TextFit::Fit fit = TextFit::fit(lines, 632, 383, measure);
        QCOMPARE(fit.em, 206);
        QCOMPARE(fit.charW, 34);
        QCOMPARE(fit.xBase, 99.875f);
        // LineH from 235: rounded(58.75 x 1.1) = 65 (64.625); YBase = (383 - 195) / 2 - 10 = 84.
        QCOMPARE(fit.lineH, 65);
        QCOMPARE(fit.yBase, 84.0f);
        const float plain = 99.875f - 99.875f / 5;
        const float moved = (99.875f + 4 * 34 / 2) - (99.875f + 68) / 5;
        const QList<QPointF> expected{{plain, 84}, {plain, 149}, {moved, 214}};
        QCOMPARE(printable(fit.origins), printable(expected));
    }

    void noLineFitsNothing()
    {
        int calls = 0;
        const TextFit::Fit fit = TextFit::fit(linesOf(QStringLiteral("\n\n")), 632, 383, [&](int) {
            ++calls;
            return QSizeF(1, 1);
        });
        QCOMPARE(fit.em, 0);
        QCOMPARE(calls, 0);
        QVERIFY(fit.origins.isEmpty());
    }

    void copyright_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("em");
        QTest::addColumn<QPointF>("origin");
        QTest::newRow("1920x1080 at 12") << 1920 << 1080 << 12 << 130 << QPointF(19, 885);
        QTest::newRow("1920x1080 at 11") << 1920 << 1080 << 11 << 119 << QPointF(19, 901);
        QTest::newRow("W 1950") << 1950 << 1080 << 12 << 130 << QPointF(20, 885);
        QTest::newRow("W 1850") << 1850 << 1080 << 12 << 130 << QPointF(18, 885);
        QTest::newRow("632x383 at 12") << 632 << 383 << 12 << 46 << QPointF(6, 314);
        QTest::newRow("the whole height") << 1920 << 1080 << 100 << 1080 << QPointF(19, -540);
        QTest::newRow("taller than the display") << 1920 << 1080 << 101 << 0 << QPointF();
        QTest::newRow("height x size past 32 bits") << 1920 << 1080 << 2000000000 << 0 << QPointF();
        QTest::newRow("largest size") << 1920 << 1080 << std::numeric_limits<int>::max() << 0 << QPointF();
        QTest::newRow("negative size") << 1920 << 1080 << std::numeric_limits<int>::min() << 0 << QPointF();
    }

    void copyright()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, size);
        const TextFit::CopyrightPlacement at = TextFit::placeCopyright(width, height, size);
        QTEST(at.em, "em");
        QTEST(at.origin, "origin");
    }

    void calibriIsCarlito()
    {
        QCOMPARE(plat::GraphicsPath::resolvedFamily(QStringLiteral("Calibri"), plat::FontStyle::Bold), QStringLiteral("Carlito"));
        QCOMPARE(plat::GraphicsPath::resolvedFamily(QStringLiteral("Calibri")), QStringLiteral("Carlito"));
    }

    // The capital I of the bold face is a bare stem: it starts a sixth of the em after the
    // origin plus its side bearing and stands on the baseline at the cell ascent.
    void stringLayout()
    {
        plat::GraphicsPath path(plat::FillMode::Alternate);
        path.addString(QStringLiteral("I"), QStringLiteral("Calibri"), plat::FontStyle::Bold, 100, QPointF(10, 20));
        const QRectF b = path.bounds();
        QVERIFY2(qAbs(b.bottom() - (20 + 95.21)) < 0.05, qPrintable(QString::number(b.bottom())));
        QVERIFY2(b.left() > 10 + 100.0 / 6 && b.left() < 10 + 100.0 / 6 + 15, qPrintable(QString::number(b.left())));
        const QRectF widened = path.bounds(plat::Pen{Qt::black, 5.0f, plat::LineJoin::Round});
        QCOMPARE(widened, b.adjusted(-2.5, -2.5, 2.5, 2.5));
        // Twice the em is twice the outline.
        plat::GraphicsPath twice;
        twice.addString(QStringLiteral("I"), QStringLiteral("Calibri"), plat::FontStyle::Bold, 200, QPointF(10, 20));
        QVERIFY(qAbs(twice.bounds().width() - 2 * b.width()) < 0.05);
        // No kerning: a pair is as wide as its advances, whatever the pair.
        plat::GraphicsPath av;
        av.addString(QStringLiteral("AV"), QStringLiteral("Calibri"), plat::FontStyle::Bold, 100, QPointF(0, 0));
        plat::GraphicsPath a;
        a.addString(QStringLiteral("A"), QStringLiteral("Calibri"), plat::FontStyle::Bold, 100, QPointF(0, 0));
        QVERIFY(av.bounds().width() > a.bounds().width() * 1.8);
        // An em of zero adds nothing.
        plat::GraphicsPath none;
        none.addString(QStringLiteral("I"), QStringLiteral("Calibri"), plat::FontStyle::Bold, 0, QPointF(0, 0));
        QVERIFY(none.isEmpty());
    }

    // Drawn in bands, figure by figure, a glyph across the whole height comes out as one
    // painter draws it.
    void drawingMatchesOnePainter()
    {
        plat::GraphicsPath path(plat::FillMode::Alternate);
        path.addString(QStringLiteral("O8"), QStringLiteral("Calibri"), plat::FontStyle::Bold, 600, QPointF(-40, -60));
        QImage banded(640, 480, QImage::Format_RGB32);
        banded.fill(QColor(0, 0, 200));
        QImage reference = banded.copy();
        plat::Graphics::setTextRendering(plat::Graphics::TextRendering::Outlines);
        {
            plat::Graphics g(banded);
            g.setSmoothing(plat::Graphics::Smoothing::AntiAlias);
            g.drawPath(plat::Pen{Qt::black, 5.0f, plat::LineJoin::Round}, path);
            g.fillPath(Qt::white, path);
        }
        plat::Graphics::setTextRendering(plat::Graphics::TextRendering::GlyphImages);
        {
            QPainter p(&reference);
            p.setRenderHint(QPainter::Antialiasing);
            p.strokePath(path.painterPath(), QPen(Qt::black, 5.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            p.fillPath(path.painterPath(), Qt::white);
        }
        int worst = 0;
        for (int y = 0; y < reference.height(); ++y)
            for (int x = 0; x < reference.width(); ++x) {
                const QColor a = banded.pixelColor(x, y);
                const QColor b = reference.pixelColor(x, y);
                worst = qMax(worst, qMax(qAbs(a.red() - b.red()), qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue()))));
            }
        QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));
    }

    // Composed from glyph images, a section comes out as the painter draws its whole outline
    // (stroked figure by figure, filled group by group: the drawing the images replace).
    void matchesTheOutlineDrawing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("copyrightSize");
        const QString four = SampleSections::fourLines();
        const QString twelve = SampleSections::twelveLines();
        for (const QSize size : {QSize(1920, 1080), QSize(632, 383)})
            for (const int copyrightSize : {12, 11}) {
                const QString at = QStringLiteral("%1x%2, copyright %3").arg(size.width()).arg(size.height()).arg(copyrightSize);
                QTest::newRow(qPrintable(QStringLiteral("four lines, ") + at)) << four << size << copyrightSize;
                QTest::newRow(qPrintable(QStringLiteral("twelve lines, ") + at)) << twelve << size << copyrightSize;
            }
    }

    void matchesTheOutlineDrawing()
    {
        QFETCH(QString, text);
        QFETCH(QSize, size);
        QFETCH(int, copyrightSize);
        const QString copyright = QStringLiteral("John Newton, Public Domain, CCLI 1234567");
        const QImage reference = sectionDrawing(text, size, copyright, copyrightSize, plat::Graphics::TextRendering::Outlines);
        const QImage composed = sectionDrawing(text, size, copyright, copyrightSize, plat::Graphics::TextRendering::GlyphImages);
        // The phases round positions to a sixteenth of a pixel: edges move by up to half of
        // that, and only edge pixels differ, by a few levels.
        const Difference d = compare(composed, reference);
        const QString found = QStringLiteral("worst %1, %2 % changed").arg(d.worst).arg(d.changed * 100);
        QVERIFY2(d.worst <= 24 && d.changed <= 0.005, qPrintable(found));
        // Drawn again from the kept images, the same picture.
        QCOMPARE(sectionDrawing(text, size, copyright, copyrightSize, plat::Graphics::TextRendering::GlyphImages), composed);
    }

    // A draw over the picture of the draw before restores only what that one wrote: the result
    // is the draw on a fresh picture, also after a write the glyph images did not make; drawn
    // in one pass (the picture copied band by band under the glyphs) or piece by piece.
    void redrawOverTheLastPicture_data()
    {
        QTest::addColumn<bool>("onePass");
        QTest::newRow("piece by piece") << false;
        QTest::newRow("in one pass") << true;
    }

    void redrawOverTheLastPicture()
    {
        QFETCH(bool, onePass);
        const QString copyright = QStringLiteral("John Newton, Public Domain");
        const QString before = QStringLiteral("When peace like a river attendeth my way\r\nWhen sorrows like sea billows roll");
        const QString after = QStringLiteral("It is well\r\nWith my soul");
        const QImage expected = sectionDrawing(after, QSize(632, 383), copyright, 12, plat::Graphics::TextRendering::GlyphImages);
        const QImage picture = gradientPicture();
        QImage frame(632, 383, QImage::Format_RGB32);
        auto draw = [&](const QString &text) {
            const TextFit::SectionLines lines = linesOf(text);
            const TextFit::Fit fit = TSectionPainter::fit(lines, frame.size());
            if (onePass) {
                TSectionPainter::drawSection(frame, picture, lines, fit, copyright, 12);
                return;
            }
            TSectionPainter::drawPicture(frame, picture);
            TSectionPainter::drawText(frame, lines, fit);
            TSectionPainter::drawCopyright(frame, copyright, 12);
        };
        draw(before);
        draw(after);
        QCOMPARE(frame, expected);
        draw(before);
        QPainter(&frame).fillRect(0, 0, 40, 40, Qt::red);
        draw(after);
        QCOMPARE(frame, expected);
    }

    // The kept images stay within a few megabytes however many em sizes a run draws.
    void glyphImagesAreBounded()
    {
        QImage frame(3840, 2160, QImage::Format_RGB32);
        for (int em = 100; em <= 400; em += 10) {
            plat::GraphicsPath path(plat::FillMode::Alternate);
            path.addString(QStringLiteral("Amazing grace how sweet the sound"), QStringLiteral("Calibri"), plat::FontStyle::Bold, float(em), QPointF(0.3, 0.7));
            plat::Graphics g(frame);
            g.setSmoothing(plat::Graphics::Smoothing::AntiAlias);
            g.drawPath(plat::Pen{Qt::black, 5.0f, plat::LineJoin::Round}, path);
            g.fillPath(Qt::white, path);
        }
        QVERIFY2(plat::GlyphImages::cachedBytes() <= qsizetype(24) << 20, qPrintable(QString::number(plat::GlyphImages::cachedBytes())));
    }

    // A drawn section: white inside a stem, the black outline just outside it, the background
    // beyond; and the copyright line at the foot.
    void drawnSection()
    {
        QImage frame(632, 383, QImage::Format_RGB32);
        frame.fill(Qt::red);
        QImage background(8, 8, QImage::Format_RGB32);
        background.fill(QColor(0, 0, 200));
        TSectionPainter::drawPicture(frame, background);
        QCOMPARE(frame.pixelColor(631, 382), QColor(0, 0, 200));

        const TextFit::SectionLines lines = linesOf(QStringLiteral("I"));
        const TextFit::Fit fit = TSectionPainter::fit(lines, frame.size());
        QCOMPARE(fit.em, 206); // one narrow line fits at the first size
        TSectionPainter::drawText(frame, lines, fit);
        plat::GraphicsPath stem;
        stem.addString(QStringLiteral("I"), QStringLiteral("Calibri"), plat::FontStyle::Bold, float(fit.em), fit.origins.first());
        const QRectF b = stem.bounds();
        const int midY = int(b.center().y());
        QCOMPARE(frame.pixelColor(b.center().toPoint()), QColor(Qt::white));
        QCOMPARE(frame.pixelColor(int(b.left() - 1.5), midY), QColor(Qt::black));
        QCOMPARE(frame.pixelColor(int(b.right() + 1.5), midY), QColor(Qt::black));
        QCOMPARE(frame.pixelColor(int(b.left() - 8), midY), QColor(0, 0, 200));

        TSectionPainter::drawCopyright(frame, QStringLiteral("IIIIIIIIII"), 12);
        const TextFit::CopyrightPlacement at = TextFit::placeCopyright(632, 383, 12);
        plat::GraphicsPath line;
        line.addString(QStringLiteral("I"), QStringLiteral("Calibri"), plat::FontStyle::Regular, float(at.em), at.origin);
        const QRectF c = line.bounds();
        QVERIFY(c.bottom() < 383);
        QCOMPARE(frame.pixelColor(c.center().toPoint()), QColor(Qt::white));
        int darkest = 255;
        for (int x = int(c.left()) - 2; x <= int(c.left()); ++x)
            darkest = qMin(darkest, frame.pixelColor(x, int(c.center().y())).red());
        QVERIFY2(darkest < 40, qPrintable(QString::number(darkest))); // the 2-pixel outline
        // The section drawn before stays.
        QCOMPARE(frame.pixelColor(b.center().toPoint()), QColor(Qt::white));
    }

    // A line longer than a song's is measured from its extent and drawn from the glyphs that
    // reach the frame: the same fit and the same picture as the whole outline gives.
    void longLine()
    {
        const QString line = QStringLiteral("Hallelujah, ").repeated(120) + QString::fromUtf8("\xC3\xA9\xF0\x9F\x98\x80");
        const plat::StringExtents extents(line, QStringLiteral("Calibri"), plat::FontStyle::Bold);
        for (const float em : {4.0f, 55.0f, 235.0f}) {
            plat::GraphicsPath path(plat::FillMode::Alternate);
            path.addString(line, QStringLiteral("Calibri"), plat::FontStyle::Bold, em, QPointF(1, 1));
            const QRectF whole = path.bounds(plat::Pen{Qt::black, 5.0f, plat::LineJoin::Round});
            const QRectF fast = extents.bounds(em, QPointF(1, 1), 5.0);
            for (const auto &[a, b] : {std::pair{whole.left(), fast.left()}, {whole.right(), fast.right()},
                                       {whole.top(), fast.top()}, {whole.bottom(), fast.bottom()}})
                QVERIFY2(qAbs(a - b) < 1e-6 * qMax(1.0, qAbs(a)), qPrintable(QStringLiteral("%1 %2").arg(a).arg(b)));
        }
        QVERIFY(plat::StringExtents(QStringLiteral("   "), QStringLiteral("Calibri"), plat::FontStyle::Bold)
                    .bounds(100, QPointF(0, 0), 5)
                    .isNull());

        const TextFit::SectionLines lines = linesOf(QStringLiteral("Short\n") + line);
        const QSize size(1920, 1080);
        const TextFit::Fit fit = TSectionPainter::fit(lines, size);
        const TextFit::Fit exact = TextFit::fit(lines, size.width(), size.height(),
                                                [&](int em) { return TSectionPainter::measure(lines.longestLine, em); });
        QCOMPARE(fit.em, exact.em);
        QCOMPARE(fit.origins, exact.origins);

        QImage drawn(size, QImage::Format_RGB32);
        drawn.fill(QColor(0, 0, 200));
        QImage whole = drawn.copy();
        TSectionPainter::drawText(drawn, lines, fit);
        {
            plat::GraphicsPath path(plat::FillMode::Alternate);
            for (qsizetype k = 0; k < lines.drawn.size(); ++k)
                path.addString(lines.drawn.at(k), QStringLiteral("Calibri"), plat::FontStyle::Bold, float(fit.em),
                               fit.origins.at(k));
            QVERIFY(path.glyphs().size() > 1000);
            plat::Graphics g(whole);
            g.setSmoothing(plat::Graphics::Smoothing::AntiAlias);
            g.drawPath(plat::Pen{Qt::black, 5.0f, plat::LineJoin::Round}, path);
            g.fillPath(Qt::white, path);
        }
        QCOMPARE(drawn, whole);
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestTextFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_textfit.moc"
