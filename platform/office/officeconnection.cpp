#include "officeconnection.h"

#include "platform/automation/automation.h"

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <rtl/bootstrap.hxx>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>
#include <optional>
#include <thread>
#include <vector>

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace plat::office {

QString toQString(const OUString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getStr()), text.getLength());
}

OUString toOUString(const QString &text)
{
    return OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), text.size());
}

QString describe(const css::uno::Exception &error)
{
    const QString message = toQString(error.Message).trimmed();
    return message.isEmpty() ? QStringLiteral("the office reported an error without a message") : message;
}

bool waitUntil(std::chrono::milliseconds timeout, std::chrono::milliseconds interval,
               const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

namespace {

std::atomic<bool> exiting{false};

} // namespace

bool programExiting()
{
    return exiting;
}

void keepAtExit(const void *object)
{
    static auto *kept = new std::vector<const void *>;
    if (object)
        kept->push_back(object);
}

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::weak_ptr<OfficeConnection>> &openConnections()
{
    static auto *connections = new std::vector<std::weak_ptr<OfficeConnection>>;
    return *connections;
}

void markExiting()
{
    exiting = true;
}

const Reference<css::uno::XComponentContext> &localContext()
{
    // Never destroyed, as every remote reference still held at exit (see programExiting).
    static auto *context = [] {
        // The office's own interface types; without them the first remote call fails.
        rtl::Bootstrap::set(OUString("URE_MORE_TYPES"),
                            OUString("file://" VELLORA_OFFICE_PROGRAM "/types/offapi.rdb"));
        try {
            auto *made = new Reference<css::uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
            std::atexit(markExiting);
            return made;
        } catch (const css::uno::Exception &error) {
            throw AutomationError(QStringLiteral("The office bridge cannot be set up: %1").arg(describe(error)));
        }
    }();
    return *context;
}

class LostListener final : public cppu::WeakImplHelper1<css::lang::XEventListener>
{
public:
    explicit LostListener(std::shared_ptr<std::atomic<bool>> lost)
        : m_lost(std::move(lost))
    {
    }
    void SAL_CALL disposing(const css::lang::EventObject &) override { m_lost->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> m_lost;
};

QString programOnPath()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (!found.isEmpty())
        return found;
    const QString installed = QStringLiteral(VELLORA_OFFICE_PROGRAM "/soffice");
    return QFileInfo(installed).isExecutable() ? installed : QString();
}

// Impress is a module of its own: the office starts without it but then opens no presentation.
bool hasPresentationModule(const QString &program)
{
    const QDir programFolder = QFileInfo(QFileInfo(program).canonicalFilePath()).dir();
    return QFileInfo::exists(programFolder.filePath(QStringLiteral("../share/registry/impress.xcd")));
}

bool processRuns(qint64 pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// The bridge writes to the office's pipe from threads of its own, with plain send(): once the
// office has gone, a write raises SIGPIPE, whose default action ends the whole program. Threads
// start with their creator's signal mask, so the bridge is made with SIGPIPE blocked on this
// thread: its threads, and every thread they start, get EPIPE instead, which the bridge takes
// for a lost connection. The calling thread, and the programs it starts later, keep their mask.
class PipeSignalBlocked
{
public:
    PipeSignalBlocked()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous);
    }
    ~PipeSignalBlocked()
    {
        // A write on this thread to a pipe that closed meanwhile left its signal pending here.
        const timespec noWait{};
        while (sigtimedwait(&m_pipe, nullptr, &noWait) == SIGPIPE) {
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
    }
    PipeSignalBlocked(const PipeSignalBlocked &) = delete;
    PipeSignalBlocked &operator=(const PipeSignalBlocked &) = delete;

private:
    sigset_t m_pipe{};
    sigset_t m_previous{};
};

} // namespace

std::shared_ptr<OfficeConnection> OfficeConnection::attach(const QString &pipeName)
{
    const Reference<css::uno::XComponentContext> &local = localContext();
    // The runtime keeps one proxy per remote object, whichever bridge brought it: a second
    // bridge to the same office would hand out the first one's proxies, which die with it.
    auto &connections = openConnections();
    std::erase_if(connections, [](const std::weak_ptr<OfficeConnection> &weak) { return weak.expired(); });
    for (const auto &weak : connections)
        if (const auto open = weak.lock(); open->m_pipeName == pipeName && open->m_context.is() && !open->isLost())
            return open;
    const PipeSignalBlocked bridgeThreadsIgnorePipeSignal;
    try {
        Reference<css::connection::XConnection> link;
        try {
            link = css::connection::Connector::create(local)->connect(toOUString(QStringLiteral("pipe,name=") + pipeName));
        } catch (const css::connection::NoConnectException &) {
            return nullptr;
        }
        const Reference<css::bridge::XBridge> bridge =
            css::bridge::BridgeFactory::create(local)->createBridge(OUString(), OUString("urp"), link, nullptr);
        const Reference<css::uno::XComponentContext> remote(bridge->getInstance(OUString("StarOffice.ComponentContext")),
                                                            UNO_QUERY_THROW);
        auto connection = std::make_shared<OfficeConnection>(pipeName, bridge, remote);
        connections.push_back(connection);
        return connection;
    } catch (const css::uno::Exception &error) {
        throw AutomationError(QStringLiteral("The office on pipe %1 cannot be reached: %2").arg(pipeName, describe(error)));
    }
}

