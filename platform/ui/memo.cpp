#include "memo.h"

#include "application.h"
#include "platform/data/textlines.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextOption>

#include <algorithm>
#include <climits>

namespace plat {

namespace {

// The text engine lays a paragraph out whole, again for every caret move and paint: minutes for
// a line of a million characters with no break opportunity, seconds for a long stack of accents.
// A longer line is shown as display blocks of at most kPieceLength characters, each after the
// first marked as continuing its line; the memo's text keeps the line whole.
constexpr qsizetype kLongestLine = 10'000;
constexpr qsizetype kPieceLength = 1'000;
constexpr int kContinuesLine = 1;

bool holdsLongLine(const QList<QStringView> &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](QStringView line) { return line.size() > kLongestLine; });
}

// Where the piece of a long line from start ends: after a space near the limit if there is one,
// as a wrap would break, and never inside a surrogate pair.
qsizetype pieceEnd(QStringView line, qsizetype start)
{
    qsizetype end = start + kPieceLength;
    if (end >= line.size())
        return line.size();
    for (qsizetype i = end; i > end - kPieceLength / 4; --i) {
        if (line[i - 1].isSpace())
            return i;
    }
    if (line[end].isLowSurrogate())
        --end;
    return end;
}

// Appends line at the cursor, a long one as its pieces; the cursor's block is the line's first.
void insertLine(QTextCursor &cursor, QStringView line)
{
    if (line.size() <= kLongestLine) {
        cursor.insertText(line.toString());
        return;
    }
    for (qsizetype start = 0; start < line.size();) {
        const qsizetype end = pieceEnd(line, start);
        if (start > 0) {
            cursor.insertBlock();
            cursor.block().setUserState(kContinuesLine);
        }
        cursor.insertText(line.sliced(start, end - start).toString());
        start = end;
    }
}

// The text of the document from one position to another: a block continuing its line follows
// the one before it without a break, every other block after a break.
QString joinedText(const QTextDocument &document, int from, int to, QStringView lineBreak)
{
    QString text;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
         block = block.next()) {
        if (block.position() > from && block.userState() != kContinuesLine)
            text += lineBreak;
        const int start = std::max(from, block.position()) - block.position();
        const int end = std::min(to, block.position() + block.length() - 1) - block.position();
        if (end > start)
            text += block.text().sliced(start, end - start);
    }
    return text;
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
    connect(document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        if (m_pieced && !m_loading)
            markPieces(from, added);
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
    if (m_pieced)
        return joinedText(*document(), 0, document()->characterCount() - 1, u"\r\n");
    return document()->toRawText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void Memo::setText(const QString &text)
{
    const QScopedValueRollback guard(m_loading, true);
    m_shown = text;
    m_edited = false;
    m_hasLines = !text.isEmpty();
    QList<QStringView> lines = TextLines::split(text);
    if (!holdsLongLine(lines)) {
        setPieced(false);
        setPlainText(text);
        return;
    }
    // The memo shows a break at the very end as an empty last line.
    if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        lines.append(QStringView());
    setPieced(true);
    clear();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            cursor.insertBlock();
        insertLine(cursor, lines[i]);
    }
    cursor.endEditBlock();
    markPieces(-1, 0);
    moveCursor(QTextCursor::Start);
}

void Memo::appendLine(const QString &line)
{
    const QScopedValueRollback guard(m_loading, true);
    if (line.size() > kLongestLine)
        setPieced(true);
    if (!m_hasLines)
        clear();
    // A cursor of its own: appendPlainText would scroll a memo shown to its end.
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.beginEditBlock();
    if (m_hasLines) {
        m_shown += QStringLiteral("\r\n");
        end.insertBlock();
    }
    insertLine(end, line);
    end.endEditBlock();
    m_shown += line;
    m_hasLines = true;
    if (m_pieced)
        markPieces(-1, 0);
}

// After an edit from one position, adding some characters: the block there keeps the mark of the
// block that held that position (a block merged into by a deletion takes the later block's in the
// text engine), and every break typed or pasted is a break of the text.
void Memo::markPieces(int from, int added)
{
    if (from >= 0 && !m_pieceMarks.empty()) {
        const auto held = std::prev(std::upper_bound(m_pieceMarks.begin(), m_pieceMarks.end(),
                                                     std::pair{from, INT_MAX}));
        QTextBlock block = document()->findBlock(from);
        block.setUserState(held->second);
        for (block = block.next(); block.isValid() && block.position() <= from + added; block = block.next())
            block.setUserState(-1);
    }
    m_pieceMarks.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        m_pieceMarks.emplace_back(block.position(), block.userState());
}

// A memo showing a long line in pieces keeps no undo: undoing an edit would not give a piece its
// mark back.
void Memo::setPieced(bool on)
{
    m_pieced = on;
    m_pieceMarks.clear();
    document()->setUndoRedoEnabled(!on);
}

QMimeData *Memo::createMimeDataFromSelection() const
{
    if (!m_pieced)
        return QPlainTextEdit::createMimeDataFromSelection();
    const QTextCursor selection = textCursor();
    auto *data = new QMimeData;
    data->setText(joinedText(*document(), selection.selectionStart(), selection.selectionEnd(), u"\n"));
    return data;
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

// Backspace at the start of a piece and Delete at the end of one take a character of the line,
// not the break between pieces, which the line does not hold.
void Memo::keyPressEvent(QKeyEvent *event)
{
    QTextCursor caret = textCursor();
    if (m_pieced && !caret.hasSelection() && event->modifiers() == Qt::NoModifier) {
        const QTextBlock block = caret.block();
        if (event->key() == Qt::Key_Backspace && caret.atBlockStart() && block.userState() == kContinuesLine)
            caret.movePosition(QTextCursor::PreviousCharacter);
        else if (event->key() == Qt::Key_Delete && caret.atBlockEnd() && block.next().userState() == kContinuesLine)
            caret.movePosition(QTextCursor::NextCharacter);
        setTextCursor(caret);
    }
    QPlainTextEdit::keyPressEvent(event);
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
