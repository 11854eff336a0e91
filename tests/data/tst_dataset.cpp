/*
 * Tests the data-set behaviour of Query over the fixture's Songs table: cursor moves with bof and
 * eof, errors on a closed set, field conversions, and the edit, insert, post and cancel cycle. It
 * also covers the post or drop done before a move, the in-memory order kept by index field names,
 * locate, and the notifications a DataSource passes to its DataLinks. init() fills a fresh
 * database with five songs whose IDs are out of title order and cleanup() drops it, so each test
 * starts from the same rows. Recorder turns notifications into text so their order can be
 * compared.
 */
#include "fixture.h"

#include "platform/data/datalink.h"
#include "platform/data/datasource.h"
#include "platform/data/exception.h"

#include <QTest>

#include <functional>
#include <map>

using namespace plat;

namespace {

// Writes down every notification it receives, as a data-aware control would see them.
class Recorder final : public DataLink
{
public:
    QStringList events;
    QString pendingName; // text "typed" into a bound control, written on update data

protected:
    // Logged as active:0 or active:1.
    void activeChanged() override { events << QStringLiteral("active:%1").arg(active()); }
    void dataSetChanged() override { events << QStringLiteral("changed"); }
    void dataSetScrolled(int distance) override { events << QStringLiteral("scrolled:%1").arg(distance); }
    // The field is empty when the whole record changed, as after edit or cancel.
    void recordChanged(const QString &field) override { events << QStringLiteral("record:") + field; }
    void editingChanged() override { events << QStringLiteral("editing:%1").arg(editing()); }
    // Called before a post so a bound control can write its text. pendingName is cleared so the
    // text is written only once.
    void updateData() override
    {
        events << QStringLiteral("update");
        if (!pendingName.isEmpty()) {
            dataSet()->fieldByName(QStringLiteral("Name")).setAsString(pendingName);
            pendingName.clear();
        }
    }
};

// Reads the ID of each row by index with textAt, which does not move the cursor, and joins them
// with commas, e.g. "3,2,1,4,5" right after opening.
QString ids(DataSet &set)
{
    QStringList out;
    const int id = set.fieldIndex(QStringLiteral("ID"));
    for (int r = 0; r < set.recordCount(); ++r)
        out << set.textAt(r, id);
    return out.join(u',');
}

int currentId(DataSet &set)
{
    return set.fieldByName(QStringLiteral("ID")).asInteger();
}

} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT

    std::unique_ptr<SongDb> m_db;

    // The SQL sorts by Name, but the index names decide the order kept in memory: SQLite's plain
    // byte order would put "amazing love" after "Crown Him", while the set gives "3,2,1,4,5". An
    // empty index name is passed to get no index.
    std::unique_ptr<Query> songs(const QString &index = QStringLiteral("Name;ID"))
    {
        auto q = m_db->query(QStringLiteral("select * from Songs order by Name "));
        q->setIndexFieldNames(index);
        q->open();
        return q;
    }

    // Binds a recording link to the set through a data source, its history cleared.
    static void watch(DataSet &set, DataSource &source, Recorder &link)
    {
        source.setDataSet(&set);
        link.setDataSource(&source);
        // Clearing drops what the binding itself sent, so a test sees only what follows.
        link.events.clear();
    }

