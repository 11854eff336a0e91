#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace plat {

// The platform's text conversions, shared by fields and by callers that convert settings.
namespace Convert {

// The integer notation: leading blanks, an optional sign and ASCII decimal digits, nothing
// after them, within 32 bits. No hexadecimal forms. Anything else throws ConversionError
// "'<text>' is not a valid integer value".
qint32 toInteger(const QString &text);
// As toInteger, without throwing; false (value untouched) when the text is no integer.
bool tryInteger(const QString &text, qint32 *value);
// The same notation within 64 bits.
bool tryInteger64(const QString &text, qint64 *value);
// "True", "T", "1", "Yes" (any case) are true; "False", "F", "0", "No" (any case) are false;
// anything else is neither.
std::optional<bool> parseBoolean(const QString &text);
// parseBoolean, with everything that is not true taken for false.
bool toBoolean(const QString &text);
// Strict decimal floating point in the C locale; ConversionError otherwise.
double toFloat(const QString &text);
QString fromBoolean(bool value); // "True" or "False"
QString fromFloat(double value);
// The text without leading and trailing blanks and control characters (U+0000 to U+0020);
// characters inside are kept.
QString trim(const QString &text);

} // namespace Convert
} // namespace plat
