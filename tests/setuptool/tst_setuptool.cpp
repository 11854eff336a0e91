// The setup tool on application-data files and song databases made by each test, in a
// temporary current folder.
#include "setup-tool/DSAbout.h"
#include "setup-tool/DSMain.h"
#include "setup-tool/DSStartup.h"

#include "platform/data/clientdataset.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/data/xmlpacket.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"
#include "platform/ui/splitview.h"
#include "platform/ui/splitviewframe.h"
#include "platform/ui/stylemanager.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// Each inner vector holds one row's fields in the order the tests here use: application name,
// connection, pass flag, local directory.
QByteArray packet(const std::vector<std::vector<std::optional<QString>>> &rows)
{
    return TestInstallation::applicationDataPacket(rows);
}

// Another program's row as that program wrote it: attributes in its own order, a backslash
// and a Greek letter unescaped, an attribute of its own. Rewritten, it would change.
const QByteArray kOtherRow = QByteArrayLiteral(
    "<ROW DPassField=\"True\" DApplicationField=\"Kelvara Archive\" Note=\"x\" "
    "DConnectionField=\"C:\\Archive\\A.db;DriverID=SQLite\" DLocalConnectionField=\"C:\\Archive&#x3A9;\"/>");

// Puts the foreign row first inside ROWDATA. The tests later look for kOtherRow unchanged in what
// the tool writes, so any re-serialising of that row fails them.
QByteArray withOtherRow(const QByteArray &bytes)
{
    QByteArray out = bytes;
    out.replace("<ROWDATA>", "<ROWDATA>" + kOtherRow);
    return out;
}

// A file that cannot be opened reads as empty bytes, so a missing file and an empty one compare
// equal here.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing check here returns only from this helper: the test is marked failed, but the caller
// carries on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// SHA-256 in hex, used to show that a file was left byte for byte as it was.
QString digest(const QString &path)
{
    return QString::fromLatin1(QCryptographicHash::hash(readAll(path), QCryptographicHash::Sha256).toHex());
}

// The fields of the program's row as the file holds them now.
QStringList programRow(const QString &path)
{
    // Matches the first field case-insensitively. It returns connection, pass flag and local
    // directory, with "(null)" for a field without a value, and an empty list when no row matches.
    // Each row is read at indexes 0 to 3.
    const plat::XmlPacket::Packet p = plat::XmlPacket::parse(readAll(path));
    for (const auto &row : p.rows) {
        if (row[0].value_or(QString()).compare(QStringLiteral("Vellora Screen Show"), Qt::CaseInsensitive) == 0)
            return {row[1].value_or(QStringLiteral("(null)")), row[2].value_or(QStringLiteral("(null)")),
                    row[3].value_or(QStringLiteral("(null)"))};
    }
    return {};
}

// Limits the size of files this process writes while it lives, as a full disk would.
struct FileSizeLimit
{
    // The limits in force before, which the destructor puts back.
    rlimit before{};
    explicit FileSizeLimit(rlim_t bytes)
    {
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process, which is how a full disk looks to the tool.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit limit = before;
        limit.rlim_cur = bytes;
        // Only the soft limit changes and the hard limit stays, so the destructor may raise the
        // soft limit back.
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &before); }
};

} // namespace

