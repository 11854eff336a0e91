/*
 * Builds menus whose entries run Action objects. addActionMenu turns each MenuItem into an entry
 * that takes the action's text and picture unless the item names its own, and item finds an entry
 * again by the visible text of its menu and its own.
 */
#include "menubar.h"

#include "action.h"
#include "imagelist.h"

#include <QMenu>

namespace plat {

MenuBar::MenuBar(QWidget *parent)
    : QMenuBar(parent)
{
    // Keeps the bar inside the window as an ordinary widget rather than handing it to a
    // platform-wide menu.
    setNativeMenuBar(false);
}

MenuBar::~MenuBar() = default;

void MenuBar::addActionMenu(const QString &caption, const std::vector<MenuItem> &items, const ImageList *images)
{
    QMenu *menu = addMenu(caption);
    menu->setObjectName(caption);
    for (const MenuItem &item : items) {
        QAction *entry = menu->addAction(item.caption.isEmpty() ? item.action->text() : item.caption);
        // An item's index of -1 falls back to the action's; when both are negative, or no image
        // list is given, the entry gets no icon.
        const int picture = item.imageIndex >= 0 ? item.imageIndex : item.action->imageIndex();
        if (images && picture >= 0)
            entry->setIcon(images->icon(picture));
        entry->setToolTip(item.action->shortHint());
        Action *target = item.action;
        // The action is the connection's context object, so the connection ends when the action is
        // destroyed; every item needs a non-null action, as its hint is always read.
        connect(entry, &QAction::triggered, target, [target] { target->execute(); });
    }
}

QAction *MenuBar::item(const QString &menuCaption, const QString &itemCaption) const
{
    for (QAction *top : actions()) {
        if (top->text() != menuCaption || !top->menu())
            continue;
        // Only a menu's direct entries are searched, and the first entry whose text matches wins.
        for (QAction *entry : top->menu()->actions())
            if (entry->text() == itemCaption)
                return entry;
    }
    return nullptr;
}

} // namespace plat
