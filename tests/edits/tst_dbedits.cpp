/*
 * Drives the platform's data-aware edit and memo, and the twin controls TDBFieldEdit and
 * TDBMemoEdit, through Qt Test against a two-row SQLite Songs table that each test builds afresh
 * in a temporary directory. Library owns the file, connection, ordered query and data source the
 * controls bind to. It reads stored values back through separate queries, so checks see the file
 * rather than the data set's buffer. TwinUnderTest builds either twin with request handlers that
 * log into a shared list, and ScriptedResponder records beeps and dialogs and supplies scripted
 * answers. Each _data function feeds the slot of the same name through its QFETCH columns.
 */
#include "controls/Fldxedit.h"
#include "controls/MemoEdit.h"
#include "platform/data/clientdataset.h"
#include "platform/data/connection.h"
#include "platform/data/datalink.h"
#include "platform/data/datasource.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbmemo.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Selects which twin TwinUnderTest::make builds: FieldEdit on Name, MemoEdit on Verses.
enum class Twin { FieldEdit, MemoEdit };
}
// Registers Twin so it can be a QTest data column; the macro must stand outside any namespace, so
// it sits between the two anonymous blocks.
Q_DECLARE_METATYPE(Twin)

namespace {

// Two songs in a database of the test's own; the edits bind to Name, the memos to Verses.
struct Library
{
    // Declared first so the directory exists before the connection uses it and is destroyed after
    // everything else; QTemporaryDir removes the database file with it.
    QTemporaryDir dir;
    plat::Connection connection;
    plat::Query songs;
    plat::DataSource source;

    Library()
    {
        connection.setConnectionString(dir.filePath(QStringLiteral("songs.db")) + QStringLiteral(";DriverID=SQLite"));
        connection.open();
        connection.execute(QStringLiteral("CREATE TABLE Songs (ID INTEGER PRIMARY KEY, Name TEXT, Verses TEXT)"));
        // Verses hold CRLF breaks, which the memo tests compare against text() while toPlainText()
        // shows LF.
        connection.execute(QStringLiteral("INSERT INTO Songs VALUES (1, 'Abide With Me', 'Verse 1\r\nAbide with me'),"
                                          " (2, 'Be Still', 'Verse 1\r\nBe still my soul')"));
        songs.setConnection(&connection);
        // Ordering by ID makes row 1, "Abide With Me", the current row after every open, which the
        // tests rely on.
        songs.setSql(QStringLiteral("SELECT * FROM Songs ORDER BY ID"));
        songs.open();
        source.setDataSet(&songs);
    }

    // A stored column of a song, read through the same connection.
    QString stored(int id, const QString &column)
    {
        plat::Query q;
        q.setConnection(&connection);
        // The column name is spliced into the SQL because parameters bind values, not identifiers;
        // only fixed column names are passed here.
        q.setSql(QStringLiteral("SELECT %1 AS V FROM Songs WHERE ID = :id").arg(column));
        q.setParam(QStringLiteral("id"), id);
        q.open();
        return q.isEmpty() ? QStringLiteral("<none>") : q.fieldByName(QStringLiteral("V")).asString();
    }
    QString storedName(int id) { return stored(id, QStringLiteral("Name")); }

    // Writes through the data set itself, going to the first row, editing and posting, so the
    // bound controls see the change as any other post.
    void storeFirst(const QString &field, const QString &value)
    {
        songs.first();
        songs.edit();
        songs.fieldByName(field).setAsString(value);
        songs.post();
    }

    // Counts rows in the file, independent of the data set's own recordCount.
    int storedCount()
    {
        plat::Query q;
        q.setConnection(&connection);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM Songs"));
        q.open();
        return q.fieldByName(QStringLiteral("N")).asInteger();
    }
};

// Gives readable names for QCOMPARE output; any state outside the four listed yields "?".
const char *stateName(plat::DataSetState state)
{
    switch (state) {
    case plat::DataSetState::Inactive: return "inactive";
    case plat::DataSetState::Browse: return "browse";
    case plat::DataSetState::Edit: return "edit";
    case plat::DataSetState::Insert: return "insert";
    }
    return "?";
}

// One twin under test, with every event it raises recorded in order.
struct TwinUnderTest
{
    // Owns the control; setConfirmDelete and text capture a raw pointer to it, so they stay valid
    // only while widget does.
    std::unique_ptr<QWidget> widget;
    std::function<void(bool)> setConfirmDelete;
    std::function<QString()> text;
    // Held by shared_ptr so the raw list pointer captured by the handlers keeps pointing at the
    // same list when make returns the struct by value.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    const QStringList &events() const { return *log; }

