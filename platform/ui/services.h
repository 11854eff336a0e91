#pragma once

#include "platform/data/uihooks.h"

#include <QString>

#include <exception>

namespace plat {

// Application services that code without a widget header may call; code on the data library
// reaches them through the hooks the application object installs. Every question goes through
// the dialogs seam (dialogs.h), so tests answer it.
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
