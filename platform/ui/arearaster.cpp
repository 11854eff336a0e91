#include "arearaster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// The painter's flattening: a curve is halved until its control points lie within a quarter
// of a pixel of its chord (nine halvings at most), so the polygons, and with them the edge
// pixels, are the painter's.
constexpr qreal FlatteningThreshold = 0.25;

struct Cubic
{
    QPointF p1, p2, p3, p4;

    void halve(Cubic &first, Cubic &second) const
    {
        const QPointF a = (p1 + p2) / 2, b = (p2 + p3) / 2, c = (p3 + p4) / 2;
        const QPointF ab = (a + b) / 2, bc = (b + c) / 2;
        const QPointF mid = (ab + bc) / 2;
        const QPointF end = p4;
        first = Cubic{p1, a, ab, mid};
        second = Cubic{mid, bc, c, end};
    }
};

void flatten(const Cubic &curve, std::vector<QPointF> &out)
{
    Cubic stack[10];
    int levels[10];
    stack[0] = curve;
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        const Cubic &b = stack[top];
        const qreal dx = b.p4.x() - b.p1.x();
        const qreal dy = b.p4.y() - b.p1.y();
        qreal length = std::abs(dx) + std::abs(dy);
        qreal distance;
        if (length > 1) {
            distance = std::abs(dx * (b.p1.y() - b.p2.y()) - dy * (b.p1.x() - b.p2.x()))
                + std::abs(dx * (b.p1.y() - b.p3.y()) - dy * (b.p1.x() - b.p3.x()));
        } else {
            distance = std::abs(b.p1.x() - b.p2.x()) + std::abs(b.p1.y() - b.p2.y()) + std::abs(b.p1.x() - b.p3.x())
                + std::abs(b.p1.y() - b.p3.y());
            length = 1;
        }
        if (distance < FlatteningThreshold * length || levels[top] == 0) {
            out.push_back(b.p4);
            --top;
        } else {
            const Cubic whole = b;
            whole.halve(stack[top + 1], stack[top]);
            levels[top + 1] = --levels[top];
            ++top;
        }
    }
}

// Whole numbers below and above a coordinate that is not negative, without a library call.
inline int floorOf(float v)
{
    return int(v);
}

inline int ceilOf(float v)
{
    const int i = int(v);
    return i + (float(i) < v);
}

// Adds one edge's signed area to the rows it crosses: each pixel gets the part of the edge's
// height within its row times the share of the pixel right of the edge, and the pixel after
// the edge the rest, so that a running sum along the row is the covered area. Clamped, the edge
// may reach beyond the picture's sides; otherwise it lies within them. Each row's first and
// last cells written grow to take in the edge's.
template<bool Clamped>
void accumulate(float *acc, int stride, int width, int height, const AreaRaster::Edge &e, float ox, float oy,
                std::pair<int, int> *written)
{
    const float y0 = e.top + oy;
    const float y1 = e.bottom + oy;
    if (y1 <= 0 || y0 >= float(height))
        return;
    const float dxdy = e.dxdy;
    float x = e.x + ox;
    if (y0 < 0)
        x -= y0 * dxdy;
    const float maxX = float(width);
    const int first = y0 > 0 ? floorOf(y0) : 0;
    const int last = std::min(height, ceilOf(y1));
    float *row = acc + qsizetype(first) * stride;
    for (int y = first; y < last; ++y, row += stride) {
        const float dy = std::min(float(y + 1), y1) - std::max(float(y), y0);
        const float next = x + dxdy * dy;
        const float d = dy * e.dir;
        float lo = std::min(x, next);
        float hi = std::max(x, next);
        if constexpr (Clamped) {
            // Left of the picture an edge still covers the whole row to its right.
            lo = std::clamp(lo, 0.0f, maxX);
            hi = std::clamp(hi, 0.0f, maxX);
        }
        x = next;
        const int loi = floorOf(lo);
        const float loFloor = float(loi);
        auto &[firstCell, lastCell] = written[y];
        firstCell = std::min(firstCell, loi);
        if (hi <= loFloor + 1) {
            const float mid = 0.5f * (lo + hi) - loFloor;
            row[loi] += d - d * mid;
            row[loi + 1] += d * mid;
            lastCell = std::max(lastCell, loi + 1);
            continue;
        }
        const int hii = ceilOf(hi);
        lastCell = std::max(lastCell, hii);
        const float s = 1.0f / (hi - lo);
        const float loFrac = lo - loFloor;
        const float a0 = 0.5f * s * (1 - loFrac) * (1 - loFrac);
        const float hiFrac = hi - float(hii) + 1;
        const float am = 0.5f * s * hiFrac * hiFrac;
        row[loi] += d * a0;
        if (hii == loi + 2) {
            row[loi + 1] += d * (1 - a0 - am);
        } else {
            const float a1 = s * (1.5f - loFrac);
            row[loi + 1] += d * (a1 - a0);
            for (int xi = loi + 2; xi < hii - 1; ++xi)
                row[xi] += d * s;
            const float a2 = a1 + float(hii - loi - 3) * s;
            row[hii - 1] += d * (1 - a2 - am);
        }
        row[hii] += d * am;
    }
}

} // namespace