class TestSetupTool final : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Made fresh in init, so message, beep, modal and file records start empty in every test.
    std::unique_ptr<ScriptedResponder> m_answers;
    // Put back in cleanup before the temporary folder is deleted.
    QString m_oldCurrent;

    // The tool reads and writes this name in the current folder, which init sets to the temporary
    // folder.
    QString regFile() const { return m_dir->filePath(QStringLiteral("KVARegData.xml")); }
    QString dataDir() const { return m_dir->filePath(QStringLiteral("data")); }

    void start() { startVLDataSet(*plat::Application::instance()); }
    // As a click runs it: inside the application's exception guard.
    template<typename F>
    static void click(F handler)
    {
        plat::Application::guard(handler);
    }

    // A song database in data/ whose PROGRAMDATA row holds `resources` (none when null).
    void makeDatabase(const QString &resources)
    {
        QDir().mkpath(dataDir());
        QList<QPair<QString, QString>> settings{{QStringLiteral("BACKGROUND"), QStringLiteral("SYSIMAGEImage4")}};
        // The test uses isNull, not isEmpty. An empty string still gets a programdata row; only a
        // null QString leaves the row out.
        if (!resources.isNull())
            settings.append({QStringLiteral("programdata"), resources});
        TestInstallation::createSongDatabase(dataDir(), settings);
    }

    QString storedResourceDirectory()
    {
        stopVLDataSet(); // lets go of the database's lock
        plat::Connection c;
        c.setConnectionString(dataDir() + QStringLiteral("\\Vellora.db;DriverID=SQLite"));
        // Reads through its own connection and query, not the tool's RefQuery, so the value is
        // what the database file holds.
        plat::Query q;
        q.setConnection(&c);
        q.addSql(QStringLiteral("select ReferenceValue from VLRef where RefCode = 'programdata'"));
        q.open();
        // "(no row)" keeps a missing programdata row apart from a stored empty value.
        return q.isEmpty() ? QStringLiteral("(no row)") : q.field(0).asString();
    }

