/*
 * Constructs face-and-colour pairs, defaulting to 11-pixel Tahoma in the window-text colour.
 */
#include "font.h"

#include "canvas.h"

namespace plat {

Font::Font()
    : face(QStringLiteral("Tahoma"))
    , color(SysColor::WindowText)
{
    face.setPixelSize(11);
}

Font::Font(const QFont &f, const QColor &c)
    : face(f)
    , color(c)
{
}

} // namespace plat
