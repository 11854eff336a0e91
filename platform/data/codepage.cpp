#include "codepage.h"

namespace plat::CodePage {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five bytes Windows leaves undefined map to the C1
// control of the same value, as Windows itself converts them.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte of a character, or -1 when Windows-1252 has none.
int byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

QByteArray toAnsi(const QString &text, bool *lossless)
{
    const qsizetype n = text.size();
    QByteArray out(n, Qt::Uninitialized); // never longer than the text
    char *p = out.data();
    bool all = true;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) { // the common case needs no table
            *p++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const int b = byteOf(c);
        all = all && b >= 0;
        *p++ = b < 0 ? '?' : char(b);
    }
    out.truncate(p - out.constData());
    if (lossless)
        *lossless = all;
    return out;
}

QString fromAnsi(const QByteArray &bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar *p = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = uchar(bytes[i]);
        p[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(char16_t(b));
    }
    return out;
}

bool fitsAnsi(const QString &text)
{
    bool lossless = true;
    toAnsi(text, &lossless);
    return lossless;
}

} // namespace plat::CodePage