AreaRaster::AreaRaster(const QPainterPath &path)
    : m_rule(path.fillRule())
{
    // Each figure is closed back to its first point, as filling closes it.
    std::vector<QPointF> points;
    qsizetype start = -1;
    qreal left = qInf(), top = qInf(), right = -qInf(), bottom = -qInf();
    auto addFigure = [&] {
        if (start < 0)
            return;
        points.push_back(points[size_t(start)]);
        for (size_t i = size_t(start); i + 1 < points.size(); ++i) {
            QPointF from = points[i], to = points[i + 1];
            if (!(std::isfinite(from.x()) && std::isfinite(from.y()) && std::isfinite(to.x()) && std::isfinite(to.y())))
                continue;
            left = std::min({left, from.x(), to.x()});
            right = std::max({right, from.x(), to.x()});
            top = std::min({top, from.y(), to.y()});
            bottom = std::max({bottom, from.y(), to.y()});
            float dir = 1;
            if (from.y() > to.y()) {
                std::swap(from, to);
                dir = -1;
            }
            if (!(to.y() - from.y() > 1e-6))
                continue; // level: no area
            m_edges.push_back(Edge{float(from.x()), float(from.y()), float(to.y()),
                                   float((to.x() - from.x()) / (to.y() - from.y())), dir, float(to.x())});
        }
        points.clear();
        start = -1;
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            addFigure();
            start = 0;
            points.emplace_back(e.x, e.y);
            break;
        case QPainterPath::LineToElement:
            if (start >= 0)
                points.emplace_back(e.x, e.y);
            break;
        case QPainterPath::CurveToElement:
            if (start >= 0 && i + 2 < path.elementCount())
                flatten(Cubic{points.back(), QPointF(e.x, e.y), QPointF(path.elementAt(i + 1)), QPointF(path.elementAt(i + 2))},
                        points);
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    addFigure();
    if (left <= right)
        m_box = QRectF(QPointF(left, top), QPointF(right, bottom));
}

namespace {

inline int over(int under, int level)
{
    const int t = under * level + 128;
    return under + level - ((t + (t >> 8)) >> 8);
}

// The running sum along each row, as levels over what the coverage holds, over the cells that
// edges wrote to: before them the sum is nought, after them the row's whole sum, nought too for
// closed figures. The cells read are set back to nought for the next outline.
template<bool OddEven, bool Over>
void resolve(float *acc, int stride, int width, int height, const std::pair<int, int> *written,
             unsigned char *coverage, int coverageStride)
{
    for (int y = 0; y < height; ++y) {
        float *row = acc + qsizetype(y) * stride;
        unsigned char *out = coverage + qsizetype(y) * coverageStride;
        const auto [firstCell, lastCell] = written[y];
        if (firstCell > lastCell) {
            if (!Over)
                std::memset(out, 0, size_t(width));
            continue;
        }
        const int end = std::min(width, lastCell + 1);
        if (!Over) {
            std::memset(out, 0, size_t(firstCell));
            std::memset(out + end, 0, size_t(width - end));
        }
        float sum = 0;
        int x = firstCell;
#if defined(__SSE2__)
        const __m128 sign = _mm_set1_ps(-0.0f);
        __m128 running = _mm_setzero_ps();
        for (; x + 4 <= end; x += 4) {
            // The sums of four pixels at once: each lane adds the lanes before it.
            __m128 v = _mm_loadu_ps(row + x);
            _mm_storeu_ps(row + x, _mm_setzero_ps());
            v = _mm_add_ps(v, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 4)));
            v = _mm_add_ps(v, _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(v), 8)));
            v = _mm_add_ps(v, running);
            running = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 3, 3, 3));
            v = _mm_andnot_ps(sign, v);
            if constexpr (OddEven) {
                const __m128 twice = _mm_cvtepi32_ps(_mm_cvttps_epi32(_mm_mul_ps(v, _mm_set1_ps(0.5f))));
                v = _mm_sub_ps(v, _mm_add_ps(twice, twice));
                v = _mm_min_ps(v, _mm_sub_ps(_mm_set1_ps(2.0f), v));
            }
            const __m128i level = _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(v, _mm_set1_ps(256.0f)), _mm_set1_ps(255.0f)));
            __m128i level16 = _mm_packs_epi32(level, level);
            if constexpr (Over) {
                int four;
                std::memcpy(&four, out + x, 4);
                const __m128i under = _mm_unpacklo_epi8(_mm_cvtsi32_si128(four), _mm_setzero_si128());
                __m128i t = _mm_add_epi16(_mm_mullo_epi16(under, level16), _mm_set1_epi16(128));
                t = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
                level16 = _mm_sub_epi16(_mm_add_epi16(under, level16), t);
            }
            const int bytes = _mm_cvtsi128_si32(_mm_packus_epi16(level16, level16));
            std::memcpy(out + x, &bytes, 4);
        }
        sum = _mm_cvtss_f32(running);
