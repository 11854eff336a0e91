#include "listbox.h"

#include "application.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace plat {

ListBox::ListBox(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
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

void ListBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (OnDblClick)
        Application::guard(OnDblClick);
}

void ListBox::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
    if (OnMouseDown)
        Application::guard([&] { OnMouseDown(event->button(), event->modifiers(), event->position().toPoint()); });
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown)
        Application::guard([&] { OnKeyDown(event->key(), event->modifiers()); });
    QListWidget::keyPressEvent(event);
}

} // namespace plat
