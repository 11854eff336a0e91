#pragma once

#include <QString>

namespace plat {

// A value as a message quotes it: whole when short, else its start and "…", so that a box
// quoting a 10 MB field stays readable and opens at once.
inline constexpr qsizetype kQuotedValueLength = 200;
QString quotedValue(const QString &value);

} // namespace plat
