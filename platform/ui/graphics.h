#pragma once

// The display's drawing code (this file, graphicspath, the glyph* files, arearaster,
// faceoutlines) uses a few words of its own:
// - painter: Qt's raster painter (QPainter on a QImage), which every faster way of drawing
//   here is held against, pixel for pixel.
// - placed glyph: one glyph of a string as a path keeps it (PlacedGlyph): its face and index,
//   its scale from font units and its pen position on the baseline in pixels.
// - phase: where a pen position falls within its pixel, in sixteenths across and down; a
//   glyph's coverage image is rendered once per phase and composed at whole pixels.
// - band: a run of whole rows of the target that one thread draws alone; bands do not overlap,
//   so drawing them at once gives the pixels of drawing them one after the other.

#include "glyphimages.h"
#include "graphicspath.h"

#include <QImage>
#include <QList>
#include <QPainter>

#include <functional>

namespace plat {

// A drawing surface on a picture in memory, with the outline and picture operations a
// display needs. Default settings draw pictures smoothly and paths without anti-aliasing.
class Graphics final
{
public:
    enum class Smoothing { Default, AntiAlias };
    // How anti-aliased outlines of strings reach the pixels, for the whole program: composed
    // from glyph images (the program's way), or painted from the whole outline (what the glyph
    // images are checked against).
    enum class TextRendering { GlyphImages, Outlines };
    static void setTextRendering(TextRendering mode);

    explicit Graphics(QImage &target);
    ~Graphics();
    Graphics(const Graphics &) = delete;
    Graphics &operator=(const Graphics &) = delete;

    void setSmoothing(Smoothing mode);
    void drawPath(const Pen &pen, const GraphicsPath &path);
    void fillPath(const QColor &brush, const GraphicsPath &path);
    // The picture stretched into the rectangle; the aspect ratio is not kept. An opaque picture
    // over the whole target is stretched once per picture and size and copied after that,
    // together with the glyphs drawn over it (when the surface ends or before other drawing).
    void drawImage(const QImage &picture, const QRectF &target);
    // Stretches the picture now for a later drawImage over the whole of a target of that size
    // and format, which then only copies it. Any thread may call it; the stretch runs on that
    // thread alone, leaving the other processors to the user interface.
    static void prepareImage(const QImage &picture, QSize size, QImage::Format format);
    static bool imagePrepared(const QImage &picture, QSize size, QImage::Format format);

private:
    using Paint = std::function<void(QPainter &painter, const QPainterPath &shape)>;
    // Paints each shape in horizontal bands of the target at once; bands are apart, so the
    // result is that of painting the shapes one after the other.
    void paintInBands(const QList<QPainterPath> &shapes, qreal reach, const Paint &paint);
    void stretch(const QImage &picture, const QRectF &target);
    // The picture stretched over a whole target of that size and format, made on first use.
    static QImage stretchedOnce(const QImage &picture, QSize size, QImage::Format format, bool serial);
    bool composesGlyphs(const QColor &color) const;

    // Glyph images are composed together, band by band, over the picture drawn before them,
    // when the surface ends or before any other drawing on it.
    void flush();

    QImage &m_target;
    bool m_antiAlias = false;
    bool m_serial = false; // bands painted one after the other on the calling thread
    QList<GlyphImages::Pass> m_pending;
    QImage m_underlay; // the stretched picture to copy before the glyphs, if any
};

} // namespace plat
