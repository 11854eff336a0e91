/*
 * Paints a picture, which may be lazy, at its own size from the top-left corner, or stretched over
 * the whole control, and passes clicks to callbacks through Application::guard. A lazy picture
 * that is not yet decoded and is shown smaller than its full size is painted from a copy decoded
 * at the size shown. That copy is kept together with the picture's identity, so repaints at the
 * same size decode nothing again.
 */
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
    setPicture(LazyImage(picture));
}

void Image::setPicture(const LazyImage &picture)
{
    m_picture = picture;
    // Dropping the kept copy and its identity makes the next paint decode for the new picture.
    m_shown = QImage();
    m_shownIdentity = nullptr;
    update();
}

void Image::clearPicture()
{
    setPicture(LazyImage());
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    const QSize full = m_picture.size();
    QRect target(QPoint(0, 0), full);
    if (m_stretch)
        target = rect();
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Smaller means neither side is larger than the full size and the sizes differ. A stretch that
    // enlarges either side falls through and draws the full image, which decodes it.
    const bool smaller = target.width() <= full.width() && target.height() <= full.height() && target.size() != full;
    if (!m_picture.isDecoded() && smaller && !target.isEmpty()) {
        // For example, a 4000x3000 file shown at 400x300 is decoded once at 400x300, and resizing
        // to 500x300 decodes it again at that size.
        if (m_shownIdentity != m_picture.identity() || m_shown.size() != target.size()) {
            m_shown = m_picture.scaled(target.size());
            m_shownIdentity = m_picture.identity();
        }
        painter.drawImage(target.topLeft(), m_shown);
        return;
    }
    // Once the full image is drawn, the smaller copy is no longer needed and is released.
    m_shown = QImage();
    m_shownIdentity = nullptr;
    painter.drawImage(target, m_picture.image());
}

void Image::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    // A release counts as a click only when it happens inside the control.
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
