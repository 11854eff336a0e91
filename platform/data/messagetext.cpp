/*
 * Cuts a quoted value to 200 UTF-16 units plus an ellipsis. It backs off one unit rather than
 * split a surrogate pair, so the text shown may be 199 units.
 */
#include "messagetext.h"

namespace plat {

QString quotedValue(const QString &value)
{
    if (value.size() <= kQuotedValueLength)
        return value;
    qsizetype cut = kQuotedValueLength;
    if (value.at(cut - 1).isHighSurrogate())
        --cut; // never half a character
    return value.left(cut) + QChar(0x2026);
}

} // namespace plat
