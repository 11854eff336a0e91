/*
 * Exercises Query against the SongDb fixture, which each test opens fresh so no rows carry over
 * between tests. A test builds a query with db.query, optionally passing UpdateOptions, and then
 * sets parameters, opens it and moves through or edits rows. It checks results two ways: through
 * the query's own fields, and through db.scalar or db.connection.execute, which read or change the
 * tables behind the query's back. The changes made behind its back show how edit, append, remove,
 * post and refresh find and write their row.
 */
#include "fixture.h"

#include "platform/data/exception.h"

#include <QTest>

using namespace plat;

namespace {
// Only the fourth flag is set; updateOptionsForbidActions shows that a query built with these
// options reports canModify false and throws on edit and insert.
const UpdateOptions kReadOnly{false, false, false, true};
}

class TestQuery : public QObject
{
    Q_OBJECT

private slots:
    void namedParameters()
    {
        SongDb db;
        db.open();
        db.connection.execute(QStringLiteral("INSERT INTO MainSys VALUES ('Song', 41)"));
        // The parameter is written :AKy here, set as Aky and read back as :aky, so lookups ignore
        // case and accept the name with or without its colon.
        auto q = db.query(QStringLiteral("Select * from MainSys WHERE Code = :AKy "));
        q->setParam(QStringLiteral("Aky"), QStringLiteral("Song")); // names ignore case
        q->open();
        QCOMPARE(q->recordCount(), 1);
        QCOMPARE(q->fieldByName(QStringLiteral("NextKey")).asInteger(), 41);
        QCOMPARE(q->param(QStringLiteral(":aky")).toString(), QStringLiteral("Song"));

        // A name that matches no parameter throws DataSetError, and the message names the
        // parameter as it was passed.
        try {
            q->setParam(QStringLiteral("Anm"), 1);
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Parameter 'Anm' not found")), qPrintable(e.message()));
        }
    }

