// The presentation program's automation names mapped onto the office suite's UNO interfaces.
#include "officeautomation.h"

#include "officeconnection.h"
#include "officeoptions.h"
#include "xwindows.h"

#include "platform/automation/automation.h"
#include "platform/data/hostpath.h"
#include "platform/data/messagetext.h"

#include <com/sun/star/awt/PosSize.hpp>
#include <com/sun/star/awt/SystemDependentXWindow.hpp>
#include <com/sun/star/awt/Toolkit.hpp>
#include <com/sun/star/awt/XExtendedToolkit.hpp>
#include <com/sun/star/awt/XSystemDependentWindowPeer.hpp>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/drawing/XDrawPagesSupplier.hpp>
#include <com/sun/star/frame/TaskCreator.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/lang/SystemDependent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleServiceFactory.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/presentation/XSlideShowController.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/task/XInteractionRequest.hpp>
#include <com/sun/star/util/XChangesBatch.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/process.h>

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <thread>
#include <functional>
#include <optional>
#include <vector>

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace plat::office {

namespace {

// A show started while the editor is still laying itself out after the load (over a second, and
// several on a busy machine) never draws a slide, although its window is up and its controller
// moves on; letting the office work off its pending events first does not help. The show starts
// once the editor has drawn and then drawn nothing for a while; where the server cannot tell,
// a fixed time after the load.
constexpr auto EditorQuietTime = std::chrono::milliseconds(500);
constexpr auto EditorQuietTimeout = std::chrono::seconds(10);
constexpr auto ShowSettleTime = std::chrono::milliseconds(1000);
constexpr auto ShowStartTimeout = std::chrono::seconds(10);
constexpr auto ShowWindowTimeout = std::chrono::seconds(3);
constexpr auto QuitTimeout = std::chrono::seconds(10);
constexpr auto PollInterval = std::chrono::milliseconds(10);

template <class Call>
auto officeCall(const QString &what, Call &&call) -> decltype(call())
{
    try {
        return call();
    } catch (const css::lang::DisposedException &) {
        throw AutomationError(QStringLiteral("%1: the office program is no longer reachable").arg(what));
    } catch (const css::uno::Exception &error) {
        throw AutomationError(QStringLiteral("%1: %2").arg(what, describe(error)));
    }
}

bool waitFor(std::chrono::milliseconds timeout, const std::function<bool()> &condition)
{
    return waitUntil(timeout, PollInterval, condition);
}

css::beans::PropertyValue property(const char *name, const Any &value)
{
    css::beans::PropertyValue result;
    result.Name = OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

// The office must never wait for an answer of its own dialogs: every question is declined.
class DecliningHandler final : public cppu::WeakImplHelper1<css::task::XInteractionHandler>
{
public:
    void SAL_CALL handle(const Reference<css::task::XInteractionRequest> &request) override
    {
        for (const auto &continuation : request->getContinuations()) {
            const Reference<css::task::XInteractionAbort> abort(continuation, UNO_QUERY);
            if (abort.is()) {
                abort->select();
                return;
            }
        }
    }
};

void writeSetting(const OfficeConnection &connection, const char *node, const char *name, const Any &value)
{
    const Reference<css::lang::XMultiServiceFactory> provider =
        css::configuration::theDefaultProvider::get(connection.context());
    css::beans::NamedValue path;
    path.Name = OUString("nodepath");
    path.Value <<= OUString::createFromAscii(node);
    const Any argument(path);
    const Reference<css::beans::XPropertySet> access(
        provider->createInstanceWithArguments(OUString("com.sun.star.configuration.ConfigurationUpdateAccess"),
                                              Sequence<Any>(&argument, 1)),
        UNO_QUERY_THROW);
    access->setPropertyValue(OUString::createFromAscii(name), value);
    Reference<css::util::XChangesBatch>(access, UNO_QUERY_THROW)->commitChanges();
}

QList<QScreen *> monitors()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::screens()
                                                                          : QList<QScreen *>{};
}

// The display monitor: the second when there are two or more.
QScreen *displayMonitor()
{
    const QList<QScreen *> screens = monitors();
    return screens.isEmpty() ? nullptr : screens.at(screens.size() >= 2 ? 1 : 0);
}

// Counts only when written before the office loads its first document; kept in the profile.
void configureShows(const OfficeConnection &connection)
{
    const sal_Int32 display = monitors().size() >= 2 ? 2 : 1; // n > 0 is monitor n - 1
    writeSetting(connection, "/org.openoffice.Office.Impress/Misc", "Display", Any(display));
    writeSetting(connection, "/org.openoffice.Office.Impress/Misc/Start", "EnablePresenterScreen", Any(false));
    writeSetting(connection, "/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", Any(false));
}

struct Show
{
    std::shared_ptr<OfficeConnection> connection;
    ExitSafeReference<css::lang::XComponent> document;
    ExitSafeReference<css::presentation::XPresentation2> presentation;
    std::chrono::steady_clock::time_point loadedAt;
    XWindows x; // the editor's drawing before the show starts, and the show's window after
    unsigned int editorDrawing = 0; // the watch on the editor's window until the show starts
};

// A controller kept from an earlier call may belong to a show that ended meanwhile, and such a
// controller crashed the office: every call asks for the running one again.
Reference<css::presentation::XSlideShowController> runningController(const Show &show, const QString &what)
{
    if (show.presentation->isRunning()) {
        Reference<css::presentation::XSlideShowController> controller = show.presentation->getController();
        if (controller.is() && controller->isRunning())
            return controller;
    }
    throw AutomationError(QStringLiteral("%1: the slide show is not running").arg(what));
}

// Marked deprecated, yet the only way to reach the show's own window; a window that closes
// between the two calls only comes back empty.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
std::vector<Reference<css::awt::XWindow>> topWindows(const Reference<css::awt::XExtendedToolkit> &toolkit)
{
    std::vector<Reference<css::awt::XWindow>> windows;
    for (sal_Int32 i = 0, count = toolkit->getTopWindowCount(); i < count; ++i)
        windows.emplace_back(toolkit->getTopWindow(i), UNO_QUERY);
    return windows;
}
#pragma GCC diagnostic pop

QRect inDevicePixels(const QScreen &monitor)
{
    const qreal ratio = monitor.devicePixelRatio();
    const QRect geometry = monitor.geometry();
    return QRect(qRound(geometry.x() * ratio), qRound(geometry.y() * ratio), qRound(geometry.width() * ratio),
                 qRound(geometry.height() * ratio));
}

// The X window behind an office window, 0 when the office cannot name it (another platform).
unsigned int xWindowOf(const Reference<css::awt::XWindow> &window)
{
    const Reference<css::awt::XSystemDependentWindowPeer> peer(window, UNO_QUERY);
    if (!peer.is())
        return 0;
    sal_uInt8 process[16];
    rtl_getGlobalProcessId(process);
    const Any handle = peer->getWindowHandle(Sequence<sal_Int8>(reinterpret_cast<const sal_Int8 *>(process), 16),
                                             css::lang::SystemDependent::SYSTEM_XWINDOW);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    css::awt::SystemDependentXWindow xWindow;
#pragma GCC diagnostic pop
    return (handle >>= xWindow) ? static_cast<unsigned int>(xWindow.WindowHandle) : 0;
}

void moveTo(const Reference<css::awt::XWindow> &window, const QRect &target)
{
    window->setPosSize(target.x(), target.y(), target.width(), target.height(), css::awt::PosSize::POSSIZE);
}

bool isVisible(const Reference<css::awt::XWindow> &window)
{
    const Reference<css::awt::XWindow2> shown(window, UNO_QUERY);
    return !shown.is() || shown->isVisible();
}

// The show's own window is the top window that was not there before it started and is shown
// (the office makes hidden helpers besides). The office places it by its Display setting only
// when a window manager honours that; without one it lands on the first monitor, over the
// editor, and moving it puts it right. Until the show draws, that window holds the picture of
// what it covered, the editor, and the server carries a window's picture along when it moves:
// it leaves the screen first, so it arrives with nothing to carry. The show is up when its
// window is mapped, covers the display monitor and nothing is above it there, whatever its
// first slide looks like, and the office draws into it when asked to (a show started too early
// draws nothing, ever); on a fresh profile a show was seen running by the office while the
// editor covered that monitor.
bool placeShowWindow(XWindows &x, const Reference<css::awt::XExtendedToolkit> &toolkit,
                     const std::vector<Reference<css::awt::XWindow>> &before)
{
    QScreen *monitor = displayMonitor();
    if (!monitor)
        return true;
    const QRect target = inDevicePixels(*monitor);
    Reference<css::awt::XWindow> shown;
    unsigned int xShown = 0;
    unsigned int drawing = 0;
    bool leftTheScreen = false;
    bool redrawAsked = false;
    const bool up = waitFor(ShowWindowTimeout, [&] {
        if (!shown.is())
            for (const auto &window : topWindows(toolkit))
                if (window.is() && std::find(before.begin(), before.end(), window) == before.end() &&
                    isVisible(window))
                    shown = window;
        if (!shown.is())
            return false;
        if (!xShown && x.isOpen()) {
            xShown = xWindowOf(shown);
            if (xShown)
                drawing = x.watchDrawing(xShown);
        }
        const css::awt::Rectangle at = shown->getPosSize();
        const bool placed = QRect(at.X, at.Y, at.Width, at.Height) == target;
        if (!xShown) { // no X server to ask: the office's word for it
            if (!placed)
                moveTo(shown, target);
            return placed;
        }
        if (!placed || x.geometry(xShown) != target) {
            if (!leftTheScreen) {
                x.moveTo(xShown, QPoint(x.screen().right() + 1, 0));
                leftTheScreen = true;
            }
            if (!placed)
                moveTo(shown, target);
            return false;
        }
        if (!x.isViewable(xShown) || !x.isTopmostOver(xShown, target))
            return false;
        if (!drawing)
            return true;
        if (!redrawAsked) {
            x.hasDrawn(drawing); // whatever was drawn before it was in place
            x.askToRedraw(xShown);
            redrawAsked = true;
            return false;
        }
        return x.hasDrawn(drawing);
    });
    if (drawing)
        x.stopWatching(drawing);
    return up;
}

bool startShow(Show &show, const Reference<css::awt::XExtendedToolkit> &toolkit)
{
    const std::vector<Reference<css::awt::XWindow>> before = topWindows(toolkit);
    show.presentation->start();
    // start() returns before the show exists.
    const bool started = waitFor(ShowStartTimeout, [&] {
        if (!show.presentation->isRunning())
            return false;
        const auto controller = show.presentation->getController();
        return controller.is() && controller->isRunning();
    });
    if (!started)
        throw AutomationError(QStringLiteral("Run: the slide show did not start"));
    return placeShowWindow(show.x, toolkit, before);
}

// The editor starts drawing some time after the load (later on a busy machine) and draws in
// bursts, with pauses of up to about 0.4 s, for 0.5 to 1 s; at most EditorQuietTimeout, so an
// editor that never settles delays the show no longer.
void awaitQuietEditor(Show &show)
{
    if (!show.editorDrawing) {
        std::this_thread::sleep_until(show.loadedAt + ShowSettleTime);
        return;
    }
    std::optional<std::chrono::steady_clock::time_point> drawnAt;
    waitFor(EditorQuietTimeout, [&] {
        const auto now = std::chrono::steady_clock::now();
        if (show.x.hasDrawn(show.editorDrawing))
            drawnAt = now;
        return drawnAt && now - *drawnAt >= EditorQuietTime;
    });
    show.x.stopWatching(show.editorDrawing);
    show.editorDrawing = 0;
}

// A show that runs but whose window never reaches the display monitor, or shows nothing there,
// is started once more before it counts as failed.
void run(Show &show)
{
    const Reference<css::beans::XPropertySet> settings(show.presentation.get(), UNO_QUERY_THROW);
    settings->setPropertyValue(OUString("IsFullScreen"), Any(true));
    settings->setPropertyValue(OUString("IsEndless"), Any(false));
    settings->setPropertyValue(OUString("StartWithNavigator"), Any(false));
    awaitQuietEditor(show);
    const Reference<css::awt::XExtendedToolkit> toolkit(css::awt::Toolkit::create(show.connection->context()),
                                                        UNO_QUERY_THROW);
    if (startShow(show, toolkit))
        return;
    show.presentation->end();
    waitFor(ShowStartTimeout, [&] { return !show.presentation->isRunning(); });
    if (!startShow(show, toolkit)) {
        show.presentation->end();
        throw AutomationError(QStringLiteral("Run: the slide show did not appear on the display monitor"));
    }
}

bool isTrue(const QVariant &value)
{
    return value.toInt() != 0;
}

void closeFrame(const Reference<css::frame::XFrame> &frame)
{
    try {
        const Reference<css::util::XCloseable> closeable(frame, UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
    } catch (const css::uno::Exception &) {
        // The frame goes with the office at the latest.
    }
}

// The document opens in a window of its own on the first monitor, so that of the office only
// the show ever reaches the audience's monitor; the office would place a window of its
// choosing where it last had one.
Reference<css::frame::XFrame> operatorFrame(const OfficeConnection &connection)
{
    const QList<QScreen *> screens = monitors();
    QRect at(0, 0, 1024, 768);
    if (!screens.isEmpty()) {
        const QRect first = inDevicePixels(*screens.first());
        at = QRect(first.topLeft(), first.size() / 2);
    }
    const css::beans::NamedValue arguments[] = {
        {OUString("PosSize"), Any(css::awt::Rectangle(at.x(), at.y(), at.width(), at.height()))},
        {OUString("MakeVisible"), Any(false)},
        {OUString("SupportPersistentWindowState"), Any(false)}};
    Sequence<Any> packed(std::size(arguments));
    for (std::size_t i = 0; i < std::size(arguments); ++i)
        packed.getArray()[i] <<= arguments[i];
    // Marked deprecated, yet the task creator's only way in.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    return Reference<css::frame::XFrame>(
        css::frame::TaskCreator::create(connection.context())->createInstanceWithArguments(packed), UNO_QUERY_THROW);
#pragma GCC diagnostic pop
}

bool hasSlides(const Reference<css::lang::XComponent> &document)
{
    const Reference<css::drawing::XDrawPagesSupplier> pages(document, UNO_QUERY);
    return pages.is() && pages->getDrawPages()->getCount() > 0;
}

void closeDocument(const Reference<css::lang::XComponent> &document)
{
    try {
        const Reference<css::util::XCloseable> closeable(document, UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else
            document->dispose();
    } catch (const css::uno::Exception &) {
        // Closing is courtesy here: the caller reports the real failure.
    }
}

// Open(path, read-only, untitled, with window); the switches are optional as in the object model.
std::shared_ptr<Show> open(const std::shared_ptr<OfficeConnection> &connection, const QVariantList &args)
{
    if (args.isEmpty())
        throw AutomationError(QStringLiteral("Open: the file name is missing"));
    const QString given = args.at(0).toString();
    const QString path = HostPath::fromProgramPath(given);
    if (path.trimmed().isEmpty())
        throw AutomationError(QStringLiteral("Open: no presentation was named"));
    const QFileInfo file(path);
    if (!file.isFile())
        throw AutomationError(QStringLiteral("Open: the presentation \"%1\" does not exist").arg(quotedValue(given)));
    // The office opens an empty file as a new presentation: a blank show.
    if (file.size() == 0)
        throw AutomationError(QStringLiteral("Open: \"%1\" holds no slides").arg(quotedValue(given)));
    const bool readOnly = args.size() > 1 && isTrue(args.at(1));
    const bool untitled = args.size() > 2 && isTrue(args.at(2));
    const bool withWindow = args.size() <= 3 || isTrue(args.at(3));

    const Reference<css::task::XInteractionHandler> declining(new DecliningHandler);
    // A file from the resource folder is shown, never run: no macros, no links fetched.
    const css::beans::PropertyValue switches[] = {
        property("ReadOnly", Any(readOnly)), property("AsTemplate", Any(untitled)),
        property("Hidden", Any(!withWindow)), property("InteractionHandler", Any(declining)),
        property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
        property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE))};
    const Sequence<css::beans::PropertyValue> properties(switches, std::size(switches));
    const Reference<css::frame::XFrame> frame = operatorFrame(*connection);
    const Reference<css::frame::XComponentLoader> loader(frame, UNO_QUERY_THROW);
    const Reference<css::lang::XComponent> document = loader->loadComponentFromURL(
        toOUString(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)), OUString("_self"), 0,
        properties);
    if (!document.is()) {
        closeFrame(frame);
        throw AutomationError(QStringLiteral("Open: \"%1\" cannot be opened as a presentation").arg(quotedValue(given)));
    }
    const Reference<css::lang::XServiceInfo> kind(document, UNO_QUERY);
    const Reference<css::presentation::XPresentationSupplier> supplier(document, UNO_QUERY);
    if (!kind.is() || !kind->supportsService(OUString("com.sun.star.presentation.PresentationDocument")) ||
        !supplier.is()) {
        closeDocument(document);
        closeFrame(frame);
        throw AutomationError(QStringLiteral("Open: \"%1\" is no presentation").arg(quotedValue(given)));
    }
    if (!hasSlides(document)) {
        closeDocument(document);
        closeFrame(frame);
        throw AutomationError(QStringLiteral("Open: \"%1\" holds no slides").arg(quotedValue(given)));
    }
    auto show = std::make_shared<Show>();
    show->connection = connection;
    show->document.set(document);
    show->presentation.set(Reference<css::presentation::XPresentation2>(supplier->getPresentation(), UNO_QUERY_THROW));
    show->loadedAt = std::chrono::steady_clock::now();
    if (withWindow && show->x.isOpen())
        if (const unsigned int editor = xWindowOf(frame->getContainerWindow()))
            show->editorDrawing = show->x.watchDrawing(editor);
    return show;
}

