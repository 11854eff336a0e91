#pragma once

#include <QByteArray>
#include <QString>

namespace vltools {

// The connection string the setup tool would build for a database directory: the directory,
// a backslash unless it ends with one, and "Vellora.db;DriverID=SQLite".
QString connectionStringFor(const QString &databaseDir);

// KVARegData.xml for a demo: the program's row pointing at databaseDir, and the row of
// another application that must be skipped over. Throws plat::IoError when the directory
// does not fit the file's fields (longer than 400 bytes, or outside the ANSI code page),
// rather than writing a row that the writer would cut.
QByteArray applicationDataFile(const QString &databaseDir);

} // namespace vltools
