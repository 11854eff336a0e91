#pragma once

#include "font.h"

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

namespace plat {

// System colours that the drawing of fixed cells and edges uses.
namespace SysColor {
inline const QColor BtnFace{240, 240, 240};
inline const QColor BtnHighlight{255, 255, 255};
inline const QColor BtnShadow{160, 160, 160};
inline const QColor Window{255, 255, 255};
inline const QColor WindowText{0, 0, 0};
inline const QColor Highlight{0, 120, 215};
inline const QColor HighlightText{255, 255, 255};
inline const QColor Green{0, 128, 0};
} // namespace SysColor

// Right and bottom of a rectangle as exclusive coordinates, the way the drawing arithmetic
// of the controls counts them (QRect::right() is inclusive).
inline int rectRight(const QRect &r) { return r.x() + r.width(); }
inline int rectBottom(const QRect &r) { return r.y() + r.height(); }
// A rectangle from left, top, exclusive right and exclusive bottom.
inline QRect ltrb(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// A drawing surface with a current brush, pen and font, over a painter that someone else
// owns for the duration of one paint.
class Canvas
{
public:
    explicit Canvas(QPainter *painter);
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    QPainter *painter() const { return m_painter; }

    QColor brushColor() const { return m_brushColor; }
    void setBrushColor(const QColor &color) { m_brushColor = color; }
    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor &color) { m_penColor = color; }
    const Font &font() const { return m_font; }
    void setFont(const Font &font) { m_font = font; }

    // Fills with the brush, without outline.
    void fillRect(const QRect &r);
    // Outline in the pen colour, interior in the brush colour; right and bottom exclusive.
    void rectangle(const QRect &r);
    // Text in the current font, clipped to r, its top-left at (x, y).
    void textRect(const QRect &r, int x, int y, const QString &text);
    void draw(int x, int y, const QPixmap &picture);
    void line(int x1, int y1, int x2, int y2); // in the pen colour, both ends included

    // A raised inner edge (light top-left, shadow bottom-right) on all four sides of r,
    // the interior filled with the button face when fill is on.
    void drawEdgeRaisedInner(const QRect &r, bool fill);

private:
    QPainter *m_painter;
    QColor m_brushColor = SysColor::Window;
    QColor m_penColor = SysColor::WindowText;
    Font m_font;
};

} // namespace plat
