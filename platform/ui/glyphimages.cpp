#include "glyphimages.h"

#include "arearaster.h"
#include "faceoutlines.h"

#include <QPainterPathStroker>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace plat {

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

namespace {

QThreadPool &drawingPool()
{
    static QThreadPool pool;
    static const bool configured = [] {
        pool.setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
        pool.setExpiryTimeout(-1);
        return true;
    }();
    Q_UNUSED(configured);
    return pool;
}

} // namespace

void runTogether(int count, const std::function<void(int)> &work)
{
    if (count <= 0)
        return;
    // Each thread takes the next piece until none is left: pieces of uneven cost even out, and
    // the calling thread works as long as the others.
    std::atomic<int> next{0};
    auto drain = [&] {
        for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count; i = next.fetch_add(1, std::memory_order_relaxed))
            work(i);
    };
    const int helpers = std::min(count - 1, drawingPool().maxThreadCount());
    QSemaphore done;
    for (int h = 0; h < helpers; ++h)
        drawingPool().start([&drain, &done] {
            drain();
            done.release();
        });
    drain();
    done.acquire(helpers);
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

namespace {

constexpr int PhasesAcross = 16;
constexpr int PhasesDown = 16;
// A section at 3840 by 2160 with its copyright line takes about 3 MB.
constexpr qsizetype BudgetBytes = qsizetype(16) << 20;
// Images used by one of the last draws stay even over the budget: a section drawn piece by
// piece (its text, then its copyright line) is two draws.
constexpr quint64 RecentDraws = 2;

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

Shape shapeOf(const QPainterPath &outline, const ShapeKey &key)
{
    Shape shape;
    if (key.penWidth > 0) {
        const QPainterPathStroker stroker(qtPen(Pen{Qt::black, key.penWidth, key.join}));
        for (const QPainterPath &figure : figures(outline))
            shape.parts.emplace_back(stroker.createStroke(figure));
    } else {
        QPainterPath filled = outline;
        filled.setFillRule(Qt::OddEvenFill);
        shape.parts.emplace_back(filled);
    }
    for (const AreaRaster &part : shape.parts)
        if (!part.isEmpty())
            shape.box = shape.box.united(part.box());
    return shape;
}

Coverage render(const Shape &shape, int phaseX, int phaseY)
{
    Coverage c;
    const QPointF phase(qreal(phaseX) / PhasesAcross, qreal(phaseY) / PhasesDown);
    const QRectF box = shape.box.translated(phase);
    const int left = int(std::floor(box.left()));
    const int top = int(std::floor(box.top()));
    const int width = int(std::ceil(box.right())) - left + 1;
    const int height = int(std::ceil(box.bottom())) - top + 1;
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
        part.render(phase - QPointF(left + x0, top + y0), x1 - x0, y1 - y0, canvas.data() + size_t(y0) * size_t(width) + x0,
                    width, over);
        over = true;
    }

    // Cropped to the rows and columns that hold ink.
    std::vector<std::pair<int, int>> ink(size_t(height), {0, 0});
    int first = height, last = -1, minX = width, maxX = 0;
    for (int y = 0; y < height; ++y) {
        const uchar *line = canvas.data() + size_t(y) * size_t(width);
        int begin = 0, end = width;
        while (begin < width && !line[begin])
            ++begin;
        if (begin == width)
            continue;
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
        c.spans[size_t(y)] = begin < end ? std::pair(begin - minX, end - minX) : std::pair(0, 0);
    }
    return c;
}

// Each channel (c x a + d x (255 - a)) / 255, rounded, two channels at a time: how the painter
// blends a solid colour's anti-aliased edge.
inline quint32 interpolate(quint32 c, quint32 d, quint32 a)
{
    const quint32 ia = 255 - a;
    quint32 rb = (c & 0xff00ff) * a + (d & 0xff00ff) * ia + 0x800080;
    rb = ((rb + ((rb >> 8) & 0xff00ff)) >> 8) & 0xff00ff;
    quint32 ag = ((c >> 8) & 0xff00ff) * a + ((d >> 8) & 0xff00ff) * ia + 0x800080;
    ag = (ag + ((ag >> 8) & 0xff00ff)) & 0xff00ff00;
    return ag | rb;
}

// Pixels from x to the row's end, one at a time.
void blendPixels(quint32 *dst, const uchar *coverage, int x, int n, quint32 color)
{
    for (; x < n; ++x)
        if (coverage[x])
            dst[x] = interpolate(color, dst[x], coverage[x]);
}

