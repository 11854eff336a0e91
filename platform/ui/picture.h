#pragma once

#include "platform/data/exception.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace plat {

// A file that exists but does not load as a picture: an unknown extension or damaged content.
class PictureError : public Exception
{
public:
    using Exception::Exception;
};

struct PictureFormat
{
    QString description;
    QStringList extensions; // lower case, without the dot
};

namespace Picture {

// The formats the program loads, in the order the picture dialog lists them.
const QList<PictureFormat> &formats();
// "All pictures (*.jpg ...);;JPEG Image File (*.jpg);;..." : all together, then each by itself.
QStringList dialogFilters();
// Pictures of more pixels are loaded scaled down to this many, their shape kept.
inline constexpr qint64 ShownArea = qint64(4096) * 4096;
// Pictures of more pixels are refused as too large.
inline constexpr qint64 LargestArea = 120'000'000;

// Loads the file with the loader its extension names (case ignored); the content alone never
// chooses the loader. Throws PictureError when the extension is unknown, the picture too
// large or the content does not decode, IoError when the file cannot be read.
QImage load(const QString &path);
// True when the metafile formats load through a library on this build.
bool metafilesSupported();

} // namespace Picture
} // namespace plat
