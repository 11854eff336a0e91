/*
 * Collapsible panels, each with a painted caption header and chevron, stacked from the top inside
 * a scrolling group. A panel's constructor registers it with its group, which moves it into the
 * content widget ahead of a stretch; collapsing and expanding set the panel's fixed height and its
 * client's visibility. The group takes released panels out of the stack and keeps them hidden in a
 * spare list, from which reusePanel puts them back at the end. Each side clears its link to the
 * other when destroyed, so a panel and a group can go in either order.
 */
#include "categorypanel.h"

#include "application.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace plat {

namespace {
// A collapsed panel is exactly this tall, and the client starts this far down.
constexpr int HeaderHeight = 24;
// The distance of one line step of the scroll bar.
constexpr int LineStep = 8;
} // namespace

CategoryPanel::CategoryPanel(CategoryPanelGroup *group)
    : QFrame(nullptr)
    , m_group(group)
{
    setFrameShape(QFrame::NoFrame);
    group->addPanel(this);
    // The panel already stands in the group's layout when its height is first set.
    applyHeight();
}

CategoryPanel::~CategoryPanel()
{
    // m_group is null once the group is gone; otherwise the panel is removed from both lists so
    // the group holds no pointer to it.
    if (m_group) {
        m_group->m_panels.removeOne(this);
        m_group->m_spare.removeOne(this);
    }
}

int CategoryPanel::headerHeight()
{
    return HeaderHeight;
}

void CategoryPanel::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void CategoryPanel::setPanelHeight(int height)
{
    m_height = height;
    applyHeight();
}

void CategoryPanel::setClient(QWidget *client)
{
    m_client = client;
    // Reparenting makes the panel own the client; its visibility follows the collapsed state.
    client->setParent(this);
    client->setVisible(!m_collapsed);
    // Sized to the panel as it stands now; resizeEvent keeps it in step later.
    client->setGeometry(0, HeaderHeight, width(), qMax(0, height() - HeaderHeight));
}

void CategoryPanel::collapse()
{
    if (m_collapsed)
        return;
    m_collapsed = true;
    applyHeight();
    // Called only when the panel actually goes from expanded to collapsed, never on expand, and
    // through Application::guard.
    if (OnCollapse)
        Application::guard(OnCollapse);
}

void CategoryPanel::expand()
{
    if (!m_collapsed)
        return;
    m_collapsed = false;
    applyHeight();
}

void CategoryPanel::applyHeight()
{
    // Expanded, the panel is never shorter than its header: a panel height of 10 gives 24.
    setFixedHeight(m_collapsed ? HeaderHeight : qMax(HeaderHeight, m_height));
    if (m_client)
        m_client->setVisible(!m_collapsed);
}

void CategoryPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect header(0, 0, width(), HeaderHeight);
    painter.fillRect(header, palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(header.bottomLeft(), header.bottomRight());

    // The chevron tells which way a click on the header goes.
    const int cx = width() - 16;
    const int cy = HeaderHeight / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1.5));
    // Collapsed, d is 1 and the chevron's middle lies below its ends, pointing down; expanded it
    // points up.
    const int d = m_collapsed ? 1 : -1;
    painter.drawLine(QPointF(cx - 4, cy - 2 * d), QPointF(cx, cy + 2 * d));
    painter.drawLine(QPointF(cx, cy + 2 * d), QPointF(cx + 4, cy - 2 * d));

    painter.setFont(m_group ? m_group->headerFont() : font());
    painter.setPen(palette().color(QPalette::ButtonText));
    // Inset 28 pixels on the right so the caption stops short of the chevron.
    painter.drawText(header.adjusted(6, 0, -28, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
}

void CategoryPanel::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // Toggles only on a left-button release inside the header strip and still inside the panel, so
    // a press dragged out of it does nothing.
    if (event->button() != Qt::LeftButton || event->position().y() >= HeaderHeight || !rect().contains(event->position().toPoint()))
        return;
    if (m_collapsed)
        expand();
    else
        collapse();
}

void CategoryPanel::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (m_client)
        m_client->setGeometry(0, HeaderHeight, width(), qMax(0, height() - HeaderHeight));
}

CategoryPanelGroup::CategoryPanelGroup(QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_stack(new QVBoxLayout(m_content))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->setSpacing(0);
    m_stack->addStretch(1);
    setWidget(m_content);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    verticalScrollBar()->setSingleStep(LineStep);
}

CategoryPanelGroup::~CategoryPanelGroup()
{
    // Panels in either list learn that the group is gone, so their destructors skip it.
    for (CategoryPanel *panel : std::as_const(m_panels))
        panel->m_group = nullptr;
    for (CategoryPanel *panel : std::as_const(m_spare))
        panel->m_group = nullptr;
}

void CategoryPanelGroup::addPanel(CategoryPanel *panel)
{
    panel->setParent(m_content);
    // Before the stretch, which keeps the panels at the top.
    m_stack->insertWidget(m_stack->count() - 1, panel);
    m_panels.append(panel);
    panel->show();
}

void CategoryPanelGroup::releasePanel(CategoryPanel *panel)
{
    // A panel not in the stack, one already released included, is left alone, so none enters the
    // spare list twice.
    if (!m_panels.removeOne(panel))
        return;
    m_stack->removeWidget(panel);
    panel->hide();
    // Cleared so a reused panel does not call its former handler.
    panel->OnCollapse = nullptr;
    m_spare.append(panel);
}

void CategoryPanelGroup::releaseAll()
{
    // Releasing from the back keeps the indices of the panels still to release valid.
    for (qsizetype i = m_panels.size() - 1; i >= 0; --i)
        releasePanel(m_panels.at(i));
}

CategoryPanel *CategoryPanelGroup::reusePanel()
{
    if (m_spare.isEmpty())
        return nullptr;
    CategoryPanel *panel = m_spare.takeLast();
    // Set directly so the panel comes back expanded whatever state it was released in; its client
    // stays as it was.
    panel->m_collapsed = false;
    panel->applyHeight();
    m_stack->insertWidget(m_stack->count() - 1, panel);
    m_panels.append(panel);
    panel->show();
    return panel;
}

void CategoryPanelGroup::setHeaderFont(const QFont &font)
{
    m_headerFont = font;
    // Headers read the group's font when they paint, so a repaint is enough.
    for (CategoryPanel *panel : std::as_const(m_panels))
        panel->update();
}

void CategoryPanelGroup::setTracking(bool on)
{
    verticalScrollBar()->setTracking(on);
}

void CategoryPanelGroup::scroll(Step step)
{
    // One step moves the bar by LineStep, 8 pixels.
    verticalScrollBar()->triggerAction(step == Step::LineUp ? QAbstractSlider::SliderSingleStepSub
                                                            : QAbstractSlider::SliderSingleStepAdd);
}

void CategoryPanelGroup::endScroll()
{
    viewport()->update();
}

void CategoryPanelGroup::scrollToTop()
{
    verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
}

int CategoryPanelGroup::scrollPosition() const
{
    return verticalScrollBar()->value();
}

QRect CategoryPanelGroup::clientRect() const
{
    return viewport()->geometry();
}

} // namespace plat
