#pragma once

#include "glyphcoverage.h"
#include "glyphimages.h"

#include <QSize>
#include <QtGlobal>

namespace plat {
namespace GlyphImages {

// Coverage images blended over 32-bit pixels, as the painter blends a solid colour's edge.
// The colour over the target's rows from top to bottom with the image's coverage.
void compose(uchar *bits, qsizetype stride, QSize size, int top, int bottom, const Coverage &c, int x0, int y0,
             quint32 color, RowSpans *changed);

} // namespace GlyphImages
} // namespace plat
