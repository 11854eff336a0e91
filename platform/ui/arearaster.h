#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <vector>

namespace plat {

// Anti-aliased coverage of filled outlines by the exact area of each pixel that they cover, as
// the painter's raster engine computes it: curves flattened the way the painter flattens them,
// the signed area of every edge summed along each row, then the fill rule. Once flattened, an
// outline renders at any translation without flattening again.
class AreaRaster final
{
public:
    explicit AreaRaster(const QPainterPath &path);

    const QRectF &box() const { return m_box; }
    bool isEmpty() const { return m_edges.empty(); }

    // The outline moved by offset over width x height pixels (the first at 0,0) into coverage,
    // one byte a pixel, stride bytes a row: drawn over what is there (each pixel c + a - c x a),
    // or in place of it.
    void render(QPointF offset, int width, int height, unsigned char *coverage, int stride, bool over) const;

    // An edge from top to bottom: x at its top, x's change a row, +1 downwards, -1 upwards, x
    // at its bottom.
    struct Edge
    {
        float x, top, bottom, dxdy, dir, xEnd;
    };

private:
    std::vector<Edge> m_edges;
    Qt::FillRule m_rule = Qt::WindingFill;
    QRectF m_box;
};

// A thread's scratch vector, kept from one glyph to the next; let go of when a huge glyph grew
// it past a few megabytes.
template<typename T>
struct ScratchRelease
{
    std::vector<T> &buffer;
    ~ScratchRelease()
    {
        if (buffer.capacity() * sizeof(T) > (size_t(4) << 20))
            std::vector<T>().swap(buffer);
    }
};

} // namespace plat
