#include "SectionPainter.h"

#include "platform/ui/graphics.h"
#include "platform/ui/graphicspath.h"

namespace {

const QString family = QStringLiteral("Calibri");
const plat::Pen outlinePen{QColor(0, 0, 0), 5.0f, plat::LineJoin::Round};
const plat::Pen copyrightPen{QColor(0, 0, 0), 2.0f, plat::LineJoin::Round};
const QColor white(255, 255, 255);

} // namespace

QSizeF TSectionPainter::measure(const QString &longestLine, int em)
{
    plat::GraphicsPath path(plat::FillMode::Alternate);
    path.addString(longestLine, family, plat::FontStyle::Bold, float(em), QPointF(1, 1));
    return path.bounds(outlinePen).size();
}

TextFit::Fit TSectionPainter::fit(const TextFit::SectionLines &lines, QSize size)
{
    return TextFit::fit(lines, size.width(), size.height(),
                        [&lines](int em) { return measure(lines.longestLine, em); });
}

namespace {

void addText(plat::Graphics &g, const TextFit::SectionLines &lines, const TextFit::Fit &fit)
{
    if (fit.em <= 0)
        return;
    plat::GraphicsPath path(plat::FillMode::Alternate);
    for (qsizetype k = 0; k < lines.drawn.size() && k < fit.origins.size(); ++k)
        path.addString(lines.drawn.at(k), family, plat::FontStyle::Bold, float(fit.em), fit.origins.at(k));
    g.setSmoothing(plat::Graphics::Smoothing::AntiAlias);
    g.drawPath(outlinePen, path);
    g.fillPath(white, path);
}

void addCopyright(plat::Graphics &g, QSize frame, const QString &copyright, int size)
{
    const TextFit::CopyrightPlacement at = TextFit::placeCopyright(frame.width(), frame.height(), size);
    if (at.em <= 0)
        return;
    plat::GraphicsPath path(plat::FillMode::Alternate);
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
    plat::Graphics g(frame);
    addText(g, lines, fit);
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
    addText(g, lines, fit);
    addCopyright(g, frame.size(), copyright, copyrightSize);
}
