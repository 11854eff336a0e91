/*
 * Lays strings out as placed glyphs, builds their combined painter path only when asked, and
 * measures bounds. addString records each kept glyph's face, index, scale and pen position without
 * touching outlines. painterPath appends only the glyphs added since its last call, so reset must
 * clear both the path and m_inPath together. StringExtents repeats addString's layout in font
 * units, so its bounds at any size come from one scale and offset.
 */
#include "graphicspath.h"

#include "faceoutlines.h"

#include <QFont>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTransform>

namespace plat {

namespace {

Qt::PenJoinStyle qtJoin(LineJoin join)
{
    switch (join) {
    case LineJoin::Bevel:
        return Qt::BevelJoin;
    case LineJoin::Round:
        return Qt::RoundJoin;
    case LineJoin::Miter:
        // Miter and any other value fall through to a miter join.
        break;
    }
    return Qt::MiterJoin;
}

} // namespace

GraphicsPath::GraphicsPath(FillMode mode)
{
    m_path.setFillRule(mode == FillMode::Alternate ? Qt::OddEvenFill : Qt::WindingFill);
}

void GraphicsPath::reset()
{
    // The fill rule is saved and restored around the clear, so reset keeps the mode the path was
    // made with.
    const Qt::FillRule rule = m_path.fillRule();
    m_path.clear();
    m_path.setFillRule(rule);
    m_glyphs.clear();
    m_inPath = 0;
}

void GraphicsPath::addString(const QString &text, const QString &family, FontStyle style, float emSize,
                             QPointF origin)
{
    // No font exists at an em of zero or less; like a failed platform call, nothing is added.
    if (!(emSize > 0) || text.isEmpty())
        return;
    FaceOutlines *face = faceOutlines(family, style);
    if (!face->isValid())
        return;
    // An em of 16 in a face of 2048 units gives a scale of 0.0078125, and an ascent of 1900 units
    // puts the baseline about 14.84 pixels below origin.y.
    const qreal scale = qreal(emSize) / face->unitsPerEm();
    const qreal baseline = origin.y() + face->cellAscent() * scale;
    // The first pen position sits a sixth of the em in from the origin; an em of 12 starts 2
    // pixels to the right.
    qreal x = origin.x() + qreal(emSize) / 6.0;
    const bool all = m_visible.isNull();
    for (quint32 index : face->glyphIndexes(text)) {
        const FaceOutlines::Glyph &g = face->glyph(index);
        // Glyphs without an outline, and glyphs whose scaled bounds miss a visible area that has
        // been set, are not kept.
        if (!g.outline.isEmpty()
            && (all
                || m_visible.intersects(QRectF(x + g.bounds.left() * scale, baseline + g.bounds.top() * scale,
                                               g.bounds.width() * scale, g.bounds.height() * scale))))
            m_glyphs << PlacedGlyph{face, index, scale, QPointF(x, baseline), g.bounds};
        // The pen advances for every glyph, kept or not, so later glyphs keep their positions.
        x += g.advance * scale;
    }
}

StringExtents::StringExtents(const QString &text, const QString &family, FontStyle style)
{
    FaceOutlines *face = faceOutlines(family, style);
    // An invalid face leaves m_box null, so bounds returns an empty rectangle.
    if (!face->isValid())
        return;
    m_unitsPerEm = face->unitsPerEm();
    m_ascent = face->cellAscent();
    qreal x = 0;
    for (quint32 index : face->glyphIndexes(text)) {
        const FaceOutlines::Glyph &g = face->glyph(index);
        if (!g.outline.isEmpty())
            m_box |= g.tight.translated(x, 0);
        x += g.advance;
    }
}

QRectF StringExtents::bounds(float emSize, QPointF origin, qreal penWidth) const
{
    // Written as !(emSize > 0) so that a NaN em is rejected too.
    if (!(emSize > 0) || m_box.isNull())
        return {};
    const qreal scale = qreal(emSize) / m_unitsPerEm;
    const qreal x = origin.x() + qreal(emSize) / 6.0;
    const qreal baseline = origin.y() + m_ascent * scale;
    // Half the pen's width is added on each side, so the width and height each grow by the whole
    // pen width.
    const qreal half = penWidth / 2.0;
    return QRectF(x + m_box.left() * scale - half, baseline + m_box.top() * scale - half,
                  m_box.width() * scale + penWidth, m_box.height() * scale + penWidth);
}

const QPainterPath &GraphicsPath::painterPath() const
{
    // Glyphs composed from their images never need the whole outline: it is built when asked.
    const Qt::FillRule rule = m_path.fillRule();
    // m_inPath counts the glyphs already in m_path. Each newer glyph's outline is scaled from font
    // units and moved to its pen position.
    for (; m_inPath < m_glyphs.size(); ++m_inPath) {
        const PlacedGlyph &g = m_glyphs.at(m_inPath);
        m_path.addPath(QTransform(g.scale, 0, 0, g.scale, g.origin.x(), g.origin.y()).map(g.face->glyph(g.index).outline));
    }
    // The fill rule is set again after the additions, so the path keeps the mode it was made with.
    m_path.setFillRule(rule);
    return m_path;
}

QRectF GraphicsPath::bounds() const
{
    return painterPath().boundingRect();
}

QRectF GraphicsPath::bounds(const Pen &pen) const
{
    const QPainterPath &path = painterPath();
    if (path.isEmpty())
        return {};
    // Glyph outlines are closed figures: stroked with round joins they reach exactly half the
    // pen's width beyond the figure on every side, so the exact bounds need no stroking.
    if (pen.join == LineJoin::Round) {
        const qreal half = pen.width / 2.0;
        return path.boundingRect().adjusted(-half, -half, half, half);
    }
    // Any other join is stroked for real, and the result is united with the outline's own bounds.
    QPainterPathStroker stroker;
    stroker.setWidth(pen.width);
    stroker.setJoinStyle(qtJoin(pen.join));
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(path).boundingRect().united(path.boundingRect());
}

QString GraphicsPath::resolvedFamily(const QString &family, FontStyle style)
{
    QFont font(family);
    font.setBold(style == FontStyle::Bold);
    // Only the family name is read, so any pixel size resolves it.
    font.setPixelSize(100);
    return QRawFont::fromFont(font).familyName();
}

} // namespace plat