bool terminate(const OfficeConnection &connection, const Reference<css::frame::XDesktop2> &desktop)
{
    try {
        return desktop->terminate();
    } catch (const css::uno::RuntimeException &) {
        // The office may end before its answer arrives.
        if (waitFor(std::chrono::seconds(2), [&] { return connection.isLost(); }))
            return true;
        throw;
    }
}

// Nothing is saved: every document is marked unchanged, so ending never asks.
void quit(OfficeConnection &connection)
{
    const Reference<css::frame::XDesktop2> desktop = connection.desktop();
    const Reference<css::container::XEnumeration> documents = desktop->getComponents()->createEnumeration();
    while (documents->hasMoreElements()) {
        const Reference<css::util::XModifiable> document(documents->nextElement(), UNO_QUERY);
        try {
            if (document.is())
                document->setModified(false);
        } catch (const css::uno::Exception &) {
            // A read-only document refuses the flag it does not have anyway.
        }
    }
    // A running show takes the first request for itself.
    if (!terminate(connection, desktop) && !terminate(connection, desktop))
        throw AutomationError(QStringLiteral("Quit: the office program refused to end"));
    waitFor(QuitTimeout, [&] { return connection.isLost(); });
    connection.close();
}

class OfficeObject : public AutomationObject
{
public:
    explicit OfficeObject(QString name)
        : m_name(std::move(name))
    {
    }
    OleVariant get(const QString &member) override { throw unknown(member); }
    void put(const QString &member, const QVariant &) override { throw unknown(member); }
    OleVariant call(const QString &member, const QVariantList &) override { throw unknown(member); }

protected:
    AutomationError unknown(const QString &member) const
    {
        return AutomationError(QStringLiteral("%1 has no member \"%2\"").arg(m_name, member));
    }

private:
    QString m_name;
};

