/*
 * Locating a code moves the query's cursor, so referenceValue reads whichever row the last
 * successful locateCode found.
 */
#include "RefCodes.h"

#include "platform/data/convert.h"
#include "platform/data/dataset.h"

bool locateCode(plat::DataSet &query, const QString &code)
{
    plat::LocateOptions anyCase;
    anyCase.caseInsensitive = true;
    return query.locate(QStringLiteral("RefCode"), code, anyCase);
}

QString referenceValue(plat::DataSet &query)
{
    return plat::Convert::trim(query.fieldByName(QStringLiteral("ReferenceValue")).asString());
}
