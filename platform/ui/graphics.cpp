#include "graphics.h"

#include "glyphimages.h"
#include "glyphthreads.h"

#include <QList>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <tuple>

namespace plat {

namespace {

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

Graphics::TextRendering textRenderingMode = Graphics::TextRendering::GlyphImages;

// One opaque picture stretched to one size: a display draws the same background under every
// section, so it is stretched once and copied after that.
struct Stretched
{
    qint64 source = 0;
    QSize size;
    QImage::Format format = QImage::Format_Invalid;
    QImage image;

    bool holds(const QImage &picture, QSize s, QImage::Format f) const
    {
        return source == picture.cacheKey() && size == s && format == f;
    }
};

// A picture may be stretched off the user-interface thread while the display draws: whoever
// comes second waits for the stretch and copies it.
QMutex stretchedMutex;
Stretched kept;

// Over the whole of a picture without alpha the result does not depend on what was there.
bool copiesWhole(const QImage &picture, QImage::Format format)
{
    return !picture.isNull() && !picture.hasAlphaChannel()
        && (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied);
}

// The last picture that a stretched picture was copied over, while it holds that copy and the
// glyphs composed on it since: the next copy restores only the columns they wrote. Every other
// write to a picture (a painter, its bits) changes its cache key, so the next copy is whole.
struct Restorable
{
    qint64 picture = 0; // the target's cache key after the last tracked write
    qint64 stretched = 0;
    GlyphImages::RowSpans changed;

    bool holds(const QImage &target) const { return picture != 0 && target.cacheKey() == picture; }
};

Restorable restorable;

} // namespace

Graphics::Graphics(QImage &target)
    : m_target(target)
{
}

Graphics::~Graphics()
{
    flush();
}

void Graphics::flush()
{
    if (m_pending.isEmpty() && m_underlay.isNull())
        return;
    GlyphImages::Underlay underlay;
    if (!m_underlay.isNull()) {
        // Only the columns the last draws wrote, while the target holds the same picture.
        const bool partly = restorable.holds(m_target) && restorable.stretched == m_underlay.cacheKey()
            && restorable.changed.size() == size_t(m_target.height());
        if (!partly)
            restorable.changed.assign(size_t(m_target.height()), {0, 0});
        restorable.picture = m_target.cacheKey();
        restorable.stretched = m_underlay.cacheKey();
        underlay = GlyphImages::Underlay{&m_underlay, partly};
    }
    const bool tracked = restorable.holds(m_target);
    GlyphImages::compose(m_target, m_pending, tracked ? &restorable.changed : nullptr, underlay);
    if (tracked)
        restorable.picture = m_target.cacheKey();
    m_pending.clear();
    m_underlay = QImage();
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
    if (m_serial) {
        for (int band = 0; band < bands; ++band)
            paintBand(band);
    } else {
        runTogether(bands, paintBand);
    }
}

void Graphics::setTextRendering(TextRendering mode)
{
    textRenderingMode = mode;
}

bool Graphics::composesGlyphs(const QColor &color) const
{
    return m_antiAlias && textRenderingMode == TextRendering::GlyphImages && GlyphImages::canCompose(m_target, color);
}

void Graphics::drawPath(const Pen &pen, const GraphicsPath &path)
{
    if (path.isEmpty())
        return;
    if (pen.width > 0 && composesGlyphs(pen.color)) {
        m_pending << GlyphImages::Pass{path.glyphs(), pen.width, pen.join, pen.color};
        return;
    }
    flush();
    // A stroke is the union of its figures' strokes.
    const QPen p = qtPen(pen);
    paintInBands(figures(path.painterPath()), pen.width / 2.0 + 2,
                 [&p](QPainter &painter, const QPainterPath &figure) { painter.strokePath(figure, p); });
}

void Graphics::fillPath(const QColor &brush, const GraphicsPath &path)
{
    if (path.isEmpty())
        return;
    if (composesGlyphs(brush)) {
        m_pending << GlyphImages::Pass{path.glyphs(), 0, LineJoin::Round, brush};
        return;
    }
    flush();
    paintInBands(fillGroups(path.painterPath()), 2,
                 [&brush](QPainter &painter, const QPainterPath &group) { painter.fillPath(group, brush); });
}

void Graphics::drawImage(const QImage &picture, const QRectF &target)
{
    if (picture.isNull())
        return;
    flush();
    if (target != QRectF(m_target.rect()) || !copiesWhole(picture, m_target.format())) {
        stretch(picture, target);
        return;
    }
    // Copied band by band as the glyphs drawn next are composed: each band's rows are still
    // in the processor's cache when the glyphs reach them.
    m_underlay = stretchedOnce(picture, m_target.size(), m_target.format(), false);
}

QImage Graphics::stretchedOnce(const QImage &picture, QSize size, QImage::Format format, bool serial)
{
    const QMutexLocker lock(&stretchedMutex);
    if (!kept.holds(picture, size, format)) {
        kept = Stretched{picture.cacheKey(), size, format, QImage(size, format)};
        kept.image.fill(Qt::black);
        // In the same bands either way, so the pixels do not depend on who stretched them.
        Graphics stretcher(kept.image);
        stretcher.m_serial = serial;
        stretcher.stretch(picture, QRectF(kept.image.rect()));
    }
    return kept.image;
}

void Graphics::prepareImage(const QImage &picture, QSize size, QImage::Format format)
{
    if (copiesWhole(picture, format) && !size.isEmpty())
        stretchedOnce(picture, size, format, true);
}

bool Graphics::imagePrepared(const QImage &picture, QSize size, QImage::Format format)
{
    const QMutexLocker lock(&stretchedMutex);
    return kept.holds(picture, size, format);
}

void Graphics::stretch(const QImage &picture, const QRectF &target)
{
    QPainterPath area;
    area.addRect(target);
    paintInBands({area}, 0, [&](QPainter &painter, const QPainterPath &) { painter.drawImage(target, picture); });
}

} // namespace plat
