#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Small picture files made by the tests themselves.
namespace SamplePictures {

// An enhanced metafile of 100 by 50 device pixels: one rectangle filled with `fill`.
QByteArray enhancedMetafile(QColor fill);
// A placeable Windows metafile of 100 by 50 units at 96 per inch: one filled rectangle.
QByteArray windowsMetafile(QColor fill);
// Writes `bytes` to `path`; false when the file cannot be written.
bool write(const QString &path, const QByteArray &bytes);
// Saves a plain picture of the given size and colour in the format `format` ("jpg", "png", ...).
bool writePicture(const QString &path, int width, int height, QColor color, const char *format);

} // namespace SamplePictures
