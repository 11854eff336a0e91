/*
 * Loads picture files chosen by their extension. Metafiles go to the Metafile renderer; other
 * known extensions go to a QImageReader that is held to the format the extension names. Before
 * decoding, the size the reader reports is checked against LargestArea, which refuses the picture,
 * and ShownArea, which scales it down. formats and dialogFilters list the same extensions for file
 * dialogs. A file that cannot be opened raises IoError; every other failure raises PictureError.
 */
#include "picture.h"

#include "metafile.h"
#include "platform/data/messagetext.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>

namespace plat {
namespace Picture {
namespace {

// Maps a lower-case extension to a Qt reader format name. An empty result makes load report an
// unknown extension; emf and wmf never get here because load routes them first.
QByteArray readerFormat(const QString &extension)
{
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return "jpeg";
    if (extension == QLatin1String("png") || extension == QLatin1String("bmp") || extension == QLatin1String("ico"))
        return extension.toLatin1();
    if (extension == QLatin1String("tif") || extension == QLatin1String("tiff"))
        return "tiff";
    return {};
}

QImage loadMetafile(const QString &path, Metafile::Kind kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot open file \"%1\". %2").arg(quotedValue(path), file.errorString()));
    QString error;
    // The whole file is read into memory and rendered. A null image means failure, and error
    // carries the renderer's message.
    const QImage image = Metafile::render(file.readAll(), kind, &error);
    if (image.isNull())
        throw PictureError(QStringLiteral("Cannot load picture \"%1\": %2").arg(quotedValue(path), error));
    return image;
}

} // namespace

const QList<PictureFormat> &formats()
{
    // Built once, on the first call. jpg and jpeg, and tif and tiff, are separate entries, so each
    // gets its own filter line.
    static const QList<PictureFormat> list = {
        {QStringLiteral("JPEG Image File"), {QStringLiteral("jpg")}},
        {QStringLiteral("JPEG Image File"), {QStringLiteral("jpeg")}},
        {QStringLiteral("Portable Network Graphics"), {QStringLiteral("png")}},
        {QStringLiteral("Bitmaps"), {QStringLiteral("bmp")}},
        {QStringLiteral("Icons"), {QStringLiteral("ico")}},
        {QStringLiteral("Enhanced Metafiles"), {QStringLiteral("emf")}},
        {QStringLiteral("Metafiles"), {QStringLiteral("wmf")}},
        {QStringLiteral("TIFF Images"), {QStringLiteral("tif")}},
        {QStringLiteral("TIFF Images"), {QStringLiteral("tiff")}},
    };
    return list;
}

QStringList dialogFilters()
{
    // Turns {"jpg", "jpeg"} into "*.jpg *.jpeg".
    auto patterns = [](const QStringList &extensions) {
        QStringList p;
        for (const QString &e : extensions)
            p << QStringLiteral("*.") + e;
        return p.join(QLatin1Char(' '));
    };
    QStringList all;
    for (const PictureFormat &f : formats())
        all += f.extensions;
    // The first filter gathers every extension; the rest follow formats() one entry at a time, for
    // example "JPEG Image File (*.jpg)".
    QStringList filters{QStringLiteral("All pictures (%1)").arg(patterns(all))};
    for (const PictureFormat &f : formats())
        filters << QStringLiteral("%1 (%2)").arg(f.description, patterns(f.extensions));
    return filters;
}

QImage load(const QString &path)
{
    // The suffix is what follows the last dot, lower-cased, so PHOTO.JPG loads as jpeg.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension == QLatin1String("emf"))
        return loadMetafile(path, Metafile::Kind::Enhanced);
    if (extension == QLatin1String("wmf"))
        return loadMetafile(path, Metafile::Kind::Windows);
    const QByteArray format = readerFormat(extension);
    if (format.isEmpty())
        throw PictureError(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot open file \"%1\". %2").arg(quotedValue(path), file.errorString()));
    // The extension names the loader: a PNG saved as .jpg is damaged JPEG, as it would be
    // for every other program that trusts the name.
    QImageReader reader(&file, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    // No window shows more than a 4K display's pixels or so: a larger picture is decoded at
    // that size, and one too large to decode at all is refused before it is read.
    const QSize full = reader.size();
    // An invalid size means the reader cannot tell the size without decoding; the area checks and
    // the allocation limit are then skipped.
    if (full.isValid()) {
        const qint64 area = qint64(full.width()) * full.height();
        if (area > LargestArea)
            throw PictureError(QStringLiteral("Cannot load picture \"%1\": it is too large (%2 x %3 pixels, more than "
                                              "%4 million)")
                                   .arg(quotedValue(path))
                                   .arg(full.width())
                                   .arg(full.height())
                                   .arg(LargestArea / 1'000'000));
        if (area > ShownArea) {
            // Scaling both sides by the square root of the area ratio keeps the shape and brings
            // the area to ShownArea. For example, 8192 x 8192 is four times ShownArea, so the
            // factor is 0.5 and the result is 4096 x 4096. qMax keeps a thin side from becoming 0.
            const double factor = std::sqrt(double(ShownArea) / double(area));
            reader.setScaledSize(QSize(qMax(1, int(full.width() * factor)), qMax(1, int(full.height() * factor))));
        }
        // A loader that cannot decode scaled reads the whole picture first.
        reader.setAllocationLimit(int(qMax<qint64>(area * 4 >> 20, 128) + 1));
    }
    QImage image = reader.read();
    if (image.isNull())
        throw PictureError(QStringLiteral("Cannot load picture \"%1\": %2").arg(quotedValue(path), reader.errorString()));
    return image;
}

bool metafilesSupported()
{
    // Both metafile kinds must be supported for the result to be true.
    return Metafile::supported(Metafile::Kind::Enhanced) && Metafile::supported(Metafile::Kind::Windows);
}

} // namespace Picture
} // namespace plat