std::shared_ptr<OfficeConnection> OfficeConnection::start(const OfficeOptions &options)
{
    const QString program = options.program.isEmpty() ? programOnPath() : options.program;
    if (program.isEmpty() || !QFileInfo(program).isExecutable() ||
        (options.program.isEmpty() && !hasPresentationModule(program)))
        throw AutomationError(QStringLiteral("The office program cannot be started: it is not installed "
                                             "(Debian package libreoffice-impress)"));
    if (!QDir().mkpath(options.profileFolder))
        throw AutomationError(
            QStringLiteral("The office program cannot be started: cannot create %1").arg(options.profileFolder));

    QProcess office;
    office.setProgram(program);
    office.setArguments({QStringLiteral("-env:UserInstallation=") +
                             QUrl::fromLocalFile(QFileInfo(options.profileFolder).absoluteFilePath())
                                 .toString(QUrl::FullyEncoded),
                         QStringLiteral("--norestore"), QStringLiteral("--nodefault"), QStringLiteral("--nologo"),
                         QStringLiteral("--accept=pipe,name=%1;urp;").arg(options.pipeName)});
    office.setStandardOutputFile(QProcess::nullDevice());
    office.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!office.startDetached(&pid))
        throw AutomationError(QStringLiteral("The office program %1 cannot be started: %2").arg(program, office.errorString()));

    // An office already running on the same profile takes the request over and the new process
    // ends at once: that is no failure until the pipe stays silent for a while after it.
    std::optional<Clock::time_point> endedAt;
    QString lastError;
    std::shared_ptr<OfficeConnection> connection;
    waitUntil(std::chrono::milliseconds(options.startTimeoutMs), std::chrono::milliseconds(50), [&] {
        try {
            connection = attach(options.pipeName);
        } catch (const AutomationError &error) {
            lastError = error.message(); // half up: the pipe is there before the office answers
        }
        if (connection)
            return true;
        if (!endedAt && !processRuns(pid))
            endedAt = Clock::now();
        if (endedAt && Clock::now() - *endedAt > std::chrono::seconds(2))
            throw AutomationError(QStringLiteral("The office program ended before it accepted connections%1")
                                      .arg(lastError.isEmpty() ? QString() : QStringLiteral(": ") + lastError));
        return false;
    });
    if (connection)
        return connection;
    // A half-started office would hold the profile and the pipe for the next try. It runs in a
    // session of its own, so its group holds the helper and the office proper.
    const pid_t group = ::getpgid(static_cast<pid_t>(pid));
    if (group > 0 && group != ::getpgrp())
        ::kill(-group, SIGTERM);
    throw AutomationError(QStringLiteral("The office program did not accept connections within %1 s")
                              .arg(options.startTimeoutMs / 1000.0));
}

OfficeConnection::OfficeConnection(QString pipeName, Reference<css::bridge::XBridge> bridge,
                                   Reference<css::uno::XComponentContext> context)
    : m_pipeName(std::move(pipeName))
{
    m_bridge.set(bridge);
    m_context.set(context);
    const Reference<css::lang::XComponent> component(bridge, UNO_QUERY);
    if (component.is())
        component->addEventListener(new LostListener(m_lost));
}

OfficeConnection::~OfficeConnection()
{
    close();
}

Reference<css::frame::XDesktop2> OfficeConnection::desktop() const
{
    if (!m_context.is())
        throw AutomationError(QStringLiteral("The office connection is closed"));
    return css::frame::Desktop::create(m_context.get());
}

void OfficeConnection::close()
{
    if (programExiting())
        return;
    m_context.clear();
    const Reference<css::lang::XComponent> component(m_bridge.get(), UNO_QUERY);
    m_bridge.clear();
    if (!component.is())
        return;
    try {
        component->dispose();
    } catch (const css::uno::Exception &) {
        // Already gone with the office.
    }
}

} // namespace plat::office
