#pragma once

#include <QLatin1StringView>
#include <QString>

// The presentation program's row of the application-data file, as the setup tool writes it,
// the reader reads it and the demo tool makes it: the key, the fields and their widths, and
// the connection string built from a database directory.
namespace AppDataRow {

struct FieldSpec
{
    QLatin1StringView name;
    int width;
};

inline constexpr int ConnectionWidth = 400; // DConnectionField and DLocalConnectionField
inline constexpr FieldSpec ApplicationField{QLatin1StringView("DApplicationField"), 40};
inline constexpr FieldSpec ConnectionField{QLatin1StringView("DConnectionField"), ConnectionWidth};
inline constexpr FieldSpec PassField{QLatin1StringView("DPassField"), 5};
inline constexpr FieldSpec LocalConnectionField{QLatin1StringView("DLocalConnectionField"), ConnectionWidth};
// In the setup tool's order.
inline constexpr FieldSpec Fields[] = {ApplicationField, ConnectionField, PassField, LocalConnectionField};

// The pass field's value (and the registry's PassPrompt) that turns the login prompt off;
// the setup tool writes it.
inline constexpr QLatin1StringView NoLoginPrompt{"False"};

QString applicationName(); // "Vellora Screen Show"

// The directory trimmed of leading and trailing blanks and control characters, then a
// backslash unless it already ends with one; an empty text becomes a single backslash.
QString directoryWithBackslash(const QString &directory);
// directoryWithBackslash() followed by "Vellora.db;DriverID=SQLite".
QString connectionStringFor(const QString &directory);

} // namespace AppDataRow
