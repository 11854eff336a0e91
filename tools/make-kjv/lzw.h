#pragma once

#include <QByteArray>

namespace vltools {

// Decodes one stream of compress(1) codes (LZW, 9 to maxBits bits, least significant bit
// first), without the three-byte file header. In block mode code 256 clears the table.
// Throws plat::IoError on a code that cannot occur in a well-formed stream.
QByteArray lzwDecode(const char *data, qsizetype size, int maxBits, bool blockMode);

} // namespace vltools
