#include "application.h"

#include "form.h"
#include "platform/data/exception.h"
#include "services.h"
#include "startuptrace.h"

#include <QTimer>

namespace plat {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The main form's closing ends the program; hidden dialogs must not keep it alive and
    // a closed dialog must not end it.
    setQuitOnLastWindowClosed(false);
}

Application::~Application() = default;

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleUnknownException();
    }
    return false;
}

void Application::handleException(const std::exception &error)
{
    QString text;
    if (const auto *own = dynamic_cast<const Exception *>(&error))
        text = own->message();
    else
        text = QString::fromLocal8Bit(error.what());
    // A failing dialog must not take the program down with it.
    try {
        Services::messageDlg(text, MsgType::Error, MsgButtons::okOnly());
    } catch (...) {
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
    QTimer::singleShot(0, this, [] { QCoreApplication::quit(); });
}

int Application::run(Form &mainForm)
{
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
