/*
 * Binds a one-line edit to a data field through a FieldTextLink, which is given three callbacks:
 * one reads the text, one replaces it and one sets the length limit. Typing, key presses and focus
 * loss are passed to that link, which decides whether the set enters edit and when the text is
 * written back. The data source, field name and read-only flag all live on the link's field data
 * link.
 */
#include "dbedit.h"

#include "application.h"
#include "fieldtextlink.h"

#include <QKeyEvent>

#include <limits>

namespace plat {

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_text(std::make_unique<FieldTextLink>(
          FieldTextLink::Text{[this] { return text(); }, [this](const QString &t) { setText(t); },
                              [this](int limit) { setLimit(limit); }},
          false))
{
    // QLineEdit's default of 32767 characters would cut a longer value and post it cut.
    setLimit(0);
    // textEdited is raised only by user edits, so text that the link puts in with setText is not
    // reported back as a change.
    connect(this, &QLineEdit::textEdited, this, [this] { m_text->textEdited(); });
}

DBEdit::~DBEdit() = default;

void DBEdit::setDataSource(DataSource *source)
{
    m_text->link().setDataSource(source);
}

DataSource *DBEdit::dataSource() const
{
    return m_text->link().dataSource();
}

void DBEdit::setDataField(const QString &name)
{
    m_text->link().setFieldName(name);
}

QString DBEdit::dataField() const
{
    return m_text->link().fieldName();
}

bool DBEdit::readOnly() const
{
    return m_text->link().readOnly();
}

void DBEdit::setReadOnly(bool on)
{
    m_text->link().setReadOnly(on);
    QLineEdit::setReadOnly(on);
}

FieldDataLink &DBEdit::dataLink()
{
    return m_text->link();
}

void DBEdit::setLimit(int limit)
{
    // Setting the length moves the cursor to the end, even when it does not change.
    const int length = limit > 0 ? limit : std::numeric_limits<int>::max();
    if (maxLength() != length)
        setMaxLength(length);
}

void DBEdit::keyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
    // The link's base handling gets the key after OnKeyDown, so it sees any change the handler
    // made to it.
    m_text->baseKeyDown(key, shift);
}

void DBEdit::keyPressEvent(QKeyEvent *event)
{
    // The press is accepted before the guard runs, so it never goes on to the parent; QLineEdit's
    // own handling runs only when the link's keyPress returns true.
    event->accept();
    Application::guard([&] {
        if (m_text->keyPress(event, [this](int &key, Qt::KeyboardModifiers shift) { keyDown(key, shift); }))
            QLineEdit::keyPressEvent(event);
    });
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    // The link handles leaving before QLineEdit's focus-out handling runs.
    Application::guard([&] { m_text->leave(); });
    QLineEdit::focusOutEvent(event);
}

} // namespace plat
