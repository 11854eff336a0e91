#include "SongSheet.h"

#include "platform/data/textlines.h"

namespace SongSheet {

namespace TextLines = plat::TextLines;

namespace {

// Below this many UTF-16 code units the text is taken for a fragment, not a whole sheet:
// only the title and one line after it (or after the author) are read.
constexpr qsizetype ShortText = 39;

} // namespace

bool isSongLine(QStringView line)
{
    return TextLines::hasAsciiPrefix(line, QLatin1StringView("CCLI SONG"));
}

bool isLicenceLine(QStringView line)
{
    return TextLines::hasAsciiPrefix(line, QLatin1StringView("CCLI LICENCE"));
}

Fields read(const QString &text)
{
    // LF then CR: a text without a final break gets one empty line before the end line,
    // one ending in CR LF or LF gets two.
    const QString sheet = text + QStringLiteral("\n\r") + TextLines::EndLine;
    const QList<QStringView> lines = TextLines::split(sheet);
    const bool isShort = text.size() < ShortText;
    qsizetype at = 0;
    // The sheet's last line is the end line, which stops every step before the lines run out;
    // past them it stands in again, should that ever change.
    const auto nextLine = [&]() -> QStringView { return at < lines.size() ? lines[at++] : lines.last(); };

    Fields f;
    f.name = nextLine().toString();
    for (;;) {
        const QStringView line = nextLine();
        if (isSongLine(line)) {
            f.label = line.toString();
            f.author = nextLine().toString();
            break;
        }
        if (TextLines::isEndLine(line))
            return f;
        f.verses << line.toString();
        if (isLicenceLine(line) || isShort)
            return f;
    }
    for (;;) {
        const QStringView line = nextLine();
        if (isLicenceLine(line)) {
            f.licence = line.toString();
            return f;
        }
        if (TextLines::isEndLine(line) || isShort)
            return f;
        f.copyright << line.toString();
    }
}

} // namespace SongSheet
