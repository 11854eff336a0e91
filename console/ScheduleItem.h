#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The schedule item text: the one string that holds a schedule item. Fields are joined by
// "#D" and the text ends with CR LF "EOF". Field 0 is the type: 0 song, 1 Bible passage,
// 2 audio, 3 video, 4 PowerPoint; 5 to 16 only pick an action picture.
namespace ScheduleItem {

inline constexpr qint32 Song = 0;
inline constexpr qint32 BiblePassage = 1;
inline constexpr qint32 Audio = 2;
inline constexpr qint32 Video = 3;
inline constexpr qint32 PowerPoint = 4;

// Author, the copyright text's first line and licence joined by ", "; a single blank when
// the joined text is shorter than 10 characters.
QString copyrightLine(const QString &author, const QString &copyright, const QString &licence);

QString songItem(qint32 id, const QString &background, const QString &name, const QString &verses,
                 const QString &copyrightLine);
QString biblePassageItem(const QString &heading, const QString &verses);
// Audio and video items carry "file://" + location; a PowerPoint item the plain path.
// `dataLocation` is the resource directory without a trailing backslash.
QString fileItem(qint32 type, const QString &fileName, const QString &dataLocation);

// The fields joined by "#D", followed by the ending CR LF "EOF".
QString join(const QStringList &fields);

// The text before the first "#D" as a decimal integer; ConversionError when it is none.
qint32 itemType(const QString &text);
// As itemType, without throwing: empty for a type field that is no integer.
std::optional<qint32> tryItemType(const QString &text);

// The number of leading fields of a type's split: 5 for songs and passages, 2 for files.
int leadingFields(qint32 type);

// The item split with `leading` leading fields: leading + 2 fields, the last one "EOF".
// The leading fields end at the first separators, so a "#D" inside the last field stays
// there. A text with too few separators gives its remaining text (less the ending) to the
// field that found no separator and leaves the later fields empty.
QStringList split(const QString &text, int leading);

// What a schedule row shows: the title or heading for songs and passages, the file name for
// files, nothing for other types. A row whose type field is no integer shows its first line.
QString caption(const QString &text);

} // namespace ScheduleItem