private slots:
    void init()
    {
        m_db = std::make_unique<SongDb>();
        m_db->open();
        // The five inserts run as one transaction.
        m_db->connection.execute(QStringLiteral("BEGIN"));
        // IDs out of title order on purpose
        m_db->addSong(3, QStringLiteral("Amazing Grace"), QStringLiteral("Verse 1"));
        m_db->addSong(1, QStringLiteral("Be Thou My Vision"));
        m_db->addSong(2, QStringLiteral("amazing love"), QStringLiteral("Verse 2"));
        m_db->addSong(5, QStringLiteral("Émile's Song"));
        m_db->addSong(4, QStringLiteral("Crown Him"));
        m_db->connection.execute(QStringLiteral("COMMIT"));
    }
    void cleanup() { m_db.reset(); }

    void bofEofAndMoves_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("script"); // moves, then expected "bof eof recNo" after each
        // "open" is no move, so the first group only checks the state right after opening.
        QTest::newRow("open") << false << "open:1 0 0";
        QTest::newRow("next moves, clears both") << false << "open:1 0 0 next:0 0 1";
        QTest::newRow("prior on first sets bof") << false << "open:1 0 0 next:0 0 1 prior:0 0 0 prior:1 0 0";
        // next on the last row sets eof without moving, so recNo stays 4.
        QTest::newRow("last, next sets eof") << false << "last:0 1 4 prior:0 0 3 next:0 0 4 next:0 1 4";
        QTest::newRow("first after last") << false << "last:0 1 4 first:1 0 0";
        // On an empty set, bof and eof both stay true and recNo stays -1 whatever the move.
        QTest::newRow("empty set") << true << "open:1 1 -1 next:1 1 -1 prior:1 1 -1 last:1 1 -1 first:1 1 -1";
    }
    void bofEofAndMoves()
    {
        QFETCH(bool, empty);
        QFETCH(QString, script);
        if (empty)
            m_db->connection.execute(QStringLiteral("DELETE FROM Songs"));
        auto q = songs();
        // Tokens come in threes: "op:bof", then eof, then recNo, so each loop step moves and
        // checks once.
        const QStringList steps = script.split(u' ');
        for (int i = 0; i < steps.size(); i += 3) {
            const QString op = steps[i].section(u':', 0, 0);
            const QString bof = steps[i].section(u':', 1);
            if (op == u"next")
                q->next();
            else if (op == u"prior")
                q->prior();
            else if (op == u"first")
                q->first();
            else if (op == u"last")
                q->last();
            const QString got = QStringLiteral("%1 %2 %3").arg(int(q->bof())).arg(int(q->eof())).arg(q->recNo());
            QCOMPARE(got, bof + u' ' + steps[i + 1] + u' ' + steps[i + 2]);
        }
        QCOMPARE(q->isEmpty(), empty);
    }

    void closedSetErrors()
    {
        auto q = m_db->query(QStringLiteral("select * from Songs"));
        // The object name becomes the "SongQuery: " prefix of each error message.
        q->setObjectName(QStringLiteral("SongQuery"));
        const QList<std::function<void()>> ops{
            [&] { q->first(); },  [&] { q->next(); },   [&] { q->edit(); },  [&] { q->insert(); },
            [&] { q->post(); },   [&] { q->remove(); }, [&] { q->refresh(); },
            [&] { q->fieldByName(QStringLiteral("Name")); },
            [&] { q->locate(QStringLiteral("Name"), QStringLiteral("A")); }};
        for (const auto &op : ops) {
            try {
                op();
                QFAIL("no error on a closed set");
            } catch (const DataSetError &e) {
                QVERIFY2(e.message().startsWith(QStringLiteral("SongQuery: ")), qPrintable(e.message()));
                QVERIFY2(e.message().contains(QStringLiteral("data set is closed")), qPrintable(e.message()));
            }
        }
        // cancel is the one operation here that a closed set allows.
        q->cancel(); // nothing to cancel: no error
        QCOMPARE(q->recordCount(), 0);
        QCOMPARE(q->recNo(), -1);
    }

    void fieldNotFound()
    {
        auto q = songs();
        try {
            q->fieldByName(QStringLiteral("Titel"));
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Field 'Titel' not found")), qPrintable(e.message()));
        }
        // Lookup ignores case but returns the field under its stored name.
        QCOMPARE(q->fieldByName(QStringLiteral("name")).name(), QStringLiteral("Name")); // any case
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->locate(QStringLiteral("Titel"), QStringLiteral("x")));
        // A bad name in the list throws and leaves the previous index names in place.
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->setIndexFieldNames(QStringLiteral("Name;Titel")));
        QCOMPARE(q->indexFieldNames(), QStringLiteral("Name;ID"));
    }

    void fieldsByName()
    {
        auto q = songs();
        // ID 1 is "Be Thou My Vision", which has no Background.
        QVERIFY(q->locate(QStringLiteral("ID"), 1));
        Field background = q->fieldByName(QStringLiteral("Background"));
        // A NULL field reads as an empty string and as 0 rather than throwing.
        QVERIFY(background.isNull());
        QCOMPARE(background.asString(), QString());
        QCOMPARE(background.asInteger(), 0);
        QCOMPARE(q->fieldByName(QStringLiteral("ID")).asString(), QStringLiteral("1"));
        // Text that is not a number throws on asInteger instead of giving 0.
        QVERIFY_THROWS_EXCEPTION(ConversionError, q->fieldByName(QStringLiteral("Name")).asInteger());
        // writing needs edit or insert
        QVERIFY_THROWS_EXCEPTION(DataSetError, background.setAsString(QStringLiteral("x")));
    }

    void textToIntegerAndBoolean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("integer"); // "error" when it must throw
        QTest::addColumn<bool>("boolean");
        // Only an optional sign and digits are accepted, within 32-bit range: 2147483648 is one
        // past the maximum and throws, while -2147483648 is accepted. asBoolean is true only for
        // "1", "True", "t" and "yes" among these rows, so "42" reads as false.
        QTest::newRow("digits") << "42" << "42" << false;
        QTest::newRow("negative") << "-7" << "-7" << false;
        QTest::newRow("plus sign") << "+5" << "5" << false;
        QTest::newRow("one") << "1" << "1" << true;
        QTest::newRow("blanks") << " 8 " << "error" << false;
        QTest::newRow("letters after digits") << "12x" << "error" << false;
        QTest::newRow("empty") << "" << "error" << false;
        QTest::newRow("too big") << "2147483648" << "error" << false;
        QTest::newRow("smallest") << "-2147483648" << "-2147483648" << false;
        QTest::newRow("True") << "True" << "error" << true;
        QTest::newRow("t") << "t" << "error" << true;
        QTest::newRow("yes") << "yes" << "error" << true;
        QTest::newRow("FALSE") << "FALSE" << "error" << false;
    }
    void textToIntegerAndBoolean()
    {
        QFETCH(QString, text);
        QFETCH(QString, integer);
        QFETCH(bool, boolean);
        // Each data row inserts its text into the otherwise empty VLRef of a fresh database, so
        // the query below has one row.
        m_db->connection.execute(QStringLiteral("INSERT INTO VLRef VALUES ('K', :v)"), {{QStringLiteral("v"), text}});
        auto q = m_db->query(QStringLiteral("select * from VLRef"));
        q->open();
        Field f = q->fieldByName(QStringLiteral("ReferenceValue"));
        if (integer == u"error") {
            try {
                f.asInteger();
                QFAIL("no error");
            } catch (const ConversionError &e) {
                // The message quotes the text exactly as stored.
                QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
            }
        } else {
            QCOMPARE(QString::number(f.asInteger()), integer);
        }
        QCOMPARE(f.asBoolean(), boolean);
    }

    void checkBrowseModeBeforeMoves()
    {
        auto q = songs();
        // modified: posted by the move
        q->edit();
        q->fieldByName(QStringLiteral("Label")).setAsString(QStringLiteral("L"));
        q->next();
        QCOMPARE(q->state(), DataSetState::Browse);
        QCOMPARE(m_db->scalar(QStringLiteral("select Label from Songs where ID = 3")).toString(), QStringLiteral("L"));
        // next posted the change and moved to the second row, ID 2.
        QCOMPARE(currentId(*q), 2);

        // unmodified: cancelled, nothing written
        m_db->connection.execute(QStringLiteral(
            "CREATE TABLE Log (n INTEGER); CREATE TRIGGER t AFTER UPDATE ON Songs BEGIN INSERT INTO Log VALUES (1); END"));
        q->edit();
        q->prior();
        QCOMPARE(q->state(), DataSetState::Browse);
        QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from Log")).toInt(), 0);

        // the same before locate, insert, refresh and close
        const QList<std::function<void()>> ops{
            [&] { q->locate(QStringLiteral("ID"), 5); }, [&] { q->append(); q->cancel(); },
            [&] { q->refresh(); }, [&] { q->close(); }};
        int n = 0;
        for (const auto &op : ops) {
            if (!q->isActive())
                q->open();
            q->edit();
            // Each operation writes its own author A1 to A4, so each check sees only its own post.
            q->fieldByName(QStringLiteral("Author")).setAsString(QStringLiteral("A%1").arg(++n));
            // The ID is read before op, which may move the cursor.
            const int id = currentId(*q);
            op();
            QVERIFY(q->state() != DataSetState::Edit);
            QCOMPARE(m_db->scalar(QStringLiteral("select Author from Songs where ID = %1").arg(id)).toString(),
                     QStringLiteral("A%1").arg(n));
        }
    }

    void editCancelAndDelete()
    {
        auto q = songs();
        q->edit();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Zzz"));
        QVERIFY(q->isModified());
        // cancel restores the stored value and clears the modified flag.
        q->cancel();
        QCOMPARE(q->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Amazing Grace"));
        QVERIFY(!q->isModified());

        q->remove(); // first row: the next becomes current
        QCOMPARE(currentId(*q), 2);
        // The set is now 2,1,4,5, so last is ID 5, and removing it leaves 4 current.
        q->last();
        q->remove(); // last row: the new last becomes current
        QCOMPARE(currentId(*q), 4);
        QCOMPARE(ids(*q), QStringLiteral("2,1,4"));

        q->insert();
        // Removing an unposted inserted row cancels it, so the count stays 3.
        q->remove(); // insert state: cancels
        QCOMPARE(q->state(), DataSetState::Browse);
        QCOMPARE(q->recordCount(), 3);

        m_db->connection.execute(QStringLiteral("DELETE FROM Songs"));
        q->refresh();
        QVERIFY(q->isEmpty());
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->remove());
        // On an empty set, remove and edit throw because there is no row.
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->edit());
    }

    void insertCancelReturnsToTheRowBefore()
    {
        auto q = songs();
        // Row 2 in index order "3,2,1,4,5" is ID 1.
        q->setRecNo(2);
        q->insert();
        QCOMPARE(q->recNo(), 2);
        // The new row takes position 2 and pushes ID 1 down, making six rows.
        QCOMPARE(q->recordCount(), 6);
        QVERIFY(q->fieldByName(QStringLiteral("ID")).isNull());
        q->cancel();
        QCOMPARE(q->recordCount(), 5);
        QCOMPARE(q->recNo(), 2);
        QCOMPARE(currentId(*q), 1);

        q->append();
        // append places the row after the five, at position 5.
        QCOMPARE(q->recNo(), 5);
        q->cancel();
        // Cancelling the append goes back to the row current before it, ID 1.
        QCOMPARE(currentId(*q), 1);
    }

    void newRecordEvent()
    {
        auto q = songs();
        int next = 41;
        // Starting at 41, the first new row gets 42.
        q->onNewRecord = [&](DataSet &set) { set.fieldByName(QStringLiteral("ID")).setAsInteger(++next); };
        q->append();
        QCOMPARE(currentId(*q), 42);
        QVERIFY(!q->isModified()); // what the event set is no change of the operator's
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("New"));
        q->post();
        QCOMPARE(m_db->scalar(QStringLiteral("select Name from Songs where ID = 42")).toString(), QStringLiteral("New"));

        // a raising event abandons the new row
        q->setRecNo(3);
        // The set now holds six rows with 42 posted, and the current ID is kept to check the
        // failed insert does not move.
        const int before = currentId(*q);
        q->onNewRecord = [](DataSet &) { throw Exception(QStringLiteral("Unable to set New Record")); };
        Recorder link;
        DataSource source;
        watch(*q, source, link);
        try {
            q->insert();
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.message(), QStringLiteral("Unable to set New Record"));
        }
        QCOMPARE(q->state(), DataSetState::Browse);
        // Six rows remain: the five from init and 42, and no trace of the failed insert.
        QCOMPARE(q->recordCount(), 6);
        QCOMPARE(currentId(*q), before);
        QVERIFY(!link.editing());
        // The last notice is "changed" because the abandoned row was taken out of the display.
        QCOMPARE(link.events.last(), QStringLiteral("changed"));
    }

    // Leaving insert by itself, the set drops a new row that only the new-record event filled
    // in and posts one that a bound control has text for.
    void implicitLeaveOfANewRow_data()
    {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<bool>("typed");
        // Each way of leaving runs twice, untouched and typed, giving 22 rows.
        const char *const leaves[] = {"first", "prior", "next", "last", "row", "locate", "refresh", "insert", "append",
                                      "order", "close"};
        for (const char *leave : leaves) {
            QTest::addRow("%s, untouched", leave) << QString::fromLatin1(leave) << false;
            QTest::addRow("%s, typed", leave) << QString::fromLatin1(leave) << true;
        }
    }
    void implicitLeaveOfANewRow()
    {
        QFETCH(QString, leave);
        QFETCH(bool, typed);
        auto q = songs();
        int next = 41;
        q->onNewRecord = [&](DataSet &set) { set.fieldByName(QStringLiteral("ID")).setAsInteger(++next); };
        Recorder control;
        DataSource source;
        watch(*q, source, control);
        // The appended row comes after five rows, with ID 42 from the event.
        q->setRecNo(2);
        q->append();
        if (typed)
            control.pendingName = QStringLiteral("Typed");

        const std::map<QString, std::function<void()>> leaves{
            {QStringLiteral("first"), [&] { q->first(); }},
            {QStringLiteral("prior"), [&] { q->prior(); }},
            {QStringLiteral("next"), [&] { q->next(); }},
            {QStringLiteral("last"), [&] { q->last(); }},
            {QStringLiteral("row"), [&] { q->setRecNo(0); }},
            {QStringLiteral("locate"), [&] { q->locate(QStringLiteral("ID"), 5); }},
            {QStringLiteral("refresh"), [&] { q->refresh(); }},
            {QStringLiteral("insert"), [&] { q->insert(); }},
            {QStringLiteral("append"), [&] { q->append(); }},
            {QStringLiteral("order"), [&] { q->setIndexFieldNames(QStringLiteral("ID")); }},
            {QStringLiteral("close"), [&] { q->close(); }},
        };
        try {
            // Any Exception from the leave fails the row with its message.
            leaves.at(leave)();
        } catch (const Exception &e) {
            QFAIL(qPrintable(e.message()));
        }
        // Only the appended row can have an ID above 5. With no such row, group_concat gives NULL,
        // read as a null QString.
        QCOMPARE(m_db->scalar(QStringLiteral("select group_concat(ID || ':' || Name) from Songs where ID > 5")).toString(),
                 typed ? QStringLiteral("42:Typed") : QString());
        if (!q->isActive())
            return;
        const bool anotherNewRow = leave == u"insert" || leave == u"append";
        QCOMPARE(q->state(), anotherNewRow ? DataSetState::Insert : DataSetState::Browse);
        // Five rows from init, one more if the typed row was posted, and one more if a new row is
        // now open; e.g. insert, typed gives 7.
        QCOMPARE(q->recordCount(), 5 + (typed ? 1 : 0) + (anotherNewRow ? 1 : 0));
        if (anotherNewRow)
            QCOMPARE(currentId(*q), 43); // the dropped row's number stays used
    }

    void notificationsInOrder()
    {
        auto q = m_db->query(QStringLiteral("select * from Songs order by Name "));
        q->setIndexFieldNames(QStringLiteral("Name;ID"));
        DataSource source;
        source.setDataSet(q.get());
        Recorder link;
        link.setDataSource(&source);
        // Binding to a set that is not open sends only active:0.
        QCOMPARE(link.events, QStringList{QStringLiteral("active:0")});
        auto step = [&](const std::function<void()> &op, const QStringList &expected) {
            link.events.clear();
            op();
            QCOMPARE(link.events, expected);
        };
        step([&] { q->open(); }, {QStringLiteral("active:1"), QStringLiteral("changed")});
        step([&] { q->next(); }, {QStringLiteral("scrolled:1")});
        // Moving from row 1 to row 3 reports the distance, 2.
        step([&] { q->setRecNo(3); }, {QStringLiteral("scrolled:2")});
        step([&] { q->setRecNo(3); }, {});
        // Entering Edit reports the state first, then a change of the whole record.
        step([&] { q->edit(); }, {QStringLiteral("editing:1"), QStringLiteral("record:")});
        step([&] { q->fieldByName(QStringLiteral("Label")).setAsString(QStringLiteral("x")); },
             {QStringLiteral("record:Label")});
        // update comes first so controls write their text before the post, then the state ends and
        // the display is refreshed.
        step([&] { q->post(); }, {QStringLiteral("update"), QStringLiteral("editing:0"), QStringLiteral("changed")});
        step([&] { q->post(); }, {}); // browse: nothing
        step([&] { q->edit(); q->cancel(); },
             {QStringLiteral("editing:1"), QStringLiteral("record:"), QStringLiteral("editing:0"), QStringLiteral("record:")});
        // The new row is added to the display before the state changes to editing; cancel reports
        // them the other way round.
        step([&] { q->append(); }, {QStringLiteral("changed"), QStringLiteral("editing:1")});
        step([&] { q->cancel(); }, {QStringLiteral("editing:0"), QStringLiteral("changed")});
        step([&] { q->refresh(); }, {QStringLiteral("changed")});
        step([&] { q->close(); }, {QStringLiteral("active:0")});
    }

    void updateDataWritesPendingTextBeforePost()
    {
        auto q = songs();
        DataSource source;
        source.setDataSet(q.get());
        Recorder link;
        link.setDataSource(&source);
        // With the source's auto-edit on, the link's edit() puts the set into Edit and returns
        // true.
        QVERIFY(link.edit()); // auto-edit
        link.pendingName = QStringLiteral("Typed");
        const int id = currentId(*q);
        // post calls updateData, which writes "Typed" into Name before the row is stored.
        q->post();
        QCOMPARE(m_db->scalar(QStringLiteral("select Name from Songs where ID = %1").arg(id)).toString(),
                 QStringLiteral("Typed"));

        source.setAutoEdit(false);
        // With auto-edit off, or the link read-only, edit() returns false and the set stays in
        // Browse.
        QVERIFY(!link.edit());
        QCOMPARE(q->state(), DataSetState::Browse);
        source.setAutoEdit(true);
        link.setReadOnly(true);
        QVERIFY(!link.edit());
        QCOMPARE(q->state(), DataSetState::Browse);
    }

    void everyLinkIsTold()
    {
        auto q = songs();
        DataSource a;
        DataSource b;
        a.setDataSet(q.get());
        b.setDataSet(q.get());
        Recorder l1, l2, l3;
        l1.setDataSource(&a);
        l2.setDataSource(&a);
        l3.setDataSource(&b);
        l1.events.clear();
        l2.events.clear();
        l3.events.clear();
        // One move reaches all three links through both sources, each with the same distance.
        q->next();
        QCOMPARE(l1.events, QStringList{QStringLiteral("scrolled:1")});
        QCOMPARE(l2.events, l1.events);
        QCOMPARE(l3.events, l1.events);
    }

    void destroyedSourceTellsItsLinks()
    {
        auto q = songs();
        auto source = std::make_unique<DataSource>();
        source->setDataSet(q.get());
        Recorder link;
        link.setDataSource(source.get());
        QVERIFY(link.active());
        link.events.clear();
        // Destroying the source unbinds the link and tells it the set is no longer active.
        source.reset();
        QVERIFY(link.dataSource() == nullptr);
        QVERIFY(!link.active());
        QCOMPARE(link.events, QStringList{QStringLiteral("active:0")});
        // The move runs after the source is gone, so a notification left pointing at it would
        // reach freed memory.
        q->next(); // no dangling notification
    }

    void destroyedSetTellsTheLinks()
    {
        auto q = songs();
        DataSource source;
        Recorder link;
        watch(*q, source, link);
        // The set is destroyed before its source and link, which must drop their pointers to it.
        q.reset();
        QVERIFY(source.dataSet() == nullptr);
        QCOMPARE(source.state(), DataSetState::Inactive);
        QVERIFY(!link.active());
        QVERIFY(link.events.contains(QStringLiteral("active:0")));
    }

    void fieldDataLink()
    {
        auto q = songs();
        DataSource source;
        source.setDataSet(q.get());
        FieldDataLink link;
        QString shown;
        QString typed;
        int editingChanges = 0;
        // Shows the field's text, or nothing once the link has no field.
        link.onDataChange = [&] { shown = link.hasField() ? link.field().asString() : QString(); };
        link.onUpdateData = [&] { link.field().setAsString(typed); };
        link.onEditingChange = [&] { ++editingChanges; };
        link.setDataSource(&source);
        // Naming the field triggers a data change that shows the current row.
        link.setFieldName(QStringLiteral("Name"));
        QCOMPARE(shown, QStringLiteral("Amazing Grace"));
        q->next();
        QCOMPARE(shown, QStringLiteral("amazing love"));
        QVERIFY(link.canModify());

        QVERIFY(link.edit());
        QCOMPARE(editingChanges, 1);
        typed = QStringLiteral("Amazing Love");
        // Marks the link modified so the post calls onUpdateData, which writes the typed text.
        link.setModified();
        q->post();
        // Ending the edit counts as the second editing change.
        QCOMPARE(editingChanges, 2);
        QCOMPARE(shown, QStringLiteral("Amazing Love"));
        QVERIFY(!link.modified());

        q->close();
        QCOMPARE(shown, QString());
        QVERIFY(!link.hasField());
        // With the set closed there is no field, so field() throws.
        QVERIFY_THROWS_EXCEPTION(DataSetError, link.field());
    }

    void locateTable_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("expectedId"); // 0: not found
        // Named flags, so each row reads as case then match kind.
        const bool ci = true, cs = false, part = true, whole = false;
        QTest::newRow("exact") << "Name" << QVariantList{"Crown Him"} << cs << whole << 4;
        QTest::newRow("exact wrong case") << "Name" << QVariantList{"crown him"} << cs << whole << 0;
        QTest::newRow("any case") << "Name" << QVariantList{"crown him"} << ci << whole << 4;
        // A whole match needs the full value, so a prefix fails even ignoring case.
        QTest::newRow("prefix is not whole") << "Name" << QVariantList{"Crown"} << ci << whole << 0;
        QTest::newRow("partial") << "Name" << QVariantList{"Crown"} << cs << part << 4;
        QTest::newRow("partial wrong case") << "Name" << QVariantList{"crown"} << cs << part << 0;
        // Both "Amazing" titles match ignoring case; the first in index order, ID 3, is taken.
        QTest::newRow("partial any case, first in order") << "Name" << QVariantList{"AMAZ"} << ci << part << 3;
        // With case kept, only "amazing love", ID 2, starts with "amaz".
        QTest::newRow("partial exact case picks its row") << "Name" << QVariantList{"amaz"} << cs << part << 2;
        QTest::newRow("partial any case, second word") << "Name" << QVariantList{"amazing l"} << ci << part << 2;
        // Partial means prefix, so a word in the middle does not match.
        QTest::newRow("partial in the middle") << "Name" << QVariantList{"Grace"} << ci << part << 0;
        // An empty prefix matches every row, giving the first, ID 3.
        QTest::newRow("partial empty") << "Name" << QVariantList{""} << ci << part << 3;
        QTest::newRow("non-ASCII any case") << "Name" << QVariantList{"émile"} << ci << part << 5;
        QTest::newRow("non-ASCII exact case") << "Name" << QVariantList{"émile"} << cs << part << 0;
        QTest::newRow("no match after all") << "Name" << QVariantList{"Zion"} << ci << part << 0;
        QTest::newRow("integer") << "ID" << QVariantList{2} << cs << whole << 2;
        QTest::newRow("integer as text") << "ID" << QVariantList{"5"} << cs << whole << 5;
        QTest::newRow("two fields") << "Name;Verses" << QVariantList{"amazing", "Verse 1"} << ci << part << 3;
        QTest::newRow("two fields, second differs") << "Name;ID" << QVariantList{"amazing", 4} << ci << part << 0;
        QTest::newRow("field names any case") << "name;id" << QVariantList{"amazing", 2} << ci << part << 2;
        // IDs 1, 4 and 5 all have NULL Verses; ID 1 comes first in the order.
        QTest::newRow("NULL") << "Verses" << QVariantList{QVariant()} << cs << whole << 1;
        QTest::newRow("on a non-index field") << "Verses" << QVariantList{"verse"} << ci << part << 3;
    }
    void locateTable()
    {
        QFETCH(QString, fields);
        QFETCH(QVariantList, values);
        QFETCH(bool, caseInsensitive);
        QFETCH(bool, partial);
        QFETCH(int, expectedId);
        // the indexed path (bisection) and the plain scan must agree
        for (const QString &index : {QStringLiteral("Name;ID"), QString()}) {
            auto q = songs(index);
            // Starting on the last row lets a failed locate be seen not to move the cursor.
            q->last();
            const int before = currentId(*q);
            const bool found = q->locate(fields, values, LocateOptions{caseInsensitive, partial});
            QCOMPARE(found, expectedId != 0);
            QCOMPARE(currentId(*q), found ? expectedId : before);
            if (found) {
                QVERIFY(!q->bof());
                QVERIFY(!q->eof());
            }
        }
    }

    void indexOrderKeepsInsertedAndChangedRows()
    {
        auto q = songs();
        QCOMPARE(ids(*q), QStringLiteral("3,2,1,4,5")); // case-insensitive first, then exact
        int next = 10;
        q->onNewRecord = [&](DataSet &set) { set.fieldByName(QStringLiteral("ID")).setAsInteger(++next); };

        q->append();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Blessed Assurance"));
        q->post();
        // "Blessed Assurance" sorts after "Be Thou My Vision" and before "Crown Him".
        QCOMPARE(ids(*q), QStringLiteral("3,2,1,11,4,5"));
        // The posted row stays current, at its sorted place.
        QCOMPARE(q->recNo(), 3); // the posted row stays current at its place

        q->first();
        q->edit();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Zion"));
        q->post();
        QCOMPARE(ids(*q), QStringLiteral("2,1,11,4,3,5")); // non-ASCII letters after z
        // The renamed row moves after Crown Him and before Émile, and stays current.
        QCOMPARE(q->recNo(), 4);
        QCOMPARE(currentId(*q), 3);

        // equal titles go by ID
        q->insert();
        q->fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Crown Him"));
        q->post();
        QCOMPARE(ids(*q), QStringLiteral("2,1,11,4,12,3,5"));
        // Equal names sort by ID, so 12 follows 4.
        QCOMPARE(currentId(*q), 12);
        QVERIFY(q->locate(QStringLiteral("Name"), QStringLiteral("crown"), LocateOptions{true, true}));
        // A locate on the shared prefix finds the first of the equal titles, ID 4.
        QCOMPARE(currentId(*q), 4);
    }

    void openingOrdersLongAndMixedTitles()
    {
        // Titles that tie in their first 16 or 32 folded bytes, differ only in case, hold
        // non-ASCII letters early, are prefixes of each other or repeat: the order on opening
        // must be the one that inserting them one by one keeps, numbers deciding between equals.
        const QStringList titles{QStringLiteral("Song of the Year 2"), QStringLiteral("song of the year 1"),
                                 QStringLiteral("Song of the Year"), QStringLiteral("\u00c9mile's Song"),
                                 QStringLiteral("Song of the Year 1"), QStringLiteral("A"),
                                 QStringLiteral("a"), QStringLiteral("Song of the \u00e9t\u00e9"),
                                 QStringLiteral("SONG OF THE YEAR 10"), QStringLiteral("Abide"),
                                 QStringLiteral("abide"), QStringLiteral("Abide"), QStringLiteral("A"),
                                 QStringLiteral("Song of the Year"), QStringLiteral("Abide"),
                                 QStringLiteral("Song of the Year, a long title that runs on 2"),
                                 QStringLiteral("song of the year, a long title that runs on 1"),
                                 QStringLiteral("Song of the Year, a long title that runs on 2")};
        const int n = int(titles.size());
        SongDb db;
        db.open();
        for (int i = 0; i < n; ++i)
            db.addSong(n - i, titles.at(i)); // later titles get smaller numbers
        auto opened = db.query(QStringLiteral("select * from Songs order by Name "));
        opened->setIndexFieldNames(QStringLiteral("Name;ID"));
        opened->open();

        // The condition matches no row, so the set opens empty and is filled only by posts.
        auto built = db.query(QStringLiteral("select * from Songs where ID < 0"));
        built->setIndexFieldNames(QStringLiteral("Name;ID"));
        built->open();
        for (int i = 0; i < n; ++i) {
            built->append();
            // IDs are 100 above those in opened, and entry shows them modulo 100, so both lists
            // compare equal.
            built->fieldByName(QStringLiteral("ID")).setAsInteger(100 + n - i);
            built->fieldByName(QStringLiteral("Name")).setAsString(titles.at(i));
            built->post();
        }
        auto entry = [](DataSet &q) {
            return q.fieldByName(QStringLiteral("Name")).asString() + QLatin1Char('/')
                + QString::number(q.fieldByName(QStringLiteral("ID")).asInteger() % 100);
        };
        QStringList openedOrder, builtOrder;
        // Walks both sets in step, relying on them holding the same number of rows.
        for (opened->first(), built->first(); !opened->eof(); opened->next(), built->next()) {
            openedOrder << entry(*opened);
            builtOrder << entry(*built);
        }
        QCOMPARE(openedOrder, builtOrder);
        // "A" sorts before "a" when they tie ignoring case, and the two "A" rows, IDs 6 and 13, go
        // by ID.
        QCOMPARE(openedOrder.mid(0, 3), (QStringList{QStringLiteral("A/6"), QStringLiteral("A/13"), QStringLiteral("a/12")}));
        QCOMPARE(openedOrder.mid(3, 3), (QStringList{QStringLiteral("Abide/4"), QStringLiteral("Abide/7"), QStringLiteral("Abide/9")}));
        // Émile's Song, the fourth title, has ID 15 and sorts last because a non-ASCII letter
        // comes after z.
        QCOMPARE(openedOrder.last(), QStringLiteral("\u00c9mile's Song/15"));
    }

    void randomAccessDoesNotMove()
    {
        auto q = songs();
        DataSource source;
        Recorder link;
        watch(*q, source, link);
        const int name = q->fieldIndex(QStringLiteral("Name"));
        // Row 4 in index order is the last one, Émile's Song.
        QCOMPARE(q->textAt(4, name), QStringLiteral("Émile's Song"));
        QCOMPARE(q->valueAt(1, q->fieldIndex(QStringLiteral("ID"))).toInt(), 2);
        // A row or field out of range gives an invalid QVariant rather than an error.
        QVERIFY(!q->valueAt(99, 0).isValid());
        QVERIFY(!q->valueAt(0, 99).isValid());
        QCOMPARE(q->recNo(), 0);
        // Reading by index neither moved the cursor nor sent a notification.
        QVERIFY(link.events.isEmpty());
        // Five rows cover positions 0 to 4, so 5 is out of range and throws.
        QVERIFY_THROWS_EXCEPTION(DataSetError, q->setRecNo(5));
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestDataSet)
#include "tst_dataset.moc"
