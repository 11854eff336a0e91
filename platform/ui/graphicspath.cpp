#include "graphicspath.h"

#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QPainterPathStroker>
#include <QRawFont>
#include <QTransform>
#include <QtEndian>

#include <memory>

namespace plat {

namespace {

// Outlines of one face in font units, kept for the run: the outline at any em size is these
// scaled, so a string measured at twenty sizes reads each glyph from the font once.
class FaceOutlines
{
public:
    FaceOutlines(const QString &family, FontStyle style)
    {
        QFont font(family);
        font.setBold(style == FontStyle::Bold);
        font.setPixelSize(100);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setKerning(false);
        font.setStyleStrategy(QFont::PreferOutline);
        m_raw = QRawFont::fromFont(font);
        if (!m_raw.isValid())
            return;
        m_unitsPerEm = m_raw.unitsPerEm() > 0 ? m_raw.unitsPerEm() : 2048.0;
        m_raw.setPixelSize(m_unitsPerEm);
        m_cellAscent = m_raw.ascent();
        // The cell ascent is the Windows ascent of the OS/2 table where the font carries one.
        const QByteArray os2 = m_raw.fontTable("OS/2");
        if (os2.size() >= 76)
            m_cellAscent = qFromBigEndian<quint16>(os2.constData() + 74);
    }

    bool isValid() const { return m_raw.isValid(); }
    qreal unitsPerEm() const { return m_unitsPerEm; }
    qreal cellAscent() const { return m_cellAscent; }

    struct Glyph
    {
        QPainterPath outline;
        qreal advance = 0;
    };

    const Glyph &glyph(quint32 index)
    {
        auto it = m_glyphs.find(index);
        if (it == m_glyphs.end()) {
            Glyph g;
            g.outline = m_raw.pathForGlyph(index);
            const QList<QPointF> adv = m_raw.advancesForGlyphIndexes(QList<quint32>{index});
            g.advance = adv.isEmpty() ? 0 : adv.first().x();
            it = m_glyphs.insert(index, std::move(g));
        }
        return *it;
    }

    QList<quint32> glyphIndexes(const QString &text) const { return m_raw.glyphIndexesForString(text); }

private:
    QRawFont m_raw;
    qreal m_unitsPerEm = 2048;
    qreal m_cellAscent = 0;
    QHash<quint32, Glyph> m_glyphs;
};

// Drawing runs on the user-interface thread only, so the cache needs no lock.
FaceOutlines *faceOutlines(const QString &family, FontStyle style)
{
    static QHash<QString, std::shared_ptr<FaceOutlines>> faces;
    const QString key = family.toLower() + QLatin1Char('\n') + QString::number(int(style));
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.insert(key, std::make_shared<FaceOutlines>(family, style));
    return it->get();
}

Qt::PenJoinStyle qtJoin(LineJoin join)
{
    switch (join) {
    case LineJoin::Bevel:
        return Qt::BevelJoin;
    case LineJoin::Round:
        return Qt::RoundJoin;
    case LineJoin::Miter:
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
    const Qt::FillRule rule = m_path.fillRule();
    m_path.clear();
    m_path.setFillRule(rule);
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
    const qreal scale = qreal(emSize) / face->unitsPerEm();
    const qreal baseline = origin.y() + face->cellAscent() * scale;
    qreal x = origin.x() + qreal(emSize) / 6.0;
    const Qt::FillRule rule = m_path.fillRule();
    for (quint32 index : face->glyphIndexes(text)) {
        const FaceOutlines::Glyph &g = face->glyph(index);
        if (!g.outline.isEmpty())
            m_path.addPath(QTransform(scale, 0, 0, scale, x, baseline).map(g.outline));
        x += g.advance * scale;
    }
    m_path.setFillRule(rule);
}

QRectF GraphicsPath::bounds() const
{
    return m_path.boundingRect();
}

QRectF GraphicsPath::bounds(const Pen &pen) const
{
    if (m_path.isEmpty())
        return {};
    // Glyph outlines are closed figures: stroked with round joins they reach exactly half the
    // pen's width beyond the figure on every side, so the exact bounds need no stroking.
    if (pen.join == LineJoin::Round) {
        const qreal half = pen.width / 2.0;
        return m_path.boundingRect().adjusted(-half, -half, half, half);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(pen.width);
    stroker.setJoinStyle(qtJoin(pen.join));
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(m_path).boundingRect().united(m_path.boundingRect());
}

QString GraphicsPath::resolvedFamily(const QString &family, FontStyle style)
{
    QFont font(family);
    font.setBold(style == FontStyle::Bold);
    font.setPixelSize(100);
    return QRawFont::fromFont(font).familyName();
}

} // namespace plat
