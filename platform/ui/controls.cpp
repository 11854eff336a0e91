#include "controls.h"

#include "application.h"

#include <QKeyEvent>

#include <limits>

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

void Button::setImages(const QPixmap &picture, const QPixmap &hot)
{
    m_picture = picture;
    m_hot = hot;
    setIconSize(picture.size());
    showImage(underMouse());
}

// The icon holds one picture at a time: the styles draw an icon's active picture for a button
// with keyboard focus, not for one under the pointer.
void Button::showImage(bool hot)
{
    m_hotShown = hot && !m_hot.isNull();
    setIcon(QIcon(m_hotShown ? m_hot : m_picture));
}

void Button::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    if (!m_hot.isNull())
        showImage(true);
}

void Button::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    if (m_hotShown)
        showImage(false);
}

Edit::Edit(QWidget *parent)
    : QLineEdit(parent)
{
    // QLineEdit's default of 32767 characters would cut a longer text without a word.
    setMaxLength(std::numeric_limits<int>::max());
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
