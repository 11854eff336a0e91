#include "TextFit.h"

#include "platform/data/rounding.h"
#include "platform/data/textlines.h"

namespace TextFit {

namespace {

// Positions are single precision after each step. Out of line on purpose: GCC 12's vectorizer
// at -O2 drops the narrowing of the line origins when it is written inline.
[[gnu::noinline]] float single(double value)
{
    return static_cast<float>(value);
}

} // namespace

SectionLines analyse(const QString &workingText)
{
    SectionLines result;
    const QList<QStringView> lines = plat::TextLines::split(workingText);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        // The end line stops reading only after the first line, so a first line equal to the end
        // line is still read as text.
        if (i > 0 && plat::TextLines::isEndLine(line))
            break;
        // Only a strictly longer line replaces the current one; empty lines take part in this
        // comparison but are neither counted nor drawn.
        if (line.size() > result.longestLine.size())
            result.longestLine = line.toString();
        if (!line.isEmpty()) {
            ++result.linesCount;
            result.drawn << line.toString();
        }
    }
    return result;
}

Fit fit(const SectionLines &lines, int width, int height, const Measure &measure)
{
    Fit result;
    const qsizetype ll = lines.longestLine.size();
    if (ll == 0)
        return result;

    float bw = 0;
    float bh = 0;
    auto measureAt = [&](int e) {
        const QSizeF size = measure(e);
        bw = float(size.width());
        bh = float(size.height());
        ++result.measurements;
    };
    auto lineHeight = [&] { return plat::roundHalfEven(double(bh) / 10 + double(bh)); };

    // The loop subtracts before it measures, so the first size tried is 235.
    int e = 245;
    do {
        e -= 10;
        measureAt(e);
    } while (double(bw) >= width + 20 && e > MinimumEm);

    int lineH = lineHeight();
    // Example: 4 lines measured 100 high give lineH round(10 + 100) = 110 and a total of 440, so a
    // 400-high frame steps down until the total is strictly below 400.
    if (qint64(lines.linesCount) * lineH > height) {
        while (e > MinimumEm) {
            e -= 10;
            measureAt(e);
            lineH = lineHeight();
            if (qint64(lines.linesCount) * lineH < height)
                break;
        }
    }

    // This takes about seven eighths: em 115 loses round(14.375) = 14 and becomes 101, which is
    // measured once more; lineH keeps the value from the search.
    e -= plat::roundHalfEven(e / 8.0);
    measureAt(e);

    result.em = e;
    result.lineH = lineH;
    result.bounds = QSizeF(bw, bh);
    result.xBase = float((width - double(bw)) / 2 - 10);
    result.yBase = float((height - double(qint64(lines.linesCount) * lineH)) / 2 - 10);
    result.charW = plat::roundHalfEven(double(bw) / double(ll));

    qint64 k = 0;
    for (const QString &line : lines.drawn) {
        const qsizetype shorter = ll - line.size();
        float x = result.xBase;
        if (shorter > 3)
            x = single(double(result.xBase) + double(qint64(shorter) * result.charW) / 2);
        // Every origin then moves left by a fifth of its x, so an x of 100 becomes 80.
        x = single(double(x) - double(x) / 5);
        const float y = single(double(result.yBase) + double(qint64(lineH) * k));
        result.origins << QPointF(x, y);
        ++k;
    }
    return result;
}

CopyrightPlacement placeCopyright(int width, int height, int size)
{
    CopyrightPlacement result;
    // In floating point: height x size passes 32 bits for sizes the quick-setup box accepts.
    const double em = double(height) * size / 100;
    if (!(em > 0 && em <= height))
        return result; // nothing to draw, or a line taller than the display
    result.em = plat::roundHalfEven(em);
    const int x = plat::roundHalfEven(width / 100.0);
    // The line sits one em plus half an em above the bottom: height 1000 with em 30 gives y 1000 -
    // 30 - 15 = 955.
    const int y = height - result.em - plat::roundHalfEven(result.em * 0.5);
    result.origin = QPointF(float(x), float(y));
    return result;
}

} // namespace TextFit
