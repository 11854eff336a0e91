/*
 * Routes the data library's user-interface hooks into a ScriptedUi through a file-level pointer.
 * The hooks reach whichever ScriptedUi was constructed last. Destroying any instance reinstalls
 * the default hooks and clears the pointer.
 */
#include "scriptedui.h"

#include "platform/data/exception.h"

namespace {

ScriptedUi *g_current = nullptr;

plat::ModalResult message(const QString &text, plat::MsgType type, plat::MsgButtons buttons, int)
{
    g_current->messages << ScriptedUi::Message{text, type, buttons};
    return buttons.cancel ? plat::ModalResult::Cancel : plat::ModalResult::Ok;
}

} // namespace

ScriptedUi::ScriptedUi()
{
    g_current = this;
    // Starting from the defaults keeps the default behaviour for every hook not replaced here.
    plat::UiHooks hooks = plat::defaultUiHooks();
    hooks.beep = [] { ++g_current->beeps; };
    hooks.messageDlg = message;
    hooks.showException = [](const std::exception &error) {
        // An exception is recorded as an Error message with OK only, whose text is errorText of
        // the exception. As a message, it lands in messages and is answered Ok.
        message(plat::errorText(error), plat::MsgType::Error, plat::MsgButtons::okOnly(), 0);
    };
    hooks.requestTermination = [] { ++g_current->terminationRequests; };
    hooks.trySetStyle = [](const QString &name, bool) {
        g_current->styleRequests << name;
        return g_current->styles.contains(name, Qt::CaseInsensitive);
    };
    plat::installUiHooks(hooks);
}

ScriptedUi::~ScriptedUi()
{
    plat::installUiHooks(plat::defaultUiHooks());
    g_current = nullptr;
}

QStringList ScriptedUi::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts << m.text;
    return texts;
}
