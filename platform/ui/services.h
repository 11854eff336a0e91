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

// Application services that code without a widget header may call. Every question goes
// through the dialogs seam (dialogs.h), so tests answer it.
namespace Services {

void beep();
// A message dialog centred on the screen; closing it with the window's close box answers
// Cancel when the buttons have one, else the last button.
ModalResult messageDlg(const QString &text, MsgType type, MsgButtons buttons, int helpContext = 0);
void showMessage(const QString &text); // plain message box with OK
// The default exception dialog, for code that reports an error and carries on.
void showException(const std::exception &error);
void requestTermination();             // posts the quit request; the running code goes on
void processMessages();                // one pass of pending events
bool trySetStyle(const QString &name, bool showErrorDialog);

} // namespace Services
} // namespace plat
