#include "dbmemo.h"

#include "application.h"
#include "fieldtextlink.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

namespace plat {

DBMemo::DBMemo(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_text(std::make_unique<FieldTextLink>(
          FieldTextLink::Text{[this] { return text(); }, [this](const QString &t) { setText(t); }}, true))
{
    setTabChangesFocus(true);
    setScrollBars(ScrollBars::None);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        m_edited = true;
        m_text->textEdited();
    });
}

DBMemo::~DBMemo() = default;

void DBMemo::setDataSource(DataSource *source)
{
    m_text->link().setDataSource(source);
}

DataSource *DBMemo::dataSource() const
{
    return m_text->link().dataSource();
}

void DBMemo::setDataField(const QString &name)
{
    m_text->link().setFieldName(name);
}

QString DBMemo::dataField() const
{
    return m_text->link().fieldName();
}

bool DBMemo::readOnly() const
{
    return m_text->link().readOnly();
}

void DBMemo::setReadOnly(bool on)
{
    m_text->link().setReadOnly(on);
    QPlainTextEdit::setReadOnly(on);
}

FieldDataLink &DBMemo::dataLink()
{
    return m_text->link();
}

void DBMemo::setScrollBars(ScrollBars bars)
{
    m_scrollBars = bars;
    const bool vertical = bars == ScrollBars::Vertical || bars == ScrollBars::Both;
    const bool horizontal = bars == ScrollBars::Horizontal || bars == ScrollBars::Both;
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

QString DBMemo::text() const
{
    // The document splits paragraphs at CR LF, CR and LF alike, so its text cannot give the
    // value back; toPlainText() would also flatten no-break and line separators.
    if (!m_edited)
        return m_shown;
    return document()->toRawText().replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
}

void DBMemo::setText(const QString &text)
{
    const QScopedValueRollback loading(m_loading, true);
    m_shown = text;
    m_edited = false;
    setPlainText(text);
}

void DBMemo::keyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
    m_text->baseKeyDown(key, shift);
}

void DBMemo::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    Application::guard([&] {
        if (m_text->keyPress(event, [this](int &key, Qt::KeyboardModifiers shift) { keyDown(key, shift); }))
            QPlainTextEdit::keyPressEvent(event);
    });
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    Application::guard([&] { m_text->leave(); });
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace plat
