/*
 * Tracks one in-program drag at a time through an application-wide event filter, installed by
 * beginDrag and removed by finish. A move past the drag distance turns the armed drag into a drag,
 * asks the DropTarget under the mouse and sets an override cursor. A release over an accepting
 * target drops there; Escape or a move with no button held ends the drag. Every way out goes
 * through finish, which restores the cursor and clears the state.
 */
#include "dragmanager.h"

#include "droptarget.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace plat {

DragManager::DragManager(QObject *parent)
    : QObject(parent)
{
}

DragManager &DragManager::instance()
{
    // Lives with the application object, so a test that makes a new one gets a new manager.
    static QPointer<DragManager> manager;
    if (!manager)
        manager = new DragManager(QCoreApplication::instance());
    return *manager;
}

void DragManager::beginDrag(QWidget *source, QPoint globalStart)
{
    // Ending any earlier drag first keeps the filter installed once and restores its cursor.
    finish();
    if (!source)
        return;
    m_source = source;
    m_start = globalStart;
    m_dragging = false;
    QCoreApplication::instance()->installEventFilter(this);
}

void DragManager::beginDrag(QWidget *source)
{
    beginDrag(source, QCursor::pos());
}

void DragManager::cancel()
{
    finish();
}

DropTarget *DragManager::targetAt(QPoint globalPos, QPoint *clientPos)
{
    // Walks up from the innermost widget, so a plain child of a target still finds that target.
    for (QWidget *w = QApplication::widgetAt(globalPos); w; w = w->parentWidget()) {
        auto *target = dynamic_cast<DropTarget *>(w);
        if (target && target->isDropTarget()) {
            if (clientPos)
                *clientPos = target->dropClient()->mapFromGlobal(globalPos);
            return target;
        }
    }
    return nullptr;
}

bool DragManager::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse events reach the window first and then the widget: handle them once, at the widget.
    if (!watched->isWidgetType())
        return false;
    // The source widget was destroyed during the drag, so the filter removes itself.
    if (!m_source) {
        finish();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // A move with no button held ends the drag without a drop.
        if (mouse->buttons() == Qt::NoButton) {
            finish();
            return false;
        }
        const QPoint global = mouse->globalPosition().toPoint();
        if (!m_dragging) {
            // Example: start (100,100), mouse at (103,102) gives a Manhattan length of 5; below a
            // drag distance of 10 this is still only a press.
            if ((global - m_start).manhattanLength() < QApplication::startDragDistance())
                return false;
            m_dragging = true;
        }
        QPoint client;
        DropTarget *target = targetAt(global, &client);
        showAcceptance(target && target->dragOver(m_source, client));
        return true; // the source does not track the mouse while it is dragged
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_dragging) {
            const QPointer<QWidget> source = m_source;
            const QPoint global = mouse->globalPosition().toPoint();
            // The drop runs after finish, so its handler finds the manager idle. The source is
            // held in a QPointer because it may be gone by then.
            finish();
            QPoint client;
            DropTarget *target = targetAt(global, &client);
            if (target && source && target->dragOver(source, client))
                target->dragDrop(source, client);
        } else {
            finish();
        }
        return false;
    }
    case QEvent::KeyPress:
        if (m_dragging && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            finish();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void DragManager::showAcceptance(bool accepted)
{
    const QCursor cursor(accepted ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    if (m_cursorShown) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
        m_cursorShown = true;
    }
}

void DragManager::finish()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    if (m_cursorShown) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorShown = false;
    }
    m_source = nullptr;
    m_dragging = false;
}

} // namespace plat
