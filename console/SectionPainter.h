#pragma once

#include "TextFit.h"

#include <QImage>
#include <QSize>
#include <QString>

// Measures and draws a song section onto the display's picture: bold white text with a black
// outline, and the copyright line at the foot.
class TSectionPainter final
{
public:
    // The bounds of the longest line at an em size, widened for the outline pen.
    static QSizeF measure(const QString &longestLine, int em);
    static TextFit::Fit fit(const TextFit::SectionLines &lines, QSize size);
    static void drawText(QImage &frame, const TextFit::SectionLines &lines, const TextFit::Fit &fit);
    // Nothing for a size of 0 or less.
    static void drawCopyright(QImage &frame, const QString &copyright, int size);
    // The picture stretched over the whole frame; an empty picture draws nothing.
    static void drawPicture(QImage &frame, const QImage &picture);
    // The three above in one pass over the frame, as a live section shows: the picture, the
    // text fitted as given, the copyright line.
    static void drawSection(QImage &frame, const QImage &picture, const TextFit::SectionLines &lines,
                            const TextFit::Fit &fit, const QString &copyright, int copyrightSize);
};
