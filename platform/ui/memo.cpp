#include "memo.h"

#include "application.h"

#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextOption>

namespace plat {

namespace {

// Breaking a line anywhere takes the text engine minutes on a line of a million characters
// with no break opportunity; such a line is broken at word boundaries only, and runs on.
constexpr qsizetype kLongestWrappedAnywhere = 10'000;

bool holdsLongLine(QStringView text)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        if (end - start > kLongestWrappedAnywhere)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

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
    m_hasLines = !text.isEmpty();
    const QTextOption::WrapMode wrap = holdsLongLine(text) ? QTextOption::WordWrap
                                                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (wordWrapMode() != wrap) {
        clear(); // not laid out again in the other mode first
        setWordWrapMode(wrap);
    }
    setPlainText(text);
}

void Memo::appendLine(const QString &line)
{
    const QScopedValueRollback guard(m_loading, true);
    if (holdsLongLine(line))
        setWordWrapMode(QTextOption::WordWrap);
    if (m_hasLines) {
        m_shown += QStringLiteral("\r\n");
        // A cursor of its own: appendPlainText would scroll a memo shown to its end.
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertBlock();
        end.insertText(line);
    } else {
        setPlainText(line);
    }
    m_shown += line;
    m_hasLines = true;
}

void Memo::caretToStart()
{
    moveCursor(QTextCursor::Start);
    ensureCursorVisible();
}

void Memo::setCentred(bool on)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(on ? Qt::AlignHCenter : Qt::AlignLeft);
    document()->setDefaultTextOption(option);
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