    template<typename T>
    static TwinUnderTest make(const QString &field)
    {
        TwinUnderTest t;
        auto control = std::make_unique<T>();
        T *c = control.get();
        c->setDataField(field);
        QStringList *events = t.log.get();
        // Each handler logs the bare event name only when the sender is this control and accept
        // arrives true, otherwise the name with "?"; expected lists such as {"Post"} thus also
        // check sender and default. The handlers never change accept, so the request goes ahead.
        c->SetOnRequestInsert([events, c](QObject *sender, bool &accept) {
            *events << (sender == c && accept ? QStringLiteral("Insert") : QStringLiteral("Insert?"));
        });
        c->SetOnRequestPost([events, c](QObject *sender, bool &accept) {
            *events << (sender == c && accept ? QStringLiteral("Post") : QStringLiteral("Post?"));
        });
        c->SetOnRequestDelete([events, c](QObject *sender, bool &accept) {
            *events << (sender == c && accept ? QStringLiteral("Delete") : QStringLiteral("Delete?"));
        });
        // Logs base key handling; editingKeys expects no KeyDown entry, which shows the twins' own
        // handling replaced it.
        c->OnKeyDown = [events](int &, Qt::KeyboardModifiers) { *events << QStringLiteral("KeyDown"); };
        t.setConfirmDelete = [c](bool on) { c->SetConfirmDelete(on); };
        t.text = [c] { return c->text(); };
        t.widget = std::move(control);
        return t;
    }

    static TwinUnderTest make(Twin twin)
    {
        return twin == Twin::FieldEdit ? make<TDBFieldEdit>(QStringLiteral("Name"))
                                       : make<TDBMemoEdit>(QStringLiteral("Verses"));
    }

    // Shows the control with the focus, so that leaving it is a real focus change.
    void focus()
    {
        // Shows and activates the window before focusing, then waits, since activation and focus
        // arrive asynchronously; QTRY_VERIFY polls until the focus lands.
        widget->show();
        QApplication::setActiveWindow(widget.get());
        widget->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(widget.get()));
        QTRY_VERIFY(widget->hasFocus());
    }

    // Read-only is set before the data source is attached; a widget of neither twin type is left
    // unbound.
    void bind(plat::DataSource *source, bool readOnly)
    {
        if (auto *e = qobject_cast<TDBFieldEdit *>(widget.get())) {
            e->setReadOnly(readOnly);
            e->setDataSource(source);
        } else if (auto *m = qobject_cast<TDBMemoEdit *>(widget.get())) {
            m->setReadOnly(readOnly);
            m->setDataSource(source);
        }
    }
};

} // namespace