void blendRowSse2(quint32 *dst, const uchar *coverage, int n, quint32 color)
{
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(int(color)), zero);
    const __m128i v255 = _mm_set1_epi16(255);
    const __m128i v128 = _mm_set1_epi16(128);
    const __m128i solid = _mm_set1_epi32(int(color));
    auto mix = [&](__m128i d, __m128i a) {
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(c16, a), _mm_mullo_epi16(d, _mm_sub_epi16(v255, a)));
        t = _mm_add_epi16(t, v128);
        // (t + t / 256) / 256 in one step: the high half of t x 257 is the same for every t
        // below 65536.
        return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
    };
    for (; x + 4 <= n; x += 4) {
        int four;
        std::memcpy(&four, coverage + x, 4);
        if (four == 0)
            continue;
        // Inside a glyph the colour covers whole pixels: nothing to blend.
        if (four == -1) {
            _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x), solid);
            continue;
        }
        __m128i a = _mm_cvtsi32_si128(four);
        a = _mm_unpacklo_epi8(a, a);
        a = _mm_unpacklo_epi16(a, a); // each coverage byte over its pixel's four channels
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(dst + x));
        const __m128i lo = mix(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(a, zero));
        const __m128i hi = mix(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    blendPixels(dst, coverage, x, n, color);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VL_BLEND_AVX2 1
__attribute__((target("avx2"))) inline __m256i mixAvx2(__m256i c16, __m256i d, __m256i a)
{
    const __m256i v255 = _mm256_set1_epi16(255);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(c16, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(v255, a)));
    t = _mm256_add_epi16(t, _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Eight pixels under eight coverage bytes, the colour's channels spread to sixteen bits.
__attribute__((target("avx2"))) inline __m256i blendEightAvx2(__m256i c16, __m256i d, long long eight)
{
    // Each coverage byte over its pixel's four channels: pixels 0 to 3 in the low half, 4 to 7
    // in the high half.
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6,
                                            6, 7, 7, 7, 7);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i a = _mm256_shuffle_epi8(_mm256_set1_epi64x(eight), spread);
    const __m256i lo = mixAvx2(c16, _mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(a, zero));
    const __m256i hi = mixAvx2(c16, _mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(a, zero));
    return _mm256_packus_epi16(lo, hi);
}

// The same blend eight pixels at a time, on processors that have the wider registers.
__attribute__((target("avx2"))) void blendRowAvx2(quint32 *dst, const uchar *coverage, int n, quint32 color)
{
    const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(int(color)), _mm256_setzero_si256());
    const __m256i solid = _mm256_set1_epi32(int(color));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        long long eight;
        std::memcpy(&eight, coverage + x, 8);
        if (eight == 0)
            continue;
        if (eight == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + x), solid);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(dst + x));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + x), blendEightAvx2(c16, d, eight));
    }
    // The last pixels of the row, fewer than eight, blended the same way under a mask.
    if (const int rest = n - x; rest > 0) {
        long long eight = 0;
        std::memcpy(&eight, coverage + x, size_t(rest));
        if (eight == 0)
            return;
        const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        int *at = reinterpret_cast<int *>(dst + x);
        _mm256_maskstore_epi32(at, mask, blendEightAvx2(c16, _mm256_maskload_epi32(at, mask), eight));
    }
}
#endif