class ViewObject final : public OfficeObject
{
public:
    explicit ViewObject(std::shared_ptr<Show> show)
        : OfficeObject(QStringLiteral("View"))
        , m_show(std::move(show))
    {
    }

    OleVariant call(const QString &member, const QVariantList &args) override
    {
        if (member == QLatin1String("Next"))
            officeCall(member, [&] {
                const auto controller = runningController(*m_show, member);
                // The show stays on its last slide rather than ending past it.
                if (controller->getCurrentSlideIndex() + 1 < controller->getSlideCount())
                    controller->gotoNextSlide();
            });
        else if (member == QLatin1String("Previous"))
            officeCall(member, [&] {
                const auto controller = runningController(*m_show, member);
                if (controller->getCurrentSlideIndex() > 0)
                    controller->gotoPreviousSlide();
            });
        else if (member == QLatin1String("GoToSlide"))
            goToSlide(args);
        else
            throw unknown(member);
        return {};
    }

private:
    void goToSlide(const QVariantList &args)
    {
        bool ok = false;
        const int slide = args.value(0).toInt(&ok);
        if (!ok)
            throw AutomationError(QStringLiteral("GoToSlide: the slide number is missing"));
        officeCall(QStringLiteral("GoToSlide"), [&] {
            const auto controller = runningController(*m_show, QStringLiteral("GoToSlide"));
            const sal_Int32 count = controller->getSlideCount();
            if (slide < 1 || slide > count)
                throw AutomationError(
                    QStringLiteral("GoToSlide: slide %1 is not in the show (1 to %2)").arg(slide).arg(count));
            controller->gotoSlideIndex(slide - 1);
        });
    }

