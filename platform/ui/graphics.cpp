#include "graphics.h"

namespace plat {

namespace {

QPen qtPen(const Pen &pen)
{
    QPen result(pen.color, pen.width, Qt::SolidLine, Qt::FlatCap);
    switch (pen.join) {
    case LineJoin::Bevel:
        result.setJoinStyle(Qt::BevelJoin);
        break;
    case LineJoin::Round:
        result.setJoinStyle(Qt::RoundJoin);
        break;
    case LineJoin::Miter:
        result.setJoinStyle(Qt::MiterJoin);
        result.setMiterLimit(10.0);
        break;
    }
    return result;
}

} // namespace

Graphics::Graphics(QImage &target)
    : m_painter(&target)
{
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

void Graphics::setSmoothing(Smoothing mode)
{
    m_painter.setRenderHint(QPainter::Antialiasing, mode == Smoothing::AntiAlias);
}

void Graphics::drawPath(const Pen &pen, const GraphicsPath &path)
{
    if (m_painter.isActive() && !path.isEmpty())
        m_painter.strokePath(path.painterPath(), qtPen(pen));
}

void Graphics::fillPath(const QColor &brush, const GraphicsPath &path)
{
    if (m_painter.isActive() && !path.isEmpty())
        m_painter.fillPath(path.painterPath(), brush);
}

void Graphics::drawImage(const QImage &picture, const QRectF &target)
{
    if (m_painter.isActive() && !picture.isNull())
        m_painter.drawImage(target, picture);
}

} // namespace plat
