/*
 * Tests the application-data reader on XML packets written into a new folder under the
 * executable's directory, which the reader finds through a relative file name. packetOf builds a
 * packet with four string fields and the given rows; each Row holds application, connection, pass
 * flag and local connection, with nullopt for NULL. reader() sets up a register with the test
 * application name, a version and that file. PermitStart then finds the row and fills the
 * connection strings and login-prompt flag. On a failed lookup it beeps, shows a message and
 * requests termination, and on file errors it throws DataSetError to the caller. Registry mode
 * reads the same values from an INI store.
 */
#include "controls/QVXMLReg.h"
#include "platform/data/clientdataset.h"
#include "platform/data/exception.h"
#include "platform/data/registrystore.h"
#include "platform/data/xmlpacket.h"
#include "platform/ui/application.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using Row = std::vector<std::optional<QString>>; // application, connection, pass, local

namespace {

plat::XmlPacket::Packet packetOf(const std::vector<Row> &rows)
{
    plat::XmlPacket::Packet p;
    // Declared widths 40, 400, 5 and 400; connectionCutTo400BytesBySetupToolWrite relies on the
    // 400 of DConnectionField.
    p.fields = {{QStringLiteral("DApplicationField"), QStringLiteral("string"), 40, {}},
                {QStringLiteral("DConnectionField"), QStringLiteral("string"), 400, {}},
                {QStringLiteral("DPassField"), QStringLiteral("string"), 5, {}},
                {QStringLiteral("DLocalConnectionField"), QStringLiteral("string"), 400, {}}};
    p.rows = rows;
    return p;
}

plat::Application *app()
{
    return plat::Application::instance();
}

} // namespace

