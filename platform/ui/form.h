#pragma once

#include "alignlayout.h"
#include "services.h"

#include <QWidget>
#include <functional>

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
    void setPosition(Position position) { m_position = position; }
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

    // Outer size of the window (frame included), as the layout arithmetic wants it.
    QSize outerSize() const;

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

private:
    AlignLayout *m_layout;
    Position m_position = Position::Designed;
    ModalResult m_modalResult = ModalResult::None;
};

// Names a control for people and tools: the component name as object name, the caption
// (or else the component name) as accessible name.
void nameControl(QWidget *control, const QString &componentName, const QString &caption = {});

} // namespace plat
