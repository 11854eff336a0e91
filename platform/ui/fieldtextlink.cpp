#include "fieldtextlink.h"

#include "services.h"

#include "platform/data/dataset.h"

#include <QKeyEvent>

#include <algorithm>

namespace plat {

FieldTextLink::FieldTextLink(Text text, bool multiLine)
    : m_text(std::move(text))
    , m_multiLine(multiLine)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] { m_link.field().setAsString(m_text.get()); };
}

void FieldTextLink::showField()
{
    // Setting an unchanged text would move the cursor: the first typed character puts the set
    // into edit, which shows the row again, and must still land where the cursor is.
    const bool hasField = m_link.hasField();
    const QString value = hasField ? m_link.field().asString() : QString();
    if (m_text.limit) {
        const int width = hasField ? m_link.field().width() : 0;
        m_text.limit(width > 0 ? std::max(width, int(value.size())) : 0);
    }
    if (m_text.get() != value)
        m_text.set(value);
}

bool FieldTextLink::enterEdit()
{
    DataSet *set = m_link.dataSet();
    if (!set || !m_link.canModify())
        return false;
    // Edit on an empty set is an error; the key is refused instead.
    if (set->state() == DataSetState::Browse && set->isEmpty())
        return false;
    return m_link.edit();
}

Qt::KeyboardModifiers FieldTextLink::shiftState(Qt::KeyboardModifiers modifiers)
{
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

void FieldTextLink::baseKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Delete || (key == Qt::Key_Insert && shiftState(shift).testFlag(Qt::ShiftModifier)))
        enterEdit();
}

bool FieldTextLink::isCharacter(const QKeyEvent *event) const
{
    const int key = event->key();
    const Qt::KeyboardModifiers shift = shiftState(event->modifiers());
    if (key == Qt::Key_Backspace)
        return true;
    // Paste and cut by control character, as typed characters do.
    if (shift == Qt::ControlModifier && (key == Qt::Key_V || key == Qt::Key_X))
        return true;
    if (m_multiLine && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return true;
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7f;
}

bool FieldTextLink::keyPress(QKeyEvent *event, const KeyDown &keyDown)
{
    int key = event->key();
    keyDown(key, event->modifiers());
    if (key == 0)
        return false;
    if (key == Qt::Key_Escape) {
        // The Esc character shows the stored value again.
        m_link.reset();
        return false;
    }
    if (isCharacter(event) && !enterEdit()) {
        Services::beep();
        return false;
    }
    return true;
}

void FieldTextLink::leave()
{
    if (m_link.modified() && m_link.editing())
        m_link.updateRecord();
}

} // namespace plat
