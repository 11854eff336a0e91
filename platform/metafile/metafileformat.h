#pragma once

#include <QByteArray>
#include <QString>

namespace plat::Metafile {

enum class Kind { Enhanced, Windows };

// The converter's output on its standard output: "VLMF", then a 32-bit little-endian status.
// Status 0: width and height (32 bits each), then width x height premultiplied ARGB32 pixels,
// row by row. Status 1: the reason in UTF-8. Anything else is a failed conversion.
inline constexpr char converterMagic[] = "VLMF";
// A picture larger than this is refused by the converter and by its reader.
inline constexpr int maxSide = 16384;
inline constexpr qint64 maxPixels = qint64(64) * 1024 * 1024;

// Checks an enhanced metafile's header and the chain of its records against the data's size:
// the header's record size, total size, description and pixel-format offsets, and every
// record's size. False with `error` set when any would reach past the data.
bool checkEnhanced(const QByteArray &data, QString *error);

} // namespace plat::Metafile
