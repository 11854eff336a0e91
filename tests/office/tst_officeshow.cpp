#include "console/ScheduleItem.h"
#include "console/Startup.h"
#include "console/VLMForm.h"
#include "console/VLScreenU.h"
#include "platform/automation/automation.h"
#include "platform/office/officeautomation.h"
#include "platform/office/officeconnection.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/listbox.h"
#include "tests/support/handlerfailure.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/windowchecks.h"

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/presentation/XPresentation2.hpp>
#include <com/sun/star/presentation/XPresentationSupplier.hpp>
#include <com/sun/star/presentation/XSlideShowController.hpp>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::UNO_QUERY;

namespace {

// The office processes listening on the pipe, found by their command lines.
QList<int> officeProcesses(const QString &pipe)
{
    QList<int> found;
    const QByteArray needle = QStringLiteral("pipe,name=%1;").arg(pipe).toUtf8();
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (isPid && cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(needle))
            found << pid;
    }
    return found;
}

// The running show's controller, asked of the office over a bridge of the test's own.
Reference<css::presentation::XSlideShowController> runningShow(const plat::office::OfficeConnection &office)
{
    const auto documents = office.desktop()->getComponents()->createEnumeration();
    while (documents->hasMoreElements()) {
        const Reference<css::presentation::XPresentationSupplier> supplier(documents->nextElement(), UNO_QUERY);
        if (!supplier.is())
            continue;
        const Reference<css::presentation::XPresentation2> show(supplier->getPresentation(), UNO_QUERY);
        if (show.is() && show->isRunning() && show->getController().is())
            return show->getController();
    }
    return {};
}

// What the operator's Escape in the show does.
void endShow(const plat::office::OfficeConnection &office)
{
    const auto documents = office.desktop()->getComponents()->createEnumeration();
    while (documents->hasMoreElements()) {
        const Reference<css::presentation::XPresentationSupplier> supplier(documents->nextElement(), UNO_QUERY);
        if (supplier.is())
            supplier->getPresentation()->end();
    }
}

int currentSlide(const plat::office::OfficeConnection &office)
{
    const auto controller = runningShow(office);
    return controller.is() ? controller->getCurrentSlideIndex() + 1 : 0;
}

using WindowChecks::secondMonitor;
using WindowChecks::showsSomething;

// Grabs the second monitor every 20 ms over a connection of its own, since "Open" holds the
// program's thread, and counts the grabs that show an office window: the editor's and the empty
// frame's light grey covers much of a monitor, neither the display screen nor a slide does here.
class MonitorWatch
{
public:
    explicit MonitorWatch(QRect monitor)
        : m_thread([this, monitor] { watch(monitor); })
    {
    }
    ~MonitorWatch() { stop(); }
    Q_DISABLE_COPY_MOVE(MonitorWatch)

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int grabs() const { return m_grabs; }
    int officeWindows() const { return m_office; }

private:
    void watch(QRect monitor)
    {
        ::Display *x = XOpenDisplay(nullptr);
        if (!x)
            return;
        while (!m_stop) {
            XImage *image = XGetImage(x, DefaultRootWindow(x), monitor.x(), monitor.y(), unsigned(monitor.width()),
                                      unsigned(monitor.height()), AllPlanes, ZPixmap);
            if (image) {
                ++m_grabs;
                int grey = 0;
                int samples = 0;
                for (int y = 0; y < image->height; y += 16)
                    for (int xx = 0; xx < image->width; xx += 16, ++samples) {
                        const unsigned long pixel = XGetPixel(image, xx, y);
                        const int r = int((pixel >> 16) & 0xff), g = int((pixel >> 8) & 0xff), b = int(pixel & 0xff);
                        if (qMin(r, qMin(g, b)) >= 190 && qMax(r, qMax(g, b)) - qMin(r, qMin(g, b)) <= 16)
                            ++grey;
                    }
                if (grey * 4 > samples)
                    ++m_office;
                XDestroyImage(image);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        XCloseDisplay(x);
    }

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_grabs{0};
    std::atomic<int> m_office{0};
    std::thread m_thread;
};

} // namespace

// "Open", the slide buttons and "Close" driving the office suite itself.
class TestOfficeShow final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_pipe;
    QString m_profile;
    QString m_resources;
    ScriptedResponder *m_answers = nullptr;

    TMainForm &form() { return *MainForm; }

    void handOver(const QString &resources, const QString &fileName)
    {
        form().ListBox1->setItems({ScheduleItem::fileItem(ScheduleItem::PowerPoint, fileName, resources)});
        form().ListBox1->setItemIndex(0);
        form().ListBox1DblClick(form().ListBox1);
        form().Button13->click();
    }

