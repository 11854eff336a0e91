#pragma once

#include "platform/data/datalink.h"

#include <QString>
#include <Qt>
#include <functional>

class QKeyEvent;

namespace plat {

// What the data-aware edit and memo share: the field link, showing the current row's value,
// writing the text back, and the key press in the class library's order (key-down handling,
// then the character handling, then the window's own processing).
class FieldTextLink final
{
public:
    struct Text
    {
        std::function<QString()> get;
        std::function<void(const QString &)> set;
        // Told before each value is shown: the most characters the control may hold, 0 for no
        // limit. A stored value longer than the field's width is never cut.
        std::function<void(int)> limit = {};
    };
    // multiLine: Return and Enter are typed characters too (the memo).
    FieldTextLink(Text text, bool multiLine);
    FieldTextLink(const FieldTextLink &) = delete;
    FieldTextLink &operator=(const FieldTextLink &) = delete;

    FieldDataLink &link() { return m_link; }
    const FieldDataLink &link() const { return m_link; }

    // Puts the set into edit for this control when it can be: the link not read-only, the
    // field present, the set modifiable and not empty. Returns whether the set is editing.
    bool enterEdit();

    // The base controls' own key-down reactions: Delete and Shift+Insert ask for edit state.
    void baseKeyDown(int key, Qt::KeyboardModifiers shift);

    using KeyDown = std::function<void(int &key, Qt::KeyboardModifiers shift)>;
    // Runs keyDown, then the character handling. Returns whether the window should still
    // process the key; false when keyDown cleared it or a typed character was refused.
    bool keyPress(QKeyEvent *event, const KeyDown &keyDown);

    // The user changed the text.
    void textEdited() { m_link.setModified(); }
    // Leaving the control: a pending change goes into the field, but only while the set is
    // editing (a text changed in browse state is not a field change).
    void leave();

    // Without Keypad and other non-shift bits, so "exactly Shift" means what it says.
    static Qt::KeyboardModifiers shiftState(Qt::KeyboardModifiers modifiers);

private:
    bool isCharacter(const QKeyEvent *event) const;
    void showField();

    Text m_text;
    bool m_multiLine;
    FieldDataLink m_link;
};

} // namespace plat
