#pragma once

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

    explicit Graphics(QImage &target);

    void setSmoothing(Smoothing mode);
    void drawPath(const Pen &pen, const GraphicsPath &path);
    void fillPath(const QColor &brush, const GraphicsPath &path);
    // The picture stretched into the rectangle; the aspect ratio is not kept.
    void drawImage(const QImage &picture, const QRectF &target);

private:
    using Paint = std::function<void(QPainter &painter, const QPainterPath &shape)>;
    // Paints each shape in horizontal bands of the target at once; bands are apart, so the
    // result is that of painting the shapes one after the other.
    void paintInBands(const QList<QPainterPath> &shapes, qreal reach, const Paint &paint);

    QImage &m_target;
    bool m_antiAlias = false;
};

} // namespace plat
