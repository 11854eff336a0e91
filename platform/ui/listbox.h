#pragma once

#include "droptarget.h"

#include <QListWidget>
#include <functional>

class QPainter;

namespace plat {

enum class ListBoxStyle { Standard, OwnerDrawVariable };
enum class DragMode { Manual, Automatic };

// How the platform prepared a row's drawing surface.
struct ListDrawState
{
    bool selected = false;
    bool focused = false;
};

// A list of strings with the program's events (under the exception guard).
class ListBox : public QListWidget, public DropTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListBox)

public:
    explicit ListBox(QWidget *parent = nullptr);
    ~ListBox() override;

    QStringList items() const;
    void addItemText(const QString &text);
    QString itemText(int index) const;
    int itemIndex() const { return currentRow(); }
    void setItemIndex(int index) { setCurrentRow(index); }
    // The selected row, or -1: the current row need not be selected (focus alone makes one).
    int selectedIndex() const;
    int itemCount() const { return count(); }
    // Replaces one row's text in place; the row keeps its place and selection.
    void setItemText(int index, const QString &text);
    // Replaces every row.
    void setItems(const QStringList &texts);
    // The font's colour (the text colour of rows that are not selected).
    void setFontColor(const QColor &color);

    // Owner-drawn, variable height: OnMeasureItem gives each row's height and OnDrawItem
    // draws it on a surface prepared with the list's font and, for a selected row, the
    // highlight brush and highlight text colour.
    void setListStyle(ListBoxStyle style);
    ListBoxStyle listStyle() const { return m_style; }

    // Automatic: a left press begins a drag from the list (after the press is handled) once
    // the mouse moves by the drag distance.
    void setDragMode(DragMode mode) { m_dragMode = mode; }
    DragMode dragMode() const { return m_dragMode; }
    // Arms a drag from the list from where the mouse was last pressed on it.
    void beginDrag();

    // The row under a client point: with `existing`, -1 when there is none; otherwise a point
    // below the last row gives count().
    int itemAtPos(QPoint pos, bool existing) const;
    // The row's text leaves its place and is inserted at `to` (-1: at the end), unselected.
    void moveItem(int from, int to);
    void deleteItem(int index);
    bool isSelected(int index) const;
    void beginUpdate();
    void endUpdate();

    QWidget *dropClient() override;

    // The operator chose a row: a click on a row, or a key that moved the current row.
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;
    std::function<void(int key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)> OnMouseDown;
    std::function<void(int index, int &height)> OnMeasureItem;
    std::function<void(QPainter &surface, int index, const QRect &rect, ListDrawState state)> OnDrawItem;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ListBoxStyle m_style = ListBoxStyle::Standard;
    DragMode m_dragMode = DragMode::Manual;
    QPoint m_pressGlobal;
    int m_updateLock = 0;
};

} // namespace plat
