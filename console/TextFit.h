#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

// The display's line analysis and fitting arithmetic, apart from any window, so that the
// sizes and positions can be checked with a measuring function of the test's choosing.
namespace TextFit {

// The smallest em size the searches go down to; below it no font exists.
inline constexpr int MinimumEm = 5;

struct SectionLines
{
    QString longestLine; // the first of equally long lines
    int linesCount = 0;  // lines holding at least one character
    QStringList drawn;   // those lines, in order
};

// Reads the working text (plat::TextLines::withEndLine) line by line up to its end line.
SectionLines analyse(const QString &workingText);

// Width and height of the longest line at an em size, widened for the outline pen.
using Measure = std::function<QSizeF(int em)>;

struct Fit
{
    int em = 0; // 0: nothing to fit
    int lineH = 0;
    float xBase = 0;
    float yBase = 0;
    int charW = 0;
    QSizeF bounds;          // the final measurement
    QList<QPointF> origins; // one per drawn line
    int measurements = 0;
};

Fit fit(const SectionLines &lines, int width, int height, const Measure &measure);

struct CopyrightPlacement
{
    int em = 0;
    QPointF origin;
};

// Size in percent of the height. An em of 0 means nothing is drawn: a size of 0 or less, or
// one above 100, whose line would be taller than the display.
CopyrightPlacement placeCopyright(int width, int height, int size);

} // namespace TextFit
