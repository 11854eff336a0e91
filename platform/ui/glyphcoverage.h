#pragma once

#include "arearaster.h"
#include "graphicspath.h"

#include <QHashFunctions>
#include <QPainterPath>
#include <QRectF>

#include <utility>
#include <vector>

namespace plat {
namespace GlyphImages {

// One glyph's coverage image, rendered once per phase: a pen position's fraction of a pixel in
// sixteenths across and down.
constexpr int PhasesAcross = 16;
constexpr int PhasesDown = 16;

// A glyph at one em size with one pen (a width of 0 for the fill).
struct ShapeKey
{
    FaceOutlines *face = nullptr;
    quint32 index = 0;
    qreal scale = 0;
    float penWidth = 0;
    LineJoin join = LineJoin::Miter;

    bool operator==(const ShapeKey &) const = default;
};

struct ShapeKeyHash
{
    size_t operator()(const ShapeKey &k) const
    {
        return qHashMulti(0, quintptr(k.face), k.index, k.scale, k.penWidth, int(k.join));
    }
};

// A glyph's coverage, cropped to its ink, with the offset of its top-left pixel from the
// whole pixel at which the glyph stands.
struct Coverage
{
    int left = 0;
    int top = 0;
    int width = 0;
    std::vector<uchar> alpha;                 // width bytes a row
    std::vector<std::pair<int, int>> spans;   // a row's covered columns, begin and end
    quint64 lastUse = 0;

    qsizetype bytes() const { return qsizetype(alpha.size() + spans.size() * sizeof(spans[0]) + sizeof(*this)); }
};

// A glyph at one em size as the painter fills it: its outline (alternate rule), or for a pen
// the outline of each figure's stroke, filled one after the other as strokes are painted.
struct Shape
{
    std::vector<AreaRaster> parts;
    QRectF box; // where the parts reach, around the glyph's pen position
};

Shape shapeOf(const QPainterPath &outline, const ShapeKey &key);
// The shape's coverage with its pen position at a phase.
Coverage render(const Shape &shape, int phaseX, int phaseY);

} // namespace GlyphImages
} // namespace plat