    void closeAndCheckTheOfficeEnds()
    {
        form().PPTCloseBtn->click();
        QVERIFY(!form().FPowerPointLoaded);
        QVERIFY(DisplayScreen->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(officeProcesses(m_pipe).isEmpty(), 10000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            QSKIP("soffice is not installed (Debian package libreoffice-impress): no slide show to run");
        QVERIFY(QGuiApplication::screens().size() >= 2);
        QVERIFY(m_dir.isValid());
        m_resources = QStringLiteral(VL_DEMO_DIR) + QStringLiteral("/resources");
        QVERIFY2(QFile::exists(m_resources + QStringLiteral("/PowerPoint/Welcome.pptx")),
                 "make the demo first: tools/make-demo.sh <build>");
        // The office loads a text file as text, not as slides.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("PowerPoint")));
        QFile text(m_dir.filePath(QStringLiteral("PowerPoint/notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Not a presentation\n");
        text.close();
        QFile empty(m_dir.filePath(QStringLiteral("PowerPoint/empty.pptx")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        QCOMPARE(QProcess::execute(QStringLiteral("bash"),
                                   {QStringLiteral(VL_TOOLS_DIR "/make-presentation.sh"), QStringLiteral("--black-first"),
                                    m_dir.filePath(QStringLiteral("PowerPoint/Black.pptx"))}),
                 0);

        m_pipe = QStringLiteral("vellora-test-%1").arg(QCoreApplication::applicationPid());
        plat::office::OfficeOptions options;
        options.pipeName = m_pipe;
        m_profile = m_dir.filePath(QStringLiteral("profile"));
        options.profileFolder = m_profile;
        QVERIFY(plat::office::registerOfficeAutomation(options));
        const QString connection = TestInstallation::createSongDatabase(
            m_dir.path(), {{QStringLiteral("PROGRAMDATA"), m_resources}}, QStringLiteral("INSERT INTO MainSys VALUES ('Song', 0)"));
        TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, m_dir.path());
        m_answers = new ScriptedResponder;
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }

    void cleanupTestCase()
    {
        if (!m_pipe.isEmpty())
            for (const QString &suffix : {QString(), QStringLiteral("-child"), QStringLiteral("-dies")})
                for (const int pid : officeProcesses(m_pipe + suffix)) // left by a failed check
                    ::kill(pid, SIGKILL);
        if (MainForm)
            stopVellora();
        delete m_answers;
    }

    void runsTheShowOnTheDisplayMonitor()
    {
        handOver(m_resources, QStringLiteral("Welcome.pptx"));
        form().PPTOpenBtn->click();
        QCOMPARE(m_answers->messageTexts(), QStringList());
        QVERIFY(form().FPowerPointLoaded);
        QVERIFY(!DisplayScreen->isVisible());

        const auto office = plat::office::OfficeConnection::attach(m_pipe);
        QVERIFY(office);
        QCOMPARE(currentSlide(*office), 1);
        QTRY_VERIFY(showsSomething(secondMonitor()));
        const QImage first = secondMonitor();

        form().PPTNextBtn->click();
        QTRY_COMPARE(currentSlide(*office), 2);
        QTRY_VERIFY(secondMonitor() != first); // the slide is drawn, not only counted
        form().PPTNextBtn->click();
        QTRY_COMPARE(currentSlide(*office), 3);
        form().PPTNextBtn->click(); // past the last slide the show stays up on it
        QTest::qWait(200);
        QCOMPARE(currentSlide(*office), 3);
        form().PPTPreviousBtn->click();
        QTRY_COMPARE(currentSlide(*office), 2);
        form().Edit1->setText(QStringLiteral("3"));
        form().PPTGotoBtn->click();
        QTRY_COMPARE(currentSlide(*office), 3);
        form().Edit1->setText(QStringLiteral("2"));
        form().PPTGotoBtn->click();
        QTRY_COMPARE(currentSlide(*office), 2);

        form().Edit1->setText(QStringLiteral("4"));
        QCOMPARE(handlerFailure([this] { form().PPTGotoBtnClick(); }),
                 QStringLiteral("GoToSlide: slide 4 is not in the show (1 to 3)"));
        QCOMPARE(currentSlide(*office), 2);
        QVERIFY(form().FPowerPointLoaded);

        // A show ended in the office is never reached again: the buttons report it.
        endShow(*office);
        QTRY_VERIFY(!runningShow(*office).is());
        QCOMPARE(handlerFailure([this] { form().PPTNextBtnClick(); }),
                 QStringLiteral("SlideShowWindow: the slide show is not running"));
        QVERIFY(form().FPowerPointLoaded);
        QVERIFY(!officeProcesses(m_pipe).isEmpty());

        closeAndCheckTheOfficeEnds();
    }

    // The audience sees the display screen, then the show: never an office window. One "Open"
    // on the kept profile here; VELLORA_OPEN_ROUNDS=n runs n on a deleted profile and n on a
    // kept one.
    void onlyTheShowReachesTheAudience()
    {
        const int fresh = qMax(0, qEnvironmentVariableIntValue("VELLORA_OPEN_ROUNDS"));
        const int rounds = 2 * fresh > 0 ? 2 * fresh : 1;
        handOver(m_resources, QStringLiteral("Welcome.pptx"));
        // A real click on "Open" leaves the pointer on the operator's monitor; the test's click
        // moves no pointer, and the office opens its windows where the pointer is.
        if (::Display *x = XOpenDisplay(nullptr)) {
            const QPoint operatorPlace = QGuiApplication::screens().at(0)->geometry().center();
            XWarpPointer(x, None, DefaultRootWindow(x), 0, 0, 0, 0, operatorPlace.x(), operatorPlace.y());
            XCloseDisplay(x);
        }
        int officeGrabs = 0;
        int opensShowingOffice = 0;
        for (int round = 0; round < rounds; ++round) {
            if (round < fresh)
                QVERIFY(QDir(m_profile).removeRecursively());
            MonitorWatch watch(QGuiApplication::screens().at(1)->geometry());
            form().PPTOpenBtn->click();
            QCOMPARE(m_answers->messageTexts(), QStringList());
            QVERIFY(form().FPowerPointLoaded);
            const auto office = plat::office::OfficeConnection::attach(m_pipe);
            QVERIFY(office);
            QTRY_VERIFY2(showsSomething(secondMonitor()), qPrintable(QStringLiteral("round %1 of %2").arg(round + 1).arg(rounds)));
            watch.stop();
            officeGrabs += watch.officeWindows();
            opensShowingOffice += watch.officeWindows() > 0 ? 1 : 0;
            QCOMPARE(currentSlide(*office), 1);
            const QImage first = secondMonitor();
            form().PPTNextBtn->click();
            QTRY_COMPARE(currentSlide(*office), 2);
            QTRY_VERIFY(secondMonitor() != first);
            closeAndCheckTheOfficeEnds();
        }
        const QString seen = QStringLiteral("%1 of %2 \"Open\"s showed office windows (%3 grabs)")
                                 .arg(opensShowingOffice).arg(rounds).arg(officeGrabs);
        qInfo("%s", qPrintable(seen));
        QVERIFY2(opensShowingOffice == 0, qPrintable(seen));
    }

    // The show is up when its window is, whatever it draws: a black first slide on the black
    // display is shown at the first start, with no report.
    void aFirstSlideLikeTheDisplayIsShown()
    {
        handOver(m_dir.path(), QStringLiteral("Black.pptx"));
        const QImage before = secondMonitor();
        QVERIFY(!showsSomething(before));
        QCOMPARE(before.pixel(0, 0), qRgb(0, 0, 0));
        form().PPTOpenBtn->click();
        QCOMPARE(m_answers->messageTexts(), QStringList());
        QVERIFY(form().FPowerPointLoaded);
        const auto office = plat::office::OfficeConnection::attach(m_pipe);
        QVERIFY(office);
        QCOMPARE(currentSlide(*office), 1);
        QVERIFY(!showsSomething(secondMonitor()));
        form().PPTNextBtn->click();
        QTRY_COMPARE(currentSlide(*office), 2);
        QTRY_VERIFY(showsSomething(secondMonitor())); // the show's own window is on that monitor
        closeAndCheckTheOfficeEnds();
    }

    // An object attached while an earlier one is held keeps working after the earlier is dropped.
    void anAttachOutlivesTheObjectBeforeIt()
    {
        const QString progId = QStringLiteral("PowerPoint.Application");
        plat::OleVariant first = plat::createOleObject(progId);
        const plat::OleVariant second = plat::getActiveOleObject(progId);
        first.clear();
        second.get(QStringLiteral("Presentations"))
            .call(QStringLiteral("Open"), {m_resources + QStringLiteral("/PowerPoint/Welcome.pptx"), 1, 0, 1});
        second.call(QStringLiteral("Quit"));
        QTRY_VERIFY_WITH_TIMEOUT(officeProcesses(m_pipe).isEmpty(), 10000);
    }

    // An office that dies while a call to it is being written must not take the program with it
    // (the write would raise SIGPIPE): the call fails as for any lost connection.
    void anOfficeDyingMidCallLeavesTheProgramRunning()
    {
        const QString pipe = m_pipe + QStringLiteral("-dies");
        plat::office::OfficeOptions options;
        options.pipeName = pipe;
        options.profileFolder = m_dir.filePath(QStringLiteral("dies-profile"));
        const auto office = plat::office::OfficeConnection::start(options);
        QVERIFY(office);
        const auto desktop = office->desktop();
        const QList<int> processes = officeProcesses(pipe);
        QVERIFY(!processes.isEmpty());
        // A stopped office reads nothing, so a long call fills the pipe and its write waits
        // until the office is killed under it.
        for (const int pid : processes)
            ::kill(pid, SIGSTOP);
        std::thread killer([processes] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            for (const int pid : processes)
                ::kill(pid, SIGKILL);
        });
        bool failed = false;
        try {
            desktop->findFrame(plat::office::toOUString(QString(8 * 1024 * 1024, u'x')), 0);
        } catch (const css::uno::RuntimeException &) {
            failed = true;
        }
        killer.join();
        QVERIFY(failed);
        QTRY_VERIFY(office->isLost());
    }

    // A program that ends while its show runs leaves the show up and ends cleanly itself.
    void leavesTheShowRunningAtExit()
    {
        const QString pipe = m_pipe + QStringLiteral("-child");
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--show-and-exit"), pipe, m_dir.filePath(QStringLiteral("child-profile")),
                     m_resources + QStringLiteral("/PowerPoint/Welcome.pptx")});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        try {
            const auto office = plat::office::OfficeConnection::attach(pipe);
            QVERIFY(office);
            QCOMPARE(currentSlide(*office), 1);
            try {
                office->desktop()->terminate(); // ends the show
                office->desktop()->terminate();
            } catch (const css::lang::DisposedException &) {
                // The office may end before its answer arrives; whether it ended is checked below.
            }
        } catch (const css::uno::Exception &e) {
            QFAIL(qPrintable(QStringLiteral("the office answered: %1").arg(plat::office::describe(e))));
        }
        QTRY_VERIFY_WITH_TIMEOUT(officeProcesses(pipe).isEmpty(), 10000);
    }

    // The office never opens a dialog of its own: what it cannot show as slides is reported.
    void refusedFilesAreReported_data()
    {
        QTest::addColumn<QString>("resources");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("missing") << m_resources << QStringLiteral("Missing.pptx");
        QTest::newRow("no presentation") << m_dir.path() << QStringLiteral("notes.txt");
        QTest::newRow("empty") << m_dir.path() << QStringLiteral("empty.pptx");
    }

    void refusedFilesAreReported()
    {
        QFETCH(QString, resources);
        QFETCH(QString, fileName);
        handOver(resources, fileName);
        form().PPTOpenBtn->click();
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("PowerPoint Display Error...")});
        m_answers->messages.clear();
        QVERIFY(!form().FPowerPointLoaded);
        QVERIFY(DisplayScreen->isVisible());
        QVERIFY(!officeProcesses(m_pipe).isEmpty()); // left running, as a refused show leaves it
        closeAndCheckTheOfficeEnds();
    }
};

namespace {

// Held as the program holds its own: released only when the process exits.
plat::OleVariant heldApplication;
plat::OleVariant heldPresentation;

// The child of leavesTheShowRunningAtExit: starts a show and exits with it running.
int runShowAndExit(const QString &pipe, const QString &profile, const QString &presentation)
{
    plat::office::OfficeOptions options;
    options.pipeName = pipe;
    options.profileFolder = profile;
    plat::office::registerOfficeAutomation(options);
    try {
        heldApplication = plat::createOleObject(QStringLiteral("PowerPoint.Application"));
        heldPresentation = heldApplication.get(QStringLiteral("Presentations"))
                               .call(QStringLiteral("Open"), {presentation, 1, 0, 1});
        heldPresentation.get(QStringLiteral("SlideShowSettings")).call(QStringLiteral("Run"));
    } catch (const plat::Exception &error) {
        qWarning("%s", error.what());
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == QLatin1String("--show-and-exit"))
        return runShowAndExit(arguments.at(2), arguments.at(3), arguments.at(4));
    TestOfficeShow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_officeshow.moc"
