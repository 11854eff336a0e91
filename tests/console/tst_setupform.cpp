/*
 * Tests the setup dialog of a started program, each test on a fresh installation: a song database
 * with chosen reference rows is written into a new numbered folder under a temporary directory and
 * the program is started there. The dialog is opened through the scripted responder's modal seam,
 * and each test acts on it inside a callback that runs while the dialog is shown. What was stored
 * is read from the database file only after the program is stopped, and a restart then shows what
 * the next start reads. The responder records messages, file requests and modal form names, and
 * each test gets a new one.
 */
#include "console/Startup.h"
#include "console/VLBGEditScr.h"
#include "console/VLMForm.h"
#include "console/VLSetup.h"
#include "database/VLData.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/combobox.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/splitview.h"
#include "platform/ui/splitviewframe.h"
#include "platform/ui/stylemanager.h"
#include "tests/edits/songdatabase.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using RefRows = QList<QPair<QString, QString>>;

// The setup dialog on a started program: what each "Change" stores in the song database file,
// what takes effect at once, and what the next start finds.
class TestSetupForm final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Folder of the current installation; start fills it, and stored, the lock test and the file
    // checks read it.
    QString m_data;
    // Counts the installations made so far, so each start gets its own folder: the first is named
    // "1", the next "2", and none reuses one an earlier test left behind.
    int m_installations = 0;
    // Made in init and dropped in cleanup, so each test begins with no queued answers and nothing
    // recorded.
    std::unique_ptr<ScriptedResponder> m_answers;

    // A fresh installation with these reference rows, started and shown; without a database
    // its application-data row names none.
    void start(const RefRows &rows, bool database = true)
    {
        // With m_installations at 2 this makes the folder "3" inside m_dir.
        m_data = m_dir.filePath(QString::number(++m_installations));
        QVERIFY(QDir().mkpath(m_data));
        TestInstallation::createResourceFolders(m_data);
        // The database file is always made; when `database` is false only the application-data row
        // leaves its connection string empty, so the program starts without finding it.
        const QString connection = makeSongDatabase(m_data, rows);
        TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"),
                                               database ? connection : QString(), m_data);
        restart();
    }

    // What start-up reports (resource folders that the rows leave missing) is not the
    // dialog's and is forgotten.
    void restart()
    {
        // Stopping first lets restart follow a running program as well as one already stopped by
        // stored.
        stopVellora();
        startVellora(*plat::Application::instance());
        MainForm->show();
        // Tests that assert no messages or no unanswered requests see only what happened after
        // this start.
        m_answers->messages.clear();
        m_answers->unanswered.clear();
    }

    QString stored(const QString &code)
    {
        // After this call nothing is running; the tests that go on using the program call restart
        // first.
        stopVellora(); // the program holds the database locked
        return storedReference(m_data, code);
    }

    // Shows the dialog through the seam; `work` runs while it is open.
    static void openDialog(ScriptedResponder &answers, const std::function<void()> &work)
    {
        // The answer is queued before the action runs and handles the next modal request. Showing
        // the form lays out its widgets before `work` touches them, and returning Cancel leaves
        // nothing to the caller of the dialog.
        answers.answerModal([&](plat::Form &form) {
            form.show();
            work();
            form.close();
            return plat::ModalResult::Cancel;
        });
        // Opening goes through the main window's action, as the operator would; `work` captures by
        // reference, so the tests rely on the answer having run before this returns.
        MainForm->actSetup->trigger();
    }

    static void pickStyle(const QString &name)
    {
        // The combo box is editable: its text is cleared and typed, and Return commits it. Typing
        // "carbon" leaves "Carbon" active, as aStyleAppliesAtOnceAndIsStoredOnlyByChange checks.
        plat::ComboBox *list = SetupForm->StyleSelect;
        list->lineEdit()->clear();
        QTest::keyClicks(list, name);
        QTest::keyClick(list, Qt::Key_Return);
    }

    // A modal answer for the background editor that adopts Image5 by selecting and saving it, then
    // closes with Cancel.
    static plat::ModalResult adoptImage5(plat::Form &)
    {
        BackgroundEdit->ImageClick(BackgroundEdit->Image5);
        BackgroundEdit->actSave->trigger();
        return plat::ModalResult::Cancel;
    }

    // The palette's Window colour tells whether a style's palette has reached a widget.
    static QColor windowColour(QWidget *w) { return w->palette().color(QPalette::Window); }

