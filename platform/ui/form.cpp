#include "form.h"

#include "application.h"
#include "dialogs.h"

#include <QCloseEvent>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

namespace plat {

Form::Form(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_layout(new AlignLayout(this))
{
}

Form::~Form() = default;

void Form::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    if (accessibleName().isEmpty() || accessibleName() == objectName())
        setAccessibleName(caption);
}

void Form::setClientSize(int width, int height)
{
    resize(width, height);
}

void Form::setStayOnTop(bool on)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void Form::setFormFont(const QString &family, int pixelHeight, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    setFont(f);
}

void Form::dock(QWidget *child, Align align)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    m_layout->addControl(child, align);
    child->show();
}

void Form::place(QWidget *child, const QRect &geometry, bool anchorRight)
{
    if (child->parentWidget() != this)
        child->setParent(this);
    child->setGeometry(geometry);
    m_layout->addControl(child, Align::None);
    if (anchorRight)
        m_layout->anchorRight(child, width());
    child->show();
}

ModalResult Form::showModal()
{
    return Dialogs::showModal(*this);
}

void Form::setModalResult(ModalResult result)
{
    m_modalResult = result;
    if (result != ModalResult::None && isVisible())
        hide();
}

QSize Form::outerSize() const
{
    const QRect frame = frameGeometry();
    return frame.isValid() && frame.size() != QSize(0, 0) ? frame.size() : size();
}

void Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_position == Position::ScreenCenter) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    if (OnShow)
        Application::guard(OnShow);
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        Q_EMIT hidden();
}

void Form::closeEvent(QCloseEvent *event)
{
    if (OnClose)
        Application::guard(OnClose);
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

void Form::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && OnActivate)
        Application::guard(OnActivate);
}

void nameControl(QWidget *control, const QString &componentName, const QString &caption)
{
    control->setObjectName(componentName);
    QString accessible = caption;
    accessible.remove(QLatin1Char('&'));
    control->setAccessibleName(accessible.isEmpty() ? componentName : accessible);
}

} // namespace plat
