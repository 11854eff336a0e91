/*
 * Parses the demo's hymn text into SongRecords with a three-state line scanner. Lines before the
 * first "== " title may only be blank or '#' comments. A title opens a header of "key: value"
 * lines ended by a blank line, and the lines up to the next title form the verses. finish() closes
 * a song by trimming trailing blank lines, joining the body with CR LF and resetting the shared
 * song and body buffers.
 */
#include "hymnfile.h"

#include "platform/data/exception.h"

#include <QStringList>

namespace vltools {

namespace {

const QString CrLf = QStringLiteral("\r\n");

void finish(std::vector<SongRecord> &songs, SongRecord &song, QStringList &body)
{
    while (!body.isEmpty() && body.last().trimmed().isEmpty())
        body.removeLast();
    song.verses = body.join(CrLf);
    songs.push_back(std::move(song));
    song = SongRecord();
    body.clear();
}

} // namespace

std::vector<SongRecord> parseHymnFile(const QByteArray &utf8, const QString &resourceDir)
{
    enum class Part { Outside, Header, Body };

    std::vector<SongRecord> songs;
    SongRecord song;
    QStringList body;
    QStringList copyright;
    Part part = Part::Outside;

    const QStringList lines = QString::fromUtf8(utf8).split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        // Dropping the CR lets files with LF or CR LF endings parse alike.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const auto fail = [&](const QString &why) {
            throw plat::IoError(QStringLiteral("Hymn file line %1: %2").arg(n + 1).arg(why));
        };

        // A "== " line is a title wherever it appears, even among verses; inside a header not yet
        // closed by a blank line it is an error.
        if (line.startsWith(QLatin1String("== "))) {
            if (part == Part::Header)
                fail(QStringLiteral("song without verses"));
            if (part == Part::Body)
                finish(songs, song, body);
            song.name = line.mid(3).trimmed();
            if (song.name.isEmpty())
                fail(QStringLiteral("song without a title"));
            copyright.clear();
            part = Part::Header;
            continue;
        }

        switch (part) {
        case Part::Outside:
            if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
                fail(QStringLiteral("text before the first song"));
            break;
        case Part::Header: {
            if (line.startsWith(QLatin1Char('#')))
                break;
            if (line.trimmed().isEmpty()) {
                song.copyright = copyright.join(CrLf);
                part = Part::Body;
                break;
            }
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                fail(QStringLiteral("expected \"key: value\""));
            const QString key = line.left(colon).trimmed();
            const QString value = line.mid(colon + 1).trimmed();
            if (key == QLatin1String("label"))
                song.label = value;
            else if (key == QLatin1String("author"))
                song.author = value;
            else if (key == QLatin1String("licence"))
                song.licence = value;
            else if (key == QLatin1String("copyright"))
                copyright << value;
            else if (key == QLatin1String("background"))
                song.background = QString(value).replace(QLatin1String("{resources}"), resourceDir);
            else
                fail(QStringLiteral("unknown key \"%1\"").arg(key));
            break;
        }
        case Part::Body:
            // Blank lines before the first verse line are skipped and later ones kept; '#' lines
            // here count as verse text.
            if (body.isEmpty() && line.trimmed().isEmpty())
                break;
            body << line;
            break;
        }
    }
    // A file with no title at all gives an empty list.
    if (part == Part::Header)
        throw plat::IoError(QStringLiteral("Hymn file ends inside the header of \"%1\"").arg(song.name));
    if (part == Part::Body)
        finish(songs, song, body);
    return songs;
}

} // namespace vltools
