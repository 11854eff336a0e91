#pragma once

#include <QByteArray>
#include <QString>

namespace vltools {

// KVARegData.xml for a demo: the program's row pointing at databaseDir, and the row of
// another application that must be skipped over. Throws plat::IoError when the directory or
// the connection string would not fit the file's 400-character fields, rather than writing a
// row that the writer would cut. Characters outside the ANSI code page are kept as the
// writer keeps them, as character references.
QByteArray applicationDataFile(const QString &databaseDir);

} // namespace vltools
