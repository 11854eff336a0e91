#include "graphics.h"

#include <QList>
#include <numeric>

namespace plat {

namespace {

// The raster engine's anti-aliased fill works band by band over the whole outline, which grows
// with the square of a large figure; text is many small figures, drawn one group at a time.
QList<QPainterPath> figures(const QPainterPath &path)
{
    QList<QPainterPath> out;
    QPainterPath current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            if (!current.isEmpty())
                out << current;
            current = QPainterPath();
            current.moveTo(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            current.lineTo(e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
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

// Figures whose control boxes meet share a group; figures of different groups cover apart
// regions, so filling group by group gives exactly the fill of the whole path.
QList<QPainterPath> fillGroups(const QPainterPath &path)
{
    const QList<QPainterPath> parts = figures(path);
    const qsizetype n = parts.size();
    QList<QRectF> boxes;
    boxes.reserve(n);
    for (const QPainterPath &p : parts)
        boxes << p.controlPointRect();
    QList<qsizetype> parent(n);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](qsizetype i) {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    };
    // Glyphs come in reading order: sorted by left edge, each box is tested only against the
    // boxes that start before it ends.
    QList<qsizetype> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return boxes[a].left() < boxes[b].left(); });
    for (qsizetype i = 0; i < n; ++i) {
        const QRectF &a = boxes[order[i]];
        for (qsizetype j = i + 1; j < n && boxes[order[j]].left() <= a.right(); ++j) {
            const QRectF &b = boxes[order[j]];
            if (b.top() <= a.bottom() && a.top() <= b.bottom())
                parent[root(order[j])] = root(order[i]);
        }
    }
    QList<QPainterPath> groups(n);
    for (qsizetype i = 0; i < n; ++i) {
        QPainterPath &g = groups[root(i)];
        g.setFillRule(path.fillRule());
        g.addPath(parts[i]);
    }
    groups.removeIf([](const QPainterPath &g) { return g.isEmpty(); });
    return groups;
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

} // namespace

Graphics::Graphics(QImage &target)
    : m_painter(&target)
{
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void Graphics::setSmoothing(Smoothing mode)
{
    m_painter.setRenderHint(QPainter::Antialiasing, mode == Smoothing::AntiAlias);
}

void Graphics::drawPath(const Pen &pen, const GraphicsPath &path)
{
    if (!m_painter.isActive() || path.isEmpty())
        return;
    // A stroke is the union of its figures' strokes.
    const QPen p = qtPen(pen);
    for (const QPainterPath &figure : figures(path.painterPath()))
        m_painter.strokePath(figure, p);
}

void Graphics::fillPath(const QColor &brush, const GraphicsPath &path)
{
    if (!m_painter.isActive() || path.isEmpty())
        return;
    for (const QPainterPath &group : fillGroups(path.painterPath()))
        m_painter.fillPath(group, brush);
}

void Graphics::drawImage(const QImage &picture, const QRectF &target)
{
    if (m_painter.isActive() && !picture.isNull())
        m_painter.drawImage(target, picture);
}

} // namespace plat
