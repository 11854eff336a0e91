/*
 * Routes every event through notify, which first offers wheel events to the receiver's form and
 * catches whatever escapes. The constructor installs the services as UI hooks, and the destructor
 * puts the defaults back. The main form is the first form created, or the one passed to run. It is
 * held in a QPointer so it reads null once destroyed, and its closing quits the loop.
 */
#include "application.h"

#include "form.h"
#include "platform/data/exception.h"
#include "services.h"
#include "startuptrace.h"

#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <optional>

namespace plat {

namespace {

// Called once per turn: the propagation to parent controls happens below notify().
bool offerWheelToForm(QObject *receiver, QWheelEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(receiver);
    auto *form = widget ? qobject_cast<Form *>(widget->window()) : nullptr;
    // Only a window that is a Form with an OnMouseWheel handler gets the offer. Otherwise Qt
    // delivers the event as usual.
    if (!form || !form->OnMouseWheel)
        return false;
    bool handled = false;
    const QPoint delta = event->angleDelta();
    Application::guard([&] {
        // The vertical delta is passed on, or the horizontal one for a sideways wheel.
        form->OnMouseWheel(event->modifiers(), delta.y() != 0 ? delta.y() : delta.x(),
                           event->globalPosition().toPoint(), handled);
    });
    if (handled)
        event->accept();
    // Returning true makes notify skip Qt's delivery, so the widget under the cursor does not
    // scroll as well.
    return handled;
}

} // namespace


Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The main form's closing ends the program; hidden dialogs must not keep it alive and
    // a closed dialog must not end it.
    setQuitOnLastWindowClosed(false);
    UiHooks hooks;
    hooks.beep = Services::beep;
    hooks.messageDlg = Services::messageDlg;
    hooks.showException = Services::showException;
    hooks.requestTermination = Services::requestTermination;
    hooks.processMessages = Services::processMessages;
    hooks.trySetStyle = Services::trySetStyle;
    installUiHooks(hooks);
}

Application::~Application()
{
    installUiHooks(defaultUiHooks());
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        if (event->type() == QEvent::Wheel && offerWheelToForm(receiver, static_cast<QWheelEvent *>(event)))
            return true;
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleUnknownException();
    }
    // An event whose handler threw counts as not handled.
    return false;
}

namespace {
std::optional<int> wheelLinesSetting;
QPointer<Form> g_mainForm;
} // namespace

Form *Application::mainForm()
{
    return g_mainForm;
}

void Application::noteCreated(QObject *object)
{
    // Only the first form noted becomes the main form, unless run replaces it.
    if (!g_mainForm)
        g_mainForm = qobject_cast<Form *>(object);
}

int Application::wheelScrollLines()
{
    return wheelLinesSetting.value_or(QApplication::wheelScrollLines());
}

void Application::setWheelScrollLines(int lines)
{
    // Setting 3 goes to Qt and clears the local value. Setting 0 or -1 is kept here and returned
    // as is by wheelScrollLines.
    if (lines > 0) {
        wheelLinesSetting.reset();
        QApplication::setWheelScrollLines(lines);
    } else {
        wheelLinesSetting = lines;
    }
}

void Application::handleException(const std::exception &error)
{
    const QString text = errorText(error);
    // A failing dialog must not take the program down with it.
    try {
        Services::messageDlg(text, MsgType::Error, MsgButtons::okOnly());
    } catch (...) {
        // The text still reaches the log when the dialog itself throws.
        qWarning("Unreported error: %s", qPrintable(text));
    }
}

void Application::handleUnknownException()
{
    try {
        Services::messageDlg(QStringLiteral("Unknown error"), MsgType::Error, MsgButtons::okOnly());
    } catch (...) {
    }
}

void Application::requestTermination()
{
    m_terminationRequested = true;
    // A zero-time timer runs quit from the event loop, so the calling code finishes first.
    QTimer::singleShot(0, this, [] { QCoreApplication::quit(); });
}

int Application::run(Form &mainForm)
{
    g_mainForm = &mainForm;
    QObject::connect(&mainForm, &Form::closed, this, [] { QCoreApplication::quit(); });
    StartupTrace::watch(mainForm);
    mainForm.show();
    if (m_terminationRequested) {
        // Requested during start-up: the loop takes it at its first turn.
        QTimer::singleShot(0, this, [] { QCoreApplication::quit(); });
    }
    return exec();
}

void Application::processMessages()
{
    QCoreApplication::processEvents();
}

} // namespace plat
