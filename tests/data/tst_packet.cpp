/*
 * Tests the XML data-packet reader and writer and the client dataset that loads and saves such
 * packets. Each test builds a packet either from fixed bytes or in memory, then either sends it
 * through XmlPacket::write and XmlPacket::parse, or writes it to a temporary folder and drives
 * ClientDataSet through setFileName, open, edit/post, mergeChangeLog and saveToFile, then compares
 * the file's bytes. Together they pin down several rules: byte-exact round trips, escaping and
 * code-page encoding, cutting values to their width in bytes, and leaving out NULL values. They
 * also check that saving is refused while changes are pending, and that a failed open or save
 * leaves the file as it was.
 */
#include "platform/data/clientdataset.h"
#include "platform/data/codepage.h"
#include "platform/data/exception.h"
#include "platform/data/xmlpacket.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace plat;

namespace {

// The application-data file as the setup tool leaves it: one line, ANSI bytes.
const QByteArray kPacket =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"DApplicationField\" fieldtype=\"string\" WIDTH=\"40\"/>"
    "<FIELD attrname=\"DConnectionField\" fieldtype=\"string\" WIDTH=\"400\"/>"
    "<FIELD attrname=\"DPassField\" fieldtype=\"string\" WIDTH=\"5\"/>"
    "<FIELD attrname=\"DLocalConnectionField\" fieldtype=\"string\" WIDTH=\"400\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW DApplicationField=\"Vellora Screen Show\" DConnectionField=\"C:&#092;Data&#092;Vellora.db;DriverID=SQLite\""
    " DPassField=\"False\" DLocalConnectionField=\"C:&#092;Data\"/>"
    "<ROW DApplicationField=\"Other &amp; &quot;Co&quot;\" DPassField=\"True\"/>"
    "</ROWDATA></DATAPACKET>";

// Writes the bytes under name inside dir and returns the full path, or an empty string if the file
// cannot be opened. QFile closes when it goes out of scope, so the bytes are on disk before a test
// opens the path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(bytes);
    return path;
}

// Returns an empty byte array when the file cannot be opened, so a comparison with the expected
// bytes fails instead of throwing.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each private slot is one test. A slot ending in _data fills the rows that QFETCH reads in the
// slot of the same name without the suffix.
class TestPacket : public QObject
{
    Q_OBJECT

private slots:
    // Fields are indexed in FIELD order, and each row is a vector of optional strings indexed by
    // field position.
    void parsesTheApplicationDataFile()
    {
        const XmlPacket::Packet p = XmlPacket::parse(kPacket);
        QCOMPARE(p.fields.size(), size_t(4));
        QCOMPARE(p.fields[1].name, QStringLiteral("DConnectionField"));
        QCOMPARE(p.fields[1].width, 400);
        QCOMPARE(p.rows.size(), size_t(2));
        // Each &#092; reference in the attribute comes back as one backslash.
        QCOMPARE(*p.rows[0][1], QStringLiteral("C:\\Data\\Vellora.db;DriverID=SQLite"));
        // &amp; and &quot; are decoded; the second row has no DConnectionField attribute, so index
        // 1 is empty.
        QCOMPARE(*p.rows[1][0], QStringLiteral("Other & \"Co\""));
        QVERIFY(!p.rows[1][1].has_value()); // omitted: NULL
    }

