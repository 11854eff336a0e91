#pragma once

#include "alignlayout.h"
#include "services.h"

#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>

class QWindow;

namespace plat {

// A top-level window of the program. The system's forms derive from it and build their
// controls in their constructors; creation handlers run afterwards (Application::create).
class Form : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Form)

public:
    enum class Position { Designed, ScreenCenter };

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    void setCaption(const QString &caption);
    QString caption() const { return windowTitle(); }
    void setClientSize(int width, int height);
    // ScreenCenter centres the window on its owner's monitor (else the primary one) at every
    // showing.
    void setPosition(Position position) { m_position = position; }
    // Centres the outer window on the monitor now, with the frame last seen, and once more as
    // soon as the window manager has framed it: before it is mapped the frame is not known.
    void centreOn(const QRect &monitor);
    // The window this one is a dialog of: it stays above its owner (transient for it).
    void setOwner(Form *owner);
    // A window that stays on top of the program's other windows.
    void setStayOnTop(bool on);
    // Tahoma at the given pixel height (the designer's negative font heights).
    void setFormFont(const QString &family, int pixelHeight, bool bold = false);

    // Modal showing through the dialogs seam; setModalResult ends it.
    ModalResult showModal();
    void setModalResult(ModalResult result);
    ModalResult modalResult() const { return m_modalResult; }

    // The client area docks its children like a panel.
    void dock(QWidget *child, Align align);
    void place(QWidget *child, const QRect &geometry, bool anchorRight = false);
    AlignLayout *alignLayout() const { return m_layout; }

    std::function<void()> OnShow;
    std::function<void()> OnClose;
    std::function<void()> OnActivate;
    // Offered every wheel turn over the window before the control under the pointer sees it;
    // setting `handled` keeps the turn from that control. The position is on the screen.
    std::function<void(Qt::KeyboardModifiers shift, int wheelDelta, QPoint mousePos, bool &handled)> OnMouseWheel;

Q_SIGNALS:
    void closed();
    void hidden();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void recentreOnFrame();

    AlignLayout *m_layout;
    QPointer<Form> m_owner;
    QPointer<QWindow> m_watchedWindow;
    QRect m_centreMonitor;
    QSize m_centredSize;
    bool m_recentrePending = false;
    QMargins m_lastFrameMargins;
    Position m_position = Position::Designed;
    ModalResult m_modalResult = ModalResult::None;
};

// Names a control for people and tools: the component name as object name, the caption
// (or else the component name) as accessible name; a label showing a text is announced by
// its text as it changes.
void nameControl(QWidget *control, const QString &componentName, const QString &caption = {});

} // namespace plat
