/*
 * Keeps one process-wide table of function pointers, starting with defaults that log instead of
 * showing anything. installUiHooks replaces the whole table by copy, and uiHooks returns a
 * reference to it, so callers see any later install.
 */
#include "uihooks.h"

#include "exception.h"

#include <QCoreApplication>
#include <QtDebug>

namespace plat {

namespace {

UiHooks g_hooks = defaultUiHooks();

} // namespace

UiHooks defaultUiHooks()
{
    UiHooks hooks;
    hooks.beep = [] {};
    hooks.messageDlg = [](const QString &text, MsgType, MsgButtons, int) {
        qWarning("Message without a user interface: %s", qPrintable(text));
        return ModalResult::None;
    };
    hooks.showException = [](const std::exception &error) {
        qWarning("Error without a user interface: %s", qPrintable(errorText(error)));
    };
    hooks.requestTermination = [] {};
    // Even without a user interface, an event pass still delivers queued Qt Core events.
    hooks.processMessages = [] { QCoreApplication::processEvents(); };
    hooks.trySetStyle = [](const QString &, bool) { return false; };
    return hooks;
}

const UiHooks &uiHooks()
{
    return g_hooks;
}

void installUiHooks(const UiHooks &hooks)
{
    g_hooks = hooks;
}

} // namespace plat
