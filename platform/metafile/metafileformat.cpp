/*
 * Validates an enhanced metafile before a library that trusts its header sees it. The signature,
 * sizes and embedded offsets are read as little-endian words at fixed positions, then the record
 * chain is walked from the header's end. Every read stays inside the data: size is at least 88
 * bytes before any field is read, and the words at 88 and 92 are read only once the header is
 * known to span 100 bytes within the data.
 */
#include "metafileformat.h"

#include <QtEndian>

namespace plat::Metafile {
namespace {

constexpr qint64 minimalHeader = 88;  // up to and including the reference device's size
constexpr qint64 pixelFormatEnd = 100; // the header's optional pixel-format fields
constexpr quint32 emfSignature = 0x464D4520; // " EMF"
constexpr quint32 headerRecord = 1;
constexpr quint32 endRecord = 14;

quint32 u32(const QByteArray &data, qint64 at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

bool damaged(QString *error, const char *what)
{
    *error = QStringLiteral("the enhanced metafile is damaged (%1)").arg(QLatin1String(what));
    return false;
}

// An area of `count` items of `unit` bytes at `offset` lies inside `size` bytes.
bool inside(quint32 offset, quint32 count, qint64 unit, qint64 from, qint64 size)
{
    // An empty area passes at any offset, and the sum is taken in 64 bits so that a huge offset
    // cannot wrap; six two-byte items at 88 end at 100.
    return count == 0 || (offset >= from && qint64(offset) + qint64(count) * unit <= size);
}

} // namespace

bool checkEnhanced(const QByteArray &data, QString *error)
{
    const qint64 size = data.size();
    if (size < minimalHeader || u32(data, 0) != headerRecord || u32(data, 40) != emfSignature) {
        *error = QStringLiteral("not an enhanced metafile");
        return false;
    }
    const quint32 headerSize = u32(data, 4);
    if (headerSize < minimalHeader || headerSize % 4 != 0 || headerSize > size)
        return damaged(error, "header size");
    const quint32 total = u32(data, 48);
    if (total < headerSize || total > size)
        return damaged(error, "file size");
    if (!inside(u32(data, 64), u32(data, 60), 2, minimalHeader, total))
        return damaged(error, "description");
    if (headerSize >= pixelFormatEnd && !inside(u32(data, 92), u32(data, 88), 1, minimalHeader, total))
        return damaged(error, "pixel format");
    qint64 at = headerSize;
    while (at < total) {
        if (total - at < 8)
            return damaged(error, "record");
        const quint32 type = u32(data, at);
        const quint32 length = u32(data, at + 4);
        // length > total - at keeps the next read inside total, and a length under 8 would never
        // move past the record.
        if (length < 8 || length % 4 != 0 || length > total - at)
            return damaged(error, "record size");
        at += length;
        // Records after the end record are not checked, and a chain that fills total without one
        // also passes.
        if (type == endRecord)
            break;
    }
    return true;
}

} // namespace plat::Metafile
