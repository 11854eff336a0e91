// The images kept from draw to draw, and each draw composed from them band by band.
#include "glyphblend.h"
#include "glyphcoverage.h"
#include "glyphimages.h"
#include "glyphthreads.h"

#include "faceoutlines.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plat {
namespace GlyphImages {

namespace {

// A section at 3840 by 2160 with its copyright line takes about 3 MB.
constexpr qsizetype BudgetBytes = qsizetype(16) << 20;
// Images used by one of the last draws stay even over the budget: a section drawn piece by
// piece (its text, then its copyright line) is two draws.
constexpr quint64 RecentDraws = 2;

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

} // namespace GlyphImages
} // namespace plat
