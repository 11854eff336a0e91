/*
 * Helpers shared by the painter route and the glyph-image route. figures splits a path at each
 * move-to, qtPen turns a Pen into a flat-capped QPen with its join, and canCompose tells whether a
 * target and colour can take composed glyph images.
 */
#include "glyphimages.h"

namespace plat {

QList<QPainterPath> figures(const QPainterPath &path)
{
    QList<QPainterPath> out;
    QPainterPath current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // A move-to ends the figure being built, and a figure holding only its move-to is
            // dropped.
            if (!current.isEmpty())
                out << current;
            current = QPainterPath();
            current.moveTo(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            current.lineTo(e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
            // A curve-to is followed by two data elements, the second control point and the end
            // point. Both are read here and skipped by i += 2; a curve cut short at the path's end
            // adds nothing.
            if (i + 2 < path.elementCount()) {
                const QPainterPath::Element c1 = path.elementAt(i + 1);
                const QPainterPath::Element c2 = path.elementAt(i + 2);
                current.cubicTo(e.x, e.y, c1.x, c1.y, c2.x, c2.y);
            }
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    if (!current.isEmpty())
        out << current;
    return out;
}

QPen qtPen(const Pen &pen)
{
    QPen result(pen.color, pen.width, Qt::SolidLine, Qt::FlatCap);
    switch (pen.join) {
    case LineJoin::Bevel:
        result.setJoinStyle(Qt::BevelJoin);
        break;
    case LineJoin::Round:
        result.setJoinStyle(Qt::RoundJoin);
        break;
    case LineJoin::Miter:
        result.setJoinStyle(Qt::MiterJoin);
        result.setMiterLimit(10.0);
        break;
    }
    return result;
}

namespace GlyphImages {

bool canCompose(const QImage &target, const QColor &color)
{
    // Only opaque colours, and only 32-bit RGB or premultiplied ARGB targets.
    return (target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32_Premultiplied)
        && color.alpha() == 255;
}

} // namespace GlyphImages
} // namespace plat
