#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;

namespace plat {

class DropTarget;

// Drag and drop between the program's own controls. A source arms a drag on a mouse press;
// the drag begins once the mouse, a button held, has moved by the platform's drag distance,
// so a plain click or double-click still reaches the source. While dragging, the target
// under the mouse is asked whether it accepts; releasing the button over an accepting target
// drops there. Escape, or a release before the drag began, ends it without a drop.
class DragManager final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DragManager)

public:
    static DragManager &instance();

    void beginDrag(QWidget *source, QPoint globalStart);
    void beginDrag(QWidget *source); // from the mouse's position now
    void cancel();

    bool isArmed() const { return !m_source.isNull(); }
    bool isDragging() const { return isArmed() && m_dragging; }
    QWidget *source() const { return m_source; }

    // The drop target under a point of the screen, and that point in its client coordinates.
    static DropTarget *targetAt(QPoint globalPos, QPoint *clientPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit DragManager(QObject *parent);
    void showAcceptance(bool accepted);
    void finish();

    QPointer<QWidget> m_source;
    QPoint m_start;
    bool m_dragging = false;
    bool m_cursorShown = false;
};

} // namespace plat
