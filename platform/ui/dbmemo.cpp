/*
 * Ties a multi-line edit to one field through a FieldTextLink, which reads and writes the widget's
 * text through two lambdas. Typing reaches the link through textChanged, key presses go through
 * the link first, and losing focus calls the link's leave.
 */
#include "dbmemo.h"

#include "application.h"
#include "fieldtextlink.h"

#include <QKeyEvent>

namespace plat {

DBMemo::DBMemo(QWidget *parent)
    : Memo(parent)
    , m_text(std::make_unique<FieldTextLink>(
          FieldTextLink::Text{[this] { return text(); }, [this](const QString &t) { setText(t); }}, true))
{
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // Changes made while loading() is true are not reported to the link as edits.
        if (!loading())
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
    // Both flags are set here because readOnly() reads only the link's flag.
    QPlainTextEdit::setReadOnly(on);
}

FieldDataLink &DBMemo::dataLink()
{
    return m_text->link();
}

void DBMemo::keyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
    // OnKeyDown runs first and may change key before the link's own handling sees it.
    m_text->baseKeyDown(key, shift);
}

void DBMemo::keyPressEvent(QKeyEvent *event)
{
    event->accept();
    Application::guard([&] {
        // The memo's default key handling runs only when the link's keyPress returns true.
        if (m_text->keyPress(event, [this](int &key, Qt::KeyboardModifiers shift) { keyDown(key, shift); }))
            Memo::keyPressEvent(event);
    });
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    Application::guard([&] { m_text->leave(); });
    // Runs outside the guard, so the base focus-out happens even if leave throws.
    QPlainTextEdit::focusOutEvent(event);
}

} // namespace plat