// The platform's data-aware edit and memo, and the twins' editing keys, request events and
// read-only rules on a real song table.
class TestDbEdits final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both controls show the current row, follow next(), go empty while the set is closed and show
    // row 1 again after reopening.
    void showsTheCurrentRowAndFollowsMoves()
    {
        Library lib;
        plat::DBEdit edit;
        edit.setDataField(QStringLiteral("Name"));
        edit.setDataSource(&lib.source);
        plat::DBMemo memo;
        memo.setDataSource(&lib.source);
        memo.setDataField(QStringLiteral("Verses"));
        QCOMPARE(edit.text(), QStringLiteral("Abide With Me"));
        // toPlainText gives the displayed LF form, while text() returns the stored CRLF value.
        QCOMPARE(memo.toPlainText(), QStringLiteral("Verse 1\nAbide with me"));
        QCOMPARE(memo.text(), QStringLiteral("Verse 1\r\nAbide with me"));

        lib.songs.next();
        QCOMPARE(edit.text(), QStringLiteral("Be Still"));
        QCOMPARE(memo.text(), QStringLiteral("Verse 1\r\nBe still my soul"));
        lib.songs.close();
        QCOMPARE(edit.text(), QString());
        QCOMPARE(memo.text(), QString());
        lib.songs.open();
        QCOMPARE(edit.text(), QStringLiteral("Abide With Me"));
    }

    // The first typed character puts the set into edit state; post then carries both controls'
    // text into the file with no dialog shown.
    void typingEditsAndPostWritesTheText()
    {
        Library lib;
        ScriptedResponder answers;
        plat::DBEdit edit;
        edit.setDataSource(&lib.source);
        edit.setDataField(QStringLiteral("Name"));
        plat::DBMemo memo;
        memo.setDataSource(&lib.source);
        memo.setDataField(QStringLiteral("Verses"));

        // The caret is put at the end so "!" appends rather than landing at the default position.
        edit.setCursorPosition(edit.text().size());
        QTest::keyClicks(&edit, QStringLiteral("!"));
        QCOMPARE(stateName(lib.songs.state()), "edit");
        QCOMPARE(edit.text(), QStringLiteral("Abide With Me!"));
        memo.moveCursor(QTextCursor::End);
        // A Return typed in the memo comes back in the field as CRLF, giving "Verse 1\r\nAbide
        // with me\r\nAmen".
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, QStringLiteral("Amen"));

        lib.songs.post(); // the controls' texts go into the fields first
        QCOMPARE(stateName(lib.songs.state()), "browse");
        QCOMPARE(lib.storedName(1), QStringLiteral("Abide With Me!"));
        QCOMPARE(lib.songs.fieldByName(QStringLiteral("Verses")).asString(),
                 QStringLiteral("Verse 1\r\nAbide with me\r\nAmen"));
        QVERIFY(answers.messages.isEmpty());
    }

    void theFirstCharacterLandsAtTheCursor()
    {
        Library lib;
        plat::DBEdit edit;
        edit.setDataSource(&lib.source);
        edit.setDataField(QStringLiteral("Name"));
        plat::DBMemo memo;
        memo.setDataSource(&lib.source);
        memo.setDataField(QStringLiteral("Verses"));
        edit.setCursorPosition(5);
        QTest::keyClicks(&edit, QStringLiteral("s"));
        QCOMPARE(edit.text(), QStringLiteral("Abides With Me"));
        lib.songs.cancel();
        QCOMPARE(edit.text(), QStringLiteral("Abide With Me"));
        QTest::keyClick(&memo, Qt::Key_Down);
        QTest::keyClicks(&memo, QStringLiteral("O "));
        QCOMPARE(memo.text(), QStringLiteral("Verse 1\r\nO Abide with me"));
    }

    // The memo gives the stored value back until the operator changes it: a post of another
    // field keeps it byte for byte, and the first typed character lands where the caret is.
    void theMemoKeepsTheStoredText_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed"); // after "x" typed at the start of the next line
        // Each stored value has unusual text or breaks; typed is what comes back after Down and
        // "x". Once typed into, LF and lone CR become CRLF, while U+2028, the no-break space and a
        // trailing CRLF survive; in the line-separator row Down crosses U+2028, so "x" lands after
        // it.
        QTest::newRow("no-break space") << QStringLiteral("Verse 1\r\nAbide\u00a0with me")
                                        << QStringLiteral("Verse 1\r\nxAbide\u00a0with me");
        QTest::newRow("LF only") << QStringLiteral("Verse 1\nAbide with me\nChorus\nFast falls")
                                 << QStringLiteral("Verse 1\r\nxAbide with me\r\nChorus\r\nFast falls");
        QTest::newRow("lone CR") << QStringLiteral("Verse 1\rAbide") << QStringLiteral("Verse 1\r\nxAbide");
        QTest::newRow("line separator") << QStringLiteral("Verse 1\u2028Abide\r\nwith me")
                                        << QStringLiteral("Verse 1\u2028xAbide\r\nwith me");
        QTest::newRow("trailing break") << QStringLiteral("Verse 1\r\nAbide\r\n")
                                        << QStringLiteral("Verse 1\r\nxAbide\r\n");
    }

    void theMemoKeepsTheStoredText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        Library lib;
        lib.storeFirst(QStringLiteral("Verses"), stored);
        plat::DBMemo memo;
        memo.setDataSource(&lib.source);
        memo.setDataField(QStringLiteral("Verses"));
        // The memo hands back the exact stored string before any edit.
        QCOMPARE(memo.text(), stored);

        // Posting another field while the memo is bound leaves Verses byte for byte as stored.
        lib.storeFirst(QStringLiteral("Name"), QStringLiteral("Renamed"));
        QCOMPARE(lib.stored(1, QStringLiteral("Verses")), stored);

        QTest::keyClick(&memo, Qt::Key_Down);
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(stateName(lib.songs.state()), "edit");
        QCOMPARE(memo.text(), typed);
        lib.songs.post();
        QCOMPARE(lib.stored(1, QStringLiteral("Verses")), typed);
    }

    // The line edit's own limit of 32,767 characters does not apply; a field's width does, but
    // never cuts a value already stored.
    void theEditHoldsTheWholeValue()
    {
        Library lib;
        // 40,000 characters, beyond the line edit's 32,767, so a silent cut would show in the
        // length comparison.
        const QString longName(40000, QLatin1Char('a'));
        lib.storeFirst(QStringLiteral("Name"), longName);
        plat::DBEdit edit;
        edit.setDataSource(&lib.source);
        edit.setDataField(QStringLiteral("Name"));
        QCOMPARE(edit.text().size(), longName.size());
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, QStringLiteral("!"));
        lib.songs.post();
        QCOMPARE(lib.storedName(1), longName + QLatin1Char('!'));

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("data.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A data packet whose Flag field has WIDTH 5, with a 3-character row "Fal" and an
        // 8-character row "Unlikely" already over the width.
        file.write(R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
                   R"(<FIELD attrname="Flag" fieldtype="string" WIDTH="5"/></FIELDS><PARAMS/></METADATA>)"
                   R"(<ROWDATA><ROW Flag="Fal"/><ROW Flag="Unlikely"/></ROWDATA></DATAPACKET>)");
        file.close();
        plat::ClientDataSet packet;
        packet.setFileName(file.fileName());
        packet.open();
        plat::DataSource source;
        source.setDataSet(&packet);
        edit.setDataSource(&source);
        edit.setDataField(QStringLiteral("Flag"));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, QStringLiteral("seXY"));
        // Only two of the four typed characters fit: "Fal" plus "se" reaches width 5, and "XY" is
        // dropped.
        QCOMPARE(edit.text(), QStringLiteral("False"));
        packet.next();
        // The over-wide stored value is shown whole; the width limits typing only.
        QCOMPARE(edit.text(), QStringLiteral("Unlikely"));
    }

    // Backspace starts an edit of row 1, and moving with next() posts it before row 2 is shown.
    void aMoveCompletesThePendingText()
    {
        Library lib;
        plat::DBEdit edit;
        edit.setDataSource(&lib.source);
        edit.setDataField(QStringLiteral("Name"));
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        lib.songs.next();
        QCOMPARE(lib.storedName(1), QStringLiteral("Abide With M"));
        QCOMPARE(edit.text(), QStringLiteral("Be Still"));
    }

    void typingIsRefusedWhenTheSetCannotEdit_data()
    {
        QTest::addColumn<bool>("readOnlyControl");
        QTest::addColumn<bool>("readOnlySet");
        QTest::newRow("read-only control") << true << false;
        // Each row makes just one side read-only: the control, or the set through its update
        // options.
        QTest::newRow("read-only set") << false << true;
    }

    void typingIsRefusedWhenTheSetCannotEdit()
    {
        QFETCH(bool, readOnlyControl);
        QFETCH(bool, readOnlySet);
        Library lib;
        ScriptedResponder answers;
        // The set's read-only option is set before any control binds, so the edit sees it from the
        // start.
        plat::UpdateOptions options;
        options.readOnly = readOnlySet;
        lib.songs.setUpdateOptions(options);
        plat::DBEdit edit;
        edit.setReadOnly(readOnlyControl);
        edit.setDataSource(&lib.source);
        edit.setDataField(QStringLiteral("Name"));
        QTest::keyClicks(&edit, QStringLiteral("x"));
        QCOMPARE(stateName(lib.songs.state()), "browse");
        QCOMPARE(edit.text(), QStringLiteral("Abide With Me"));
        // A refused keystroke gives exactly one beep and no message, and leaves the set browsing
        // with the text unchanged.
        QCOMPARE(answers.beeps, 1);
        QVERIFY(answers.messages.isEmpty());
    }

    void theBaseEditsOwnKeyDownReactions_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("shift");
        QTest::addColumn<QString>("state");
        QTest::newRow("Delete") << Qt::Key_Delete << Qt::KeyboardModifiers() << "edit";
        QTest::newRow("Shift+Insert") << Qt::Key_Insert << Qt::KeyboardModifiers(Qt::ShiftModifier) << "edit";
        // On the base memo, Delete and Shift+Insert start edit state, while a bare Insert and F2
        // leave the set browsing.
        QTest::newRow("Insert") << Qt::Key_Insert << Qt::KeyboardModifiers() << "browse";
        QTest::newRow("F2") << Qt::Key_F2 << Qt::KeyboardModifiers() << "browse";
    }

    void theBaseEditsOwnKeyDownReactions()
    {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, shift);
        QFETCH(QString, state);
        Library lib;
        plat::DBMemo memo;
        memo.setDataSource(&lib.source);
        memo.setDataField(QStringLiteral("Verses"));
        QList<int> keys;
        // keyClick with Shift also sends a Shift key press, which is left out so that keys holds
        // only the key under test.
        memo.OnKeyDown = [&](int &k, Qt::KeyboardModifiers) {
            if (k != Qt::Key_Shift)
                keys << k;
        };
        QTest::keyClick(&memo, key, shift);
        QCOMPARE(QString::fromLatin1(stateName(lib.songs.state())), state);
        // OnKeyDown ran exactly once for the tested key, whatever it did to the set.
        QCOMPARE(keys, QList<int>{key});
    }

    // The twins replace the base handling: the window still edits, the set stays browsing.
    void twinsDeleteAndPasteWithoutEditState_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("shift");
        QTest::addColumn<QString>("text");
        QTest::newRow("field edit Delete") << Twin::FieldEdit << Qt::Key_Delete << Qt::KeyboardModifiers()
                                           << "bide With Me";
        // Delete at Home removes the first character; Shift+Insert pastes the clipboard's "Pasted"
        // at the start, in both twins.
        QTest::newRow("field edit Shift+Insert") << Twin::FieldEdit << Qt::Key_Insert
                                                 << Qt::KeyboardModifiers(Qt::ShiftModifier) << "PastedAbide With Me";
        QTest::newRow("memo edit Delete") << Twin::MemoEdit << Qt::Key_Delete << Qt::KeyboardModifiers()
                                          << "erse 1\r\nAbide with me";
        QTest::newRow("memo edit Shift+Insert") << Twin::MemoEdit << Qt::Key_Insert
                                                << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                                << "PastedVerse 1\r\nAbide with me";
    }

    void twinsDeleteAndPasteWithoutEditState()
    {
        QFETCH(Twin, twin);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, shift);
        QFETCH(QString, text);
        Library lib;
        ScriptedResponder answers;
        // Set before the key press so Shift+Insert has known text to paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("Pasted"));
        TwinUnderTest t = TwinUnderTest::make(twin);
        t.bind(&lib.source, false);
        // Focus is taken first so the clearFocus below is a real focus loss.
        t.focus();
        QTest::keyClick(t.widget.get(), Qt::Key_Home);
        QTest::keyClick(t.widget.get(), key, shift);
        QCOMPARE(t.text(), text);
        QCOMPARE(stateName(lib.songs.state()), "browse");
        // Neither key raises a request event.
        QCOMPARE(t.events(), QStringList());
        // Leaving the control writes nothing: the set is not editing.
        t.widget->clearFocus();
        QVERIFY(!t.widget->hasFocus());
        QCOMPARE(lib.storedName(1), QStringLiteral("Abide With Me"));
        QVERIFY(answers.messages.isEmpty());
    }

    // Every editing key, by twin, shift state, read-only flag and data-set state: what the
    // set does, which request events are raised, and whether "Delete Record?" is asked.
    void editingKeys_data()
    {
        QTest::addColumn<Twin>("twin");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("shift");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("editing"); // a changed name pending in edit state
        QTest::addColumn<bool>("confirm");
        // Scripted only for rows where asked is true; other rows leave it at 0 unused.
        QTest::addColumn<int>("answer"); // to "Delete Record?": 0 Yes, 1 Cancel
        // One of none, cancel, post, delete or append; editingKeys checks each outcome and fails
        // on any other name.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<bool>("asked");

        using M = Qt::KeyboardModifiers;
        // Short names for the modifier sets and expected event lists, to keep the table rows
        // aligned.
        const M none;
        const M shift(Qt::ShiftModifier);
        const M ctrl(Qt::ControlModifier);
        const M ctrlShift(Qt::ControlModifier | Qt::ShiftModifier);
        const M alt(Qt::AltModifier);
        const QStringList no;
        const QStringList ins{QStringLiteral("Insert")};
        const QStringList post{QStringLiteral("Post")};
        const QStringList del{QStringLiteral("Delete")};
        const auto F = Twin::FieldEdit;
        const auto Me = Twin::MemoEdit;

        // name                                 twin key           shift  ro     edit   conf   ans action      events asked
        QTest::newRow("Esc in edit: cancel")      << F  << Qt::Key_Escape << none  << false << true  << true << 0 << "cancel" << no << false;
        // Escape cancels a pending edit with or without Shift and even on a read-only control,
        // raising no request event; in browse it does nothing.
        QTest::newRow("Shift+Esc in edit, memo")  << Me << Qt::Key_Escape << shift << false << true  << true << 0 << "cancel" << no << false;
        QTest::newRow("Esc read-only in edit")    << F  << Qt::Key_Escape << none  << true  << true  << true << 0 << "cancel" << no << false;
        QTest::newRow("Esc in browse")            << Me << Qt::Key_Escape << none  << false << false << true << 0 << "none"   << no << false;
        // F2 posts a pending edit under no modifier, Ctrl, Alt or Ctrl+Shift, logging Post; in
        // browse it does nothing.
        QTest::newRow("F2 in edit: post")         << F  << Qt::Key_F2 << none      << false << true  << true << 0 << "post"   << post << false;
        QTest::newRow("Ctrl+F2 in edit, memo")    << Me << Qt::Key_F2 << ctrl      << false << true  << true << 0 << "post"   << post << false;
        QTest::newRow("Alt+F2 in edit")           << F  << Qt::Key_F2 << alt       << false << true  << true << 0 << "post"   << post << false;
        QTest::newRow("Ctrl+Shift+F2 in edit")    << F  << Qt::Key_F2 << ctrlShift << false << true  << true << 0 << "post"   << post << false;
        QTest::newRow("F2 in browse")             << F  << Qt::Key_F2 << none      << false << false << true << 0 << "none"   << no << false;
        // Read-only differs by twin: the field edit logs Post but leaves the edit pending, while
        // the memo edit logs Post and posts.
        QTest::newRow("F2 read-only field edit")  << F  << Qt::Key_F2 << none      << true  << true  << true << 0 << "none"   << post << false;
        QTest::newRow("F2 read-only memo edit")   << Me << Qt::Key_F2 << none      << true  << true  << true << 0 << "post"   << post << false;
        // Shift+F2 in browse deletes the current row. With confirm on, "Delete Record?" is asked:
        // Yes deletes and logs Delete, Cancel logs nothing. With confirm off it deletes without
        // asking.
        QTest::newRow("Shift+F2, Yes")            << F  << Qt::Key_F2 << shift     << false << false << true << 0 << "delete" << del << true;
        QTest::newRow("Shift+F2, Cancel")         << Me << Qt::Key_F2 << shift     << false << false << true << 1 << "none"   << no << true;
        QTest::newRow("Shift+F2 without asking")  << F  << Qt::Key_F2 << shift     << false << false << false << 0 << "delete" << del << false;
        QTest::newRow("Shift+F2 memo, no asking") << Me << Qt::Key_F2 << shift     << false << false << false << 0 << "delete" << del << false;
        // Read-only field edit: no question and no event. Read-only memo edit: asked when confirm
        // is on, logs Delete on Yes or without asking, yet deletes nothing.
        QTest::newRow("Shift+F2 read-only field") << F  << Qt::Key_F2 << shift     << true  << false << true << 0 << "none"   << no << false;
        QTest::newRow("Shift+F2 read-only memo, Yes") << Me << Qt::Key_F2 << shift << true  << false << true << 0 << "none"   << del << true;
        QTest::newRow("Shift+F2 read-only memo, Cancel") << Me << Qt::Key_F2 << shift << true << false << true << 1 << "none" << no << true;
        QTest::newRow("Shift+F2 read-only memo, no asking") << Me << Qt::Key_F2 << shift << true << false << false << 0 << "none" << del << false;
        // F5 discards a pending edit and appends, logging Insert; with Ctrl or from browse too. On
        // read-only controls it logs Insert but appends nothing, as in the Shift+F5 memo row.
        QTest::newRow("F5 in edit: discard, append") << F << Qt::Key_F5 << none    << false << true  << true << 0 << "append" << ins << false;
        QTest::newRow("Ctrl+F5 in browse, memo")  << Me << Qt::Key_F5 << ctrl      << false << false << true << 0 << "append" << ins << false;
        QTest::newRow("F5 read-only in edit")     << F  << Qt::Key_F5 << none      << true  << true  << true << 0 << "none"   << ins << false;
        QTest::newRow("F5 read-only memo")        << Me << Qt::Key_F5 << shift     << true  << false << true << 0 << "none"   << ins << false;
        // F3 is not an editing key: no event and no change to the pending edit.
        QTest::newRow("F3: nothing")              << F  << Qt::Key_F3 << none      << false << true  << true << 0 << "none"   << no << false;
    }

    void editingKeys()
    {
        QFETCH(Twin, twin);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, shift);
        QFETCH(bool, readOnly);
        QFETCH(bool, editing);
        QFETCH(bool, confirm);
        QFETCH(int, answer);
        QFETCH(QString, action);
        QFETCH(QStringList, events);
        QFETCH(bool, asked);

        Library lib;
        ScriptedResponder answers;
        // The answer is scripted only for rows that expect the question.
        if (asked)
            answers.answerMessage(answer == 0 ? plat::ModalResult::Yes : plat::ModalResult::Cancel);
        TwinUnderTest t = TwinUnderTest::make(twin);
        // Confirmation is set before binding, like the read-only flag.
        t.setConfirmDelete(confirm);
        t.bind(&lib.source, readOnly);
        // Editing rows change Name only in the set's buffer, so the file still holds the original
        // and cancel, post and append outcomes show in storedName.
        if (editing) {
            lib.songs.edit();
            lib.songs.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
        }
        // Kept so a "none" row can check the set kept whatever state it had.
        const QString stateBefore = QString::fromLatin1(stateName(lib.songs.state()));

        // Sent straight to the widget without focus; the twins handle it all the same.
        QTest::keyClick(t.widget.get(), key, shift);

        QCOMPARE(t.events(), events); // no KeyDown among them: the base handling never runs
        if (asked) {
            // The question must be a Confirmation offering exactly Yes and Cancel, with neither OK
            // nor No.
            QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Delete Record?")});
            QCOMPARE(answers.messages.first().type, plat::MsgType::Confirmation);
            QVERIFY(answers.messages.first().buttons.yes && answers.messages.first().buttons.cancel);
            QVERIFY(!answers.messages.first().buttons.ok && !answers.messages.first().buttons.no);
        } else {
            QCOMPARE(answers.messageTexts(), QStringList());
        }
        const QString state = QString::fromLatin1(stateName(lib.songs.state()));
        if (action == QLatin1String("none")) {
            // Nothing happened: same state, two rows in set and file, the stored name intact and
            // any buffered change still there.
            QCOMPARE(state, stateBefore);
            QCOMPARE(lib.songs.recordCount(), 2);
            QCOMPARE(lib.storedCount(), 2);
            QCOMPARE(lib.storedName(1), QStringLiteral("Abide With Me"));
            if (editing)
                QCOMPARE(lib.songs.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Changed"));
        } else if (action == QLatin1String("cancel")) {
            QCOMPARE(state, QStringLiteral("browse"));
            QCOMPARE(lib.songs.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Abide With Me"));
            QCOMPARE(lib.storedName(1), QStringLiteral("Abide With Me"));
        } else if (action == QLatin1String("post")) {
            QCOMPARE(state, QStringLiteral("browse"));
            QCOMPARE(lib.storedName(1), QStringLiteral("Changed"));
        } else if (action == QLatin1String("delete")) {
            QCOMPARE(state, QStringLiteral("browse"));
            QCOMPARE(lib.songs.recordCount(), 1);
            QCOMPARE(lib.storedName(1), QStringLiteral("<none>"));
        } else if (action == QLatin1String("append")) {
            QCOMPARE(state, QStringLiteral("insert"));
            // The set is inserting with 3 records counting the new blank row, whose empty Name the
            // control now shows.
            QCOMPARE(lib.songs.recordCount(), 3);
            QCOMPARE(lib.storedName(1), QStringLiteral("Abide With Me")); // the pending edit was discarded
            QCOMPARE(t.text(), QString());
        } else {
            QFAIL("unknown action");
        }
    }

    void aVetoedInsertLeavesThePendingEdit()
    {
        Library lib;
        ScriptedResponder answers;
        TDBFieldEdit edit;
        edit.setDataSource(&lib.source);
        edit.setDataField(QStringLiteral("Name"));
        // Vetoing the insert request must make F5 a no-op even while an edit is pending.
        edit.SetOnRequestInsert([](QObject *, bool &accept) { accept = false; });
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, QStringLiteral("!"));
        QCOMPARE(stateName(lib.songs.state()), "edit");

        QTest::keyClick(&edit, Qt::Key_F5);
        // The veto leaves edit state, row count and typed text as they were.
        QCOMPARE(stateName(lib.songs.state()), "edit");
        QCOMPARE(lib.songs.recordCount(), 2);
        QCOMPARE(edit.text(), QStringLiteral("Abide With Me!"));
        // F2 still posts the kept text, showing the vetoed F5 discarded nothing.
        QTest::keyClick(&edit, Qt::Key_F2); // the typed text is still there to post
        QCOMPARE(lib.storedName(1), QStringLiteral("Abide With Me!"));
        QVERIFY(answers.messages.isEmpty());
    }

    void vetoedPostAndDeleteDoNothing()
    {
        Library lib;
        ScriptedResponder answers;
        TDBMemoEdit memo;
        memo.setDataSource(&lib.source);
        memo.setDataField(QStringLiteral("Verses"));
        // With both requests vetoed and confirmation off, F2 and Shift+F2 should do nothing and
        // ask nothing.
        memo.SetOnRequestPost([](QObject *, bool &accept) { accept = false; });
        memo.SetOnRequestDelete([](QObject *, bool &accept) { accept = false; });
        memo.SetConfirmDelete(false);
        lib.songs.edit();
        QTest::keyClick(&memo, Qt::Key_F2);
        QCOMPARE(stateName(lib.songs.state()), "edit");
        // The edit is cancelled so Shift+F2 is tried from browse, where the delete path applies;
        // the file still has 2 rows.
        lib.songs.cancel();
        QTest::keyClick(&memo, Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(lib.storedCount(), 2);
        QVERIFY(answers.messages.isEmpty());
    }

    void withoutADataSourceKeysDoNothing()
    {
        ScriptedResponder answers;
        // Each unbound twin gets Escape, F2 and F5, each bare and with Shift, with confirmation
        // on; none raises an event or a dialog.
        for (Twin twin : {Twin::FieldEdit, Twin::MemoEdit}) {
            TwinUnderTest t = TwinUnderTest::make(twin);
            t.setConfirmDelete(true);
            for (Qt::Key key : {Qt::Key_Escape, Qt::Key_F2, Qt::Key_F5})
                for (Qt::KeyboardModifiers shift : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)})
                    QTest::keyClick(t.widget.get(), key, shift);
            QCOMPARE(t.events(), QStringList());
        }
        QVERIFY(answers.messages.isEmpty());
    }

    // A failing data-set call ends the key handling in the default exception dialog.
    void dataSetErrorsReachTheExceptionDialog()
    {
        Library lib;
        ScriptedResponder answers;
        TDBFieldEdit edit;
        edit.setDataSource(&lib.source);
        edit.setDataField(QStringLiteral("Name"));
        // Closing the set makes the F5 append fail; the error appears as one Error message and the
        // set stays inactive.
        lib.songs.close();
        QTest::keyClick(&edit, Qt::Key_F5);
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages.first().type, plat::MsgType::Error);
        QCOMPARE(stateName(lib.songs.state()), "inactive");
    }
};

VELLORA_TEST_MAIN(TestDbEdits)

#include "tst_dbedits.moc"
