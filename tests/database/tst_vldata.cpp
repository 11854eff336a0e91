/*
 * Tests the data module TDM1 against a fresh SQLite song database built in a temporary directory
 * for each test, with no user interface: its messages and style requests are recorded by a
 * ScriptedUi made in init. Each test first writes the tables with makeDatabase, then calls start
 * to create the module on the connection string, and then checks what it read from VLRef, the
 * order and editing of songs, the song number counter in MainSys, searches and settings writes.
 * scalar reads back through the module's own connection, so written values can be checked while
 * the module holds the file. cleanup destroys the module first, then the hooks, then the directory
 * it used.
 */
#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/datasource.h"
#include "platform/data/exception.h"
#include "platform/data/query.h"
#include "tests/support/scriptedui.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The data module on a song database made by each test, without the user interface: its
// messages and styles reach the scripted hooks.
class TestVLData final : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt by start. storeChangedTheme resets it in the middle of the test so another
    // connection can add a row before the module starts again.
    std::unique_ptr<TDM1> m_dm;
    // Made in init; withoutAUserInterfaceTheErrorGoesToTheLog resets it so the module has no hooks
    // to report to.
    std::unique_ptr<ScriptedUi> m_answers;

    // Written the way the setup tool leaves it: the directory, a backslash, the file.
    QString connectionString() const { return m_dir->path() + QStringLiteral("\\Vellora.db;DriverID=SQLite"); }

    // Songs get IDs 1 to 5, inserted out of title order so sorting can be seen. mainSys is the
    // VALUES list for MainSys: the default Song counter of 41 makes the first new song 42, and an
    // empty string leaves MainSys without rows. Each ref is "CODE=value", split at the first '=';
    // everything after that '=' is the value.
    void makeDatabase(const QStringList &refs, const QString &mainSys = QStringLiteral("('Song', 41)"))
    {
        plat::Connection c;
        c.setConnectionString(connectionString());
        QString sql = QStringLiteral(
            "BEGIN;"
            "CREATE TABLE Songs (ID INTEGER PRIMARY KEY, Name TEXT, Label TEXT, Author TEXT, Licence TEXT,"
            " Copyright TEXT, Verses TEXT, Background TEXT);"
            "CREATE TABLE VLRef (RefCode TEXT, ReferenceValue TEXT);"
            "CREATE TABLE MainSys (Code TEXT, NextKey INTEGER);"
            "INSERT INTO Songs (ID, Name, Verses) VALUES (1, 'Amazing Grace', 'Verse 1'), (2, 'Abide With Me', 'v'),"
            " (3, 'HOLY HOLY HOLY', 'v'), (4, 'Be Still', 'v'), (5, 'How Great Thou Art', 'v');");
        // The empty case leaves MainSys empty; missingCounterRow's "no row" case depends on this.
        if (!mainSys.isEmpty())
            sql += QStringLiteral("INSERT INTO MainSys VALUES %1;").arg(mainSys);
        c.execute(sql + QStringLiteral("COMMIT"));
        // Refs are added after the commit with bound parameters, so blanks, tabs and line breaks
        // around values stay exactly as written for the trimming cases.
        for (const QString &ref : refs)
            c.execute(QStringLiteral("INSERT INTO VLRef VALUES (:c, :v)"),
                      {{QStringLiteral("c"), ref.section(u'=', 0, 0)}, {QStringLiteral("v"), ref.section(u'=', 1)}});
    }

    // The connection string must be set before DataModuleCreate, which opens the connection and
    // the queries from it. An empty string opens nothing.
    void start(const QString &connection)
    {
        m_dm = std::make_unique<TDM1>();
        m_dm->SetConnectionStr(connection);
        m_dm->DataModuleCreate();
    }

    // Reads a value through the module's own connection (the file is locked for others).
    QVariant scalar(const QString &sql)
    {
        plat::Query q;
        q.setConnection(m_dm->VLConnection);
        q.setUpdateOptions({false, false, false, true});
        q.addSql(sql);
        q.open();
        // An empty result gives an invalid QVariant, so toInt() returns 0 and toString() returns
        // "".
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }

    // Also reads a new record that has not been posted yet, which is how the counter tests see the
    // number it was given.
    int currentSongId() { return m_dm->SongQuery->fieldByName(QStringLiteral("ID")).asInteger(); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_answers = std::make_unique<ScriptedUi>();
        // The styles the scripted interface offers. "No Such Style" is not among them.
        m_answers->styles = {QStringLiteral("Windows"), QStringLiteral("Auric")};
    }
    void cleanup()
    {
        // The module goes first, before the hooks it reports to and the directory holding its
        // file.
        m_dm.reset();
        m_answers.reset();
        m_dir.reset();
    }

    // With no connection, the settings stay at their empty defaults (not shown, size 0). An open
    // database with an empty VLRef gives shown and 12 instead, as settings_data's first row
    // expects.
    void emptyConnectionStringOpensNothing()
    {
        start(QString());
        QVERIFY(!m_dm->VLConnection->connected());
        QVERIFY(!m_dm->SongQuery->isActive());
        QVERIFY(!m_dm->RefQuery->isActive());
        QVERIFY(m_dm->DefaultBackground().isEmpty() && m_dm->DataLocation().isEmpty() && m_dm->CCLIforEdge().isEmpty());
        QVERIFY(!m_dm->ShowCopyright());
        QCOMPARE(m_dm->CopyrightSize(), 0);
        QVERIFY(m_answers->styleRequests.isEmpty());
        // later operations fail with a platform error
        QVERIFY_THROWS_EXCEPTION(plat::Exception, m_dm->FindSongs(QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(plat::DataSetError, m_dm->SongQuery->append());
    }

    void settings_data()
    {
        QTest::addColumn<QStringList>("refs");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("show");
        QTest::addColumn<int>("size");
        QTest::newRow("empty VLRef") << QStringList{} << "" << "" << true << 12;
        QTest::newRow("codes in lower case, values trimmed")
            << QStringList{"background= SYSIMAGEImage3\t", "programdata=\r\nC:\\Vellora\\Data ", "crsize= 8 "}
            << "SYSIMAGEImage3" << "C:\\Vellora\\Data" << true << 8;
        QTest::newRow("SHOWCR FALSE with blanks") << QStringList{"SHOWCR=  FALSE "} << "" << "" << false << 12;
        QTest::newRow("SHOWCR false in lower case") << QStringList{"SHOWCR=false"} << "" << "" << true << 12;
        QTest::newRow("SHOWCR other word") << QStringList{"SHOWCR=No"} << "" << "" << true << 12;
        QTest::newRow("SHOWCR TRUE, size 0") << QStringList{"ShowCR=TRUE", "CRSize=0"} << "" << "" << true << 0;
    }
    void settings()
    {
        QFETCH(QStringList, refs);
        QFETCH(QString, background);
        QFETCH(QString, location);
        QFETCH(bool, show);
        QFETCH(int, size);
        // Each row also gets CCLIACCESS with a trailing blank, which must come back trimmed.
        makeDatabase(refs << QStringLiteral("CCLIACCESS=https://ccli.example/ "));
        start(connectionString());
        QCOMPARE(m_dm->DefaultBackground(), background);
        QCOMPARE(m_dm->DataLocation(), location);
        QCOMPARE(m_dm->CCLIforEdge(), QStringLiteral("https://ccli.example/"));
        QCOMPARE(m_dm->ShowCopyright(), show);
        QCOMPARE(m_dm->CopyrightSize(), size);
        QVERIFY(m_dm->SongQuery->isActive());
        QVERIFY(m_dm->RefQuery->isActive());
        QVERIFY(m_answers->messages.isEmpty());
    }

    // "12x" is reported once through the hooks and the size keeps its default of 12. PROGRAMDATA,
    // read alongside it, is still set, and both queries still open.
    void badCopyrightSizeIsReportedAndTheDefaultHolds()
    {
        makeDatabase({QStringLiteral("PROGRAMDATA=C:\\Res"), QStringLiteral("CRSIZE=12x")});
        start(connectionString());
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("'12x' is not a valid integer value")});
        QCOMPARE(m_dm->DataLocation(), QStringLiteral("C:\\Res"));
        QCOMPARE(m_dm->CopyrightSize(), 12);
        QVERIFY(m_dm->SongQuery->isActive());
        QVERIFY(m_dm->RefQuery->isActive());
    }

    // Without the user interface and without a script the start goes on quietly.
    void withoutAUserInterfaceTheErrorGoesToTheLog()
    {
        // With the hooks gone, the same error becomes a Qt warning with this exact text, and start
        // carries on.
        m_answers.reset();
        makeDatabase({QStringLiteral("APPEARANCE=Auric"), QStringLiteral("CRSIZE=12x")});
        QTest::ignoreMessage(QtWarningMsg, "Error without a user interface: '12x' is not a valid integer value");
        start(connectionString());
        QCOMPARE(m_dm->CopyrightSize(), 12);
        QVERIFY(m_dm->SongQuery->isActive());
        QVERIFY(m_dm->RefQuery->isActive());
    }

    void appearanceAppliesTheStyle()
    {
        // " Auric " is trimmed to "Auric" before the style is asked for. It is among the offered
        // styles, so no message is reported.
        makeDatabase({QStringLiteral("APPEARANCE= Auric ")});
        start(connectionString());
        QCOMPARE(m_answers->styleRequests, QStringList{QStringLiteral("Auric")});
        QVERIFY(m_answers->messages.isEmpty());
    }

    void unknownStyleIsReportedAndStartGoesOn()
    {
        // The unknown style is still requested, and settings after it, such as CRSIZE=10, are
        // still read.
        makeDatabase({QStringLiteral("APPEARANCE=No Such Style"), QStringLiteral("CRSIZE=10")});
        start(connectionString());
        QCOMPARE(m_answers->styleRequests, QStringList{QStringLiteral("No Such Style")});
        QCOMPARE(m_dm->CopyrightSize(), 10);
        QVERIFY(m_dm->SongQuery->isActive());
    }

    void connectionFailureLeavesTheModuleClosed_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("folder without the database") << "";
    }
    void connectionFailureLeavesTheModuleClosed()
    {
        QFETCH(QString, folder);
        // "" uses the temporary directory itself, which exists but has no database. "missing"
        // names a folder that does not exist.
        const QString dir = folder.isEmpty() ? m_dir->path() : m_dir->filePath(folder);
        m_dm = std::make_unique<TDM1>();
        m_dm->SetConnectionStr(dir + QStringLiteral("\\Vellora.db;DriverID=SQLite"));
        try {
            m_dm->DataModuleCreate();
            QFAIL("no error");
        } catch (const plat::DatabaseError &e) {
            // The string uses a backslash, but the error is expected to name the path with '/'.
            QVERIFY2(e.message().contains(dir + QStringLiteral("/Vellora.db")), qPrintable(e.message()));
        }
        // The failed open must not create an empty database file.
        QVERIFY(!QFileInfo::exists(dir + QStringLiteral("/Vellora.db"))); // no empty library left behind
        QVERIFY(!m_dm->SongQuery->isActive());
        QVERIFY(!m_dm->ShowCopyright());
    }

    void songsInTitleOrder()
    {
        makeDatabase({});
        start(connectionString());
        QStringList names;
        // Reads by row index, so the current record does not matter.
        for (int r = 0; r < m_dm->SongQuery->recordCount(); ++r)
            names << m_dm->SongQuery->textAt(r, m_dm->SongQuery->fieldIndex(QStringLiteral("Name")));
        QCOMPARE(names, (QStringList{"Abide With Me", "Amazing Grace", "Be Still", "HOLY HOLY HOLY", "How Great Thou Art"}));
        // The song data source must be bound to SongQuery. Songs can be edited; references are
        // read-only.
        QVERIFY(m_dm->SongData->dataSet() == m_dm->SongQuery);
        QVERIFY(m_dm->SongQuery->canModify());
        QVERIFY(!m_dm->ReferenceQuery->canModify());
    }

    // The counter starts at 41. append takes 42 and writes it to MainSys at once, and cancel does
    // not return it. insert then takes 43. After post, the sorted titles are Abide, Amazing, Be
    // Still, Be Thou My Vision, so recNo 3 means the fourth record, counting from 0.
    void newSongNumberComesFromTheCounter()
    {
        makeDatabase({});
        start(connectionString());
        plat::Query *songs = m_dm->SongQuery;
        songs->append();
        QCOMPARE(currentSongId(), 42);
        QCOMPARE(scalar(QStringLiteral("select NextKey from MainSys where Code = 'Song'")).toInt(), 42); // before the save
        songs->cancel();
        QCOMPARE(scalar(QStringLiteral("select NextKey from MainSys where Code = 'Song'")).toInt(), 42); // not given back
        QCOMPARE(songs->recordCount(), 5);

        songs->insert();
        QCOMPARE(currentSongId(), 43);
        songs->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Be Thou My Vision"));
        songs->post();
        QCOMPARE(currentSongId(), 43);
        QCOMPARE(songs->recNo(), 3); // at its place in title order
        QCOMPARE(scalar(QStringLiteral("select Name from Songs where ID = 43")).toString(), QStringLiteral("Be Thou My Vision"));
    }

    void freshCounterGivesNumberOne()
    {
        // Only the 'Song' row is used, and a counter of 0 gives number 1.
        makeDatabase({}, QStringLiteral("('Other', 7), ('Song', 0)"));
        start(connectionString());
        m_dm->SongQuery->append();
        QCOMPARE(currentSongId(), 1);
    }

    void missingCounterRow_data()
    {
        QTest::addColumn<QString>("mainSys");
        QTest::newRow("no row") << "";
        QTest::newRow("code in lower case") << "('song', 5)";
        QTest::newRow("code with a blank") << "('Song ', 5)";
    }
    // The code must match 'Song' exactly, so 'song' and 'Song ' count as missing. append then
    // raises EBlankDataInvalid and leaves the query browsing at record 2 with 5 records.
    void missingCounterRow()
    {
        QFETCH(QString, mainSys);
        makeDatabase({}, mainSys);
        start(connectionString());
        m_dm->SongQuery->setRecNo(2);
        try {
            m_dm->SongQuery->append();
            QFAIL("no error");
        } catch (const EBlankDataInvalid &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to set New Record"));
        }
        QCOMPARE(m_dm->SongQuery->state(), plat::DataSetState::Browse);
        QCOMPARE(m_dm->SongQuery->recordCount(), 5);
        QCOMPARE(m_dm->SongQuery->recNo(), 2);
    }

    // Each case starts on ID 4 ("Be Still"). Matching ignores case and finds text anywhere in the
    // title. '_' matches one character ("b_de" finds "Abide"), and '%' matches any run ("h%art"
    // finds "How Great Thou Art"). Empty text goes to the first title, ID 2; no match leaves ID 4.
    void findSongs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expectedId");
        QTest::newRow("lower case finds capitals") << "holy" << 3;
        QTest::newRow("inside the title") << "great" << 5;
        QTest::newRow("empty text: first title") << "" << 2;
        QTest::newRow("no match stays") << "zion" << 4;
        QTest::newRow("underscore is one character") << "b_de" << 2;
        QTest::newRow("percent is any run") << "h%art" << 5;
    }
    void findSongs()
    {
        QFETCH(QString, text);
        QFETCH(int, expectedId);
        makeDatabase({});
        start(connectionString());
        // Placing the cursor first shows that a search with no match leaves it where it was.
        QVERIFY(m_dm->SongQuery->locate(QStringLiteral("ID"), 4));
        m_dm->FindSongs(text);
        QCOMPARE(currentSongId(), expectedId);
    }

    void getSongs()
    {
        makeDatabase({});
        start(connectionString());
        // Opens GetSongQuery on only the song with ID 3, with just three fields.
        m_dm->GetSongs(3);
        QCOMPARE(m_dm->GetSongQuery->recordCount(), 1);
        QCOMPARE(m_dm->GetSongQuery->fieldNames(), (QStringList{"ID", "Name", "Verses"}));
        QCOMPARE(m_dm->GetSongQuery->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("HOLY HOLY HOLY"));
    }

    // Both rows are rewritten, matched in any case (the 'crsize' row is updated), as "FALSE" or
    // "TRUE" and the size as text. The getters keep the values read at start.
    void setDefaultCRWritesBothRows()
    {
        makeDatabase({QStringLiteral("SHOWCR=TRUE"), QStringLiteral("crsize=12")});
        start(connectionString());
        m_dm->SetDefaultCR(false, 9);
        QCOMPARE(scalar(QStringLiteral("select ReferenceValue from VLRef where RefCode = 'SHOWCR'")).toString(), QStringLiteral("FALSE"));
        QCOMPARE(scalar(QStringLiteral("select ReferenceValue from VLRef where RefCode = 'crsize'")).toString(), QStringLiteral("9"));
        QVERIFY(m_dm->ShowCopyright()); // the start values stand for the run
        QCOMPARE(m_dm->CopyrightSize(), 12);
        m_dm->SetDefaultCR(true, 14);
        QCOMPARE(scalar(QStringLiteral("select ReferenceValue from VLRef where RefCode = 'SHOWCR'")).toString(), QStringLiteral("TRUE"));
    }

    // Only the existing CRSIZE row changes; no SHOWCR row is added.
    void setDefaultCRWithoutRowsWritesNothing()
    {
        makeDatabase({QStringLiteral("CRSIZE=11")});
        start(connectionString());
        m_dm->SetDefaultCR(false, 9);
        QCOMPARE(scalar(QStringLiteral("select count(*) from VLRef")).toInt(), 1);
        QCOMPARE(scalar(QStringLiteral("select ReferenceValue from VLRef")).toString(), QStringLiteral("9"));
    }

    // With no APPEARANCE row, nothing is written. The module is then closed so a separate
    // connection can add an 'appearance' row, and the new value is stored untrimmed.
    void storeChangedTheme()
    {
        makeDatabase({QStringLiteral("BACKGROUND=x")});
        start(connectionString());
        m_dm->StoreChangedTheme(QStringLiteral("Auric"));
        QCOMPARE(scalar(QStringLiteral("select count(*) from VLRef")).toInt(), 1); // no row made
        QCOMPARE(scalar(QStringLiteral("select group_concat(RefCode || '=' || ReferenceValue) from VLRef")).toString(),
                 QStringLiteral("BACKGROUND=x"));

        m_dm.reset();
        makeDatabaseRow(QStringLiteral("appearance"), QStringLiteral("Windows"));
        start(connectionString());
        m_dm->StoreChangedTheme(QStringLiteral(" Auric "));
        QCOMPARE(scalar(QStringLiteral("select ReferenceValue from VLRef where RefCode = 'appearance'")).toString(),
                 QStringLiteral(" Auric ")); // stored as given
    }

    // The lower-case search finds the row stored as "BACKGROUND". DefaultBackground keeps the
    // start value until UpdateBackground reads it again, trimmed.
    void updateBackgroundSeesWritesThroughRefQuery()
    {
        makeDatabase({QStringLiteral("BACKGROUND=SYSIMAGEImage1")});
        start(connectionString());
        QVERIFY(m_dm->RefQuery->locate(QStringLiteral("RefCode"), QStringLiteral("background"), plat::LocateOptions{true, false}));
        m_dm->RefQuery->edit();
        m_dm->RefQuery->fieldByName(QStringLiteral("ReferenceValue")).setAsString(QStringLiteral(" /pics/a.jpg "));
        m_dm->RefQuery->post();
        QCOMPARE(m_dm->DefaultBackground(), QStringLiteral("SYSIMAGEImage1"));
        m_dm->UpdateBackground();
        QCOMPARE(m_dm->DefaultBackground(), QStringLiteral("/pics/a.jpg"));
    }

private:
    // Opens its own connection, so the module must not be holding the file when this is called.
    void makeDatabaseRow(const QString &code, const QString &value)
    {
        plat::Connection c;
        c.setConnectionString(connectionString());
        c.execute(QStringLiteral("INSERT INTO VLRef VALUES (:c, :v)"), {{QStringLiteral("c"), code}, {QStringLiteral("v"), value}});
    }
};

// Runs without a GUI; everything meant for the user interface goes to the ScriptedUi.
QTEST_GUILESS_MAIN(TestVLData)

#include "tst_vldata.moc"
