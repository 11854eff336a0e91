#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The schedule file (".sch"): the schedule item texts in order, each followed by CR LF.
namespace ScheduleFile {

// Windows-1252 when every character has a byte there (no byte-order mark), otherwise UTF-8
// with a byte-order mark, so that no title in another script is lost; UTF-8 also when the
// Windows-1252 bytes would begin like a byte-order mark ("ÿþ..."), which a reload would obey.
QByteArray encode(const QStringList &rows);

// A UTF-8, UTF-16 LE or UTF-16 BE byte-order mark selects that encoding, else Windows-1252.
// Lines end at CR LF, lone CR or lone LF. Lines are gathered into an item up to a line that
// is exactly "EOF", which closes it; lines after the last such line are dropped.
QStringList decode(const QByteArray &bytes);

// Writes to a temporary file beside `hostPath` that replaces it only once fully written, so a
// failure (IoError) leaves the previous file as it was.
void save(const QString &hostPath, const QStringList &rows);

// A schedule of a hundred songs is well under a megabyte; a larger file is no schedule, and
// decoding it would take several times its size in memory.
inline constexpr qint64 LargestFile = qint64(64) << 20;

// Reads the whole file before anything is decoded; IoError when it cannot be opened or read,
// or is larger than LargestFile.
QStringList load(const QString &hostPath);

} // namespace ScheduleFile
