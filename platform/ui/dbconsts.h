#pragma once

#include <QString>

namespace plat::DbConsts {

// The class library's confirmation before a data-aware control deletes a record.
inline QString deleteRecordQuestion()
{
    return QStringLiteral("Delete record?");
}

} // namespace plat::DbConsts
