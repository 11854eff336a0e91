#include "fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

namespace plat {
namespace {

const char kTahoma[] = "/usr/share/wine/fonts/tahoma.ttf";
const char kTahomaBold[] = "/usr/share/wine/fonts/tahomabd.ttf";

QByteArray readFont(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Width of the outline of "l" at 100 pixels: its stem, the plainest measure of a face's weight.
qreal stemWidth(const QByteArray &font)
{
    const QRawFont raw(font, 100);
    if (!raw.isValid())
        return 0;
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("l"));
    return glyphs.size() == 1 ? raw.pathForGlyph(glyphs.first()).boundingRect().width() : 0;
}

// Clears a face's bold marks (the OS/2 weight class and selection, the head table's style) so
// that the text engine emboldens its outlines whenever bold is asked for. The weight class
// stays above the regular face's, so a bold request still chooses this face and its wide bold
// advances. Unchanged when a table lies outside the data.
QByteArray unmarkedBold(QByteArray font)
{
    const auto fits = [&](qsizetype offset, qsizetype length) {
        return offset >= 0 && length >= 0 && offset + length <= font.size();
    };
    if (!fits(0, 12))
        return font;
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    if (!fits(12, qsizetype(tables) * 16))
        return font;
    qsizetype os2 = -1;
    qsizetype head = -1;
    for (int i = 0; i < tables; ++i) {
        const char *record = font.constData() + 12 + 16 * i;
        const qsizetype offset = qFromBigEndian<quint32>(record + 8);
        const QByteArray tag(record, 4);
        if (tag == "OS/2" && fits(offset, 64))
            os2 = offset;
        else if (tag == "head" && fits(offset, 54))
            head = offset;
    }
    if (os2 < 0 || head < 0)
        return font;
    char *data = font.data();
    qToBigEndian<quint16>(600, data + os2 + 4);
    qToBigEndian<quint16>(qFromBigEndian<quint16>(data + os2 + 62) & ~quint16(0x20), data + os2 + 62);
    qToBigEndian<quint16>(qFromBigEndian<quint16>(data + head + 44) & ~quint16(0x01), data + head + 44);
    return font;
}

} // namespace

void registerFonts()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const QByteArray regular = readFont(kTahoma);
    QByteArray bold = readFont(kTahomaBold);
    if (!regular.isEmpty())
        QFontDatabase::addApplicationFontFromData(regular);
    if (!bold.isEmpty()) {
        // Wine's bold file carries bold advances and bitmaps, but the regular face's outlines:
        // drawn smoothly it would look regular. Such a face is emboldened as it is drawn (below
        // 64 pixels, which is all the forms use).
        const qreal regularStem = stemWidth(regular);
        if (regularStem > 0 && stemWidth(bold) < regularStem * 1.2)
            bold = unmarkedBold(bold);
        QFontDatabase::addApplicationFontFromData(bold);
    }
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"));
}

} // namespace plat
