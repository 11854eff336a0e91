#include "metafile.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <memory>

#ifdef VELLORA_HAVE_EMF2SVG
#include <emf2svg.h>
#endif
#ifdef VELLORA_HAVE_LIBWMF
#include <libwmf/api.h>
#include <libwmf/svg.h>
#endif

namespace plat {
namespace Metafile {
namespace {

QImage renderSvg(const QByteArray &svg, QString *error)
{
    QSvgRenderer renderer(svg);
    const QSize size = renderer.defaultSize();
    if (!renderer.isValid() || size.isEmpty()) {
        *error = QStringLiteral("the metafile has no picture");
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

#ifdef VELLORA_HAVE_EMF2SVG
QByteArray emfToSvg(const QByteArray &data, QString *error)
{
    // The EMF header: record type 1, then " EMF" at offset 40.
    if (data.size() < 88 || data.mid(40, 4) != QByteArrayLiteral(" EMF")) {
        *error = QStringLiteral("not an enhanced metafile");
        return {};
    }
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
    std::unique_ptr<char, decltype(&std::free)> owner(out, &std::free);
    if (!ok || !out) {
        *error = QStringLiteral("the enhanced metafile is damaged");
        return {};
    }
    return QByteArray(out, qsizetype(length));
}
#endif

#ifdef VELLORA_HAVE_LIBWMF
QByteArray wmfToSvg(const QByteArray &data, QString *error)
{
    wmfAPI_Options options{};
    options.function = wmf_svg_function;
    wmfAPI *api = nullptr;
    if (wmf_api_create(&api, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG,
                       &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        *error = QStringLiteral("the metafile library did not start");
        return {};
    }
    // Every buffer the library hands out belongs to the API and goes with it.
    std::unique_ptr<wmfAPI, decltype(&wmf_api_destroy)> owner(api, &wmf_api_destroy);
    QByteArray copy = data;
    QByteArray svg;
    wmfD_Rect bbox;
    if (wmf_mem_open(api, reinterpret_cast<unsigned char *>(copy.data()), long(copy.size())) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None) {
            wmf_svg_t *device = WMF_SVG_GetData(api);
            unsigned int width = 0;
            unsigned int height = 0;
            if (wmf_display_size(api, &width, &height, 96, 96) == wmf_E_None && width && height) {
                device->out = wmf_stream_create(api, nullptr);
                device->bbox = bbox;
                device->width = width;
                device->height = height;
                device->flags |= WMF_SVG_INLINE_IMAGES;
                const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
                char *buffer = nullptr;
                unsigned long length = 0;
                wmf_stream_destroy(api, device->out, &buffer, &length);
                if (played && buffer)
                    svg = QByteArray(buffer, qsizetype(length));
            }
        }
        wmf_mem_close(api);
    }
    if (svg.isEmpty())
        *error = QStringLiteral("the metafile is damaged");
    return svg;
}
#endif

} // namespace

bool supported(Kind kind)
{
#ifdef VELLORA_HAVE_EMF2SVG
    if (kind == Kind::Enhanced)
        return true;
#endif
#ifdef VELLORA_HAVE_LIBWMF
    if (kind == Kind::Windows)
        return true;
#endif
    Q_UNUSED(kind);
    return false;
}

QImage render(const QByteArray &data, Kind kind, QString *error)
{
    QString ignored;
    if (!error)
        error = &ignored;
    QByteArray svg;
    *error = QStringLiteral("metafiles cannot be read on this installation");
#ifdef VELLORA_HAVE_EMF2SVG
    if (kind == Kind::Enhanced)
        svg = emfToSvg(data, error);
#endif
#ifdef VELLORA_HAVE_LIBWMF
    if (kind == Kind::Windows)
        svg = wmfToSvg(data, error);
#endif
    Q_UNUSED(data);
    if (svg.isEmpty())
        return {};
    return renderSvg(svg, error);
}

} // namespace Metafile
} // namespace plat
