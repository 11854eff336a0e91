#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plat {
namespace Metafile {

enum class Kind { Enhanced, Windows };

bool supported(Kind kind);
// Renders the metafile to a picture at its own size; a null picture and `error` set when the
// data is not a metafile of that kind or the library is missing.
QImage render(const QByteArray &data, Kind kind, QString *error);

} // namespace Metafile
} // namespace plat
