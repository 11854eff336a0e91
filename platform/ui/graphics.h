#pragma once

#include "graphicspath.h"

#include <QImage>
#include <QPainter>

namespace plat {

// A drawing surface on a picture in memory, with the outline and picture operations a
// display needs. Default settings draw pictures smoothly and paths without anti-aliasing.
class Graphics final
{
public:
    enum class Smoothing { Default, AntiAlias };

    explicit Graphics(QImage &target);

    void setSmoothing(Smoothing mode);
    void drawPath(const Pen &pen, const GraphicsPath &path);
    void fillPath(const QColor &brush, const GraphicsPath &path);
    // The picture stretched into the rectangle; the aspect ratio is not kept.
    void drawImage(const QImage &picture, const QRectF &target);

private:
    QPainter m_painter;
};

} // namespace plat
