/*
 * Turns a glyph's outline into the areas the painter would fill, then renders them into a cropped
 * 8-bit coverage image at one sub-pixel phase. shapeOf runs once per key and builds either one
 * filled area or one stroke area per figure. render draws every part into a per-thread scratch
 * canvas sized to the shape's box at that phase, each later part over the ones before, and then
 * crops the canvas to the rows and columns holding ink, keeping each row's covered span.
 */
#include "glyphcoverage.h"

#include "glyphimages.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {
namespace GlyphImages {

Shape shapeOf(const QPainterPath &outline, const ShapeKey &key)
{
    Shape shape;
    // A width above zero strokes each figure on its own, as the painter strokes a path's figures
    // one after another; otherwise the whole outline is filled once.
    if (key.penWidth > 0) {
        const QPainterPathStroker stroker(qtPen(Pen{Qt::black, key.penWidth, key.join}));
        for (const QPainterPath &figure : figures(outline))
            shape.parts.emplace_back(stroker.createStroke(figure));
    } else {
        QPainterPath filled = outline;
        filled.setFillRule(Qt::OddEvenFill);
        shape.parts.emplace_back(filled);
    }
    // Only parts that hold area widen the box.
    for (const AreaRaster &part : shape.parts)
        if (!part.isEmpty())
            shape.box = shape.box.united(part.box());
    return shape;
}

Coverage render(const Shape &shape, int phaseX, int phaseY)
{
    Coverage c;
    // The phase moves the shape right and down by sixteenths; phaseX 4 gives a shift of 0.25
    // pixel.
    const QPointF phase(qreal(phaseX) / PhasesAcross, qreal(phaseY) / PhasesDown);
    const QRectF box = shape.box.translated(phase);
    const int left = int(std::floor(box.left()));
    const int top = int(std::floor(box.top()));
    // One column is added past the rounded-out box; a box from 2.3 to 7.6 gives left 2 and width 8
    // - 2 + 1 = 7.
    const int width = int(std::ceil(box.right())) - left + 1;
    const int height = int(std::ceil(box.bottom())) - top + 1;
    // No parts, a null box or no pixels gives an empty Coverage of width 0 with no rows.
    if (shape.parts.empty() || shape.box.isNull() || width <= 0 || height <= 0)
        return c;

    thread_local std::vector<uchar> canvas;
    const ScratchRelease<uchar> release{canvas};
    canvas.assign(size_t(width) * size_t(height), 0);
    // Each part over the pixels its own box reaches: a counter's stroke is far smaller than
    // the glyph's.
    bool over = false;
    for (const AreaRaster &part : shape.parts) {
        if (part.isEmpty())
            continue;
        const QRectF at = part.box().translated(phase - QPointF(left, top));
        const int x0 = std::max(0, int(std::floor(at.left())));
        const int y0 = std::max(0, int(std::floor(at.top())));
        const int x1 = std::min(width, int(std::ceil(at.right())) + 1);
        const int y1 = std::min(height, int(std::ceil(at.bottom())) + 1);
        // Each part writes only its own window, starting at (x0, y0), with the canvas width as
        // stride; the offset puts the part's pixel (x0, y0) at the window's origin. The first part
        // is rendered with over false and each later one with over true.
        part.render(phase - QPointF(left + x0, top + y0), x1 - x0, y1 - y0, canvas.data() + size_t(y0) * size_t(width) + x0,
                    width, over);
        over = true;
    }

    // Cropped to the rows and columns that hold ink.
    std::vector<std::pair<int, int>> ink(size_t(height), {0, 0});
    // last stays -1 while no row holds ink; minX and maxX gather the union of inked columns.
    int first = height, last = -1, minX = width, maxX = 0;
    for (int y = 0; y < height; ++y) {
        const uchar *line = canvas.data() + size_t(y) * size_t(width);
        int begin = 0, end = width;
        while (begin < width && !line[begin])
            ++begin;
        if (begin == width)
            continue;
        // This scan needs no lower bound, because line[begin] holds ink and so end stops at begin
        // + 1 at the least.
        while (!line[end - 1])
            --end;
        ink[size_t(y)] = {begin, end};
        first = std::min(first, y);
        last = y;
        minX = std::min(minX, begin);
        maxX = std::max(maxX, end);
    }
    if (last < 0)
        return c;
    c.left = left + minX;
    c.top = top + first;
    c.width = maxX - minX;
    const int rows = last - first + 1;
    c.alpha.resize(size_t(c.width) * size_t(rows));
    c.spans.resize(size_t(rows));
    for (int y = 0; y < rows; ++y) {
        const uchar *line = canvas.data() + size_t(first + y) * size_t(width) + minX;
        std::memcpy(c.alpha.data() + size_t(y) * size_t(c.width), line, size_t(c.width));
        const auto [begin, end] = ink[size_t(first + y)];
        // Spans are measured from minX; begin 5, end 9 with minX 3 gives (2, 6). Rows between
        // first and last that hold no ink get (0, 0).
        c.spans[size_t(y)] = begin < end ? std::pair(begin - minX, end - minX) : std::pair(0, 0);
    }
    return c;
}

} // namespace GlyphImages
} // namespace plat
