#pragma once

#include <QPoint>
#include <functional>

class QObject;
class QWidget;

namespace plat {

// A control that drags of the program's own controls can be dropped on. It is a target only
// while OnDragOver is set; the drag manager finds it under the mouse.
class DropTarget
{
public:
    DropTarget() = default;
    virtual ~DropTarget();
    DropTarget(const DropTarget &) = delete;
    DropTarget &operator=(const DropTarget &) = delete;

    // `accept` starts true; clearing it refuses the drop. `pos` is in client coordinates.
    std::function<void(QObject *source, QPoint pos, bool &accept)> OnDragOver;
    std::function<void(QObject *source, QPoint pos)> OnDragDrop;

    bool isDropTarget() const { return bool(OnDragOver); }
    // Run the events under the application's exception guard; a failing OnDragOver refuses.
    bool dragOver(QObject *source, QPoint pos);
    void dragDrop(QObject *source, QPoint pos);

    // The widget whose coordinates the events' points are in.
    virtual QWidget *dropClient() = 0;
};

} // namespace plat
