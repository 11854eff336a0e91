#include "memo.h"

#include <QScopedValueRollback>

namespace plat {

Memo::Memo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setScrollBars(ScrollBars::None);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_edited = true;
    });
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
    // The document splits paragraphs at CR LF, CR and LF alike, so its text cannot give the
    // value back; toPlainText() would also flatten no-break and line separators.
    if (!m_edited)
        return m_shown;
    return document()->toRawText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void Memo::setText(const QString &text)
{
    const QScopedValueRollback guard(m_loading, true);
    m_shown = text;
    m_edited = false;
    setPlainText(text);
}

void Memo::caretToStart()
{
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

} // namespace plat
