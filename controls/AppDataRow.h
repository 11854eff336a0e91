#pragma once

#include <QString>

// The presentation program's row of the application-data file, as the setup tool writes it
// and the demo tool makes it: the key, the field widths, and the connection string built
// from a database directory.
namespace AppDataRow {

inline constexpr int ConnectionWidth = 400; // DConnectionField and DLocalConnectionField

QString applicationName(); // "Vellora Screen Show"

// The directory trimmed of leading and trailing blanks and control characters, then a
// backslash unless it already ends with one; an empty text becomes a single backslash.
QString directoryWithBackslash(const QString &directory);
// directoryWithBackslash() followed by "Vellora.db;DriverID=SQLite".
QString connectionStringFor(const QString &directory);

} // namespace AppDataRow
