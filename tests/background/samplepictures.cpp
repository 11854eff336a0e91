/*
 * Builds tiny test pictures in memory: an enhanced metafile and a placeable Windows metafile, each
 * drawing one rectangle in a given colour. Two more helpers write raw bytes, or a plain filled
 * raster image, to a file. The little-endian writers append each field in file order. colorRef
 * packs a colour as both metafile builders store it. Each builder assembles its records first, so
 * the header can carry the total size.
 */
#include "samplepictures.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

namespace SamplePictures {
namespace {

// Appends the low byte first; qToLittleEndian gives the same output on any host byte order.
void u16(QByteArray &b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

void u32(QByteArray &b, quint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

// Red goes into the low byte, green into the next and blue into the third, leaving the top byte
// zero: QColor(255, 128, 0) gives 0x000080FF.
quint32 colorRef(QColor c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}

} // namespace

QByteArray enhancedMetafile(QColor fill)
{
    // Each record's second word equals its length in bytes: six 32-bit words give 24, three give
    // 12, and five give 20.
    QByteArray records;
    // EMR_CREATEBRUSHINDIRECT: handle 1, solid brush
    u32(records, 39); u32(records, 24); u32(records, 1); u32(records, 0); u32(records, colorRef(fill)); u32(records, 0);
    // EMR_SELECTOBJECT
    u32(records, 37); u32(records, 12); u32(records, 1);
    // EMR_RECTANGLE
    u32(records, 43); u32(records, 24); u32(records, 0); u32(records, 0); u32(records, 99); u32(records, 49);
    // EMR_EOF
    u32(records, 14); u32(records, 20); u32(records, 0); u32(records, 16); u32(records, 20);

    // The records total 20 words, or 80 bytes. The header is 88 bytes, as its second word says, so
    // the size field below becomes 88 + 80 = 168.
    QByteArray header;
    u32(header, 1); u32(header, 88);
    for (quint32 v : {0u, 0u, 99u, 49u}) // bounds, device pixels
        u32(header, v);
    for (quint32 v : {0u, 0u, 2645u, 1322u}) // frame, hundredths of a millimetre
        u32(header, v);
    u32(header, 0x464D4520); // " EMF"
    u32(header, 0x10000);
    u32(header, quint32(88 + records.size()));
    u32(header, 5);
    u16(header, 2); u16(header, 0);
    u32(header, 0); u32(header, 0); u32(header, 0);
    u32(header, 1024); u32(header, 768); // reference device, pixels
    u32(header, 271); u32(header, 203);  // and millimetres (96 per inch)
    return header + records;
}

QByteArray windowsMetafile(QColor fill)
{
    QByteArray records;
    // The leading size counts 16-bit words: two for the size itself, one for the function, and one
    // for each parameter. The brush record, with four parameters, is therefore 7 words.
    auto record = [&records](quint16 function, std::initializer_list<quint16> params) {
        u32(records, quint32(3 + params.size()));
        u16(records, function);
        for (quint16 p : params)
            u16(records, p);
    };
    record(0x020B, {0, 0});    // SETWINDOWORG y, x
    record(0x020C, {50, 100}); // SETWINDOWEXT y, x
    const quint32 c = colorRef(fill);
    // The 32-bit colour is split into its low and high 16-bit halves, passed as two parameters.
    record(0x02FC, {0, quint16(c & 0xFFFF), quint16(c >> 16), 0}); // CREATEBRUSHINDIRECT
    record(0x012D, {0});                                             // SELECTOBJECT
    record(0x041B, {50, 100, 0, 0});                                 // RECTANGLE bottom, right, top, left
    record(0x0000, {});                                              // EOF

    // This header is 18 bytes and the records are 31 words (5 + 5 + 7 + 4 + 7 + 3), or 62 bytes.
    // The size stored below is therefore (18 + 62) / 2 = 40 words.
    QByteArray meta;
    u16(meta, 1); u16(meta, 9); u16(meta, 0x0300);
    u32(meta, quint32((18 + records.size()) / 2));
    u16(meta, 1);
    u32(meta, 7);
    u16(meta, 0);

    QByteArray placeable;
    u32(placeable, 0x9AC6CDD7);
    u16(placeable, 0);
    for (quint16 v : {0, 0, 100, 50})
        u16(placeable, v);
    u16(placeable, 96);
    u32(placeable, 0);
    // The first 20 bytes are XOR-folded as ten 16-bit words, and the result ends this 22-byte
    // prefix. Every field must be appended before the sum is taken.
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    u16(placeable, sum);
    return placeable + meta + records;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // False when the file cannot be opened or fewer bytes are written than given. QFile closes the
    // file when f leaves scope.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The format is passed straight to QImage::save, and the result says whether saving succeeded.
bool writePicture(const QString &path, int width, int height, QColor color, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image.save(path, format);
}

} // namespace SamplePictures
