/*
 * Changes one control's height by vertical mouse drags. A press records the global y and the
 * starting height. Each move applies the offset, clamped between m_minSize and the parent's height
 * less m_minSize, and then lays out the parent again.
 */
#include "splitter.h"

#include <QLayout>
#include <QMouseEvent>

namespace plat {

Splitter::Splitter(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::SizeVerCursor);
}

Splitter::~Splitter() = default;

void Splitter::setControl(QWidget *resized, bool resizedIsBelow)
{
    m_resized = resized;
    m_below = resizedIsBelow;
}

void Splitter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_resized) {
        m_pressY = int(event->globalPosition().y());
        m_startHeight = m_resized->height();
    }
}

void Splitter::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressY < 0 || !m_resized)
        return;
    // Global coordinates stay steady while the splitter itself moves with the layout. With the
    // control below, dragging up 20 pixels grows a 100-pixel control to 120.
    const int delta = int(event->globalPosition().y()) - m_pressY;
    const int limit = parentWidget() ? parentWidget()->height() - m_minSize : m_startHeight;
    const int h = std::clamp(m_below ? m_startHeight - delta : m_startHeight + delta, m_minSize,
                             std::max(m_minSize, limit));
    m_resized->resize(m_resized->width(), h);
    if (QWidget *p = parentWidget(); p && p->layout())
        p->layout()->setGeometry(p->contentsRect());
}

void Splitter::mouseReleaseEvent(QMouseEvent *)
{
    // -1 marks that no drag is in progress, so later moves are ignored.
    m_pressY = -1;
}

} // namespace plat
