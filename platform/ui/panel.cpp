#include "panel.h"

#include "application.h"

#include <QPalette>

namespace plat {

Panel::Panel(QWidget *parent)
    : QFrame(parent)
    , m_layout(new AlignLayout(this))
{
    setFrameShape(QFrame::NoFrame);
}

Panel::~Panel() = default;

void Panel::dock(QWidget *child, Align align)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    m_layout->addControl(child, align);
    child->show();
}

void Panel::place(QWidget *child, const QRect &geometry, bool anchorRight, int designedWidth)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    child->setGeometry(geometry);
    m_layout->addControl(child, Align::None);
    if (anchorRight)
        m_layout->anchorRight(child, designedWidth);
    child->show();
}

void Panel::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    setAutoFillBackground(true);
}

void Panel::relayout()
{
    m_layout->invalidate();
    m_layout->setGeometry(contentsRect());
}

void Panel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (OnResize)
        Application::guard(OnResize);
}

} // namespace plat
