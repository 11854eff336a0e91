#pragma once

#include "metafileformat.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace plat::Metafile {

// Renders the metafile at its own size with the metafile libraries, in this process: only the
// converter program calls it, since a damaged file can take these libraries down. A null
// picture and `error` set when the data is no readable metafile of that kind.
QImage decode(const QByteArray &data, Kind kind, QString *error);

} // namespace plat::Metafile