// The application-data reader on packets written by the test beside the executable.
class TestQVXMLRegister final : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir; // inside the executable's folder
    // Only the temporary folder's own name, joined with the packet name to give a path relative to
    // the executable's directory.
    QString m_relative;

    QString packetPath() const { return m_dir->filePath(QStringLiteral("KVARegData.xml")); }

    void writeBytes(const QByteArray &bytes)
    {
        QFile f(packetPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // The default version is non-empty; an empty one makes PermitStart request termination even
    // after a match.
    std::unique_ptr<TQVXMLRegister> reader(const QString &version = QStringLiteral("VL1001"))
    {
        auto r = std::make_unique<TQVXMLRegister>();
        r->SetApplicationName(QStringLiteral("Vellora Screen Show"));
        r->SetVersion(version);
        r->SetRegFileName(m_relative + QStringLiteral("/KVARegData.xml"));
        return r;
    }

private Q_SLOTS:
    void init()
    {
        // A new folder per test inside the executable's directory; QTemporaryDir replaces XXXXXX
        // with a unique suffix.
        m_dir = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() + QStringLiteral("/regXXXXXX"));
        QVERIFY(m_dir->isValid());
        m_relative = QFileInfo(m_dir->path()).fileName();
    }
    void cleanup()
    {
        // Resetting deletes the folder and its packet, and the termination flag is cleared for the
        // next test.
        m_dir.reset();
        app()->clearTerminationRequest();
    }

    void createDefaults()
    {
        TQVXMLRegister r;
        // A new register prompts for login and reads from the file by default, with the default
        // file name and a build string made from the four version numbers.
        QVERIFY(r.LoginPrompt());
        QVERIFY(r.RegDoFileRead());
        QCOMPARE(r.RegFileName(), QStringLiteral("KVARegData.xml"));
        QCOMPARE(r.BuildInfoString(), QString::asprintf("%d.%d.%d  (Build %d)", VELLORA_VERSION_MAJOR,
                                                        VELLORA_VERSION_MINOR, VELLORA_VERSION_PATCH,
                                                        VELLORA_VERSION_TWEAK));
        QVERIFY(r.ApplicationName().isEmpty() && r.ConnectionStr().isEmpty() && r.LocalConnectionStr().isEmpty()
                && r.Version().isEmpty());
    }

    void rows_data()
    {
        QTest::addColumn<std::vector<Row>>("rows");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("loginPrompt");

        const QString conn = QStringLiteral("C:\\Vellora Data\\Vellora.db;DriverID=SQLite");
        const QString local = QStringLiteral("C:\\Vellora Data");
        // The application key matches without regard to case, but the pass flag turns the prompt
        // off only as "False": lower-case and capital spellings leave it on.
        QTest::newRow("key in lower case") << std::vector<Row>{{QStringLiteral("vellora screen show"), conn, QStringLiteral("False"), local}}
                                           << conn << local << false;
        // Rows are scanned in order and the first case-insensitive match wins; a NULL local
        // connection reads as empty and a NULL pass flag leaves the prompt on.
        QTest::newRow("first of two keys wins")
            << std::vector<Row>{{QStringLiteral("Other"), QStringLiteral("x"), std::nullopt, std::nullopt},
                                {QStringLiteral("VELLORA SCREEN SHOW"), QStringLiteral("first"), std::nullopt, std::nullopt},
                                {QStringLiteral("Vellora Screen Show"), QStringLiteral("second"), std::nullopt, std::nullopt}}
            << "first" << "" << true;
        QTest::newRow("pass flag in lower case") << std::vector<Row>{{QStringLiteral("Vellora Screen Show"), conn, QStringLiteral("false"), local}}
                                                 << conn << local << true;
        QTest::newRow("pass flag in capitals") << std::vector<Row>{{QStringLiteral("Vellora Screen Show"), conn, QStringLiteral("FALSE"), local}}
                                               << conn << local << true;
        // Leading and trailing blanks are kept in both connection strings.
        QTest::newRow("blanks kept") << std::vector<Row>{{QStringLiteral("Vellora Screen Show"), QStringLiteral("  ") + conn + u' ', std::nullopt, QStringLiteral(" d ")}}
                                     << QString(QStringLiteral("  ") + conn + u' ') << " d " << true;
        // Characters that XML must escape come back unchanged.
        QTest::newRow("backslash, ampersand, quotes")
            << std::vector<Row>{{QStringLiteral("Vellora Screen Show"), QStringLiteral("C:\\A&B \"Q\" 'x'\\db;DriverID=SQLite"),
                                 QStringLiteral("False"), QStringLiteral("<C:\\A&B>")}}
            << "C:\\A&B \"Q\" 'x'\\db;DriverID=SQLite" << "<C:\\A&B>" << false;
        QTest::newRow("NULL fields read empty") << std::vector<Row>{{QStringLiteral("Vellora Screen Show"), std::nullopt, std::nullopt, std::nullopt}}
                                                << "" << "" << true;
    }
    void rows()
    {
        QFETCH(std::vector<Row>, rows);
        QFETCH(QString, connection);
        QFETCH(QString, local);
        QFETCH(bool, loginPrompt);
        writeBytes(plat::XmlPacket::write(packetOf(rows)));
        ScriptedResponder answers;
        auto r = reader();
        r->PermitStart();
        QCOMPARE(r->ConnectionStr(), connection);
        QCOMPARE(r->LocalConnectionStr(), local);
        QCOMPARE(r->LoginPrompt(), loginPrompt);
        QVERIFY(answers.messages.isEmpty());
        QVERIFY(!app()->terminationRequested());
        // The reader leaves no ClientDataSet child once PermitStart returns.
        QVERIFY(r->findChildren<plat::ClientDataSet *>().isEmpty()); // freed again
    }

    void missingRowReportsAndEnds()
    {
        // a prefix of the name is no match
        writeBytes(plat::XmlPacket::write(packetOf({{QStringLiteral("Vellora"), QStringLiteral("c"), std::nullopt, std::nullopt}})));
        ScriptedResponder answers;
        auto r = reader();
        r->PermitStart();
        QCOMPARE(answers.beeps, 1);
        QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Application Name Not Found in File")});
        QVERIFY(answers.messages.first().type == plat::MsgType::Error);
        // The message offers OK and no Cancel.
        QVERIFY(answers.messages.first().buttons.ok && !answers.messages.first().buttons.cancel);
        QVERIFY(app()->terminationRequested());
        QVERIFY(r->ConnectionStr().isEmpty());
        // After a failed lookup the connection stays empty and the prompt keeps its default.
        QVERIFY(r->LoginPrompt());
    }

    void emptyVersionEndsEvenWhenFound()
    {
        writeBytes(plat::XmlPacket::write(packetOf({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c=1"), std::nullopt, std::nullopt}})));
        ScriptedResponder answers;
        auto r = reader(QString());
        r->PermitStart();
        QVERIFY(app()->terminationRequested());
        QVERIFY(answers.messages.isEmpty());
        QCOMPARE(r->ConnectionStr(), QStringLiteral("c=1")); // loading still ran
    }

    void connectionCutTo400BytesBySetupToolWrite()
    {
        writeBytes(plat::XmlPacket::write(packetOf({{QStringLiteral("Vellora Screen Show"), QStringLiteral("x"), std::nullopt, std::nullopt}})));
        // the setup tool's way: edit the row in the client data set and save the packet
        const QString longText = QStringLiteral("D:\\") + QString(420, u'é') + QStringLiteral("\\Vellora.db;DriverID=SQLite");
        {
            plat::ClientDataSet set;
            set.setFileName(packetPath());
            set.open();
            set.edit();
            set.fieldByName(QStringLiteral("DConnectionField")).setAsString(longText);
            set.post();
            // The edit is posted and merged before saveToFile writes the packet, and the reader
            // then sees only the first 400 characters.
            set.mergeChangeLog();
            set.saveToFile();
        }
        ScriptedResponder answers;
        auto r = reader();
        r->PermitStart();
        QCOMPARE(r->ConnectionStr(), longText.left(400));
    }

    void fileErrorsReachTheCaller_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QByteArray() << "Missing data provider or data packet";
        QTest::newRow("not a packet") << QByteArray("garbage") << "Not a readable data packet";
        plat::XmlPacket::Packet noPass = packetOf({{QStringLiteral("Vellora Screen Show"), QStringLiteral("c"), std::nullopt, std::nullopt}});
        // Drops the third field, DPassField, and the matching value from each row, so the packet
        // is well formed but lacks that field.
        noPass.fields.erase(noPass.fields.begin() + 2);
        for (auto &row : noPass.rows)
            row.erase(row.begin() + 2);
        QTest::newRow("a field missing") << plat::XmlPacket::write(noPass) << "Field 'DPassField' not found";
    }
    void fileErrorsReachTheCaller()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // An empty byte array writes no file, which gives the missing-file case.
        if (!bytes.isEmpty())
            writeBytes(bytes);
        ScriptedResponder answers;
        auto r = reader();
        // Each error must leave PermitStart as a DataSetError, with no message, no termination
        // request and no leftover data set.
        try {
            r->PermitStart();
            QFAIL("no error");
        } catch (const plat::DataSetError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QVERIFY(!app()->terminationRequested());
        QVERIFY(answers.messages.isEmpty());
        QVERIFY(r->findChildren<plat::ClientDataSet *>().isEmpty());
    }

    void defaultFileBesideTheExecutable()
    {
        // With no SetRegFileName the default file name is used, resolved in the executable's
        // directory; the file is removed before the compare so a failed QCOMPARE does not leave it
        // behind.
        const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/KVARegData.xml");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(plat::XmlPacket::write(packetOf({{QStringLiteral("Vellora Screen Show"), QStringLiteral("here"), std::nullopt, std::nullopt}})));
        f.close();
        TQVXMLRegister r;
        r.SetApplicationName(QStringLiteral("Vellora Screen Show"));
        r.SetVersion(QStringLiteral("VL1001"));
        r.PermitStart();
        QFile::remove(path);
        QCOMPARE(r.ConnectionStr(), QStringLiteral("here"));
    }

    void registryMode()
    {
        // One section named after the application path holds the keys; PassPrompt=False turns the
        // prompt off.
        const QString ini = m_dir->filePath(QStringLiteral("registry.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Software\\Kelvara\\Vellora Screen Show]\nConnection=C:\\D\\Vellora.db;DriverID=SQLite\n"
                "LocalConnection=C:\\D\nPassPrompt=False\n");
        f.close();
        // The store's file path is saved here and set back at the end, so later tests see the
        // original store.
        const QString saved = plat::RegistryStore::filePath();
        plat::RegistryStore::setFilePath(ini);

        ScriptedResponder answers;
        auto r = reader();
        // With file reading off, PermitStart reads the store instead.
        r->SetRegDoFileRead(false);
        r->PermitStart();
        QCOMPARE(r->ConnectionStr(), QStringLiteral("C:\\D\\Vellora.db;DriverID=SQLite"));
        QCOMPARE(r->LocalConnectionStr(), QStringLiteral("C:\\D"));
        QVERIFY(!r->LoginPrompt());
        QVERIFY(answers.messages.isEmpty());

        // A register with no version and no PermitStart can still read the connection string
        // directly.
        TQVXMLRegister quiet;
        quiet.SetApplicationName(QStringLiteral("Vellora Screen Show"));
        QCOMPARE(quiet.ReadConnectionStr(), QStringLiteral("C:\\D\\Vellora.db;DriverID=SQLite"));
        quiet.SetApplicationName(QStringLiteral("Nobody"));
        quiet.ReadConnectionStr(); // a missing key: nothing happens, nothing is shown
        // The first read also filled the local connection, and the failed read left it unchanged.
        QCOMPARE(quiet.LocalConnectionStr(), QStringLiteral("C:\\D"));

        auto wrong = reader();
        wrong->SetApplicationName(QStringLiteral("Nobody"));
        wrong->SetRegDoFileRead(false);
        wrong->PermitStart();
        // In registry mode an unknown application gives its own text, with the same single beep
        // and termination request.
        QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("Application Name Incorrect")});
        QCOMPARE(answers.beeps, 1);
        QVERIFY(app()->terminationRequested());
        plat::RegistryStore::setFilePath(saved);
    }
};

VELLORA_TEST_MAIN(TestQVXMLRegister)

#include "tst_qvxmlreg.moc"
