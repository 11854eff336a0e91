#include "controls.h"

#include "application.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace plat {

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
    setAccessibleName(caption);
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

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setScrollBars(false, false);
}

Memo::~Memo() = default;

void Memo::setScrollBars(bool horizontal, bool vertical)
{
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

QString Memo::shownText() const
{
    // The blocks' own text: toPlainText() would turn no-break spaces into spaces.
    QStringList lines;
    for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next())
        lines << b.text();
    return lines.join(QStringLiteral("\r\n"));
}

QString Memo::text() const
{
    const QString shown = shownText();
    return shown == m_givenShown ? m_given : shown;
}

void Memo::setText(const QString &text)
{
    setPlainText(text);
    m_given = text;
    m_givenShown = shownText();
}

void Memo::setLines(const QStringList &lines)
{
    setText(lines.join(QStringLiteral("\r\n")));
}

} // namespace plat
