// The song grid of the main window's "Songs" tab over a song database made by the test.
#include "console/VLMForm.h"
#include "controls/DBCGrid.h"
#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/datasetmodel.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>

// The temporary directory lives as long as the test object, so the database file that initTestCase
// creates is still there for every test slot that follows.
class TestSongGrid final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // The same string is given to the test's own connection and to the data module, so both open
    // the one file in the temporary directory.
    QString connectionString() const { return m_dir.path() + QStringLiteral("\\Vellora.db;DriverID=SQLite"); }

private Q_SLOTS:
    // Runs once, before the first test slot. The rows go in out of ID order, and two of them share
    // a title, so the grid's order can only pass if it sorts by name and then by ID.
    void initTestCase()
    {
        plat::Connection c;
        c.setConnectionString(connectionString());
        c.execute(QStringLiteral(
            "BEGIN;"
            "CREATE TABLE Songs (ID INTEGER PRIMARY KEY, Name TEXT, Label TEXT, Author TEXT, Licence TEXT,"
            " Copyright TEXT, Verses TEXT, Background TEXT);"
            "CREATE TABLE VLRef (RefCode TEXT, ReferenceValue TEXT);"
            "CREATE TABLE MainSys (Code TEXT, NextKey INTEGER);"
            "INSERT INTO MainSys VALUES ('Song', 5);"
            "INSERT INTO Songs (ID, Name, Verses) VALUES (4, 'Be Still', 'v'), (1, 'Amazing Grace', 'v'),"
            " (3, 'Abide With Me', 'v'), (2, 'Amazing Grace', 'v');"
            "COMMIT"));
    }

    // Checks the grid's design-time settings on a form built without any data module. Then it
    // checks that binding with no data module leaves the grid with no source and no rows, and that
    // no message is shown.
    void unboundWithoutDataModule()
    {
        ScriptedResponder responder;
        TMainForm form;
        TDBColGrid *grid = form.DBColGrid1;
        QVERIFY(grid);
        QCOMPARE(grid->objectName(), QStringLiteral("DBColGrid1"));
        QCOMPARE(grid->options(), plat::dgTitles | plat::dgIndicator | plat::dgColumnResize | plat::dgColLines
                                      | plat::dgRowLines);
        QVERIFY(grid->readOnly());
        QCOMPARE(grid->scrollBars(), plat::ssHorizontal);
        QCOMPARE(grid->columnsCount(), 1);
        QCOMPARE(grid->column(0)->fieldName(), QStringLiteral("Name"));
        QCOMPARE(grid->column(0)->width(), 242);
        QCOMPARE(grid->ControlColumns().Count(), 0);
        QCOMPARE(grid->parentWidget(), form.DBFind->parentWidget()->parentWidget()); // the Songs tab
        // DM1 is cleared only around BindDataModule so that the call takes its no-data-module
        // path, and the previous value is put straight back.
        TDM1 *saved = DM1;
        DM1 = nullptr;
        form.BindDataModule();
        DM1 = saved;
        QCOMPARE(grid->dataSource(), nullptr);
        QCOMPARE(grid->dataModel()->rowCount(), 0);
        QVERIFY(responder.messages.isEmpty());
    }

    // Expected order: Abide With Me/3, Amazing Grace/1, Amazing Grace/2, Be Still/4, which is by
    // title with equal titles by ID.
    void showsTheSongsInTitleOrderAndFollows()
    {
        ScriptedResponder responder;
        TDM1 dm;
        DM1 = &dm;
        dm.SetConnectionStr(connectionString());
        dm.DataModuleCreate();
        TMainForm form;
        TDBColGrid *grid = form.DBColGrid1;
        // The model tester is created before BindDataModule, so it watches the signals the binding
        // sends and fails the test on any inconsistent model change.
        QAbstractItemModelTester tester(grid->dataModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        form.BindDataModule();
        QCOMPARE(grid->dataSource(), dm.SongData);
        QStringList shown;
        // Model column 1 holds the grid's column 0, as the header check of section 1 against that
        // column's width 242 shows. The ID is read from the query at the same row, so the model
        // and the query must list rows in the same order.
        for (int row = 0; row < grid->dataModel()->rowCount(); ++row)
            shown << grid->dataModel()->index(row, 1).data().toString() + QLatin1Char('/')
                         + dm.SongQuery->textAt(row, dm.SongQuery->fieldIndex(QStringLiteral("ID")));
        QCOMPARE(shown, QStringList({QStringLiteral("Abide With Me/3"), QStringLiteral("Amazing Grace/1"),
                                     QStringLiteral("Amazing Grace/2"), QStringLiteral("Be Still/4")}));
        QCOMPARE(grid->horizontalHeader()->sectionSize(1), 242);

        // The title search moves the grid; a key in the grid moves the song query.
        dm.FindSongs(QStringLiteral("still"));
        // Be Still is model row 3 in the loop above, yet the grid's row() is expected to be 4.
        QCOMPARE(grid->row(), 4);
        // Up from Be Still (ID 4) lands on the row above it, Amazing Grace/2, so the query follows
        // to ID 2.
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(dm.SongQuery->fieldByName(QStringLiteral("ID")).asInteger(), 2);
        // Read-only: the editing keys change nothing.
        QTest::keyClick(grid, Qt::Key_F5);
        QTest::keyClick(grid, Qt::Key_Delete, Qt::ControlModifier);
        // Four records and Browse state show that neither F5 nor Ctrl+Delete added, removed or
        // started editing a record.
        QCOMPARE(dm.SongQuery->recordCount(), 4);
        QCOMPARE(dm.SongQuery->state(), plat::DataSetState::Browse);
        QVERIFY(responder.messages.isEmpty()); // no dgConfirmDelete: no question either
        // DM1 is cleared before dm goes out of scope, so it does not keep pointing at a destroyed
        // data module.
        DM1 = nullptr;
    }
};

VELLORA_TEST_MAIN(TestSongGrid)

#include "tst_songgrid.moc"
