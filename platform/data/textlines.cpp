/*
 * Splits text into line views and tests case-blind ASCII prefixes; the end-line marker that line
 * readers stop at is built on these two.
 */
#include "textlines.h"

namespace plat::TextLines {

QList<QStringView> split(QStringView text)
{
    QList<QStringView> lines;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    do {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.sliced(pos, end - pos));
        // CR LF counts as one break, so for "a\r\nb" the next line starts at 3. A break as the
        // last character moves pos to n, which ends the loop without an extra empty line.
        pos = (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n') ? end + 2 : end + 1;
    } while (pos < n);
    return lines;
}

bool hasAsciiPrefix(QStringView text, QLatin1StringView prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
        if (c != prefix[i].unicode())
            return false;
    }
    return true;
}

QString withEndLine(const QString &text)
{
    return text + QStringLiteral("\r\n") + EndLine;
}

bool isEndLine(QStringView line)
{
    return hasAsciiPrefix(line, EndLine);
}

} // namespace plat::TextLines
