#include "SectionPainter.h"

#include "platform/ui/graphics.h"
#include "platform/ui/graphicspath.h"

namespace {

const QString family = QStringLiteral("Calibri");
// Its width also widens the measured bounds and the visible area, so the fit leaves room for the
// stroke drawn around the glyphs.
const plat::Pen outlinePen{QColor(0, 0, 0), 5.0f, plat::LineJoin::Round};
const plat::Pen copyrightPen{QColor(0, 0, 0), 2.0f, plat::LineJoin::Round};
const QColor white(255, 255, 255);

} // namespace

QSizeF TSectionPainter::measure(const QString &longestLine, int em)
{
    plat::GraphicsPath path(plat::FillMode::Alternate);
    // The origin (1, 1) is the same one the extent-based measure in fit passes, so both measures
    // place the line alike.
    path.addString(longestLine, family, plat::FontStyle::Bold, float(em), QPointF(1, 1));
    return path.bounds(outlinePen).size();
}

TextFit::Fit TSectionPainter::fit(const TextFit::SectionLines &lines, QSize size)
{
    // A line of song length is measured glyph by glyph at each size; a longer one, whose
    // outlines at twenty sizes would take minutes, from its extent read once.
    constexpr qsizetype kMeasuredWhole = 1000;
    if (lines.longestLine.size() <= kMeasuredWhole)
        return TextFit::fit(lines, size.width(), size.height(),
                            [&lines](int em) { return measure(lines.longestLine, em); });
    const plat::StringExtents longest(lines.longestLine, family, plat::FontStyle::Bold);
    // The lambda refers to the local longest, so TextFit::fit must use it only during this call
    // and not keep it.
    return TextFit::fit(lines, size.width(), size.height(), [&longest](int em) {
        return longest.bounds(float(em), QPointF(1, 1), outlinePen.width).size();
    });
}

namespace {

// Glyphs wholly off the frame are never drawn; a path without them draws the same.
QRectF visibleArea(QSize frame)
{
    // Four pen widths beyond each edge: with the 5.0 pen, a 1920 x 1080 frame keeps glyphs from
    // (-20, -20) to (1940, 1100).
    const qreal margin = 4 * outlinePen.width;
    return QRectF(QPointF(0, 0), frame).adjusted(-margin, -margin, margin, margin);
}

void addText(plat::Graphics &g, QSize frame, const TextFit::SectionLines &lines, const TextFit::Fit &fit)
{
    // An em of 0 is the default Fit that TextFit::fit returns for an empty longest line, so
    // nothing is built or drawn.
    if (fit.em <= 0)
        return;
    plat::GraphicsPath path(plat::FillMode::Alternate);
    path.setVisibleArea(visibleArea(frame));
    // Both counts bound the loop, so surplus lines or surplus origins are ignored instead of being
    // indexed past the end.
    for (qsizetype k = 0; k < lines.drawn.size() && k < fit.origins.size(); ++k)
        path.addString(lines.drawn.at(k), family, plat::FontStyle::Bold, float(fit.em), fit.origins.at(k));
    g.setSmoothing(plat::Graphics::Smoothing::AntiAlias);
    // The stroke comes first and the white fill is painted over it, so each glyph's inside ends up
    // white with a black rim.
    g.drawPath(outlinePen, path);
    g.fillPath(white, path);
}

void addCopyright(plat::Graphics &g, QSize frame, const QString &copyright, int size)
{
    // Example: a 1920 x 1080 frame at size 3 gives em round(32.4) = 32, x round(19.2) = 19 and y
    // 1080 - 32 - 16 = 1032.
    const TextFit::CopyrightPlacement at = TextFit::placeCopyright(frame.width(), frame.height(), size);
    if (at.em <= 0)
        return;
    plat::GraphicsPath path(plat::FillMode::Alternate);
    path.setVisibleArea(visibleArea(frame));
    path.addString(copyright, family, plat::FontStyle::Regular, float(at.em), at.origin);
    g.setSmoothing(plat::Graphics::Smoothing::AntiAlias);
    g.drawPath(copyrightPen, path);
    g.fillPath(white, path);
}

void addPicture(plat::Graphics &g, QSize frame, const QImage &picture)
{
    g.drawImage(picture, QRectF(0, 0, frame.width(), frame.height()));
}

} // namespace

void TSectionPainter::drawText(QImage &frame, const TextFit::SectionLines &lines, const TextFit::Fit &fit)
{
    // Each single-layer draw opens its own Graphics on the frame, whereas drawSection shares one
    // Graphics across all three layers.
    plat::Graphics g(frame);
    addText(g, frame.size(), lines, fit);
}

void TSectionPainter::drawCopyright(QImage &frame, const QString &copyright, int size)
{
    plat::Graphics g(frame);
    addCopyright(g, frame.size(), copyright, size);
}

void TSectionPainter::drawPicture(QImage &frame, const QImage &picture)
{
    plat::Graphics g(frame);
    addPicture(g, frame.size(), picture);
}

void TSectionPainter::drawSection(QImage &frame, const QImage &picture, const TextFit::SectionLines &lines,
                                  const TextFit::Fit &fit, const QString &copyright, int copyrightSize)
{
    plat::Graphics g(frame);
    addPicture(g, frame.size(), picture);
    addText(g, frame.size(), lines, fit);
    addCopyright(g, frame.size(), copyright, copyrightSize);
}
