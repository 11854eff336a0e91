/*
 * Paints one-pixel three-dimensional edges and the dotted focus rectangle, saving and restoring
 * the painter so the caller's pen and hints survive.
 */
#include "edges.h"

#include <QPainter>
#include <QPalette>

namespace plat {

void drawEdge(QPainter &painter, const QRect &rect, Edge edge, const QPalette &palette)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    QColor topLeft;
    QColor bottomRight;
    // Each edge pairs a top-left and a bottom-right palette role; SunkenInner is RaisedOuter's
    // pair swapped, and SunkenOuter is RaisedInner's swapped.
    switch (edge) {
    case Edge::RaisedOuter:
        topLeft = palette.color(QPalette::Midlight);
        bottomRight = palette.color(QPalette::Shadow);
        break;
    case Edge::RaisedInner:
        topLeft = palette.color(QPalette::Light);
        bottomRight = palette.color(QPalette::Dark);
        break;
    case Edge::SunkenOuter:
        topLeft = palette.color(QPalette::Dark);
        bottomRight = palette.color(QPalette::Light);
        break;
    case Edge::SunkenInner:
        topLeft = palette.color(QPalette::Shadow);
        bottomRight = palette.color(QPalette::Midlight);
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    // Top and left stop one pixel short, so the bottom-right colour owns both far corners. On a
    // 4x3 rect at (0,0), top covers x 0..2 and right covers x 3, y 0..2.
    painter.fillRect(QRect(l, t, rect.width() - 1, 1), topLeft);      // top
    painter.fillRect(QRect(l, t, 1, rect.height() - 1), topLeft);     // left
    painter.fillRect(QRect(l, b, rect.width(), 1), bottomRight);      // bottom
    painter.fillRect(QRect(r, t, 1, rect.height()), bottomRight);     // right
    painter.restore();
}

void drawFocusRect(QPainter &painter, const QRect &rect)
{
    if (rect.width() < 1 || rect.height() < 1)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    pen.setWidth(0);
    pen.setDashPattern({1.0, 1.0});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A drawn QRect outline reaches one pixel further right and down, so shrinking by one keeps
    // the dots inside rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace plat
