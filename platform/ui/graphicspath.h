#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace plat {

class FaceOutlines;

enum class FillMode { Alternate, Winding };
enum class FontStyle { Regular = 0, Bold = 1 };
enum class LineJoin { Miter, Bevel, Round };

struct Pen
{
    QColor color = Qt::black;
    float width = 1.0f;
    LineJoin join = LineJoin::Miter;
};

// One glyph of a string in a path: its outline scaled from font units, its pen position on
// the baseline in pixels.
struct PlacedGlyph
{
    FaceOutlines *face = nullptr;
    quint32 index = 0;
    qreal scale = 1;
    QPointF origin;
    QRectF bounds; // holds the outline, in font units; here so that a draw needs no look-up
};

// A figure of outlines in pixels. Strings are added as glyph outlines laid out the way the
// generic default string format lays out one line: em size in pixels, origin at the top-left
// of the layout box, a leading padding of a sixth of the em, the baseline at origin plus the
// family's cell ascent, nominal advances without kerning or ligatures.
class GraphicsPath final
{
public:
    explicit GraphicsPath(FillMode mode = FillMode::Winding);

    void reset();
    // Strings added from here on keep only the glyphs that reach into the area: what a draw
    // clipped to it shows stays the same, and a line of millions of glyphs adds a few.
    void setVisibleArea(const QRectF &area) { m_visible = area; }
    void addString(const QString &text, const QString &family, FontStyle style, float emSize, QPointF origin);

    // Bounds of the figure; with a pen, of the figure as that pen strokes it.
    QRectF bounds() const;
    QRectF bounds(const Pen &pen) const;

    const QPainterPath &painterPath() const;
    bool isEmpty() const { return m_glyphs.isEmpty(); }
    // The glyphs that make up the figure, in the order they were added.
    const QList<PlacedGlyph> &glyphs() const { return m_glyphs; }

    // The family that a requested one resolves to on this machine ("Calibri" gives Carlito).
    static QString resolvedFamily(const QString &family, FontStyle style = FontStyle::Regular);

private:
    mutable QPainterPath m_path; // the glyphs before m_inPath
    mutable qsizetype m_inPath = 0;
    QList<PlacedGlyph> m_glyphs;
    QRectF m_visible; // null: everything
};

// The extent of one string as GraphicsPath::addString lays it out, read from its glyphs once:
// its bounds at any em size then cost no outlines, so a long line measured at twenty sizes
// takes one pass over it.
class StringExtents final
{
public:
    StringExtents(const QString &text, const QString &family, FontStyle style);
    // The bounds of the string added alone at that size and origin, stroked by a pen of that
    // width with round joins; empty when it has no outline.
    QRectF bounds(float emSize, QPointF origin, qreal penWidth) const;

private:
    qreal m_unitsPerEm = 0;
    qreal m_ascent = 0;
    QRectF m_box; // font units: x from the first pen position, y from the baseline
};

} // namespace plat