private Q_SLOTS:
    // Every installation folder lives under m_dir, so nothing can run without it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void init() { m_answers = std::make_unique<ScriptedResponder>(); }

    void cleanup()
    {
        // Stopping here also ends a program left running by a test that failed midway.
        stopVellora();
        m_answers.reset();
        // The registration file beside the executable would otherwise carry over into the next
        // test's start.
        QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/KVARegData.xml"));
        // The style goes back to "Windows", so a style picked here does not colour the next test's
        // windows.
        plat::StyleManager::instance().trySetStyle(QStringLiteral("Windows"), false);
    }

    void layout()
    {
        ScriptedResponder &answers = *m_answers;
        // No reference rows: the dialog is laid out with nothing to fill it.
        start({});
        TSetupForm &f = *SetupForm;
        f.show();
        QCOMPARE(f.caption(), QStringLiteral("Setup Form"));
        QCOMPARE(f.size(), QSize(950, 270));
        QCOMPARE(f.Frame->CategoryButtons1->buttonCount(), 1);
        QCOMPARE(f.Frame->SV->closeStyle(), plat::SplitView::CloseStyle::Compact);
        QVERIFY(f.Frame->SV->isOpen());
        for (plat::Label *label : {f.Label1, f.Label2, f.Label3}) {
            QVERIFY(label->font().bold());
            QCOMPARE(label->font().pixelSize(), 13);
        }
        QCOMPARE(f.Label1->text(), QStringLiteral("Theme"));
        QCOMPARE(f.Label2->text(), QStringLiteral("Edge Access for CCLI"));
        QCOMPARE(f.Label3->text(), QStringLiteral("File Location of Program Resources"));
        QVERIFY(f.Label1->y() < f.Label2->y() && f.Label2->y() < f.Label3->y());
        QCOMPARE(f.StyleSelect->width(), 193);
        QVERIFY(f.StyleSelect->isEditable());
        QCOMPARE(f.Edit1->width(), 401);
        QCOMPARE(f.Edit2->width(), 399);
        QCOMPARE(f.SpeedButton3->size(), QSize(23, 22));
        QVERIFY(f.SpeedButton5->y() > f.SpeedButton3->y());
        for (plat::Button *change : {f.SpeedButton1, f.SpeedButton4, f.SpeedButton5}) {
            QCOMPARE(change->text(), QStringLiteral("Change"));
            QVERIFY(change->isFlat());
        }
        QCOMPARE(f.Panel3->width(), 322);
        // right() is x + width - 1, so this puts the panel flush against the form's right edge.
        QCOMPARE(f.Panel3->geometry().right(), f.width() - 1);
        QCOMPARE(f.Image1->size(), QSize(307, 177));
        QVERIFY(f.Button3->y() > f.Image1->geometry().bottom());
        QCOMPARE(f.Button3->text(), QStringLiteral("Background"));
        QCOMPARE(f.Edit1->accessibleName(), QStringLiteral("Edge Access for CCLI"));
        QCOMPARE(f.StyleSelect->accessibleName(), QStringLiteral("Theme"));
        // Even with no rows, showing the dialog reports nothing.
        QVERIFY(answers.messages.isEmpty());
    }

    void styleListIsSortedAndShowsTheActiveStyle()
    {
        ScriptedResponder &answers = *m_answers;
        start({{QStringLiteral("APPEARANCE"), QStringLiteral("glacier")}});
        const plat::ComboBox &list = *SetupForm->StyleSelect;
        QStringList names;
        for (int i = 0; i < list.count(); ++i)
            names << list.itemText(i);
        // The expected order ignores case; the stored "glacier" shows as the list's entry
        // "Glacier".
        QStringList expected = plat::StyleManager::instance().styleNames();
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(names, expected);
        QCOMPARE(list.selectedText(), QStringLiteral("Glacier"));
        QVERIFY(answers.messages.isEmpty());
    }

    void aStyleAppliesAtOnceAndIsStoredOnlyByChange()
    {
        ScriptedResponder &answers = *m_answers;
        start({{QStringLiteral("APPEARANCE"), QStringLiteral("glacier")}});
        const QColor glacier = windowColour(MainForm);
        // No "Change" is clicked here: the pick alone applies the style but writes nothing.
        openDialog(answers, [] { pickStyle(QStringLiteral("carbon")); });
        // Every window at once, the dialog and the main window alike.
        QCOMPARE(plat::StyleManager::instance().activeStyleName(), QStringLiteral("Carbon"));
        // The windows take the new palette as the event loop passes it on.
        QTRY_VERIFY(windowColour(MainForm) != glacier);
        QCOMPARE(windowColour(SetupForm), windowColour(MainForm));
        QCOMPARE(windowColour(BackgroundEdit), windowColour(MainForm));
        // The lower-case spelling from the row is still in the file.
        QCOMPARE(stored(QStringLiteral("APPEARANCE")), QStringLiteral("glacier"));

        // The next start returns to the stored style; "Change" untouched stores the active
        // style's name as the list shows it.
        restart();
        QCOMPARE(plat::StyleManager::instance().activeStyleName(), QStringLiteral("Glacier"));
        QCOMPARE(windowColour(MainForm), glacier);
        // SpeedButton1 is the style's "Change"; clicked with no new pick, it stores the list's
        // spelling "Glacier" in place of "glacier".
        openDialog(answers, [] { SetupForm->SpeedButton1->click(); });
        QCOMPARE(stored(QStringLiteral("APPEARANCE")), QStringLiteral("Glacier"));

        restart();
        openDialog(answers, [] {
            pickStyle(QStringLiteral("Emerald"));
            SetupForm->SpeedButton1->click();
        });
        QCOMPARE(stored(QStringLiteral("APPEARANCE")), QStringLiteral("Emerald"));
        restart();
        QCOMPARE(plat::StyleManager::instance().activeStyleName(), QStringLiteral("Emerald"));
        QVERIFY(answers.messages.isEmpty());
        QVERIFY(answers.unanswered.isEmpty());
    }

    void aNameThatIsNoEntryIsReportedByTheStyleManager()
    {
        ScriptedResponder &answers = *m_answers;
        // Auric is the active style when the dialog opens.
        start({{QStringLiteral("APPEARANCE"), QStringLiteral("Auric")}});
        // Queues one answer for the message the unknown name raises.
        answers.answerMessage(plat::ModalResult::Close);
        openDialog(answers, [] { pickStyle(QStringLiteral("Sepia")); });
        // The message text holds an empty name between the quotes, not "Sepia"; this is the text
        // the test expects.
        QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Style '' not found")});
        QVERIFY(answers.messages.first().buttons.close);
        // The failed pick leaves the style that was active before.
        QCOMPARE(plat::StyleManager::instance().activeStyleName(), QStringLiteral("Auric"));
    }

    void textSettings_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<RefRows>("rows");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("storedAfter");
        QTest::addColumn<QString>("property");
        const QString ccli = QStringLiteral("CCLIACCESS");
        const QString data = QStringLiteral("PROGRAMDATA");
        // A row stored with blanks reads back trimmed; it stays untrimmed while nothing is written.
        QTest::newRow("cc: only blanks differ") << ccli << RefRows{{ccli, " http://a.example "}}
                                                << "\thttp://a.example  " << " http://a.example " << "http://a.example";
        // Emptying the edit stores an empty value and the data module reports empty too.
        QTest::newRow("cc: emptied") << ccli << RefRows{{ccli, "http://a.example"}} << "" << "" << "";
        QTest::newRow("cc: blanks around a new value") << ccli << RefRows{{ccli, "http://a.example"}}
                                                        << "  http://b.example \r" << "http://b.example"
                                                        << "http://b.example";
        QTest::newRow("cc: case matters") << ccli << RefRows{{ccli, "http://a.example"}} << "HTTP://A.EXAMPLE"
                                          << "HTTP://A.EXAMPLE" << "HTTP://A.EXAMPLE";
        // The row is found under its own spelling "ccliAccess" and takes the new value "y".
        QTest::newRow("cc: code in another case") << ccli << RefRows{{"ccliAccess", "x"}} << "y" << "y" << "y";
        // With no row nothing is written, and the data module reports empty though a value was
        // typed.
        QTest::newRow("cc: no row") << ccli << RefRows{} << "http://b.example" << "<none>" << "";
        QTest::newRow("pd: only blanks differ") << data << RefRows{{data, "/srv/res"}} << " /srv/res " << "/srv/res"
                                                << "/srv/res";
        QTest::newRow("pd: emptied") << data << RefRows{{data, "/srv/res"}} << "" << "" << "";
        QTest::newRow("pd: blanks around a new value") << data << RefRows{{data, "/srv/res"}} << " /srv/new "
                                                        << "/srv/new" << "/srv/new";
        QTest::newRow("pd: no row") << data << RefRows{} << "/srv/new" << "<none>" << "";
    }

    void textSettings()
    {
        QFETCH(QString, code);
        QFETCH(RefRows, rows);
        QFETCH(QString, typed);
        QFETCH(QString, storedAfter);
        QFETCH(QString, property);
        ScriptedResponder &answers = *m_answers;
        start(rows);
        // The CCLI code pairs Edit1 with SpeedButton4; any other code pairs Edit2 with
        // SpeedButton5.
        const bool ccli = code == u"CCLIACCESS";
        openDialog(answers, [&] {
            plat::Edit *edit = ccli ? SetupForm->Edit1 : SetupForm->Edit2;
            edit->setText(typed);
            (ccli ? SetupForm->SpeedButton4 : SetupForm->SpeedButton5)->click();
            QCOMPARE(edit->text(), typed); // the edit keeps what was typed
        });
        // Read after the dialog closed: the data module has taken the value by then.
        QCOMPARE(ccli ? DM1->CCLIforEdge() : DM1->DataLocation(), property);
        QCOMPARE(answers.messageTexts(), QStringList());
        // The row is read under its own spelling, so a code stored in another case is still found.
        QCOMPARE(stored(rows.isEmpty() ? code : rows.first().first), storedAfter);
        // The next start reads what was stored.
        restart();
        QCOMPARE(ccli ? DM1->CCLIforEdge() : DM1->DataLocation(), property);
    }

    // A "Change" refused while another program holds the song database loses nothing: the
    // next "Change" once the lock is gone is in the file at once, and still there after exit.
    void aChangeRefusedByALockIsStoredByTheNext()
    {
        ScriptedResponder &answers = *m_answers;
        const QString ccli = QStringLiteral("CCLIACCESS");
        start({{ccli, QStringLiteral("http://a.example")}});
        // The operator's wait for the lock, shortened as the connection string may.
        TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"),
                                               m_data + QStringLiteral("\\Vellora.db;DriverID=SQLite;BusyTimeout=200"),
                                               m_data);
        restart();
        // The lock is held from here until letGo, with the program already running on the
        // shortened wait.
        TestInstallation::OtherProgramLock other(m_data);
        openDialog(answers, [&] {
            SetupForm->Edit1->setText(QStringLiteral("http://b.example"));
            SetupForm->SpeedButton4->click();
            // The refused store raises exactly one message, and the data module keeps the old
            // value.
            QCOMPARE(answers.messages.size(), 1);
            QVERIFY2(answers.messages[0].text.contains(QStringLiteral("database is locked")),
                     qPrintable(answers.messages[0].text));
            QCOMPARE(DM1->CCLIforEdge(), QStringLiteral("http://a.example"));

            other.letGo();
            SetupForm->SpeedButton4->click();
            // Still one message: the second click succeeds silently.
            QCOMPARE(answers.messages.size(), 1);
            QCOMPARE(DM1->CCLIforEdge(), QStringLiteral("http://b.example"));
            // The file is read while the program still runs, so the value is written at once, not
            // only on exit.
            QCOMPARE(TestInstallation::referenceInFile(m_data, ccli), QStringLiteral("http://b.example"));
        });
        // Read after stopping: the value survives the exit.
        QCOMPARE(stored(ccli), QStringLiteral("http://b.example"));
    }

    void eachShowDiscardsTextThatWasNotStored()
    {
        ScriptedResponder &answers = *m_answers;
        start({{QStringLiteral("CCLIACCESS"), QStringLiteral("http://a.example")},
               {QStringLiteral("PROGRAMDATA"), QStringLiteral("/srv/res")}});
        // What the dialog shows on each opening is the data module's values, not the edits' last
        // text.
        const auto showsTheDataModule = [] {
            QCOMPARE(SetupForm->Edit1->text(), QStringLiteral("http://a.example"));
            QCOMPARE(SetupForm->Edit2->text(), QStringLiteral("/srv/res"));
        };
        openDialog(answers, [&] {
            showsTheDataModule();
            SetupForm->Edit1->setText(QStringLiteral("typed"));
            SetupForm->Edit2->setText(QStringLiteral("typed too"));
        });
        // The second opening discards the typed text of the first, as nothing was stored.
        openDialog(answers, showsTheDataModule);
        // Two modal requests, both for the setup dialog, and nothing else.
        QCOMPARE(answers.modalForms, (QList<QString>{"SetupForm", "SetupForm"}));
    }

    void folderBrowserFillsTheEditOnly()
    {
        ScriptedResponder &answers = *m_answers;
        start({{QStringLiteral("PROGRAMDATA"), QStringLiteral("/srv/res")}});
        const QString chosen = m_dir.filePath(QStringLiteral("chosen"));
        QVERIFY(QDir().mkpath(chosen));
        // Three browse answers, used in order: the chosen folder, a cancel, then a path that is
        // never made.
        answers.answerFile(chosen);
        answers.answerFile(std::nullopt);
        answers.answerFile(QStringLiteral("/gone"));
        openDialog(answers, [&] {
            SetupForm->SpeedButton3->click();
            // Browsing fills the edit only; the data module keeps "/srv/res" until "Change".
            QCOMPARE(SetupForm->Edit2->text(), chosen);
            QCOMPARE(DM1->DataLocation(), QStringLiteral("/srv/res"));
            // Cancelled: nothing changes, not even a text typed since.
            SetupForm->Edit2->setText(QStringLiteral("typed"));
            SetupForm->SpeedButton3->click();
            QCOMPARE(SetupForm->Edit2->text(), QStringLiteral("typed"));
            // A folder that no longer exists is no place to start.
            QVERIFY(QDir(chosen).removeRecursively());
            SetupForm->SpeedButton3->click();
            QCOMPARE(SetupForm->Edit2->text(), QStringLiteral("/gone"));
            // SpeedButton5 stores the third answer "/gone", which is then checked in the data
            // module and the file.
            SetupForm->SpeedButton5->click();
        });
        QCOMPARE(answers.files.size(), 3);
        for (const plat::FileRequest &r : answers.files)
            QCOMPARE(r.kind, plat::FileRequest::Kind::Folder);
        // The first browse starts nowhere in particular, not at the resource directory.
        QCOMPARE(answers.files[0].title, QString());
        QCOMPARE(answers.files[0].initialDir, QString());
        // The second browse is titled and started at the folder the first one chose.
        QCOMPARE(answers.files[1].title, chosen);
        QCOMPARE(answers.files[1].initialDir, chosen);
        QCOMPARE(answers.files[2].title, chosen);
        // Once that folder is removed, the title still names it but the start folder is left
        // empty.
        QCOMPARE(answers.files[2].initialDir, QString());
        QCOMPARE(DM1->DataLocation(), QStringLiteral("/gone"));
        QCOMPARE(stored(QStringLiteral("PROGRAMDATA")), QStringLiteral("/gone"));
    }

    void anAdoptedBackgroundReachesTheThreeDefaultPictures()
    {
        ScriptedResponder &answers = *m_answers;
        start({{QStringLiteral("BACKGROUND"), QStringLiteral("SYSIMAGEImage3")}});
        // cacheKey identifies a pixmap, so equal keys mean the very picture of Image3 or Image5 is
        // shown.
        const qint64 image3 = BackgroundEdit->Image3->picture().cacheKey();
        const qint64 image5 = BackgroundEdit->Image5->picture().cacheKey();
        QCOMPARE(SetupForm->Image1->picture().cacheKey(), image3);
        QCOMPARE(MainForm->Image2->picture().cacheKey(), image3);
        openDialog(answers, [&] {
            // Queued from inside the setup dialog, this answer handles the background editor that
            // Button3 opens.
            answers.answerModal([](plat::Form &) {
                // A picture set as the dialog's default is replaced by the stored one.
                BackgroundEdit->ImageClick(BackgroundEdit->Image7);
                BackgroundEdit->actDefault->trigger();
                BackgroundEdit->ImageClick(BackgroundEdit->Image5);
                BackgroundEdit->actSave->trigger();
                BackgroundEdit->actExit->trigger();
                return plat::ModalResult::Cancel;
            });
            SetupForm->Button3->click();
        });
        // The nested editor is recorded after the setup dialog it was opened from.
        QCOMPARE(answers.modalForms, (QList<QString>{"SetupForm", "BackgroundEdit"}));
        QCOMPARE(DM1->DefaultBackground(), QStringLiteral("SYSIMAGEImage5"));
        QCOMPARE(SetupForm->Image1->picture().cacheKey(), image5);
        QCOMPARE(BackgroundEdit->Image11->picture().cacheKey(), image5);
        QCOMPARE(MainForm->Image3->picture().cacheKey(), image5);
        // The main window's live background still shows Image3; only the default pictures change.
        QCOMPARE(MainForm->Image2->picture().cacheKey(), image3); // the live background waits
        QCOMPARE(stored(QStringLiteral("BACKGROUND")), QStringLiteral("SYSIMAGEImage5"));
        restart();
        // The next start shows the stored Image5 in the dialog's picture.
        QCOMPARE(SetupForm->Image1->picture().cacheKey(), image5);
        QVERIFY(answers.messages.isEmpty());
    }

    void aBackgroundNotAdoptedChangesNothing()
    {
        ScriptedResponder &answers = *m_answers;
        start({{QStringLiteral("BACKGROUND"), QStringLiteral("SYSIMAGEImage3")}});
        const qint64 image3 = BackgroundEdit->Image3->picture().cacheKey();
        const qint64 image7 = BackgroundEdit->Image7->picture().cacheKey();
        openDialog(answers, [&] {
            answers.answerModal([](plat::Form &) {
                // Image7 is set as the editor's default but never saved.
                BackgroundEdit->ImageClick(BackgroundEdit->Image7);
                BackgroundEdit->actDefault->trigger();
                BackgroundEdit->actExit->trigger();
                return plat::ModalResult::Cancel;
            });
            SetupForm->Button3->click();
        });
        // Not even the dialog's own "Default" is drawn again.
        QCOMPARE(BackgroundEdit->Image11->picture().cacheKey(), image7);
        // Neither the dialog nor the main window's default picture changes.
        QCOMPARE(SetupForm->Image1->picture().cacheKey(), image3);
        QCOMPARE(MainForm->Image3->picture().cacheKey(), image3);
        // The file keeps SYSIMAGEImage3.
        QCOMPARE(stored(QStringLiteral("BACKGROUND")), QStringLiteral("SYSIMAGEImage3"));
    }

    void withoutABackgroundRowNothingIsStored()
    {
        ScriptedResponder &answers = *m_answers;
        // No BACKGROUND row, so the adopted picture has nowhere to be stored.
        start({});
        const qint64 image7 = BackgroundEdit->Image7->picture().cacheKey();
        openDialog(answers, [&] {
            answers.answerModal(adoptImage5);
            // Image1 is given Image7 first, so it can be seen that nothing draws over it.
            SetupForm->Image1->setPicture(BackgroundEdit->Image7->picture());
            SetupForm->Button3->click();
        });
        // The unchanged (empty) default resolves to nothing: the pictures keep what they showed.
        QCOMPARE(DM1->DefaultBackground(), QString());
        QCOMPARE(SetupForm->Image1->picture().cacheKey(), image7);
        QVERIFY(answers.messages.isEmpty());
        // Still no row in the file after the adoption.
        QCOMPARE(stored(QStringLiteral("BACKGROUND")), QStringLiteral("<none>"));
    }

    // Without a database every store that has to locate its row fails with the platform's error.
    void storesWithoutADatabase()
    {
        ScriptedResponder &answers = *m_answers;
        start({{QStringLiteral("CCLIACCESS"), QStringLiteral("http://a.example")},
               {QStringLiteral("BACKGROUND"), QStringLiteral("SYSIMAGEImage3")},
               {QStringLiteral("APPEARANCE"), QStringLiteral("Auric")}},
              false);
        // The CCLI value that start-up read, kept to show the refused store leaves it.
        const QString cc = DM1->CCLIforEdge();
        openDialog(answers, [&] {
            answers.answerModal(adoptImage5);
            SetupForm->Image1->clearPicture();
            SetupForm->SpeedButton4->click(); // unchanged: nothing to locate, no error
            QCOMPARE(SetupForm->Edit1->text(), DM1->CCLIforEdge());
            SetupForm->Edit1->setText(QStringLiteral("http://b.example"));
            SetupForm->SpeedButton4->click();
            SetupForm->Edit2->setText(QStringLiteral("/srv/new"));
            SetupForm->SpeedButton5->click();
            SetupForm->SpeedButton1->click();
            SetupForm->Button3->click();
        });
        // Four errors: the changed CCLI value, the resource folder, the style's "Change" and the
        // adopted background; the unchanged first click added none.
        QCOMPARE(answers.messages.size(), 4);
        for (const plat::MessageRequest &m : answers.messages)
            QCOMPARE(m.type, plat::MsgType::Error);
        QCOMPARE(DM1->CCLIforEdge(), cc);
        QVERIFY(DM1->DataLocation() != u"/srv/new");
        // Image1 was cleared before the adoption and stays empty.
        QVERIFY(!SetupForm->Image1->hasPicture()); // the pictures are not drawn again
    }
};

VELLORA_TEST_MAIN(TestSetupForm)

#include "tst_setupform.moc"
