/*
 * Builds the application name and the SQLite connection string for a database directory, after
 * making the trimmed directory end with a backslash.
 */
#include "AppDataRow.h"

#include "platform/data/convert.h"

namespace AppDataRow {

QString applicationName()
{
    return QStringLiteral("Vellora Screen Show");
}

QString directoryWithBackslash(const QString &directory)
{
    QString text = plat::Convert::trim(directory);
    if (!text.endsWith(u'\\'))
        text += u'\\';
    return text;
}

QString connectionStringFor(const QString &directory)
{
    return directoryWithBackslash(directory) + QStringLiteral("Vellora.db;DriverID=SQLite");
}

} // namespace AppDataRow