    // The writer reproduces the packet exactly, including the two blanks after the declaration and
    // the decimal backslash references. Opening and saving through ClientDataSet without edits
    // must do the same.
    void roundTripIsByteExact()
    {
        QCOMPARE(XmlPacket::write(XmlPacket::parse(kPacket)), kPacket);

        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("KVARegData.xml"), kPacket);
        ClientDataSet set;
        set.setFileName(path);
        set.open();
        set.saveToFile();
        QCOMPARE(readFile(path), kPacket);
    }

    void escapes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("written");
        // The nine characters each get a fixed reference. Carriage return, newline, tab and
        // backslash use three-digit decimal forms.
        QTest::newRow("nine escapes") << QStringLiteral("<>&'\"\r\n\t\\")
                                      << QByteArray("&lt;&gt;&amp;&apos;&quot;&#013;&#010;&#009;&#092;");
        QTest::newRow("folder") << QStringLiteral("D:\\Songs & Co\\") << QByteArray("D:&#092;Songs &amp; Co&#092;");
        // Characters that the code page holds are written as single raw bytes, not as references.
        QTest::newRow("code page") << QStringLiteral("Café €5 – “x”") << QByteArray("Caf\xE9 \x80" "5 \x96 \x93x\x94");
        // Characters outside the code page become decimal references to their code point: Ω is 937
        // and ☺ is 9786.
        QTest::newRow("outside the code page") << QStringLiteral("Ω☺") << QByteArray("&#937;&#9786;");
        // Leading and trailing blanks are neither trimmed nor escaped.
        QTest::newRow("blanks kept") << QStringLiteral("  a  ") << QByteArray("  a  ");
    }
    void escapes()
    {
        QFETCH(QString, value);
        QFETCH(QByteArray, written);
        XmlPacket::Packet p;
        // The initializer gives name, type, width and extra attributes. A width of 400 is above
        // every value here, so nothing is cut.
        p.fields.push_back({QStringLiteral("F"), QStringLiteral("string"), 400, {}});
        p.rows.push_back({value});
        const QByteArray bytes = XmlPacket::write(p);
        // On failure the whole written packet is printed, so the wrong attribute text can be seen.
        QVERIFY2(bytes.contains("<ROW F=\"" + written + "\"/>"), bytes.constData());
        QCOMPARE(*XmlPacket::parse(bytes).rows[0][0], value);
    }

    // The reader accepts a single-quoted attribute, a declaration without standalone, a RowState
    // attribute and a trailing CRLF. &#65; and &#x42; give A and B, &#x263a; gives ☺, and &lt;
    // gives <.
    void readerDecodesEveryReference()
    {
        const QByteArray bytes = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                 "<FIELD attrname=\"F\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS><PARAMS/>"
                                 "</METADATA><ROWDATA><ROW F='&#65;&#x42;&#x263a;&lt;' RowState=\"4\"/>"
                                 "</ROWDATA></DATAPACKET>\r\n";
        const XmlPacket::Packet p = XmlPacket::parse(bytes);
        QCOMPARE(*p.rows[0][0], QStringLiteral("AB☺<"));
    }

    // Widths count bytes of the code-page text after unescaping. "False!" at width 5 becomes
    // "False".
    void valuesAreCutToTheirWidthInBytes()
    {
        XmlPacket::Packet p;
        p.fields.push_back({QStringLiteral("DPassField"), QStringLiteral("string"), 5, {}});
        p.fields.push_back({QStringLiteral("DConnectionField"), QStringLiteral("string"), 400, {}});
        // Each "é\" pair is two one-byte characters, so 300 pairs are 600 bytes. Cutting to 400
        // bytes keeps 200 pairs, and each backslash counts as one byte even though it is written
        // as the six-byte &#092;.
        const QString longText = QStringLiteral("é\\").repeated(300); // 600 bytes, escapes count once
        p.rows.push_back({QStringLiteral("False!"), longText});
        const XmlPacket::Packet back = XmlPacket::parse(XmlPacket::write(p));
        QCOMPARE(*back.rows[0][0], QStringLiteral("False"));
        QCOMPARE(*back.rows[0][1], longText.left(400));
        // Re-encoding the parsed value confirms it fills exactly the 400-byte width.
        QCOMPARE(CodePage::toAnsi(*back.rows[0][1]).size(), 400);
    }

    void nullFieldsAreOmitted()
    {
        XmlPacket::Packet p;
        p.fields.push_back({QStringLiteral("A"), QStringLiteral("string"), 10, {}});
        p.fields.push_back({QStringLiteral("B"), QStringLiteral("string"), 10, {}});
        // A nullopt value has no attribute at all, while an empty string is written as an empty
        // attribute.
        p.rows.push_back({std::nullopt, QStringLiteral("")});
        const QByteArray bytes = XmlPacket::write(p);
        QVERIFY2(bytes.contains("<ROW B=\"\"/>"), bytes.constData());
        const XmlPacket::Packet back = XmlPacket::parse(bytes);
        QVERIFY(!back.rows[0][0]);
        // Reading tells the two apart: a missing attribute gives no value, and an empty attribute
        // gives an empty string.
        QCOMPARE(*back.rows[0][1], QString()); // empty, not NULL
    }

    // Checks that a field the dataset has no use for, its row value, and PARAMS attributes all
    // survive a save untouched.
    void clientDataSetKeepsUnknownFieldsAndFindsByName()
    {
        QByteArray packet = kPacket;
        packet.replace("<FIELD attrname=\"DPassField\"",
                       "<FIELD attrname=\"Extra\" fieldtype=\"string\" WIDTH=\"8\" required=\"true\"/>"
                       "<FIELD attrname=\"DPassField\"");
        packet.replace("DPassField=\"False\"", "Extra=\"keep me\" DPassField=\"False\"");
        packet.replace("<PARAMS/>", "<PARAMS LCID=\"1033\"/>");
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("KVARegData.xml"), packet);
        ClientDataSet set;
        set.setFileName(path);
        set.open();
        // The search text differs from the stored value only in letter case, so with these options
        // the match ignores case.
        QVERIFY(set.locate(QStringLiteral("DApplicationField"), QStringLiteral("vellora screen show"),
                           LocateOptions{true, false}));
        QCOMPARE(set.fieldByName(QStringLiteral("DPassField")).asString(), QStringLiteral("False"));
        // After edit, post, merge and save, only the edited attribute differs from the bytes that
        // were read.
        set.edit();
        set.fieldByName(QStringLiteral("DLocalConnectionField")).setAsString(QStringLiteral("E:\\New"));
        set.post();
        set.mergeChangeLog();
        set.saveToFile();
        QByteArray expected = packet;
        expected.replace("DLocalConnectionField=\"C:&#092;Data\"", "DLocalConnectionField=\"E:&#092;New\"");
        QCOMPARE(readFile(path), expected);
    }

    void changeLogIsMergedBeforeSaving()
    {
        // The other row as another writer left it: raw bytes, C1 and Windows-1252 letters, a
        // hexadecimal reference. A rewrite would change each of them; kept rows stay as read.
        QByteArray packet = kPacket;
        const QByteArray other = "<ROW DApplicationField=\"Other &amp; &quot;Co&quot;\" DPassField=\"True\"/>";
        // This row has a doubled blank, single quotes, reversed attribute order, raw high bytes, a
        // hexadecimal reference and a literal backslash.
        const QByteArray raw = "<ROW  DPassField='True' DApplicationField=\"\x81\xe9 &#x3A9; \\ x\"/>";
        packet.replace(other, raw);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("KVARegData.xml"), packet);
        ClientDataSet set;
        set.setFileName(path);
        set.open();
        set.edit();
        set.fieldByName(QStringLiteral("DPassField")).setAsString(QStringLiteral("True"));
        set.post();
        // One posted edit is one logged change.
        QCOMPARE(set.changeCount(), 1);
        // Saving while the change log holds entries throws, and the file keeps its old bytes.
        QVERIFY_THROWS_EXCEPTION(DataSetError, set.saveToFile());
        QCOMPARE(readFile(path), packet);

        // Merging empties the log. The save then rewrites only the edited first row and copies the
        // raw row byte for byte.
        set.mergeChangeLog();
        QCOMPARE(set.changeCount(), 0);
        set.saveToFile();
        QByteArray expected = packet;
        expected.replace("DPassField=\"False\"", "DPassField=\"True\"");
        QCOMPARE(readFile(path), expected);

        // Deleting is logged too; the kept row is still written as it was read.
        set.first();
        set.remove();
        QCOMPARE(set.changeCount(), 1);
        set.mergeChangeLog();
        set.saveToFile();
        QVERIFY(readFile(path).endsWith("<ROWDATA>" + raw + "</ROWDATA></DATAPACKET>"));
    }

    // A packet can carry pending changes as a RowState attribute on a row or as CHANGE_LOG in
    // PARAMS.
    void packetWithRowStatesIsNeverSaved_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("RowState") << QByteArray(kPacket).replace("<ROW DApplicationField=\"Other", "<ROW RowState=\"2\" DApplicationField=\"Other");
        QTest::newRow("CHANGE_LOG") << QByteArray(kPacket).replace("<PARAMS/>", "<PARAMS CHANGE_LOG=\"1 0 4\"/>");
    }
    void packetWithRowStatesIsNeverSaved()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("KVARegData.xml"), bytes);
        ClientDataSet set;
        set.setFileName(path);
        set.open();
        // Such a packet still opens with both rows; only saving is refused.
        QCOMPARE(set.recordCount(), 2);
        try {
            set.saveToFile();
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("change log")), qPrintable(e.message()));
        }
        // The refused save leaves the file's bytes unchanged.
        QCOMPARE(readFile(path), bytes);
    }

    // Fields that share a name take that name's attributes in order, each cut to its own width.
    void duplicateNamesStayApartByPosition()
    {
        XmlPacket::Packet p;
        p.fields.push_back({QStringLiteral("A"), QStringLiteral("string"), 2, {}});
        p.fields.push_back({QStringLiteral("B"), QStringLiteral("string"), 4, {}});
        p.fields.push_back({QStringLiteral("A"), QStringLiteral("string"), 9, {}});
        p.rows.push_back({QStringLiteral("xy"), std::nullopt, QStringLiteral("longer one")});
        p.rows.push_back({std::nullopt, QStringLiteral("b"), QStringLiteral("only")});
        // Row 0 is written with A twice, the second value cut to 9 bytes, and B left out. Row 1
        // leaves out the first A.
        const QByteArray bytes = XmlPacket::write(p);
        const XmlPacket::Packet back = XmlPacket::parse(bytes);
        QCOMPARE(*back.rows[0][0], QStringLiteral("xy"));
        QVERIFY(!back.rows[0][1]);
        // "longer one" has 10 bytes and its field's width is 9.
        QCOMPARE(*back.rows[0][2], QStringLiteral("longer on"));
        // A row that lacks the first one's attribute gives its one attribute to the first field.
        QCOMPARE(*back.rows[1][0], QStringLiteral("only"));
        // Row 1's only A attribute went to field 0, so field 2 reads back as NULL.
        QVERIFY(!back.rows[1][2]);
        // After the first rewrite the bytes are stable: writing the re-read packet again gives the
        // same output.
        QCOMPARE(XmlPacket::write(XmlPacket::parse(XmlPacket::write(back))), XmlPacket::write(back));
    }

    // U+FEFF is text like any other character, at the start of a value or inside it.
    void byteOrderMarkCharacterIsKept()
    {
        XmlPacket::Packet p;
        // Width 0 cuts nothing here: the three-character value comes back whole.
        p.fields.push_back({QStringLiteral("F"), QStringLiteral("string"), 0, {}});
        const QString value = QStringLiteral("\uFEFFa\uFEFF");
        p.rows.push_back({value});
        const QByteArray bytes = XmlPacket::write(p);
        // U+FEFF is outside the code page, so both copies are written as &#65279;.
        QVERIFY2(bytes.contains("F=\"&#65279;a&#65279;\""), bytes.constData());
        QCOMPARE(*XmlPacket::parse(bytes).rows[0][0], value);
        // With a UTF-8 byte-order mark in front and raw UTF-8 inside the value, the leading mark
        // is not part of the text, while the marks in the value are kept.
        QByteArray utf8 = "\xEF\xBB\xBF" + bytes;
        utf8.replace("&#65279;", "\xEF\xBB\xBF");
        QCOMPARE(*XmlPacket::parse(utf8).rows[0][0], value);
    }

    // A name the reader could not take back is refused before anything is written.
    void unreadableNamesAreNotWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("where"); // 0 field, 1 FIELD attribute, 2 PARAMS
        // The rows cover a blank, a quote, an equals sign, a character outside the code page, an
        // empty name and an angle bracket. where picks a field name, an extra attribute on FIELD,
        // or a PARAMS attribute.
        QTest::newRow("blank") << "two words" << 0;
        QTest::newRow("quote") << "a\"b" << 0;
        QTest::newRow("equals") << "a=b" << 1;
        QTest::newRow("outside the code page") << QStringLiteral("\u03a9mega") << 0;
        QTest::newRow("empty") << QString() << 2;
        QTest::newRow("angle") << "a>" << 2;
    }
    void unreadableNamesAreNotWritten()
    {
        QFETCH(QString, name);
        QFETCH(int, where);
        XmlPacket::Packet p;
        p.fields.push_back({QStringLiteral("F"), QStringLiteral("string"), 0, {}});
        if (where == 0)
            p.fields.push_back({name, QStringLiteral("string"), 0, {}});
        else if (where == 1)
            p.fields[0].extra.emplace_back(name, QStringLiteral("x"));
        else
            p.params.emplace_back(name, QStringLiteral("x"));
        // write must throw DataSetError instead of returning bytes.
        try {
            XmlPacket::write(p);
            QFAIL("written");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Cannot write the data packet")), qPrintable(e.message()));
        }
    }
    // The UTF-8 packet opens and its Ω field can be read. Saving throws because the written packet
    // is in the code page, which cannot hold that name.
    void unwritablePacketLeavesTheFile()
    {
        // A UTF-8 packet may name a field with a letter that Windows-1252 lacks.
        const QByteArray packet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATAPACKET Version=\"2.0\"><METADATA>"
                                  "<FIELDS><FIELD attrname=\"\xCE\xA9\" fieldtype=\"string\" WIDTH=\"9\"/></FIELDS>"
                                  "<PARAMS/></METADATA><ROWDATA><ROW \xCE\xA9=\"x\"/></ROWDATA></DATAPACKET>";
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("KVARegData.xml"), packet);
        ClientDataSet set;
        set.setFileName(path);
        set.open();
        QCOMPARE(set.fieldByName(QStringLiteral("\u03a9")).asString(), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(DataSetError, set.saveToFile());
        QCOMPARE(readFile(path), packet);
        // Hidden files are listed too, so no leftover file from the failed save is overlooked.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KVARegData.xml")});
    }

    // Opening a file that does not exist throws this exact message, and the dataset stays
    // inactive.
    void missingFile()
    {
        QTemporaryDir dir;
        ClientDataSet set;
        set.setFileName(dir.filePath(QStringLiteral("KVARegData.xml")));
        try {
            set.open();
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QCOMPARE(e.message(), QStringLiteral("Missing data provider or data packet"));
        }
        QVERIFY(!set.isActive());
    }

    // Each row pairs bad bytes with a text the error must contain. The message must also name the
    // file and begin the same way for every case.
    void unreadablePackets_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << "no root element";
        QTest::newRow("other XML") << QByteArray("<html><body/></html>") << "not DATAPACKET";
        // Half of kPacket ends inside markup, and the error reports the character position where
        // reading stopped.
        QTest::newRow("cut short") << kPacket.left(kPacket.size() / 2) << "(at character";
        QTest::newRow("no fields") << QByteArray("<DATAPACKET><METADATA/></DATAPACKET>") << "FIELDS is missing";
        QTest::newRow("bad reference") << QByteArray(kPacket).replace("&#092;", "&#xZZ;") << "bad character reference";
        QTest::newRow("unknown entity") << QByteArray(kPacket).replace("&amp;", "&nbsp;") << "unknown entity";
        QTest::newRow("bad width") << QByteArray(kPacket).replace("WIDTH=\"40\"", "WIDTH=\"forty\"") << "bad WIDTH";
        // The length is given so that the NUL bytes stay in the array.
        QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage", 10) << "no root element";
    }
    void unreadablePackets()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("KVARegData.xml"), bytes);
        ClientDataSet set;
        set.setFileName(path);
        try {
            set.open();
            QFAIL("no error");
        } catch (const DataSetError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Not a readable data packet")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            QVERIFY2(e.message().contains(path), qPrintable(e.message()));
        }
    }

    // The edit is never posted explicitly; mergeChangeLog posts it first, as the Browse state
    // shows.
    void failedSaveLeavesTheFileWhole()
    {
        QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("KVARegData.xml"), kPacket);
        ClientDataSet set;
        set.setFileName(path);
        set.open();
        set.edit();
        set.fieldByName(QStringLiteral("DPassField")).setAsString(QStringLiteral("True"));
        set.mergeChangeLog();
        // Saving to a path in a folder that does not exist throws IoError.
        QVERIFY_THROWS_EXCEPTION(IoError, set.saveToFile(dir.filePath(QStringLiteral("no/such/folder/x.xml"))));
        QCOMPARE(set.state(), DataSetState::Browse); // the edit was posted first
        QCOMPARE(readFile(path), kPacket);
        // The source file is untouched, and no other file is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("KVARegData.xml")});
    }
};

// Runs the slots under a QCoreApplication. Because the Q_OBJECT class is declared in this file,
// its moc output is included below.
QTEST_GUILESS_MAIN(TestPacket)
#include "tst_packet.moc"
