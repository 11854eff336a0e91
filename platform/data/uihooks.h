#pragma once

#include <QString>

#include <exception>

namespace plat {

enum class MsgType { Warning, Error, Information, Confirmation, Custom };
enum class ModalResult { None, Ok, Cancel, Abort, Retry, Ignore, Yes, No, Close, Help, All, NoToAll, YesToAll };

struct MsgButtons
{
    bool ok = false, cancel = false, yes = false, no = false, abort = false, retry = false,
         ignore = false, close = false, help = false;

    static MsgButtons okOnly() { MsgButtons b; b.ok = true; return b; }
    static MsgButtons okCancel() { MsgButtons b; b.ok = b.cancel = true; return b; }
    static MsgButtons yesCancel() { MsgButtons b; b.yes = b.cancel = true; return b; }
    static MsgButtons yesNoCancel() { MsgButtons b; b.yes = b.no = b.cancel = true; return b; }
    static MsgButtons closeOnly() { MsgButtons b; b.close = true; return b; }
};

// What code on this library asks of the user interface, so that it links no widgets. The
// application object installs its services (ui/services.h) for its lifetime. Without it a
// message or an error is written to the log and answered None, a beep and a quit request do
// nothing, a style is not found, and an event pass is Qt Core's.
struct UiHooks
{
    void (*beep)();
    ModalResult (*messageDlg)(const QString &text, MsgType type, MsgButtons buttons, int helpContext);
    void (*showException)(const std::exception &error);
    void (*requestTermination)();
    void (*processMessages)();
    bool (*trySetStyle)(const QString &name, bool showErrorDialog);
};

const UiHooks &uiHooks();
UiHooks defaultUiHooks();
void installUiHooks(const UiHooks &hooks);

} // namespace plat
