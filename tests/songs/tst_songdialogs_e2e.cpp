/*
 * Drives the whole program through one operator session on a demo data directory built by an
 * external tool. For each dialog the test registers a lambda with the scripted responder before
 * clicking the action that opens it, so the lambda runs inside the modal loop and its return value
 * ends that loop. Field values, the query's position and record count, and a direct query on the
 * database file after the program stops check what the paste, save, search and edit did.
 */
#include "songlibrary.h"

#include "console/Startup.h"
#include "console/VLEditSong.h"
#include "console/VLNewSong.h"
#include "controls/DBANav.h"
#include "controls/DBANavButton.h"
#include "controls/DBCGrid.h"
#include "controls/Fldxedit.h"
#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/controls.h"
#include "platform/ui/datasetmodel.h"
#include "platform/ui/splitviewframe.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const QString Title = QStringLiteral("Come Now Is The Time To Worship");
// The sheet uses CR LF endings; the verse lines keep them in the stored Verses column, which is
// why the final comparison expects escaped CR LF between lines.
const QString Sheet = Title + QStringLiteral("\r\nVerse 1\r\nCome now is the time to worship\r\nCome now is the time to give your heart\r\n"
                                             "CCLI Song # 2430948\r\nBrian Doerksen\r\n\u00A9 1998 Vineyard Songs\r\nCCLI Licence # 1234567\r\n");

// Clicks the first category button with this object name; QFAIL here returns only from the helper,
// so the calling test goes on after a missing button.
void clickAction(plat::SplitViewFrame *frame, const QString &action)
{
    for (int i = 0; i < frame->CategoryButtons1->buttonCount(); ++i) {
        if (frame->CategoryButtons1->button(i)->objectName() == action) {
            QTest::mouseClick(frame->CategoryButtons1->button(i), Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button ") + action));
}

} // namespace

// An operator's round on the demo installation, on a real X server: a song sheet pasted into
// a new song, saved, found in the grid, edited in the song editor, and read back from the file.
class TestSongDialogsEndToEnd final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pasteSaveFindAndEdit()
    {
        QTemporaryDir data;
        QProcess demo;
        demo.start(QStringLiteral(VL_MAKE_DEMO), {QStringLiteral("--exe-dir"), QCoreApplication::applicationDirPath(),
                                                 QStringLiteral("--data-dir"), data.path(), QStringLiteral("--force")});
        // The tool gets up to one minute; on a nonzero exit its standard error becomes the failure
        // message.
        QVERIFY(demo.waitForFinished(60000));
        QVERIFY2(demo.exitCode() == 0, demo.readAllStandardError().constData());

        ScriptedResponder answers;
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        QVERIFY(DM1->SongQuery->isActive());
        // Counted before the paste so the save can be checked as adding exactly one record.
        const int songsBefore = DM1->SongQuery->recordCount();
        QGuiApplication::clipboard()->setText(Sheet);
        // The clipboard on an X server may not read back at once, so this waits until it returns
        // the sheet before Paste is clicked.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), Sheet);

        answers.answerModal([](plat::Form &form) {
            form.show();
            if (!QTest::qWaitForWindowExposed(&form))
                return plat::ModalResult::Cancel;
            clickAction(NewSongScreen->Frame, QStringLiteral("actPaste"));
            clickAction(NewSongScreen->Frame, QStringLiteral("actSave"));
            form.grab().save(QStringLiteral("newsong.png")); // for people to look at
            clickAction(NewSongScreen->Frame, QStringLiteral("actExit"));
            return plat::ModalResult::Cancel;
        });
        // The responder must be armed before this click, which opens the modal form and returns
        // only after the lambda has run.
        clickAction(MainForm->Frame, QStringLiteral("actNew"));
        QCOMPARE(answers.modalForms, QStringList{QStringLiteral("NewSongScreen")});
        // The author edit keeps what the paste parsed from the sheet and is still readable after
        // the dialog closed.
        QCOMPARE(NewSongScreen->Edit3->text(), QStringLiteral("Brian Doerksen"));
        QCOMPARE(DM1->SongQuery->recordCount(), songsBefore + 1);

        // Found in the grid by its title.
        DM1->SongQuery->first();
        MainForm->DBFind->setFocus();
        // Typing lower-case text still moves the query onto the capitalised title, so the search
        // ignores case.
        QTest::keyClicks(MainForm->DBFind, QStringLiteral("come now is"));
        QCOMPARE(DM1->SongQuery->fieldByName(QStringLiteral("Name")).asString(), Title);
        // Kept to find the same row in the file after the program stops.
        const int id = DM1->SongQuery->fieldByName(QStringLiteral("ID")).asInteger();
        const plat::DataSetModel *model = MainForm->DBColGrid1->dataModel();
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->index(MainForm->DBColGrid1->currentIndex().row(), c).data().toString();
        QVERIFY2(row.contains(Title), qPrintable(row.join(QLatin1Char('|'))));

        // The editor on that song: a new author, then a move with the navigator posts it.
        answers.answerModal([](plat::Form &form) {
            form.show();
            if (!QTest::qWaitForWindowExposed(&form))
                return plat::ModalResult::Cancel;
            TDBFieldEdit *author = EditSongScreen->DBFieldEdit3;
            QTest::mouseClick(author, Qt::LeftButton);
            author->selectAll();
            QTest::keyClicks(author, QStringLiteral("B. Doerksen"));
            QTest::mouseClick(EditSongScreen->DBNavigate1->NavButton(nbNext), Qt::LeftButton);
            form.grab().save(QStringLiteral("editsong.png"));
            form.close();
            return plat::ModalResult::Cancel;
        });
        clickAction(MainForm->Frame, QStringLiteral("actEdit"));
        // Only the last entry is checked, since modalForms already holds the new-song screen from
        // the first dialog.
        QCOMPARE(answers.modalForms.last(), QStringLiteral("EditSongScreen"));
        QCOMPARE(answers.messageTexts(), QStringList());
        // Stopped before the file is opened, so the check reads what the program left on disk.
        stopVellora();

        plat::Connection file;
        file.setConnectionString(data.filePath(QStringLiteral("Vellora.db")) + QStringLiteral(";DriverID=SQLite"));
        file.open();
        plat::Query q;
        q.setConnection(&file);
        q.setSql(QStringLiteral("SELECT Name, Label, Author, Licence, Copyright, Verses FROM Songs WHERE ID = :id"));
        q.setParam(QStringLiteral("id"), id);
        q.open();
        QStringList stored;
        for (int c = 0; c < q.fieldCount(); ++c)
            stored << visibleBreaks(q.field(c).asString());
        // Follows the SELECT's column order: the song keyword line is in Label, the licence
        // keyword line in Licence, neither they nor the title are in Verses, and Author holds the
        // edited value.
        QCOMPARE(stored, (QStringList{Title, "CCLI Song # 2430948", "B. Doerksen", "CCLI Licence # 1234567",
                                      "\u00A9 1998 Vineyard Songs",
                                      "Verse 1\\r\\nCome now is the time to worship\\r\\nCome now is the time to give your heart"}));
    }
};

VELLORA_TEST_MAIN(TestSongDialogsEndToEnd)

#include "tst_songdialogs_e2e.moc"
