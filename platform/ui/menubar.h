#pragma once

#include <QMenuBar>
#include <QString>
#include <vector>

namespace plat {

class Action;
class ImageList;

struct MenuItem
{
    Action *action;
    QString caption;     // empty: the action's
    int imageIndex = -1; // -1: the action's
};

// The main menu bar: menus of items that run actions, each item with its own caption and
// picture where it names one.
class MenuBar final : public QMenuBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuBar)

public:
    explicit MenuBar(QWidget *parent = nullptr);
    ~MenuBar() override;

    void addActionMenu(const QString &caption, const std::vector<MenuItem> &items, const ImageList *images);
    // The item of the named menu with the given caption (for tests and automation).
    QAction *item(const QString &menuCaption, const QString &itemCaption) const;
};

} // namespace plat
