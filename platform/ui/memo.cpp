#include "memo.h"

#include "application.h"

#include <QMouseEvent>
#include <QScrollBar>

namespace plat {

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setColor(Qt::white);
}

Memo::~Memo() = default;

void Memo::setText(const QString &text)
{
    m_text = text;
    m_hasLines = !text.isEmpty();
    setPlainText(text);
}

void Memo::appendLine(const QString &line)
{
    if (m_hasLines) {
        m_text += QStringLiteral("\r\n");
        appendPlainText(line);
    } else {
        setPlainText(line);
    }
    m_text += line;
    m_hasLines = true;
}

void Memo::setScrollBars(ScrollBars bars)
{
    setVerticalScrollBarPolicy(bars == ScrollBars::Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void Memo::setColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

QColor Memo::color() const
{
    return palette().color(QPalette::Base);
}

void Memo::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QPlainTextEdit::mousePressEvent(event);
}

// A click is a left press and release over the control, as a double-click's second press is not.
void Memo::mouseReleaseEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseReleaseEvent(event);
    const bool click = m_pressed && event->button() == Qt::LeftButton
                       && viewport()->rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && OnClick)
        Application::guard(OnClick);
}

void Memo::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && OnDblClick)
        Application::guard(OnDblClick);
}

} // namespace plat
