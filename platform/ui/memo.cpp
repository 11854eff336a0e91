#include "memo.h"

#include <QScopedValueRollback>

namespace plat {

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setScrollBars(ScrollBars::None);
}

Memo::~Memo() = default;

void Memo::setScrollBars(ScrollBars bars)
{
    m_scrollBars = bars;
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

QString Memo::text() const
{
    return toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void Memo::setText(const QString &text)
{
    const QScopedValueRollback guard(m_loading, true);
    setPlainText(text);
}

void Memo::caretToStart()
{
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

} // namespace plat
