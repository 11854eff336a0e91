#pragma once

#include <QLatin1StringView>
#include <QString>

namespace plat {
class DataSet;
}

// The codes of the VLRef rows that the programs read and write.
namespace RefCode {
inline constexpr QLatin1StringView Background{"BACKGROUND"}; // the default background
inline constexpr QLatin1StringView ProgramData{"PROGRAMDATA"}; // the resource directory
inline constexpr QLatin1StringView CCLIAccess{"CCLIACCESS"}; // the song-licence access target
inline constexpr QLatin1StringView Appearance{"APPEARANCE"}; // the style's name
inline constexpr QLatin1StringView ShowCopyright{"SHOWCR"}; // "TRUE" or "FALSE"
inline constexpr QLatin1StringView CopyrightSize{"CRSIZE"}; // the copyright line's size
} // namespace RefCode

// The reference table VLRef as both programs read it: a code is located without regard to
// case (whole value), and a stored value loses its leading and trailing blanks.
bool locateCode(plat::DataSet &query, const QString &code);
QString referenceValue(plat::DataSet &query);
