#pragma once

#include "graphicspath.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPen>

#include <utility>
#include <vector>

namespace plat {

// What both ways of drawing an outline share (with the drawing threads, glyphthreads.h): the
// path's figures (each move-to starts one, in order) and the pen as the painter takes it.
QList<QPainterPath> figures(const QPainterPath &path);
QPen qtPen(const Pen &pen);

// Glyphs drawn from anti-aliased coverage images that are rendered once per face, glyph, em
// size and sub-pixel phase, and composed at every draw: a draw pays for stroking and filling
// each distinct glyph once, not each glyph it shows. Each image holds the area of each pixel
// that the glyph's outline (or its stroke) covers at that phase, as the painter computes it,
// so a composed string matches the string's outline drawn by the painter within the phase's
// rounding (a sixteenth of a pixel either way).
namespace GlyphImages {

// For each row of a picture, the columns a draw wrote to, begin and end (none when begin >= end).
using RowSpans = std::vector<std::pair<int, int>>;

// The pictures the compositing writes to (32 bits a pixel, premultiplied or without alpha) and
// the colours it blends (opaque ones).
bool canCompose(const QImage &target, const QColor &color);
// Every glyph's outline stroked with a pen (a width above 0: the outline is stroked figure by
// figure, as the painter strokes a path's figures one after the other), or with no pen every
// glyph's outline filled (alternate rule within the glyph); in one colour.
struct Pass
{
    QList<PlacedGlyph> glyphs;
    float penWidth = 0;
    LineJoin join = LineJoin::Round;
    QColor color;
};

// A picture of the target's size and format that the target's rows are copied from, band by
// band just before the glyphs are composed on them: only the columns changed holds for a row
// when onlyChanged, the whole row otherwise.
struct Underlay
{
    const QImage *picture = nullptr;
    bool onlyChanged = false;
};

// The passes over the target, each glyph over the ones before it, each pass over the passes
// before it. Where changed is given, the columns written are added to it (a row each); with
// an underlay, each row's columns are those of the glyphs alone.
void compose(QImage &target, const QList<Pass> &passes, RowSpans *changed = nullptr, const Underlay &underlay = {});

// The images kept, in bytes. The cache holds what the draws of the run asked for and lets go
// of images no recent draw used once it holds more than a few megabytes.
qsizetype cachedBytes();
// Forgets every image: the next draw renders its glyphs again.
void clear();

// One row of a colour blended over 32-bit pixels by coverage, the way the compositing does it,
// by each of its ways; false for a way this processor lacks. All ways give the same pixels.
enum class Blend { Widest, FourAtATime, OneAtATime };
bool blendRow(quint32 *row, const uchar *coverage, int n, quint32 color, Blend blend);

} // namespace GlyphImages
} // namespace plat
