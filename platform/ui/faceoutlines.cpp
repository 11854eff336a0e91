/*
 * Loads one font face at a pixel size equal to its units per em, so outlines and advances come
 * back in font units. Each glyph's outline, bounds and advance are cached on first request.
 * faceOutlines keeps one face per lower-cased family and style for the rest of the run.
 */
#include "faceoutlines.h"

#include <QFont>
#include <QtEndian>

#include <memory>

namespace plat {

FaceOutlines::FaceOutlines(const QString &family, FontStyle style)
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
    // One pixel now equals one font unit, e.g. 2048 pixels for a 2048-unit font.
    m_raw.setPixelSize(m_unitsPerEm);
    m_cellAscent = m_raw.ascent();
    // The cell ascent is the Windows ascent of the OS/2 table where the font carries one.
    const QByteArray os2 = m_raw.fontTable("OS/2");
    // The OpenType OS/2 table holds usWinAscent as a big-endian 16-bit value at byte 74; a shorter
    // table keeps the raw font's ascent.
    if (os2.size() >= 76)
        m_cellAscent = qFromBigEndian<quint16>(os2.constData() + 74);
}

const FaceOutlines::Glyph &FaceOutlines::glyph(quint32 index)
{
    auto it = m_glyphs.find(index);
    if (it == m_glyphs.end()) {
        Glyph g;
        g.outline = m_raw.pathForGlyph(index);
        g.bounds = g.outline.controlPointRect();
        g.tight = g.outline.boundingRect();
        const QList<QPointF> adv = m_raw.advancesForGlyphIndexes(QList<quint32>{index});
        g.advance = adv.isEmpty() ? 0 : adv.first().x();
        it = m_glyphs.insert(index, std::move(g));
    }
    return *it;
}

FaceOutlines *faceOutlines(const QString &family, FontStyle style)
{
    static QHash<QString, std::shared_ptr<FaceOutlines>> faces;
    const QString key = family.toLower() + QLatin1Char('\n') + QString::number(int(style));
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.insert(key, std::make_shared<FaceOutlines>(family, style));
    return it->get();
}

} // namespace plat