    std::shared_ptr<Show> m_show;
};

class ShowWindowObject final : public OfficeObject
{
public:
    explicit ShowWindowObject(std::shared_ptr<Show> show)
        : OfficeObject(QStringLiteral("SlideShowWindow"))
        , m_show(std::move(show))
    {
    }

    OleVariant get(const QString &member) override
    {
        if (member != QLatin1String("View"))
            throw unknown(member);
        return std::shared_ptr<AutomationObject>(std::make_shared<ViewObject>(m_show));
    }

private:
    std::shared_ptr<Show> m_show;
};

class ShowSettingsObject final : public OfficeObject
{
public:
    explicit ShowSettingsObject(std::shared_ptr<Show> show)
        : OfficeObject(QStringLiteral("SlideShowSettings"))
        , m_show(std::move(show))
    {
    }

    OleVariant call(const QString &member, const QVariantList &) override
    {
        if (member != QLatin1String("Run"))
            throw unknown(member);
        officeCall(member, [&] { run(*m_show); });
        return {};
    }

private:
    std::shared_ptr<Show> m_show;
};

class PresentationObject final : public OfficeObject
{
public:
    explicit PresentationObject(std::shared_ptr<Show> show)
        : OfficeObject(QStringLiteral("Presentation"))
        , m_show(std::move(show))
    {
    }

