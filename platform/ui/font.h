#pragma once

#include <QColor>
#include <QFont>

namespace plat {

// A face with its colour, as the canvas and the controls' font properties carry it.
class Font
{
public:
    // The class library's default: Tahoma, 11 pixels, window text colour.
    Font();
    Font(const QFont &face, const QColor &color);

    QFont face;
    QColor color;

    bool operator==(const Font &other) const { return face == other.face && color == other.color; }
};

} // namespace plat
