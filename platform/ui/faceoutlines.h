#pragma once

#include "graphicspath.h"

#include <QHash>
#include <QList>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

namespace plat {

// Outlines of one face in font units, kept for the run: the outline at any em size is these
// scaled, so a string measured at twenty sizes reads each glyph from the font once.
class FaceOutlines final
{
public:
    FaceOutlines(const QString &family, FontStyle style);
    FaceOutlines(const FaceOutlines &) = delete;
    FaceOutlines &operator=(const FaceOutlines &) = delete;

    bool isValid() const { return m_raw.isValid(); }
    qreal unitsPerEm() const { return m_unitsPerEm; }
    qreal cellAscent() const { return m_cellAscent; }

    struct Glyph
    {
        QPainterPath outline;
        QRectF bounds; // holds the outline
        QRectF tight;  // the outline's own bounds
        qreal advance = 0;
    };

    const Glyph &glyph(quint32 index);
    QList<quint32> glyphIndexes(const QString &text) const { return m_raw.glyphIndexesForString(text); }

private:
    QRawFont m_raw;
    qreal m_unitsPerEm = 2048;
    qreal m_cellAscent = 0;
    QHash<quint32, Glyph> m_glyphs;
};

// One per family and style for the run. Drawing runs on the user-interface thread only, so
// the faces need no lock.
FaceOutlines *faceOutlines(const QString &family, FontStyle style);

} // namespace plat