    OleVariant get(const QString &member) override
    {
        if (member == QLatin1String("SlideShowSettings"))
            return std::shared_ptr<AutomationObject>(std::make_shared<ShowSettingsObject>(m_show));
        if (member == QLatin1String("SlideShowWindow")) {
            officeCall(member, [&] { runningController(*m_show, member); });
            return std::shared_ptr<AutomationObject>(std::make_shared<ShowWindowObject>(m_show));
        }
        throw unknown(member);
    }

private:
    std::shared_ptr<Show> m_show;
};

class PresentationsObject final : public OfficeObject
{
public:
    explicit PresentationsObject(std::shared_ptr<OfficeConnection> connection)
        : OfficeObject(QStringLiteral("Presentations"))
        , m_connection(std::move(connection))
    {
    }

    OleVariant call(const QString &member, const QVariantList &args) override
    {
        if (member != QLatin1String("Open"))
            throw unknown(member);
        return std::shared_ptr<AutomationObject>(
            std::make_shared<PresentationObject>(officeCall(member, [&] { return open(m_connection, args); })));
    }

private:
    std::shared_ptr<OfficeConnection> m_connection;
};

class ApplicationObject final : public OfficeObject
{
public:
    explicit ApplicationObject(std::shared_ptr<OfficeConnection> connection)
        : OfficeObject(QStringLiteral("Application"))
        , m_connection(std::move(connection))
    {
    }

