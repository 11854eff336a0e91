/*
 * A borderless frame that hands its children to an AlignLayout, either docked by alignment or
 * placed at a fixed rectangle. It can also paint a background colour and a centred caption. The
 * OnResize and left double-click callbacks run through Application::guard after the base handler.
 */
#include "panel.h"

#include "application.h"

#include <QMouseEvent>
#include <QPainter>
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
    // Qt hides a widget when setParent gives it a new parent, so the child is shown again after
    // the layout takes it.
    child->show();
}

void Panel::place(QWidget *child, const QRect &geometry, bool anchorRight, int designedWidth)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    // The geometry is set before the layout takes the child with Align::None, so the layout starts
    // from the designed rectangle; designedWidth goes to anchorRight unchanged.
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
    // Without autoFillBackground the palette's Window colour is not painted, so the colour would
    // not show.
    setAutoFillBackground(true);
}

void Panel::relayout()
{
    // Cached layout data is dropped first, so setGeometry lays every child out again in the
    // contents rectangle.
    m_layout->invalidate();
    m_layout->setGeometry(contentsRect());
}

void Panel::setCaption(const QString &caption)
{
    m_caption = caption;
    // The accessible name follows the caption only while it is empty or still equals the object
    // name, so a name set elsewhere is kept.
    if (accessibleName().isEmpty() || accessibleName() == objectName())
        setAccessibleName(caption);
    update();
}

void Panel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // The caption is drawn after the frame, centred on one line; the children are separate widgets
    // and paint over it.
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

void Panel::mouseDoubleClickEvent(QMouseEvent *event)
{
    QFrame::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        Application::guard(OnDblClick);
}

void Panel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (OnResize)
        Application::guard(OnResize);
}

} // namespace plat
