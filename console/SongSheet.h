#pragma once

#include <QString>
#include <QStringList>

// A song sheet as the song-licensing service's pages put it on the clipboard: the title, the
// song text, the "CCLI SONG" line, the author, the copyright lines and the "CCLI LICENCE"
// line. The reader takes it apart into the new-song dialog's six fields, without a window.
namespace SongSheet {

struct Fields
{
    QString name;
    QStringList verses; // memo lines, verbatim
    QString label;
    QString author;
    QStringList copyright; // memo lines, verbatim
    QString licence;
};

// Never fails: whatever the text holds, each line lands in at most one field. Lines are not
// trimmed; only ASCII letters count as upper- or lower-case in the keyword lines.
Fields read(const QString &text);

bool isSongLine(QStringView line);
bool isLicenceLine(QStringView line);

} // namespace SongSheet