#endif
        for (; x < end; ++x) {
            sum += row[x];
            row[x] = 0;
            float v = std::abs(sum);
            if (OddEven) {
                v -= 2 * float(int(v / 2));
                v = std::min(v, 2 - v);
            }
            // As the painter maps an area to a level: a full pixel is 255, the rest by 256ths.
            const int level = int(std::min(v * 256, 255.0f));
            out[x] = (unsigned char)(Over ? over(out[x], level) : level);
        }
        // What lies beyond the last pixel: the remainders passed on past the right border.
        for (; x <= lastCell; ++x)
            row[x] = 0;
    }
}

} // namespace

void AreaRaster::render(QPointF offset, int width, int height, unsigned char *coverage, int coverageStride,
                        bool over) const
{
    if (m_edges.empty() || width <= 0 || height <= 0)
        return;
    // Two more columns: an edge at the right border passes its remainder on beyond it.
    const int stride = width + 2;
    // Nought between outlines: resolving sets back what the edges wrote.
    thread_local std::vector<float> acc;
    thread_local std::vector<std::pair<int, int>> written;
    const ScratchRelease<float> release{acc};
    const ScratchRelease<std::pair<int, int>> releaseRows{written};
    if (acc.size() < size_t(stride) * size_t(height))
        acc.assign(size_t(stride) * size_t(height), 0.0f);
    written.assign(size_t(height), {INT_MAX, -1});
    const float ox = float(offset.x()), oy = float(offset.y());
    // An edge whose columns all lie within the picture needs no clamping at each row.
    for (const Edge &e : m_edges) {
        if (std::min(e.x, e.xEnd) + ox >= 0 && std::max(e.x, e.xEnd) + ox <= float(width))
            accumulate<false>(acc.data(), stride, width, height, e, ox, oy, written.data());
        else
            accumulate<true>(acc.data(), stride, width, height, e, ox, oy, written.data());
    }
    const bool oddEven = m_rule == Qt::OddEvenFill;
    if (oddEven && over)
        resolve<true, true>(acc.data(), stride, width, height, written.data(), coverage, coverageStride);
    else if (oddEven)
        resolve<true, false>(acc.data(), stride, width, height, written.data(), coverage, coverageStride);
    else if (over)
        resolve<false, true>(acc.data(), stride, width, height, written.data(), coverage, coverageStride);
    else
        resolve<false, false>(acc.data(), stride, width, height, written.data(), coverage, coverageStride);
}

} // namespace plat
