/*
 * Keeps one entry per child, pairing its layout item with an alignment and an optional right gap.
 * addControl, setAlign and anchorRight edit the entries and invalidate the layout. setGeometry
 * places every visible child by carving strips off a shrinking free rectangle. The layout reports
 * no size of its own, so it never holds the parent to a minimum.
 */
#include "alignlayout.h"

#include <QWidget>

#include <vector>

namespace plat {

AlignLayout::AlignLayout(QWidget *parent)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

AlignLayout::~AlignLayout()
{
    // The layout deletes the items it holds. Deleting a QWidgetItem leaves the widget itself to
    // its parent.
    while (!m_entries.isEmpty())
        delete m_entries.takeLast().item;
}

void AlignLayout::addControl(QWidget *widget, Align align)
{
    // A widget already listed only gets its alignment changed, so it never appears twice.
    if (Entry *e = find(widget)) {
        e->align = align;
        invalidate();
        return;
    }
    addChildWidget(widget);
    m_entries.append({new QWidgetItem(widget), align});
    invalidate();
}

void AlignLayout::anchorRight(QWidget *widget, int designedParentWidth)
{
    if (Entry *e = find(widget)) {
        // A designed parent width of 400 with the control's right edge at 379 gives a gap of 20. A
        // widget not yet added is left unanchored.
        e->rightGap = designedParentWidth - widget->geometry().right() - 1;
        invalidate();
    }
}

void AlignLayout::setAlign(QWidget *widget, Align align)
{
    addControl(widget, align);
}

Align AlignLayout::alignOf(const QWidget *widget) const
{
    const Entry *e = find(widget);
    return e ? e->align : Align::None;
}

AlignLayout::Entry *AlignLayout::find(const QWidget *widget)
{
    for (Entry &e : m_entries)
        if (e.item->widget() == widget)
            return &e;
    return nullptr;
}

const AlignLayout::Entry *AlignLayout::find(const QWidget *widget) const
{
    return const_cast<AlignLayout *>(this)->find(widget);
}

void AlignLayout::addItem(QLayoutItem *item)
{
    // Items added by Qt itself get no alignment, so they keep their own geometry.
    m_entries.append({item, Align::None});
}

QLayoutItem *AlignLayout::itemAt(int index) const
{
    return index >= 0 && index < m_entries.size() ? m_entries.at(index).item : nullptr;
}

QLayoutItem *AlignLayout::takeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return nullptr;
    return m_entries.takeAt(index).item;
}

int AlignLayout::count() const
{
    return int(m_entries.size());
}

QSize AlignLayout::sizeHint() const
{
    return minimumSize();
}

QSize AlignLayout::minimumSize() const
{
    return {0, 0};
}

void AlignLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    QRect free = rect;
    // Like the class library: top strips first, then bottom, left, right, and the client
    // child last, each group in the order its children were added.
    std::vector<const Entry *> ordered;
    for (Align group : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client, Align::None})
        for (const Entry &e : m_entries)
            if (e.align == group)
                ordered.push_back(&e);
    for (const Entry *entry : ordered) {
        const Entry &e = *entry;
        QWidget *w = e.item->widget();
        // Hidden children take no space, so the next strip closes up against the previous one.
        if (!w || w->isHidden())
            continue;
        // Docked sizes come from the widget's current size, as a designer would set them.
        const QSize s = w->size();
        switch (e.align) {
        case Align::Top:
            w->setGeometry(free.left(), free.top(), free.width(), s.height());
            free.setTop(free.top() + s.height());
            break;
        case Align::Bottom:
            // With free running from y 0 to 299, a 20-high child lands on 280 to 299 and free's
            // bottom becomes 279.
            w->setGeometry(free.left(), free.bottom() - s.height() + 1, free.width(), s.height());
            free.setBottom(free.bottom() - s.height());
            break;
        case Align::Left:
            w->setGeometry(free.left(), free.top(), s.width(), free.height());
            free.setLeft(free.left() + s.width());
            break;
        case Align::Right:
            w->setGeometry(free.right() - s.width() + 1, free.top(), s.width(), free.height());
            free.setRight(free.right() - s.width());
            break;
        case Align::Client:
            // The client child takes whatever the strips left, even an empty rectangle.
            w->setGeometry(free);
            break;
        case Align::None:
            if (e.rightGap >= 0)
                w->move(rect.right() - e.rightGap - w->width() + 1, w->y());
            break;
        }
    }
}

} // namespace plat
