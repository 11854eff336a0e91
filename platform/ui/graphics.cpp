#include "graphics.h"

#include <QList>
#include <QThread>

#include <algorithm>
#include <numeric>
#include <thread>
#include <vector>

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
    : m_target(target)
{
}

void Graphics::setSmoothing(Smoothing mode)
{
    m_antiAlias = mode == Smoothing::AntiAlias;
}

void Graphics::paintInBands(const QList<QPainterPath> &shapes, qreal reach, const Paint &paint)
{
    if (m_target.isNull() || shapes.isEmpty())
        return;
    const int height = m_target.height();
    const int bands = std::clamp(std::min(QThread::idealThreadCount(), height / 128), 1, 8);
    const int bandHeight = (height + bands - 1) / bands;
    uchar *bits = m_target.bits(); // detaches here, before any band writes
    const qsizetype stride = m_target.bytesPerLine();
    QList<QRectF> boxes;
    boxes.reserve(shapes.size());
    for (const QPainterPath &shape : shapes)
        boxes << shape.controlPointRect().adjusted(-reach, -reach, reach, reach);

    auto paintBand = [&](int band) {
        const int top = band * bandHeight;
        const int rows = std::min(bandHeight, height - top);
        if (rows <= 0)
            return;
        QImage part(bits + top * stride, m_target.width(), rows, stride, m_target.format());
        QPainter painter(&part);
        painter.setRenderHint(QPainter::Antialiasing, m_antiAlias);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.translate(0, -top);
        for (qsizetype i = 0; i < shapes.size(); ++i) {
            if (boxes[i].bottom() >= top && boxes[i].top() < top + rows) {
                // A path keeps a lazily built cache for the painter; a shape that reaches into
                // two bands must not share it between threads, so each band paints its own copy.
                QPainterPath own;
                own.setFillRule(shapes[i].fillRule());
                own.addPath(shapes[i]);
                paint(painter, own);
            }
        }
    };
    std::vector<std::thread> workers;
    for (int band = 1; band < bands; ++band)
        workers.emplace_back(paintBand, band);
    paintBand(0);
    for (std::thread &worker : workers)
        worker.join();
}

void Graphics::drawPath(const Pen &pen, const GraphicsPath &path)
{
    if (path.isEmpty())
        return;
    // A stroke is the union of its figures' strokes.
    const QPen p = qtPen(pen);
    paintInBands(figures(path.painterPath()), pen.width / 2.0 + 2,
                 [&p](QPainter &painter, const QPainterPath &figure) { painter.strokePath(figure, p); });
}

void Graphics::fillPath(const QColor &brush, const GraphicsPath &path)
{
    if (path.isEmpty())
        return;
    paintInBands(fillGroups(path.painterPath()), 2,
                 [&brush](QPainter &painter, const QPainterPath &group) { painter.fillPath(group, brush); });
}

void Graphics::drawImage(const QImage &picture, const QRectF &target)
{
    if (picture.isNull())
        return;
    QPainterPath area;
    area.addRect(target);
    paintInBands({area}, 0, [&](QPainter &painter, const QPainterPath &) { painter.drawImage(target, picture); });
}

} // namespace plat