    OleVariant get(const QString &member) override
    {
        if (member != QLatin1String("Presentations"))
            throw unknown(member);
        return std::shared_ptr<AutomationObject>(std::make_shared<PresentationsObject>(m_connection));
    }

    // Documents open in windows of their own, so there is no application window to show.
    void put(const QString &member, const QVariant &) override
    {
        if (member != QLatin1String("Visible"))
            throw unknown(member);
    }

    OleVariant call(const QString &member, const QVariantList &) override
    {
        if (member != QLatin1String("Quit"))
            throw unknown(member);
        officeCall(member, [&] { quit(*m_connection); });
        return {};
    }

private:
    std::shared_ptr<OfficeConnection> m_connection;
};

std::shared_ptr<AutomationObject> application(std::shared_ptr<OfficeConnection> connection)
{
    officeCall(QStringLiteral("The office program cannot be set up"), [&] { configureShows(*connection); });
    return std::make_shared<ApplicationObject>(std::move(connection));
}

} // namespace

bool registerOfficeAutomation(const OfficeOptions &options)
{
    const OfficeOptions resolved = resolvedOptions(options);
    AutomationClass entry;
    entry.getActive = [resolved]() -> std::shared_ptr<AutomationObject> {
        auto connection = OfficeConnection::attach(resolved.pipeName);
        return connection ? application(std::move(connection)) : nullptr;
    };
    entry.create = [resolved] { return application(OfficeConnection::start(resolved)); };
    registerAutomationClass(QStringLiteral("PowerPoint.Application"), std::move(entry));
    return true;
}

} // namespace plat::office
