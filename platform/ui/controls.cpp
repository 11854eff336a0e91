#include "controls.h"

#include "application.h"

#include <QKeyEvent>

namespace plat {

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
}

Label::~Label() = default;

Button::Button(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    QString accessible = caption;
    setAccessibleName(accessible.remove(QLatin1Char('&')));
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick)
            Application::guard(OnClick);
    });
}

Button::~Button() = default;

Edit::Edit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (OnChange)
            Application::guard(OnChange);
    });
}

Edit::~Edit() = default;

void Edit::keyPressEvent(QKeyEvent *event)
{
    if (OnKeyDown)
        Application::guard([&] { OnKeyDown(event->key(), event->modifiers()); });
    QLineEdit::keyPressEvent(event);
}

void Edit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (OnKeyUp)
        Application::guard([&] { OnKeyUp(event->key(), event->modifiers()); });
}

} // namespace plat
