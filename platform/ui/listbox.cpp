/*
 * A QListWidget of strings that passes clicks, double clicks, key presses and mouse presses to
 * std::function callbacks, each run through Application::guard. In the owner-drawn style, a
 * delegate asks OnMeasureItem for each row's height and lets OnDrawItem paint the row on a painter
 * that is already set up. Moving or deleting a row clears the selection when that row was current
 * or selected. beginUpdate and endUpdate nest through a counter, and a drag starts through
 * DragManager from the global point of the last press.
 */
#include "listbox.h"

#include "application.h"
#include "dragmanager.h"
#include "stylemanager.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace plat {
namespace {

// Hands the rows of an owner-drawn list to its OnMeasureItem and OnDrawItem.
class OwnerDrawDelegate final : public QStyledItemDelegate
{
public:
    explicit OwnerDrawDelegate(ListBox *list)
        : QStyledItemDelegate(list)
        , m_list(list)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The font height is the default; OnMeasureItem may change it through its reference, and a
        // negative result is clamped to 0 below.
        int height = m_list->fontMetrics().height();
        if (m_list->OnMeasureItem)
            Application::guard([&] { m_list->OnMeasureItem(index.row(), height); });
        // The width is at least the viewport's, so each row spans the whole list.
        return {qMax(option.rect.width(), m_list->viewport()->width()), qMax(height, 0)};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        ListDrawState state;
        state.selected = option.state.testFlag(QStyle::State_Selected);
        state.focused = option.state.testFlag(QStyle::State_HasFocus);
        const QPalette &palette = m_list->palette();
        // Saving and restoring the painter keeps whatever the callback changed (pen, brush, clip)
        // from reaching the focus rectangle or later rows.
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(m_list->font());
        // The brush and pen are only prepared here; OnDrawItem does all the filling and drawing
        // itself.
        painter->setBrush(state.selected ? palette.highlight() : palette.base());
        painter->setPen(state.selected ? palette.highlightedText().color() : palette.text().color());
        if (m_list->OnDrawItem)
            Application::guard([&] { m_list->OnDrawItem(*painter, index.row(), option.rect, state); });
        painter->restore();
        // The plain look marks the focused row; the visual styles do not.
        if (state.focused && StyleManager::instance().activeStyleName() == QLatin1String("Windows")) {
            QStyleOptionFocusRect focus;
            focus.initFrom(m_list);
            focus.rect = option.rect;
            focus.backgroundColor = palette.base().color();
            m_list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_list);
        }
    }

private:
    ListBox *m_list;
};

} // namespace

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    // Single selection means selectedIndex() sees at most one selected item.
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QAbstractItemView::clicked, this, [this] {
        if (OnClick)
            Application::guard(OnClick);
    });
}

ListBox::~ListBox() = default;

QStringList ListBox::items() const
{
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << item(i)->text();
    return result;
}

void ListBox::addItemText(const QString &text)
{
    addItem(text);
}

QString ListBox::itemText(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

int ListBox::selectedIndex() const
{
    const QList<QListWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::setItemText(int index, const QString &text)
{
    if (QListWidgetItem *it = item(index))
        it->setText(text);
}

void ListBox::setItems(const QStringList &texts)
{
    clear();
    addItems(texts);
}

void ListBox::setFontColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

void ListBox::setListStyle(ListBoxStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    // The delegate being replaced is deleted later, and only when the list owns it, because the
    // view may still use it while the current event runs. A delegate owned elsewhere is left
    // alone.
    QAbstractItemDelegate *old = itemDelegate();
    if (style == ListBoxStyle::OwnerDrawVariable) {
        setItemDelegate(new OwnerDrawDelegate(this));
        // Rows stretch across the list, as an owner-drawn row's rectangle does.
        setResizeMode(QListView::Adjust);
    } else {
        setItemDelegate(new QStyledItemDelegate(this));
    }
    if (old && old->parent() == this)
        old->deleteLater();
}

void ListBox::beginDrag()
{
    DragManager::instance().beginDrag(this, m_pressGlobal);
}

int ListBox::itemAtPos(QPoint pos, bool existing) const
{
    const QModelIndex index = indexAt(pos);
    if (index.isValid())
        return index.row();
    // When `existing` is false, a point over no row gives count(); with 3 rows that is 3, the
    // place after the last row.
    return existing ? -1 : count();
}

void ListBox::moveItem(int from, int to)
{
    // A `from` out of range, or equal to `to`, changes nothing.
    if (from < 0 || from >= count() || from == to)
        return;
    const bool wasCurrent = currentRow() == from;
    QListWidgetItem *moved = takeItem(from);
    // Only the text is carried over to the new row; the taken item is destroyed.
    const QString text = moved->text();
    delete moved;
    // `to` is checked after the removal, so the count is one less: with 5 rows, moving row 1 to 4
    // leaves 4 rows and appends it. A negative `to` also appends.
    if (to < 0 || to > count())
        addItem(text);
    else
        insertItem(to, text);
    // As when it was deleted: the row that left its place is no longer selected.
    if (wasCurrent) {
        setCurrentRow(-1);
        clearSelection();
    }
}

void ListBox::deleteItem(int index)
{
    // A deleted selected row leaves no selection; the view would otherwise pass it on.
    const bool wasSelected = isSelected(index) || currentRow() == index;
    // For an index out of range, takeItem returns null and the delete does nothing.
    delete takeItem(index);
    if (wasSelected) {
        setCurrentRow(-1);
        clearSelection();
    }
}

bool ListBox::isSelected(int index) const
{
    const QListWidgetItem *it = item(index);
    return it && it->isSelected();
}

void ListBox::beginUpdate()
{
    // Only the outermost begin turns updates off and only the matching last end turns them on; an
    // end without a begin is ignored.
    if (m_updateLock++ == 0)
        setUpdatesEnabled(false);
}

void ListBox::endUpdate()
{
    if (m_updateLock > 0 && --m_updateLock == 0)
        setUpdatesEnabled(true);
}

QWidget *ListBox::dropClient()
{
    // Drops go to the viewport because it, not the list frame, receives the mouse events over the
    // rows.
    return viewport();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        Application::guard(OnDblClick);
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    // The press point is stored before any handler runs, so a beginDrag called from OnMouseDown
    // starts from this press.
    m_pressGlobal = event->globalPosition().toPoint();
    QListWidget::mousePressEvent(event);
    // OnMouseDown runs after the base handler, so the selection already reflects the press.
    if (OnMouseDown)
        Application::guard([&] { OnMouseDown(event->button(), event->modifiers(), event->position().toPoint()); });
    // An automatic drag starts only after OnMouseDown has run.
    if (m_dragMode == DragMode::Automatic && event->button() == Qt::LeftButton)
        beginDrag();
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    // OnKeyDown sees the key before the list acts on it, with the current row still unchanged.
    if (OnKeyDown)
        Application::guard([&] { OnKeyDown(event->key(), event->modifiers()); });
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // OnClick fires only when the key moved the current row to a real row.
    if (OnClick && currentRow() != before && currentRow() >= 0)
        Application::guard(OnClick);
}

} // namespace plat