    void parametersInLiteralsAreNotParameters()
    {
        SongDb db;
        db.open();
        // The quoted ':not' and the ':comment' after -- are skipped when parameters are found, so
        // only :yes can be set and the other two names throw.
        auto q = db.query(QStringLiteral("select ':not' as a, :yes as b -- :comment"), kReadOnly);
        q->setParam(QStringLiteral("YES"), 3);
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->setParam(QStringLiteral("not"), 1));
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->setParam(QStringLiteral("comment"), 1));
        q->open();
        QCOMPARE(q->field(0).asString(), QStringLiteral(":not"));
        QCOMPARE(q->field(1).asInteger(), 3);
    }

    void bindsIntegersAsIntegersAndStringsAsText()
    {
        SongDb db;
        db.open();
        // SQLite's typeof shows the storage class each bound value got: the int binds as integer,
        // the QString "42" as text despite its digits, and the unset :c as NULL.
        auto q = db.query(QStringLiteral("select typeof(:a) as ta, typeof(:b) as tb, typeof(:c) as tc"), kReadOnly);
        q->setParam(QStringLiteral("a"), 42);
        q->setParam(QStringLiteral("b"), QStringLiteral("42"));
        q->open();
        QCOMPARE(q->field(0).asString(), QStringLiteral("integer"));
        QCOMPARE(q->field(1).asString(), QStringLiteral("text"));
        QCOMPARE(q->field(2).asString(), QStringLiteral("null")); // never set
    }

    void columnTypes()
    {
        SongDb db;
        db.open();
        // One execute call carries three statements here, and the test depends on all of them
        // running.
        db.connection.execute(QStringLiteral(
            "CREATE TABLE Types (a INTEGER, b INT, c BIGINT, d BOOLEAN, e BOOL, f REAL, g FLOAT, h DOUBLE,"
            " i BLOB, j TEXT, k VARCHAR(40), l);"
            "INSERT INTO Types VALUES (1, 2, 3, 1, 0, 1.5, 2.5, 3.5, x'00', 't', 'k', 7)"));
        auto q = db.query(QStringLiteral("select *, 1 + 1 as m, 'x' || 'y' as n, null as o from Types"), kReadOnly);
        q->open();
        // The declared column types map by name: INTEGER, INT and BIGINT to Integer, BOOLEAN and
        // BOOL to Boolean, REAL, FLOAT and DOUBLE to Float, BLOB to Blob, TEXT and VARCHAR to
        // String. The untyped column l, which holds 7, maps to Integer. Among the expression
        // columns, 1 + 1 gives Integer, while the concatenation and the bare null both give
        // String.
        const QList<FieldType> expected{FieldType::Integer, FieldType::Integer, FieldType::Integer,
                                        FieldType::Boolean, FieldType::Boolean, FieldType::Float,
                                        FieldType::Float,   FieldType::Float,   FieldType::Blob,
                                        FieldType::String,  FieldType::String,  FieldType::Integer,
                                        FieldType::Integer, FieldType::String,  FieldType::String};
        QCOMPARE(q->fieldCount(), expected.size());
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(q->fieldType(i) == expected[i], qPrintable(q->fieldNames()[i]));
        // A Boolean field holding 1 shows its text as "True", and one holding 0 gives a QVariant
        // bool.
        QCOMPARE(q->fieldByName(QStringLiteral("d")).asString(), QStringLiteral("True"));
        QCOMPARE(q->fieldByName(QStringLiteral("e")).value(), QVariant(false));
    }

    void textIsUtf8()
    {
        SongDb db;
        db.open();
        // The name mixes accented letters, a symbol and one character outside the BMP, which takes
        // two QChars.
        const QString name = QStringLiteral("Ünïcødé ☺ 𝄞");
        db.addSong(1, name);
        auto q = db.query(QStringLiteral("select * from Songs order by Name "));
        q->open();
        QCOMPARE(q->fieldByName(QStringLiteral("Name")).asString(), name);
        q->edit();
        q->fieldByName(QStringLiteral("Name")).setAsString(name + name);
        q->post();
        // SQLite's length counts characters, so the 11 characters of the name (𝄞 counts as one)
        // doubled give 22. A string stored as split surrogates or as another encoding would not
        // give that count.
        QCOMPARE(db.scalar(QStringLiteral("select length(Name) from Songs")).toInt(), 2 * 11);
    }

    void insertReturnsTheStoredRow()
    {
        SongDb db;
        db.open();
        auto q = db.query(QStringLiteral("select * from Songs order by Name "));
        q->open();
        // Even with select *, the rowid used to find rows is not exposed as a field.
        QVERIFY(!q->fieldNames().join(u',').contains(QStringLiteral("rowid"), Qt::CaseInsensitive));
        q->append();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("New"));
        q->post();
        // After post the record holds what the database stored, including the generated ID and the
        // column default, so the row is read back after the insert.
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asInteger(), 1); // generated
        QCOMPARE(q->fieldByName(QStringLiteral("Added")).asString(), QStringLiteral("today")); // default
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Songs where Name = 'New'")).toInt(), 1);
    }

    void updateWritesOnlyChangedColumnsOfItsRow()
    {
        SongDb db;
        db.open();
        db.addSong(1, QStringLiteral("A"), QStringLiteral("v1"));
        db.addSong(2, QStringLiteral("A"), QStringLiteral("v2")); // same title: the key decides
        auto q = db.query(QStringLiteral("select * from Songs order by Name "));
        q->open();
        // Both rows are named A; the check pins which one is last so the update below targets ID
        // 2.
        q->last();
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asInteger(), 2);
        // someone else changes the verses meanwhile; our write of the title must not undo it
        db.connection.execute(QStringLiteral("UPDATE Songs SET Verses = 'other' WHERE ID = 2"));
        q->edit();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("B"));
        // Post writes only the changed Name, keyed by ID. That is why row 1, which has the same
        // old name, stays A and the Verses change made from outside survives.
        q->post();
        QCOMPARE(db.scalar(QStringLiteral("select Name from Songs where ID = 1")).toString(), QStringLiteral("A"));
        QCOMPARE(db.scalar(QStringLiteral("select Name from Songs where ID = 2")).toString(), QStringLiteral("B"));
        QCOMPARE(db.scalar(QStringLiteral("select Verses from Songs where ID = 2")).toString(), QStringLiteral("other"));
        QCOMPARE(q->fieldByName(QStringLiteral("Verses")).asString(), QStringLiteral("other")); // read back
    }

    void deleteRemovesItsRow()
    {
        SongDb db;
        db.open();
        for (int i = 1; i <= 3; ++i)
            db.addSong(i, QStringLiteral("S%1").arg(i));
        auto q = db.query(QStringLiteral("select * from Songs order by Name "));
        q->open();
        // With S1, S2 and S3 in name order, next puts the cursor on ID 2. Remove deletes that row
        // and leaves the cursor on the row that followed, ID 3.
        q->next();
        q->remove();
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asInteger(), 3);
        QCOMPARE(db.scalar(QStringLiteral("select group_concat(ID) from Songs")).toString(), QStringLiteral("1,3"));
        // Removing the last row leaves no row after it, so the cursor falls back to the new last
        // row.
        q->remove();
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asInteger(), 1); // the new last row
    }

    void updateOptionsForbidActions()
    {
        SongDb db;
        db.open();
        db.addSong(1, QStringLiteral("A"));
        // With only the second flag set, the query is modifiable but append and remove throw,
        // while edit still works.
        auto keyOnly = db.query(QStringLiteral("select * from Songs"), {false, true, false, false});
        keyOnly->open();
        QVERIFY(keyOnly->canModify());
        QVERIFY_THROWS_EXCEPTION(DataSetError, keyOnly->append());
        QVERIFY_THROWS_EXCEPTION(DataSetError, keyOnly->remove());
        keyOnly->edit();
        QCOMPARE(keyOnly->state(), DataSetState::Edit);
        keyOnly->cancel();

        auto readOnly = db.query(QStringLiteral("select * from Songs"), kReadOnly);
        readOnly->open();
        QVERIFY(!readOnly->canModify());
        QVERIFY_THROWS_EXCEPTION(DataSetError, readOnly->edit());
        QVERIFY_THROWS_EXCEPTION(DataSetError, readOnly->insert());
        // The refused edit and insert leave the query in Browse.
        QCOMPARE(readOnly->state(), DataSetState::Browse);

        // A join is not modifiable even with the default options.
        auto join = db.query(QStringLiteral("select s.Name, r.RefCode from Songs s join VLRef r on 1 = 1"));
        join->open();
        QVERIFY(!join->canModify());
    }

    void failingPostKeepsStateAndValues()
    {
        SongDb db;
        db.open();
        db.addSong(1, QStringLiteral("A"));
        auto q = db.query(QStringLiteral("select * from Songs order by Name "));
        q->open();

        // The appended record gets no Name; the post below fails on it with DatabaseError and
        // touches nothing in the table.
        q->append();
        q->fieldByName(QStringLiteral("Label")).setAsString(QStringLiteral("kept")); // Name stays NULL
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->post());
        // After the failed post the query stays in Insert with its typed values, and the pending
        // record still counts, giving 2 records against 1 stored row.
        QCOMPARE(q->state(), DataSetState::Insert);
        QCOMPARE(q->fieldByName(QStringLiteral("Label")).asString(), QStringLiteral("kept"));
        QCOMPARE(q->recordCount(), 2);
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Songs")).toInt(), 1);
        // Setting the missing Name and posting again completes the same insert with the earlier
        // Label.
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("B"));
        q->post();
        QCOMPARE(db.scalar(QStringLiteral("select Label from Songs where Name = 'B'")).toString(), QStringLiteral("kept"));

        q->first();
        q->edit();
        // The edit path behaves the same way: a failed post keeps Edit and the cleared value, and
        // cancel brings back the stored name.
        q->fieldByName(QStringLiteral("Name")).clear();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->post());
        QCOMPARE(q->state(), DataSetState::Edit);
        QVERIFY(q->fieldByName(QStringLiteral("Name")).isNull());
        q->cancel();
        QCOMPARE(q->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("A"));
    }

    void failingWriteIsRolledBack()
    {
        SongDb db;
        db.open();
        // Each insert into Songs logs its name, and a second trigger aborts any insert named
        // 'bad'. The log therefore shows whether a failed insert left any trace.
        db.connection.execute(QStringLiteral(
            "CREATE TABLE Log (what TEXT);"
            "CREATE TRIGGER logged AFTER INSERT ON Songs BEGIN INSERT INTO Log VALUES (new.Name); END;"
            "CREATE TRIGGER refuse AFTER INSERT ON Songs WHEN new.Name = 'bad'"
            " BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
        auto q = db.query(QStringLiteral("select * from Songs"));
        q->open();
        q->append();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("bad"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->post());
        // The log entry the first trigger made for 'bad' is gone, so the failed write was undone
        // as a whole.
        QCOMPARE(db.scalar(QStringLiteral("select count(*) from Log")).toInt(), 0);
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("good"));
        q->post();
        // Only the retried insert is logged; nothing of the refused one remains.
        QCOMPARE(db.scalar(QStringLiteral("select group_concat(what) from Log")).toString(), QStringLiteral("good"));
    }

    void refreshStaysOnTheRowWithTheSameKey()
    {
        SongDb db;
        db.open();
        db.addSong(1, QStringLiteral("B"));
        db.addSong(2, QStringLiteral("D"));
        auto q = db.query(QStringLiteral("select * from Songs order by Name "));
        // Name;ID is what refresh uses to find the current row again after the result set changes.
        q->setIndexFieldNames(QStringLiteral("Name;ID"));
        q->open();
        q->last();
        db.connection.execute(QStringLiteral("INSERT INTO Songs (ID, Name) VALUES (3, 'A'), (4, 'C')"));
        // After the refresh the rows run A, B, C, D, and the cursor is still on ID 2 ('D'). It is
        // the fourth row and recNo gives 3, so recNo counts from zero.
        q->refresh();
        QCOMPARE(q->recordCount(), 4);
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asInteger(), 2);
        QCOMPARE(q->recNo(), 3);

        db.connection.execute(QStringLiteral("DELETE FROM Songs WHERE ID = 2"));
        q->refresh(); // gone: the position is kept as far as it goes
        QCOMPARE(q->recordCount(), 3);
        // With ID 2 gone, three rows remain. The old position 3 is past the end, so the cursor
        // lands on the last row, C, whose ID is 4.
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asInteger(), 4);
    }

    void rowOfAnotherUserGoneOnUpdate()
    {
        SongDb db;
        db.open();
        db.addSong(1, QStringLiteral("A"));
        auto q = db.query(QStringLiteral("select * from Songs"));
        q->open();
        // The row is deleted behind the query, so the later post finds nothing to update, throws,
        // and leaves the query in Edit.
        db.connection.execute(QStringLiteral("DELETE FROM Songs"));
        q->edit();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("X"));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, q->post());
        QCOMPARE(q->state(), DataSetState::Edit);
    }

    void openErrors()
    {
        SongDb db;
        db.open();
        auto bad = db.query(QStringLiteral("select * from NoSuchTable"));
        // A failing open throws DatabaseError and leaves the query inactive.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, bad->open());
        QVERIFY(!bad->isActive());

        // A query with no connection fails before reaching any database, with DataSetError rather
        // than DatabaseError.
        Query unconnected;
        unconnected.addSql(QStringLiteral("select 1"));
        QVERIFY_THROWS_EXCEPTION(DataSetError, unconnected.open());

        Connection empty;
        Query onEmpty;
        onEmpty.setConnection(&empty);
        onEmpty.addSql(QStringLiteral("select 1"));
        // A Connection that was never defined counts the same as no connection.
        QVERIFY_THROWS_EXCEPTION(DataSetError, onEmpty.open()); // no connection definition
    }

    void execSqlRunsStatements()
    {
        SongDb db;
        db.open();
        // execSql runs a statement that returns no rows. The upper-case CODE matches :code because
        // names ignore case.
        auto q = db.query(QStringLiteral("INSERT INTO VLRef VALUES (:code, :value)"));
        q->setParam(QStringLiteral("CODE"), QStringLiteral("CRSIZE"));
        q->setParam(QStringLiteral("value"), QStringLiteral(" 8 "));
        q->execSql();
        // The blanks around 8 are stored as given.
        QCOMPARE(db.scalar(QStringLiteral("select ReferenceValue from VLRef")).toString(), QStringLiteral(" 8 "));
    }
};

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