bool widestBlend()
{
#if defined(VL_BLEND_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

void blendRow(quint32 *dst, const uchar *coverage, int n, quint32 color)
{
#if defined(VL_BLEND_AVX2)
    if (widestBlend())
        return blendRowAvx2(dst, coverage, n, color);
#endif
    blendRowSse2(dst, coverage, n, color);
}

// The colour over the target's rows from top to bottom with the image's coverage.
void compose(uchar *bits, qsizetype stride, QSize size, int top, int bottom, const Coverage &c, int x0, int y0,
             quint32 color, RowSpans *changed)
{
    const int first = std::max({top, y0, 0});
    const int last = std::min({bottom, y0 + int(c.spans.size()), size.height()});
    for (int y = first; y < last; ++y) {
        const int r = y - y0;
        const auto [b, e] = c.spans[size_t(r)];
        const int from = std::max(x0 + b, 0);
        const int to = std::min(x0 + e, size.width());
        if (from >= to)
            continue;
        quint32 *line = reinterpret_cast<quint32 *>(bits + y * stride);
        const uchar *a = c.alpha.data() + size_t(r) * size_t(c.width) + (from - x0);
        blendRow(line + from, a, to - from, color);
        if (changed) {
            auto &[begin, end] = (*changed)[size_t(y)];
            if (begin >= end) {
                begin = from;
                end = to;
            } else {
                begin = std::min(begin, from);
                end = std::max(end, to);
            }
        }
    }
}

// The underlay's rows from top to bottom copied to the target, and their changed columns
// forgotten.
void restore(uchar *bits, qsizetype stride, QSize size, int top, int bottom, const QImage &picture, bool onlyChanged,
             RowSpans *changed)
{
    for (int y = top; y < std::min(bottom, size.height()); ++y) {
        int from = 0;
        int to = size.width();
        if (onlyChanged)
            std::tie(from, to) = (*changed)[size_t(y)];
        if (from < to)
            std::memcpy(bits + y * stride + from * 4, picture.constScanLine(y) + from * 4, size_t(to - from) * 4);
        if (changed)
            (*changed)[size_t(y)] = {0, 0};
    }
}

// Where a coordinate's whole pixel is and which phase its fraction rounds to.
std::pair<int, int> split(qreal v, int phases)
{
    const qreal whole = std::floor(v);
    int phase = int(std::lround((v - whole) * phases));
    int pixel = int(whole);
    if (phase == phases) {
        phase = 0;
        ++pixel;
    }
    return {pixel, phase};
}

// Whether a glyph drawn at its place can reach into the picture: the copyright line runs on
// beyond the right edge, and what lies beyond is never rendered.
bool reaches(const PlacedGlyph &g, const ShapeKey &key, QSize picture)
{
    const qreal reach = (key.penWidth > 0 ? key.penWidth * (key.join == LineJoin::Miter ? 5 : 0.5) : 0) + 2;
    const QRectF &b = g.bounds;
    const QRectF box(g.origin.x() + b.left() * g.scale - reach, g.origin.y() + b.top() * g.scale - reach,
                     b.width() * g.scale + 2 * reach, b.height() * g.scale + 2 * reach);
    return box.intersects(QRectF(0, 0, picture.width(), picture.height()));
}

class Cache
{
public:
    void draw(QImage &target, const QList<Pass> &passes, RowSpans *changed, const Underlay &underlay)
    {
        if (target.isNull())
            return;
        ++m_draw;
        struct Placed
        {
            Entry *entry = nullptr;
            int index = 0; // of its image in the entry
            QPoint at;
            const Coverage *image = nullptr;
            int bottom = 0; // below its image's last row
        };
        QList<QList<Placed>> placed;
        std::vector<std::pair<const ShapeKey *, Entry *>> missing;
        for (const Pass &pass : passes) {
            QList<Placed> &list = placed.emplace_back();
            list.reserve(pass.glyphs.size());
            for (const PlacedGlyph &g : pass.glyphs) {
                // Far outside any picture; also keeps the whole pixels within an int.
                if (!(std::abs(g.origin.x()) < 1e6 && std::abs(g.origin.y()) < 1e6))
                    continue;
                const ShapeKey key{g.face, g.index, g.scale, pass.penWidth, pass.join};
                if (!reaches(g, key, target.size()))
                    continue;
                const auto [x, phaseX] = split(g.origin.x(), PhasesAcross);
                const auto [y, phaseY] = split(g.origin.y(), PhasesDown);
                // The map's entries stay where they are as others are added.
                const auto at = m_entries.try_emplace(key).first;
                Entry &entry = at->second;
                const quint8 phase = quint8(phaseX * PhasesDown + phaseY);
                int index = entry.indexOf(phase);
                if (index < 0) {
                    if (entry.wanted.empty())
                        missing.emplace_back(&at->first, &entry);
                    index = int(entry.images.size() + entry.wanted.size());
                    entry.wanted.push_back(phase);
                }
                list << Placed{&entry, index, QPoint(x, y)};
            }
        }
        renderMissing(missing);
        // No image is added from here on, so the pointers into the cache stay valid.
        for (QList<Placed> &list : placed)
            for (Placed &p : list) {
                Coverage *image = &p.entry->images[size_t(p.index)];
                image->lastUse = m_draw;
                p.image = image;
                p.at += QPoint(image->left, image->top);
                p.bottom = p.at.y() + int(image->spans.size());
            }
        if (changed)
            changed->resize(size_t(target.height()), {0, 0});

        // Band by band, every pass over the band before the next band: the band's rows stay
        // in the cache from the first pass to the last. Bands are apart, so the drawing
        // threads take them one by one.
        constexpr int BandRows = 32;
        uchar *bits = target.bits();
        const qsizetype stride = target.bytesPerLine();
        const int bands = (target.height() + BandRows - 1) / BandRows;
        const bool restoring = underlay.picture && underlay.picture->size() == target.size()
            && underlay.picture->format() == target.format() && (!underlay.onlyChanged || changed);
        runTogether(bands, [&](int band) {
            const int top = band * BandRows;
            if (restoring)
                restore(bits, stride, target.size(), top, top + BandRows, *underlay.picture, underlay.onlyChanged, changed);
            for (qsizetype i = 0; i < passes.size(); ++i) {
                const quint32 pixel = passes.at(i).color.rgba();
                for (const Placed &p : std::as_const(placed[i]))
                    if (p.at.y() < top + BandRows && p.bottom > top)
                        compose(bits, stride, target.size(), top, top + BandRows, *p.image, p.at.x(), p.at.y(), pixel,
                                changed);
            }
        });
        trim();
    }

    qsizetype bytes() const { return m_bytes; }

    void clear()
    {
        m_entries.clear();
        m_bytes = 0;
    }

private:
    // A glyph's images at one em size and pen, one for each phase a draw asked for (up to
    // sixteen for a section, whose lines share their vertical phase), and the phases the draw
    // being made lacks.
    // Phases as one byte: sixteenths across times sixteen, plus sixteenths down.
    struct Entry
    {
        std::vector<Coverage> images;
        std::vector<quint8> phases; // the images'
        std::vector<quint8> wanted; // rendered in this order after the images there are

        // Where the image at a phase is or will be; -1 for neither.
        int indexOf(quint8 phase) const
        {
            auto at = std::find(phases.begin(), phases.end(), phase);
            if (at != phases.end())
                return int(at - phases.begin());
            at = std::find(wanted.begin(), wanted.end(), phase);
            return at != wanted.end() ? int(phases.size() + size_t(at - wanted.begin())) : -1;
        }
    };

    // The images a draw lacks, rendered glyph by glyph on the drawing threads: each piece of
    // work makes one glyph's shape at its size and renders the phases it lacks, into its own
    // entry alone.
    void renderMissing(std::vector<std::pair<const ShapeKey *, Entry *>> &jobs)
    {
        if (jobs.empty())
            return;
        // The longest first (a glyph's edges grow with its size; its shape takes about two
        // images' time): the threads then run out of work at about the same time.
        auto work = [](const std::pair<const ShapeKey *, Entry *> &job) {
            return qreal(job.second->wanted.size() + 2) * job.first->scale;
        };
        std::stable_sort(jobs.begin(), jobs.end(), [&](const auto &a, const auto &b) { return work(a) > work(b); });
        // Each thread reads its own copy of the outline: the font's path is not written to.
        std::vector<QPainterPath> outlines;
        outlines.reserve(jobs.size());
        for (const auto &[key, entry] : jobs)
            outlines.push_back(key->face->glyph(key->index).outline);
        std::vector<qsizetype> added(jobs.size(), 0);
        runTogether(int(jobs.size()), [&](int i) {
            const auto &[key, entry] = jobs[size_t(i)];
            const Shape shape = shapeOf(QTransform::fromScale(key->scale, key->scale).map(outlines[size_t(i)]), *key);
            for (const quint8 phase : entry->wanted) {
                added[size_t(i)] += entry->images.emplace_back(render(shape, phase / PhasesDown, phase % PhasesDown)).bytes();
                entry->phases.push_back(phase);
            }
            entry->wanted.clear();
        });
        for (qsizetype bytes : added)
            m_bytes += bytes;
    }

    void trim()
    {
        if (m_bytes <= BudgetBytes)
            return;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            Entry &entry = it->second;
            size_t kept = 0;
            for (size_t i = 0; i < entry.images.size(); ++i) {
                if (entry.images[i].lastUse + RecentDraws <= m_draw) {
                    m_bytes -= entry.images[i].bytes();
                    continue;
                }
                if (kept != i) {
                    entry.images[kept] = std::move(entry.images[i]);
                    entry.phases[kept] = entry.phases[i];
                }
                ++kept;
            }
            entry.images.resize(kept);
            entry.phases.resize(kept);
            it = kept == 0 ? m_entries.erase(it) : std::next(it);
        }
    }

    std::unordered_map<ShapeKey, Entry, ShapeKeyHash> m_entries;
    qsizetype m_bytes = 0;
    quint64 m_draw = 0;
};

// Drawing runs on the user-interface thread only, so the cache needs no lock.
Cache &cache()
{
    static Cache instance;
    return instance;
}

} // namespace

bool canCompose(const QImage &target, const QColor &color)
{
    return (target.format() == QImage::Format_RGB32 || target.format() == QImage::Format_ARGB32_Premultiplied)
        && color.alpha() == 255;
}

void compose(QImage &target, const QList<Pass> &passes, RowSpans *changed, const Underlay &underlay)
{
    cache().draw(target, passes, changed, underlay);
}

qsizetype cachedBytes()
{
    return cache().bytes();
}

void clear()
{
    cache().clear();
}

bool blendRow(quint32 *row, const uchar *coverage, int n, quint32 color, Blend blend)
{
    switch (blend) {
    case Blend::Widest:
        if (!widestBlend())
            return false;
        blendRow(row, coverage, n, color);
        return true;
    case Blend::FourAtATime:
        blendRowSse2(row, coverage, n, color);
        return true;
    case Blend::OneAtATime:
        blendPixels(row, coverage, 0, n, color);
        return true;
    }
    return false;
}

} // namespace GlyphImages
} // namespace plat
