/*
 * Forwards each service to Dialogs, Application or StyleManager, building a MessageRequest
 * wherever a message is shown.
 */
#include "services.h"

#include "application.h"
#include "dialogs.h"
#include "stylemanager.h"

namespace plat::Services {

void beep()
{
    Dialogs::responder().beep();
}

ModalResult messageDlg(const QString &text, MsgType type, MsgButtons buttons, int helpContext)
{
    MessageRequest request;
    request.text = text;
    request.type = type;
    request.buttons = buttons;
    request.helpContext = helpContext;
    return Dialogs::message(request);
}

void showMessage(const QString &text)
{
    MessageRequest request;
    request.text = text;
    request.plain = true;
    // The request is marked plain and has only OK, so the answer from Dialogs::message is dropped.
    request.buttons = MsgButtons::okOnly();
    Dialogs::message(request);
}

void showException(const std::exception &error)
{
    Application::handleException(error);
}

void requestTermination()
{
    // With no application instance, the request is ignored.
    if (Application *app = Application::instance())
        app->requestTermination();
}

void processMessages()
{
    Application::processMessages();
}

bool trySetStyle(const QString &name, bool showErrorDialog)
{
    return StyleManager::instance().trySetStyle(name, showErrorDialog);
}

} // namespace plat::Services
