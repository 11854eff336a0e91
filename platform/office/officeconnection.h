#pragma once

#include "officeautomation.h"

#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace plat::office {

using rtl::OUString;

QString toQString(const OUString &text);
OUString toOUString(const QString &text);

// True once the program exits. The UNO runtime's own libraries are torn down before the
// program's statics, so a remote reference released from then on crashes.
bool programExiting();
// Keeps what is left unreleased at exit reachable, so leak checkers see it as held, not lost.
void keepAtExit(const void *object);

// A UNO reference that is left unreleased when it is destroyed while the program exits: the
// office notices the closed pipe by itself.
template <class Interface>
class ExitSafeReference
{
public:
    ExitSafeReference() = default;
    ~ExitSafeReference() { clear(); }
    Q_DISABLE_COPY_MOVE(ExitSafeReference)

    void set(const css::uno::Reference<Interface> &reference)
    {
        clear();
        m_reference = new css::uno::Reference<Interface>(reference);
    }
    void clear()
    {
        if (programExiting())
            keepAtExit(m_reference);
        else
            delete m_reference;
        m_reference = nullptr;
    }
    bool is() const { return m_reference && m_reference->is(); }
    css::uno::Reference<Interface> get() const { return m_reference ? *m_reference : css::uno::Reference<Interface>(); }
    Interface *operator->() const { return m_reference->get(); }

private:
    css::uno::Reference<Interface> *m_reference = nullptr;
};

// The bridge to an office process over its named pipe, one per pipe while it is open and shared
// by whoever attaches. Closing (or dropping the last reference) ends the bridge for all of them;
// the office and any show it runs go on.
class OfficeConnection
{
public:
    // The open bridge to the pipe's office, else a new one; nullptr when nothing listens on the
    // pipe; AutomationError when the bridge fails.
    static std::shared_ptr<OfficeConnection> attach(const QString &pipeName);
    // Starts an office listening on the options' pipe with its own profile, and attaches to it
    // within the options' time-out. AutomationError naming the package or the failure otherwise.
    static std::shared_ptr<OfficeConnection> start(const OfficeOptions &options);

    OfficeConnection(QString pipeName, css::uno::Reference<css::bridge::XBridge> bridge,
                     css::uno::Reference<css::uno::XComponentContext> context);
    ~OfficeConnection();
    Q_DISABLE_COPY_MOVE(OfficeConnection)

    css::uno::Reference<css::uno::XComponentContext> context() const { return m_context.get(); }
    css::uno::Reference<css::frame::XDesktop2> desktop() const;
    // The office has closed its end (it ended or crashed).
    bool isLost() const { return m_lost->load(); }
    void close();

private:
    QString m_pipeName;
    ExitSafeReference<css::bridge::XBridge> m_bridge;
    ExitSafeReference<css::uno::XComponentContext> m_context;
    std::shared_ptr<std::atomic<bool>> m_lost = std::make_shared<std::atomic<bool>>(false);
};

// Asks the condition every interval until it holds (true) or the time-out has passed (false).
bool waitUntil(std::chrono::milliseconds timeout, std::chrono::milliseconds interval,
               const std::function<bool()> &condition);

// What a UNO exception says, for an AutomationError.
QString describe(const css::uno::Exception &error);

} // namespace plat::office