private Q_SLOTS:
    void init()
    {
        // Each test gets a fresh folder, so no file from one test is seen by the next.
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_oldCurrent = QDir::currentPath();
        // The tool finds KVARegData.xml by a relative name, so this has to be the current folder
        // before start().
        QVERIFY(QDir::setCurrent(m_dir->path()));
        m_answers = std::make_unique<ScriptedResponder>();
    }

    void cleanup()
    {
        // Stopped first, so the database and the data file are released before the folder holding
        // them is removed.
        stopVLDataSet();
        m_answers.reset();
        QDir::setCurrent(m_oldCurrent);
        m_dir.reset();
    }

    void startsOnTheProgramsRow()
    {
        // The application name is in upper case and the foreign row comes first, yet the tool must
        // still pick this row.
        writeAll(regFile(), withOtherRow(packet({{QStringLiteral("VELLORA SCREEN SHOW"), QStringLiteral("x"),
                                                  QStringLiteral("False"), QStringLiteral("D:\\Data")}})));
        start();
        QVERIFY(m_answers->messages.isEmpty());
        QCOMPARE(plat::StyleManager::instance().activeStyleName(), QStringLiteral("Auric"));
        QCOMPARE(MainForm->Edit1->text(), QStringLiteral("D:\\Data"));
        QCOMPARE(MainForm->LocalConnectionStr(), QStringLiteral("D:\\Data"));
        // Edit3 shows the default resource folder because no database has been connected yet.
        QCOMPARE(MainForm->Edit3->text(), QStringLiteral("C:\\Users\\Public\\Documents\\Vellora\\Default\\Resources"));
        QVERIFY(AboutForm && !AboutForm->isVisible());

        MainForm->show();
        QCOMPARE(MainForm->caption(), QStringLiteral("Setup Vellora Data File"));
        // The sizes and positions below pin the form's layout as the operator sees it.
        QCOMPARE(MainForm->size(), QSize(627, 335));
        QCOMPARE(MainForm->Panel1->height(), 41);
        QCOMPARE(MainForm->Panel4->geometry(), QRect(0, 144, 522, 46));
        QCOMPARE(MainForm->Edit1->geometry(), QRect(20, 91, 435, 21));
        QCOMPARE(MainForm->Image2->geometry(), QRect(172, 6, 37, 31));
        QCOMPARE(MainForm->Edit3->geometry().topLeft(), QPoint(21, 232));
        QVERIFY(MainForm->Label3->isVisible());
        QVERIFY(!MainForm->Label6->isVisible());
        plat::CategoryButtons *buttons = MainForm->Frame->CategoryButtons1;
        QStringList captions;
        for (int i = 0; i < buttons->buttonCount(); ++i)
            captions << buttons->button(i)->text();
        // Exactly three side-bar buttons, in this order.
        QCOMPARE(captions, (QStringList{"Exit", "Apply", "About"}));

        // The side bar slides to its compact width and back to 105.
        plat::SplitView *sv = MainForm->Frame->SV;
        QCOMPARE(sv->width(), 105);
        MainForm->imgMenuClick();
        // QTRY is used because the width changes over time, not at once. Captions are hidden at 55
        // and come back at 105.
        QTRY_COMPARE(sv->width(), 55);
        QVERIFY(!buttons->showCaptions());
        MainForm->imgMenuClick();
        QTRY_COMPARE(sv->width(), 105);
        QVERIFY(buttons->showCaptions());

        // The About box opens without a modal request, so modalForms stays empty.
        MainForm->actAbout->trigger(); // modeless
        QVERIFY(AboutForm->isVisible());
        QVERIFY(m_answers->modalForms.isEmpty());
        MainForm->actExit->trigger();
        QVERIFY(!MainForm->isVisible());
        QVERIFY(m_answers->unanswered.isEmpty());
    }

    void applyWritesTheRow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("local");
        // The connection is the trimmed folder plus "\Vellora.db;DriverID=SQLite", with no second
        // backslash when the folder already ends in one. The local field keeps the folder as
        // trimmed, trailing backslash included.
        QTest::newRow("no backslash") << "D:\\Data" << "D:\\Data\\Vellora.db;DriverID=SQLite" << "D:\\Data";
        QTest::newRow("backslash") << "D:\\Data\\" << "D:\\Data\\Vellora.db;DriverID=SQLite" << "D:\\Data\\";
        QTest::newRow("blanks") << " \tD:\\Data  " << "D:\\Data\\Vellora.db;DriverID=SQLite" << "D:\\Data";
        // An empty folder still writes a row, with connection "\Vellora.db;DriverID=SQLite" and an
        // empty local field.
        QTest::newRow("empty") << "" << "\\Vellora.db;DriverID=SQLite" << "";
        // A quote, an ampersand and a Greek letter must come back unchanged once the tool has
        // written the XML and programRow has parsed it.
        QTest::newRow("quote and ampersand") << "E:\\A & \"B\"" << "E:\\A & \"B\"\\Vellora.db;DriverID=SQLite"
                                             << "E:\\A & \"B\"";
        QTest::newRow("Greek") << "E:\\\u03a9" << "E:\\\u03a9\\Vellora.db;DriverID=SQLite" << "E:\\\u03a9";
    }
    void applyWritesTheRow()
    {
        QFETCH(QString, typed);
        QFETCH(QString, connection);
        QFETCH(QString, local);
        // The row starts with pass flag "True", and Apply writes "False" whatever is typed.
        writeAll(regFile(), withOtherRow(packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("old"),
                                                  QStringLiteral("True"), QStringLiteral("C:\\Old")}})));
        start();
        MainForm->Edit1->setText(typed);
        MainForm->actApply->trigger();
        QVERIFY2(m_answers->messages.isEmpty(), qPrintable(m_answers->messageTexts().join(u'\n')));

        const QByteArray written = readAll(regFile());
        // The foreign row's attribute order, unescaped backslash and extra attribute all survive
        // the rewrite.
        QVERIFY(written.contains(kOtherRow)); // byte for byte
        QCOMPARE(programRow(regFile()), (QStringList{connection, QStringLiteral("False"), local}));
        // Declaration and root element must be exactly as shown, including the two spaces between
        // them.
        QVERIFY(written.startsWith("<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">"));
        // No backup, temporary or other file is left beside the data file.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KVARegData.xml")});

        // The next start shows the directory as stored, or the default folder for none.
        stopVLDataSet();
        start();
        // After a restart Edit1 shows the stored local directory. An empty one falls back to the
        // default data folder.
        QCOMPARE(MainForm->Edit1->text(),
                 local.isEmpty() ? QStringLiteral("C:\\Users\\Public\\Documents\\Vellora\\Default\\Data") : local);
    }

    void tooLongDirectoryIsRefused()
    {
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), QStringLiteral("C:\\Old")}}));
        const QString before = digest(regFile());
        start();
        // Worked length: 3 + 380 = 383 characters, plus the 27 of "\Vellora.db;DriverID=SQLite",
        // makes a 410-character connection. That exceeds the 400 the packet declares for
        // DConnectionField.
        MainForm->Edit1->setText(QStringLiteral("D:\\") + QString(380, u'd'));
        MainForm->actApply->trigger();
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY2(m_answers->messages[0].text.contains(QStringLiteral("too long")), qPrintable(m_answers->messages[0].text));
        // The refusal leaves the file byte for byte as it was.
        QCOMPARE(digest(regFile()), before);
    }

    // Refused before anything is written or opened: a directory the file's declared width
    // would cut, and one whose ";" or "=" would make the connection string name another file.
    void directoryIsRefused_data()
    {
        QTest::addColumn<QString>("width"); // of DConnectionField as the file declares it
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Worked width: "D:\Data\Songs" is 13 characters, so with "\Vellora.db;DriverID=SQLite"
        // the connection would be 40, over the declared 30.
        QTest::newRow("width 30 declared") << "30" << "D:\\Data\\Songs" << "more than 30 characters";
        // In these rows the width is the normal 400, so only the ";" or "=" refuses the directory.
        QTest::newRow("semicolon") << "400" << "/srv/odd;dir" << "\"/srv/odd;dir\" holds a \";\" or \"=\"";
        QTest::newRow("equals sign") << "400" << "D:\\a=b" << "\"D:\\a=b\" holds a \";\" or \"=\"";
    }
    void directoryIsRefused()
    {
        QFETCH(QString, width);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        makeDatabase(QStringLiteral("C:\\Resources"));
        // Rewrites the width the packet's metadata declares for DConnectionField to this row's
        // value. The search text has to match the packet exactly for the replacement to happen.
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"), QStringLiteral("False"),
                                     QStringLiteral("C:\\Old")}})
                                .replace("attrname=\"DConnectionField\" fieldtype=\"string\" WIDTH=\"400\"",
                                         "attrname=\"DConnectionField\" fieldtype=\"string\" WIDTH=\"" + width.toLatin1()
                                             + "\""));
        const QString before = digest(regFile());
        const QString database = digest(dataDir() + QStringLiteral("/Vellora.db"));
        start();
        MainForm->Edit1->setText(typed);
        // Called through click, so the refusal ends up as a recorded message, as it would from a
        // real click.
        click([] { MainForm->actApplyExecute(); });
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY2(m_answers->messages[0].text.contains(message), qPrintable(m_answers->messages[0].text));
        QCOMPARE(digest(regFile()), before);

        // Connect is tried only with the normal width. The refused directory must stop it with the
        // same message before any connection opens.
        if (width == u"400") {
            click([] { MainForm->Image1Click(); });
            QCOMPARE(m_answers->messages.size(), 2);
            QVERIFY2(m_answers->messages[1].text.contains(message), qPrintable(m_answers->messages[1].text));
            QVERIFY(!MainForm->VLConnection->connected());
        }
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KVARegData.xml")});
        stopVLDataSet();
        // After stopVLDataSet the song database is still byte for byte what makeDatabase wrote.
        QCOMPARE(digest(dataDir() + QStringLiteral("/Vellora.db")), database);
    }

    void fileWithoutTheRowIsNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The file holds only a foreign row, or no row at all.
        QTest::newRow("another application's row") << withOtherRow(packet({}));
        QTest::newRow("no rows") << packet({});
    }
    void fileWithoutTheRowIsNeverWritten()
    {
        QFETCH(QByteArray, bytes);
        writeAll(regFile(), bytes);
        start();
        // Starting the tool reports the missing row as an error and beeps once.
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("Application Name Not Found in File")});
        QCOMPARE(m_answers->messages[0].type, plat::MsgType::Error);
        QCOMPARE(m_answers->beeps, 1);
        // With no row, Edit1 falls back to the default data folder.
        QCOMPARE(MainForm->Edit1->text(), QStringLiteral("C:\\Users\\Public\\Documents\\Vellora\\Default\\Data"));

        MainForm->actApply->trigger();
        // Apply repeats the same error and beep and leaves the file untouched.
        QCOMPARE(m_answers->messageTexts(), QStringList(2, QStringLiteral("Application Name Not Found in File")));
        QCOMPARE(m_answers->beeps, 2);
        QCOMPARE(readAll(regFile()), bytes);
    }

    void missingFile()
    {
        // No KVARegData.xml exists here, so start reports the missing packet but still builds both
        // forms.
        start();
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("Missing data provider or data packet")});
        QVERIFY(MainForm);
        QCOMPARE(MainForm->Edit1->text(), QStringLiteral("C:\\Users\\Public\\Documents\\Vellora\\Default\\Data"));
        QVERIFY(AboutForm);

        MainForm->actApply->trigger();
        QCOMPARE(m_answers->messages.size(), 2);
        // Apply only reports an error mentioning "closed" and creates no file.
        QVERIFY2(m_answers->messages[1].text.contains(QStringLiteral("closed")), qPrintable(m_answers->messages[1].text));
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void failedSaveKeepsTheFileAndTheValues()
    {
        writeAll(regFile(), withOtherRow(packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("old"),
                                                  QStringLiteral("True"), QStringLiteral("C:\\Old")}})));
        const QByteArray before = readAll(regFile());
        start();
        MainForm->Edit1->setText(QStringLiteral("E:\\Moved"));
        {
            // The limit lasts only for this block. The file's fixed opening alone is 66 bytes, so
            // a 64-byte limit stops the write part way.
            FileSizeLimit full(64);
            MainForm->actApply->trigger();
        }
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY2(m_answers->messages[0].text.contains(QStringLiteral("Cannot write")),
                 qPrintable(m_answers->messages[0].text));
        // The old file is kept whole, and no part-written or temporary file remains beside it.
        QCOMPARE(readAll(regFile()), before);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KVARegData.xml")});

        // The values are still in memory; the next save writes them.
        QCOMPARE(MainForm->RegDataSet->fieldByName(QStringLiteral("DLocalConnectionField")).asString(),
                 QStringLiteral("E:\\Moved"));
        // With the limit gone, the same Apply succeeds and adds no message, so the count stays at
        // 1.
        MainForm->actApply->trigger();
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(programRow(regFile()),
                 (QStringList{"E:\\Moved\\Vellora.db;DriverID=SQLite", "False", "E:\\Moved"}));
        // The foreign row survives this second rewrite too.
        QVERIFY(readAll(regFile()).contains(kOtherRow));
    }

    // A read-only file is not replaced: the file error names it, and the values posted stay
    // for the next "Apply".
    void readOnlyFileIsNotReplaced()
    {
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("old"),
                                     QStringLiteral("True"), QStringLiteral("C:\\Old")}}));
        const QByteArray before = readAll(regFile());
        // Only the read bits are left, for owner, group and others.
        QVERIFY(QFile::setPermissions(regFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        start();
        MainForm->Edit1->setText(QStringLiteral("E:\\Moved"));
        MainForm->actApply->trigger();
        // The file as the tool names it: in the current folder.
        QCOMPARE(m_answers->messageTexts(),
                 QStringList{QStringLiteral("Cannot write file \"KVARegData.xml\". Permission denied")});
        QCOMPARE(readAll(regFile()), before);
        // QFile::permissions also reports the current user's bits, so the comparison masks them
        // out.
        const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup
                                            | QFile::ReadOther | QFile::WriteOther;
        QCOMPARE(QFile::permissions(regFile()) & modeBits, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KVARegData.xml")});

        // Owner write is given back. The next Apply writes the values still held from the refused
        // one.
        QVERIFY(QFile::setPermissions(regFile(), QFile::ReadOwner | QFile::WriteOwner));
        MainForm->actApply->trigger();
        // Success adds no message, so the count stays at the single error.
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(programRow(regFile()),
                 (QStringList{QStringLiteral("E:\\Moved\\Vellora.db;DriverID=SQLite"), QStringLiteral("False"),
                              QStringLiteral("E:\\Moved")}));
    }

    void packetWithAnUnmergedChangeLogIsNotRewritten()
    {
        QByteArray bytes = packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("old"), QStringLiteral("True"),
                                    QStringLiteral("C:\\Old")}});
        // Every ROW gets the attribute; with one row here, only the program's row carries it.
        bytes.replace("<ROW ", "<ROW RowState=\"4\" ");
        writeAll(regFile(), bytes);
        start();
        MainForm->actApply->trigger();
        QCOMPARE(m_answers->messages.size(), 1);
        QVERIFY2(m_answers->messages[0].text.contains(QStringLiteral("change log")),
                 qPrintable(m_answers->messages[0].text));
        // The tool refuses with a message naming the change log and leaves the bytes as they were.
        QCOMPARE(readAll(regFile()), bytes);
    }

    void connectAndWriteTheResourceDirectory()
    {
        // Leading blanks and a trailing tab around the stored folder, to show that connect trims
        // them.
        makeDatabase(QStringLiteral("  /srv/old resources \t"));
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), dataDir()}}));
        start();

        // Before any connect: the beep and the error, no question asked.
        click([] { MainForm->Image2Click(); });
        // Writing before a connect only reports an error, with one beep.
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("You need to connect before updating")});
        QCOMPARE(m_answers->beeps, 1);

        MainForm->show();
        // Connect reads programdata into Edit3, trimmed, and swaps which of the two labels shows.
        click([] { MainForm->Image1Click(); });
        QCOMPARE(MainForm->Edit3->text(), QStringLiteral("/srv/old resources"));
        QVERIFY(MainForm->Label6->isVisible());
        QVERIFY(!MainForm->Label3->isVisible());

        // Cancel in the confirmation writes nothing; OK writes the trimmed text.
        MainForm->Edit3->setText(QStringLiteral("  /srv/new  "));
        // The queued answer is taken by the confirmation that the next click asks.
        m_answers->answerMessage(plat::ModalResult::Cancel);
        click([] { MainForm->Image2Click(); });
        QCOMPARE(m_answers->messages.last().text, QStringLiteral("Do you really want to update?"));
        // The confirmation offers both OK and Cancel; with Cancel nothing is written.
        QVERIFY(m_answers->messages.last().buttons.ok && m_answers->messages.last().buttons.cancel);
        m_answers->answerMessage(plat::ModalResult::Ok);
        click([] { MainForm->Image2Click(); });
        // Three messages in all: the first error and the two questions. The OK write adds none.
        QCOMPARE(m_answers->messages.size(), 3);
        QCOMPARE(MainForm->RefQuery->fieldByName(QStringLiteral("ReferenceValue")).asString(), QStringLiteral("/srv/new"));
        // Read back through a separate connection, the file holds the trimmed value.
        QCOMPARE(storedResourceDirectory(), QStringLiteral("/srv/new"));
    }

    // A write refused while another program holds the song database loses nothing: once the
    // lock is gone the next write is in the file at once. (The refused write waits for the
    // busy time-out, 10 s.)
    void aWriteRefusedByALockIsStoredByTheNext()
    {
        makeDatabase(QStringLiteral("/srv/old"));
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), dataDir()}}));
        start();
        MainForm->show();
        click([] { MainForm->Image1Click(); });
        // From here on another program holds the song database, until letGo.
        TestInstallation::OtherProgramLock other(dataDir());

        MainForm->Edit3->setText(QStringLiteral("/srv/new"));
        m_answers->answerMessage(plat::ModalResult::Ok);
        click([] { MainForm->Image2Click(); });
        QCOMPARE(m_answers->messages.size(), 2);
        QVERIFY2(m_answers->messages[1].text.contains(QStringLiteral("database is locked")),
                 qPrintable(m_answers->messages[1].text));
        // The refused write leaves the query in Edit state with the new value, so the next write
        // can post it.
        QCOMPARE(MainForm->RefQuery->state(), plat::DataSetState::Edit);
        QCOMPARE(MainForm->RefQuery->fieldByName(QStringLiteral("ReferenceValue")).asString(), QStringLiteral("/srv/new"));

        other.letGo();
        m_answers->answerMessage(plat::ModalResult::Ok);
        click([] { MainForm->Image2Click(); });
        QCOMPARE(m_answers->messages.size(), 3); // the question only
        QCOMPARE(MainForm->RefQuery->state(), plat::DataSetState::Browse);
        // Read straight from the file, not through the tool.
        QCOMPARE(TestInstallation::referenceInFile(dataDir(), QStringLiteral("programdata")), QStringLiteral("/srv/new"));
    }

    // The run ends with the song database closed: no journal is left beside it.
    void aRunClosesTheSongDatabase()
    {
        makeDatabase(QStringLiteral("/srv/old"));
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), dataDir()}}));
        // Queued before the run, for the confirmation the write asks inside the loop.
        m_answers->answerMessage(plat::ModalResult::Ok);
        // Act once the message loop shows the window.
        QTimer poll;
        // A zero-interval timer fires on each pass of the event loop. It does nothing until the
        // main form exists and is visible.
        QObject::connect(&poll, &QTimer::timeout, plat::Application::instance(), [&poll] {
            if (!MainForm || !MainForm->isVisible())
                return;
            // Stopped first, so the steps run only once.
            poll.stop();
            click([] { MainForm->Image1Click(); });
            MainForm->Edit3->setText(QStringLiteral("/srv/new"));
            click([] { MainForm->Image2Click(); });
            MainForm->actExit->trigger();
        });
        poll.start(0);
        // runVLDataSet returns only after Exit, so the timer's steps all run inside this call.
        QCOMPARE(runVLDataSet(*plat::Application::instance()), 0);
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("Do you really want to update?")});
        QVERIFY(!QFile::exists(dataDir() + QStringLiteral("/Vellora.db-journal")));
        // Both form pointers are null once the run has ended.
        QVERIFY(!MainForm && !AboutForm);
        // The new folder reached the file within the run.
        QCOMPARE(storedResourceDirectory(), QStringLiteral("/srv/new"));
    }

    void connectWithoutTheSetting()
    {
        // A null QString, so the database gets no programdata row.
        makeDatabase(QString());
        // The stored folder ends in a backslash, and connect must still find the database without
        // any message.
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), dataDir() + u'\\'}}));
        start();
        MainForm->show();
        click([] { MainForm->Image1Click(); });
        QVERIFY(m_answers->messages.isEmpty());
        QVERIFY(MainForm->Label3->isVisible());
        // Without a stored row, Edit3 keeps the default resource folder.
        QCOMPARE(MainForm->Edit3->text(), QStringLiteral("C:\\Users\\Public\\Documents\\Vellora\\Default\\Resources"));
        m_answers->answerMessage(plat::ModalResult::Ok);
        click([] { MainForm->Image2Click(); });
        QCOMPARE(m_answers->messages.size(), 1); // the question only
        // The confirmed write does not insert the missing row.
        QCOMPARE(storedResourceDirectory(), QStringLiteral("(no row)")); // never created
    }

    void connectFailures_data()
    {
        QTest::addColumn<QByteArray>("content"); // of data/Vellora.db; empty: no file
        QTest::addColumn<QString>("error");
        // Empty content means no file is written, so connect meets a missing database.
        QTest::newRow("no song database") << QByteArray() << "does not exist";
        // 5,800 bytes of plain text: a file that exists but is not a database.
        QTest::newRow("not a database") << QByteArray("a letter, not a song library\n").repeated(200)
                                        << "not a database";
    }
    void connectFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QDir().mkpath(dataDir());
        const QString file = dataDir() + QStringLiteral("/Vellora.db");
        if (!content.isEmpty())
            writeAll(file, content);
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), dataDir()}}));
        start();
        MainForm->show();
        click([] { MainForm->Image1Click(); });
        QCOMPARE(m_answers->messages.size(), 1);
        const QString text = m_answers->messages[0].text;
        // The error names the full path of the database as well as the reason.
        QVERIFY2(text.contains(file) && text.contains(error), qPrintable(text));
        QVERIFY(MainForm->Label3->isVisible());
        QVERIFY(!MainForm->VLConnection->connected());
        // A failed connect neither changes the file nor creates one.
        QCOMPARE(readAll(file), content);
        QCOMPARE(QFileInfo::exists(file), !content.isEmpty());

        // Still unconnected, so writing asks nothing and reports the need to connect.
        click([] { MainForm->Image2Click(); });
        QCOMPARE(m_answers->messages.last().text, QStringLiteral("You need to connect before updating"));
    }

    void folderPickersKeepTheirOwnFolders()
    {
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), QStringLiteral("D:\\Data")}}));
        const QString chosen = m_dir->path();
        start();
        // Each picker request is recorded in files and answered with the queued result.
        m_answers->answerFile(chosen);
        MainForm->SpeedButton1Click();
        QCOMPARE(m_answers->files[0].kind, plat::FileRequest::Kind::Folder);
        QCOMPARE(m_answers->files[0].title, QString());
        // The first pick opens with no title and no start folder, not with Edit1's text.
        QCOMPARE(m_answers->files[0].initialDir, QString()); // not the edit's text
        QCOMPARE(MainForm->Edit1->text(), chosen);

        // Typed over, then cancelled: the edit keeps what was typed; the picker starts at its folder.
        MainForm->Edit1->setText(QStringLiteral("D:\\Typed"));
        // nullopt answers the picker as a cancel.
        m_answers->answerFile(std::nullopt);
        MainForm->SpeedButton1Click();
        // The next pick opens with the last chosen folder as both title and start folder, not with
        // the typed text.
        QCOMPARE(m_answers->files[1].title, chosen);
        QCOMPARE(m_answers->files[1].initialDir, chosen);
        QCOMPARE(MainForm->Edit1->text(), QStringLiteral("D:\\Typed"));

        // The resource picker has a folder of its own; one that vanished is no start.
        const QString gone = m_dir->filePath(QStringLiteral("gone"));
        // This folder is never created.
        m_answers->answerFile(gone);
        MainForm->SpeedButton2Click();
        QCOMPARE(m_answers->files[2].title, QString());
        QCOMPARE(MainForm->Edit3->text(), gone);
        m_answers->answerFile(std::nullopt);
        MainForm->SpeedButton2Click();
        QCOMPARE(m_answers->files[3].title, gone);
        // A folder that no longer exists still appears as the title but is not used as the start
        // folder.
        QCOMPARE(m_answers->files[3].initialDir, QString());
        QCOMPARE(MainForm->SourceDir(), chosen);
        // Each picker keeps its own last folder.
        QCOMPARE(MainForm->ResourceDir(), gone);
    }

    void aboutBoxTexts()
    {
        writeAll(regFile(), packet({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"),
                                     QStringLiteral("False"), QStringLiteral("D:\\Data")}}));
        start();
        // The About box is built at start, so its texts are checked without showing it.
        QCOMPARE(AboutForm->caption(), QStringLiteral("About Vellora"));
        QCOMPARE(AboutForm->size(), QSize(693, 344));
        QCOMPARE(AboutForm->Panel1->width(), 265);
        QCOMPARE(AboutForm->Label1->text(), QStringLiteral("Version: 1.0.0"));
        QCOMPARE(AboutForm->Label2->text(), QStringLiteral("Edit Location of Resources"));
        QCOMPARE(AboutForm->Label4->text(),
                 QStringLiteral("This needs to be the directory where the  Database file Vellora.db is located."));
        // The memo's lines are joined with "\r\n", so splitting on it gives each line, with blank
        // lines as empty strings.
        QCOMPARE(AboutForm->Memo1->text().split(QStringLiteral("\r\n")),
                 (QStringList{"Once the Database File location has been set then try to connect to the ",
                              "Database by clicking on the Connect Icon ", "",
                              "Once the connection has been made sucessfully then the directory location of ",
                              "where the resources are stored should be entered.", "",
                              "Any changes made may be saved using the Apply button on the left panel."}));
        QCOMPARE(AboutForm->Label6->text(),
                 QStringLiteral("This needs to be the directory where the  Resource Files are located."));
        QCOMPARE(AboutForm->Memo2->text().split(QStringLiteral("\r\n")),
                 (QStringList{"If a change is made to the location of the Resource Files then update the ",
                              "Database by clicking on the Write New Resource Directory Icon "}));
        QVERIFY(AboutForm->Memo1->isReadOnly());
        AboutForm->show();
        // BitBtn1 hides the modeless box.
        AboutForm->BitBtn1->click();
        QVERIFY(!AboutForm->isVisible());
    }
};

VELLORA_TEST_MAIN(TestSetupTool)
#include "tst_setuptool.moc"
