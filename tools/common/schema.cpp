/*
 * Returns the text of a schema compiled into the resources under :/schema/, decoded as UTF-8; a
 * missing one throws plat::IoError.
 */
#include "schema.h"

#include "platform/data/exception.h"

#include <QFile>

namespace vltools {

QString schemaText(const QString &fileName)
{
    QFile file(QStringLiteral(":/schema/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw plat::IoError(QStringLiteral("Schema %1 is not compiled in").arg(fileName));
    return QString::fromUtf8(file.readAll());
}

} // namespace vltools
