#pragma once

#include <QRect>

class QPainter;
class QPalette;

namespace plat {

// The classic three-dimensional edges of the class library's drawing, one pixel each, in
// the palette's Light (highlight), Midlight (light), Dark (shadow) and Shadow (dark shadow).
enum class Edge { RaisedOuter, RaisedInner, SunkenOuter, SunkenInner };

// Draws one edge around the whole rectangle, all four sides, no fill.
void drawEdge(QPainter &painter, const QRect &rect, Edge edge, const QPalette &palette);
// The dotted system focus rectangle.
void drawFocusRect(QPainter &painter, const QRect &rect);

} // namespace plat
