/*
 * Wraps a painter that the caller owns with a current brush colour, pen colour and font, and draws
 * filled rectangles, outlined rectangles, clipped text, pictures, lines and raised edges in
 * whole-pixel coordinates. Methods that change the painter's pen, brush, clip, font or hints save
 * and restore its state around their work, so the painter is left as it was; fillRect, draw and
 * drawEdgeRaisedInner change no state.
 */
#include "canvas.h"

#include <QPainter>

namespace plat {

Canvas::Canvas(QPainter *painter)
    : m_painter(painter)
{
}

void Canvas::fillRect(const QRect &r)
{
    // Empty or negative sizes draw nothing, which rectangle relies on when its one-pixel inset
    // leaves no interior: a 2 x 2 rectangle insets to 0 x 0.
    if (r.width() > 0 && r.height() > 0)
        m_painter->fillRect(r, m_brushColor);
}

void Canvas::rectangle(const QRect &r)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    m_painter->save();
    // Without antialiasing the cosmetic outline lands on whole pixels.
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    fillRect(r.adjusted(1, 1, -1, -1));
    m_painter->setPen(QPen(m_penColor, 0));
    m_painter->setBrush(Qt::NoBrush);
    // A cosmetic pen covers x .. x + w of drawRect: one pixel less gives the exclusive edge.
    m_painter->drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
    m_painter->restore();
}

void Canvas::textRect(const QRect &r, int x, int y, const QString &text)
{
    m_painter->save();
    m_painter->setClipRect(r, Qt::IntersectClip);
    m_painter->setFont(m_font.face);
    m_painter->setPen(m_font.color);
    const QFontMetrics metrics(m_font.face);
    // drawText takes the baseline, so adding the ascent makes y the top of the text.
    m_painter->drawText(QPoint(x, y + metrics.ascent()), text);
    m_painter->restore();
}

void Canvas::draw(int x, int y, const QPixmap &picture)
{
    m_painter->drawPixmap(x, y, picture);
}

void Canvas::line(int x1, int y1, int x2, int y2)
{
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setPen(QPen(m_penColor, 0));
    m_painter->drawLine(x1, y1, x2, y2);
    m_painter->restore();
}

void Canvas::drawEdgeRaisedInner(const QRect &r, bool fill)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The interior is filled only when there is room inside the one-pixel edge, and with the
    // button face rather than the brush.
    if (fill && r.width() > 2 && r.height() > 2)
        m_painter->fillRect(r.adjusted(1, 1, -1, -1), SysColor::BtnFace);
    // The last column and row inside r: at x 10 and width 5, right is 14.
    const int left = r.x(), top = r.y(), right = rectRight(r) - 1, bottom = rectBottom(r) - 1;
    m_painter->fillRect(QRect(left, top, r.width(), 1), SysColor::BtnHighlight);
    m_painter->fillRect(QRect(left, top, 1, r.height()), SysColor::BtnHighlight);
    // The shadow lines are drawn after the highlight lines, so they take the bottom-left and
    // top-right corner pixels where the two overlap.
    m_painter->fillRect(QRect(left, bottom, r.width(), 1), SysColor::BtnShadow);
    m_painter->fillRect(QRect(right, top, 1, r.height()), SysColor::BtnShadow);
}

} // namespace plat
