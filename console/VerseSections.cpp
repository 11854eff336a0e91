/*
 * Splits a verses text into captioned sections with a small reader lambda over its lines: each
 * header line opens a section, and body lines fill it until the next header, the end line or the
 * body-line limit.
 */
#include "VerseSections.h"

#include "platform/data/textlines.h"

using plat::TextLines::hasAsciiPrefix;

namespace VerseSections {

bool isHeader(QStringView line)
{
    return hasAsciiPrefix(line, QLatin1StringView("VERSE")) || hasAsciiPrefix(line, QLatin1StringView("CHORUS"))
           || hasAsciiPrefix(line, QLatin1StringView("BRIDGE")) || hasAsciiPrefix(line, QLatin1StringView("ENDING"));
}

QList<Section> split(const QString &verses)
{
    // Appending the end line makes sure both loops below always meet a terminator.
    const QString working = plat::TextLines::withEndLine(verses);
    const QList<QStringView> lines = plat::TextLines::split(working);
    static const QString endLine = plat::TextLines::EndLine;
    qsizetype next = 0;
    // The working text always ends with the end line, so reading never runs past it; the
    // fallback only keeps a malformed call from reading out of range.
    auto read = [&]() -> QStringView { return next < lines.size() ? lines.at(next++) : QStringView(endLine); };

    QList<Section> sections;
    Section *current = nullptr;
    int bodyLines = 0;
    QStringView line = read();
    // Lines read before the first header pass through the outer loop without being kept, because
    // current is still null.
    for (;;) {
        if (isHeader(line)) {
            sections.append(Section{line.toString(), {}});
            current = &sections.last();
        }
        line = read();
        if (current && !plat::TextLines::isEndLine(line)) {
            for (;;) {
                // bodyLines is never reset between sections, so the limit counts over the whole
                // text.
                ++bodyLines;
                if (!line.isEmpty())
                    current->lines.append(line.toString());
                line = read();
                // After the 101st body line the end line is forced in, which ends both loops and
                // returns what has been gathered.
                if (bodyLines >= MaxBodyLines)
                    line = endLine;
                if (plat::TextLines::isEndLine(line) || isHeader(line))
                    break;
            }
        }
        if (plat::TextLines::isEndLine(line))
            return sections;
    }
}

} // namespace VerseSections
