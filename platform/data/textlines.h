#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

namespace plat {

// The text rules that several readers share: how a text divides into lines, and the
// case-blind prefix test of keywords.
namespace TextLines {

// The lines of a text: each ends at CR LF, a lone CR or a lone LF. A break at the very end
// opens no further line; an empty text is one empty line. The views point into `text`.
QList<QStringView> split(QStringView text);

// True when the first prefix.size() characters of `text`, with only a to z raised to
// capitals, equal `prefix` (given in capitals). A text shorter than the prefix never matches.
bool hasAsciiPrefix(QStringView text, QLatin1StringView prefix);

// Before a text is read line by line it gets a line break and this end line: reading stops at
// the first later line that starts with it (hasAsciiPrefix), and the first line never does.
inline constexpr QLatin1StringView EndLine{"STRINGEND"};
QString withEndLine(const QString &text);
bool isEndLine(QStringView line);

} // namespace TextLines
} // namespace plat
