/*
 * Turns metafile bytes into a QImage with whichever libraries the build enables. An enhanced
 * metafile is checked by checkEnhanced, converted to SVG by emf2svg and drawn by QSvgRenderer at
 * its default size on white. A Windows metafile is played by libwmf's raster device into a PNG
 * held in memory through MemoryFile, then loaded. Both paths refuse pictures beyond maxSide or
 * maxPixels before allocating, and report failure as a null image with error set.
 */
#include "metafiledecoder.h"

#include "platform/config.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef VELLORA_HAVE_EMF2SVG
#include <emf2svg.h>
#endif
#ifdef VELLORA_HAVE_LIBWMF
#include <libwmf/api.h>
#include <libwmf/gd.h>
#endif

namespace plat::Metafile {
namespace {

[[maybe_unused]] bool tooLarge(qint64 width, qint64 height)
{
    // The product is taken in 64 bits: 16384 by 4096 is exactly maxPixels and passes, while 16384
    // by 4097 is refused.
    return width > maxSide || height > maxSide || width * height > maxPixels;
}

#ifdef VELLORA_HAVE_EMF2SVG
QImage renderSvg(const QByteArray &svg, QString *error)
{
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    // An invalid SVG, or one with zero width or height, gives the no-picture error.
    if (!renderer.isValid() || size.isEmpty()) {
        *error = QStringLiteral("the metafile has no picture");
        return {};
    }
    if (tooLarge(size.width(), size.height())) {
        *error = QStringLiteral("the metafile is too large");
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A null image here means the allocation failed.
    if (image.isNull()) {
        *error = QStringLiteral("not enough memory for the picture");
        return {};
    }
    // The white background shows wherever the SVG draws nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

QByteArray emfToSvg(const QByteArray &data, QString *error)
{
    // The library trusts the header's sizes and offsets.
    if (!checkEnhanced(data, error))
        return {};
    generatorOptions options{};
    options.nameSpace = nullptr;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = 0;
    options.imgHeight = 0;
    char *out = nullptr;
    size_t length = 0;
    QByteArray copy = data; // the converter takes a writable buffer
    const int ok = emf2svg(copy.data(), size_t(copy.size()), &out, &length, &options);
    // Ownership is taken before the result is checked, so the buffer is freed with std::free on
    // failure too.
    std::unique_ptr<char, decltype(&std::free)> owner(out, &std::free);
    if (!ok || !out) {
        *error = QStringLiteral("the enhanced metafile is damaged");
        return {};
    }
    return QByteArray(out, qsizetype(length));
}
#endif

#ifdef VELLORA_HAVE_LIBWMF
// A FILE that writes into memory: the raster device writes only to a FILE.
class MemoryFile
{
public:
    MemoryFile() : m_file(open_memstream(&m_data, &m_size)) {}
    ~MemoryFile()
    {
        close();
        std::free(m_data);
    }
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;
    FILE *file() const { return m_file; }
    QByteArray take()
    {
        close();
        // The stream is closed first because open_memstream updates m_data and m_size only on a
        // flush or close; null data gives an empty array.
        return m_data ? QByteArray(m_data, qsizetype(m_size)) : QByteArray();
    }

private:
    void close()
    {
        if (m_file)
            std::fclose(m_file);
        m_file = nullptr;
    }
    char *m_data = nullptr;
    size_t m_size = 0;
    // Declared after m_data and m_size so that their initialisers run before the constructor's
    // open_memstream fills them in, not after it.
    FILE *m_file;
};

// libwmf's raster device keeps the colours exactly (its SVG writer rounds them to names).
QImage renderWmf(const QByteArray &data, QString *error)
{
    wmfAPI_Options options{};
    options.function = wmf_gd_function;
    wmfAPI *api = nullptr;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG,
                       &options) != wmf_E_None) {
        // A failed creation may still hand back an API, which is destroyed here because the owner
        // below does not exist yet.
        if (api)
            wmf_api_destroy(api);
        *error = QStringLiteral("the metafile library did not start");
        return {};
    }
    // Every buffer the library hands out belongs to the API and goes with it.
    std::unique_ptr<wmfAPI, decltype(&wmf_api_destroy)> owner(api, &wmf_api_destroy);
    QByteArray copy = data;
    QByteArray png;
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size())) == wmf_E_None) {
        unsigned int width = 0;
        unsigned int height = 0;
        // The size is taken at 96 dots per inch; a zero or oversized result skips playing and
        // leaves png empty.
        if (wmf_scan(api, 0, &bbox) == wmf_E_None
            && wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None && width && height
            && !tooLarge(width, height)) {
            wmf_gd_t *device = WMF_GD_GetData(api);
            device->type = wmf_gd_png;
            device->bbox = bbox;
            device->width = width;
            device->height = height;
            MemoryFile out;
            if (out.file()) {
                device->file = out.file();
                device->flags |= WMF_GD_OUTPUT_FILE;
                const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
                // The device's file pointer is cleared before take closes the stream.
                device->file = nullptr;
                png = out.take();
                if (!played)
                    png.clear();
            }
        }
        // Closed only when the open succeeded.
        wmf_mem_close(api);
    }
    QImage image;
    // Every failure above ends as an empty PNG, which gets this one message.
    if (png.isEmpty() || !image.loadFromData(png, "PNG"))
        *error = QStringLiteral("the metafile is damaged");
    return image;
}
#endif

} // namespace

// error starts as the not-supported message, so a kind whose library is not built in returns a
// null image with it; each library path overwrites it on failure.
QImage decode(const QByteArray &data, Kind kind, QString *error)
{
    *error = QStringLiteral("metafiles cannot be read on this installation");
#ifdef VELLORA_HAVE_EMF2SVG
    if (kind == Kind::Enhanced) {
        const QByteArray svg = emfToSvg(data, error);
        return svg.isEmpty() ? QImage() : renderSvg(svg, error);
    }
#endif
#ifdef VELLORA_HAVE_LIBWMF
    if (kind == Kind::Windows)
        return renderWmf(data, error);
#endif
    Q_UNUSED(data);
    Q_UNUSED(kind);
    return {};
}

} // namespace plat::Metafile
