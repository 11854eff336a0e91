/*
 * Tests the main window's verse memo and its Quick Set action against a data module made by
 * createDataModule, which cleanup tears down after every test. Each test creates a
 * ScriptedResponder first, and the checks read the beeps, message texts and modal form names that
 * it has gathered. The memo tests bind a TMainForm to the module and send keys into the memo. The
 * Quick Set test points the global QuickSetup at a box of its own while the action runs.
 */
#include "songdatabase.h"

#include "console/VLMForm.h"
#include "console/VLQSet.h"
#include "controls/MemoEdit.h"
#include "database/VLData.h"
#include "platform/data/query.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "resources/vlresources.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// The main window's verse memo and its "Quick Set" entry, on a data module of the test's own.
class TestMainWindowEdits final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase() { vlInitResources(); }
    // Destroying the module after every test means the next test's createDataModule builds a fresh
    // one, whatever the previous test left behind.
    void cleanup() { destroyDataModule(); }

    void verseMemoFollowsTheCurrentSong()
    {
        ScriptedResponder answers;
        const QString dir = m_dir.filePath(QStringLiteral("songs"));
        QVERIFY(QDir().mkpath(dir));
        // No reference rows are given. The checks below rely on the song rows that
        // makeSongDatabase puts in the folder.
        createDataModule(makeSongDatabase(dir, {}));
        TMainForm form;
        // The memo's text comes from the bound module's current song, so binding must come before
        // the text checks.
        form.BindDataModule();
        TDBMemoEdit *memo = form.DBMemoEdit1;
        QVERIFY(memo);
        QVERIFY(memo->readOnly());
        QCOMPARE(memo->scrollBars(), plat::DBMemo::ScrollBars::Vertical);
        QCOMPARE(memo->dataField(), QStringLiteral("Verses"));
        QVERIFY(memo->ConfirmDelete());

        plat::Query &songs = *DM1->SongQuery;
        QCOMPARE(songs.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Abide With Me")); // title order
        QCOMPARE(memo->text(), QStringLiteral("Verse 1\r\nAbide with me"));
        // Moving the query moves the memo. The text follows the current record with no second
        // bind.
        songs.next();
        QCOMPARE(memo->text(), QStringLiteral("Verse 1\r\nBe still my soul"));

        // Read-only: typing is refused, but F2 posts a song edit pending in the set.
        QTest::keyClicks(memo, QStringLiteral("x"));
        // The refused keystroke leaves the query in Browse, and the responder counts exactly one
        // beep for it.
        QCOMPARE(songs.state(), plat::DataSetState::Browse);
        QCOMPARE(answers.beeps, 1);
        // Changing Name puts the query in Edit. F2 on the memo returns it to Browse without a
        // message, and the verses shown stay the same because only Name changed.
        songs.edit();
        songs.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Be Still, My Soul"));
        QTest::keyClick(memo, Qt::Key_F2);
        QCOMPARE(songs.state(), plat::DataSetState::Browse);
        QCOMPARE(memo->text(), QStringLiteral("Verse 1\r\nBe still my soul"));
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void verseMemoWithoutADatabaseIsEmpty()
    {
        ScriptedResponder answers;
        // An empty path gives a data module with no database, so the song query is closed.
        createDataModule(QString());
        TMainForm form;
        form.BindDataModule();
        QCOMPARE(form.DBMemoEdit1->text(), QString());
        // Read-only on a closed set: no key reaches the set, so nothing fails.
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F2, Qt::Key_F5, Qt::Key_Delete})
            QTest::keyClick(form.DBMemoEdit1, key);
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void quickSetOpensTheBoxModally()
    {
        ScriptedResponder answers;
        createDataModule(QString());
        TMainForm form;
        TQuickSetup box;
        QuickSetup = &box;
        // The modal answer returns the form's own modal result, so the box closes with whatever
        // result it already holds. The responder records the form's name.
        answers.answerModal([](plat::Form &f) { return f.modalResult(); });
        form.actQSet->trigger();
        // The global is reset before the local box goes out of scope, so nothing later reaches a
        // destroyed box through QuickSetup.
        QuickSetup = nullptr;
        QCOMPARE(answers.modalForms, QList<QString>{QStringLiteral("QuickSetup")});
    }
};

VELLORA_TEST_MAIN(TestMainWindowEdits)

#include "tst_mainwindowedits.moc"
