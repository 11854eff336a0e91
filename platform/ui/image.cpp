#include "image.h"

#include "application.h"

#include <QMouseEvent>
#include <QPainter>

namespace plat {

Image::Image(QWidget *parent)
    : QWidget(parent)
{
}

Image::~Image() = default;

void Image::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void Image::clearPicture()
{
    m_picture = QImage();
    update();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void Image::setProportional(bool on)
{
    m_proportional = on;
    update();
}

void Image::setCenter(bool on)
{
    m_center = on;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect target(QPoint(0, 0), m_picture.size());
    if (m_stretch) {
        target = rect();
        if (m_proportional) {
            const QSize fitted = m_picture.size().scaled(size(), Qt::KeepAspectRatio);
            target = QRect(QPoint(0, 0), fitted);
        }
    }
    if (m_center)
        target.moveCenter(rect().center());
    painter.drawImage(target, m_picture);
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick)
        Application::guard(OnClick);
}

void Image::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        Application::guard(OnDblClick);
}

} // namespace plat
