/*
 * Checks how ScheduleFile turns a list of row strings into file bytes and back (encode and decode)
 * and how save and load behave on disk, including on failure. Each data-driven check pairs a
 * `_data` slot that builds a table of rows with a slot of the same name that runs once per row.
 * The file-based checks share one QTemporaryDir for the whole object, so each picks its own file
 * name. FileSizeLimit lowers the process file-size limit so that a save fails partway through.
 */
#include "console/ScheduleFile.h"
#include "platform/data/exception.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

namespace {

// Ending that the row texts in these tables carry: CR LF, then a line holding just EOF.
const QString End = QStringLiteral("\r\nEOF");

// Returns a marker instead of failing, so a missing file shows up as a QCOMPARE mismatch.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY and QCOMPARE return from this helper only, so the calling test goes on after a failed
// write.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Builds UTF-16 bytes behind a byte-order mark, FF FE for little-endian or FE FF for big-endian,
// one code unit at a time; for example U+0391 becomes 91 03 in little-endian and 03 91 in
// big-endian.
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out.append(littleEndian ? lo : hi);
        out.append(littleEndian ? hi : lo);
    }
    return out;
}

// Makes writes beyond `bytes` fail with EFBIG for the lifetime of the object.
class FileSizeLimit final
{
public:
    // SIGXFSZ is ignored because its default action ends the process; ignored, an oversized write
    // just fails. Only the soft limit is lowered, so the hard limit stays high enough for the
    // destructor to put the saved value back.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

} // namespace

// Schedule files as written and read, and what a failing save or load leaves behind.
class TestScheduleFile final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // All slots share m_dir, so a name reused by two tests would see the other's file.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    void encode_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QByteArray>("bytes");
        // An empty schedule gives zero bytes, with no byte-order mark.
        QTest::newRow("empty schedule") << QStringList{} << QByteArray();
        // The encoder adds CR LF after each row; the row's own text already ends in CR LF EOF.
        QTest::newRow("CR LF after each row")
            << QStringList{"2#Da#Db" + End, "3#Dc#Dd" + End}
            << QByteArray("2#Da#Db\r\nEOF\r\n3#Dc#Dd\r\nEOF\r\n");
        // A lone LF inside a field is written unchanged.
        QTest::newRow("breaks inside fields as they stand")
            << QStringList{"0#D1#D#DT#DVerse 1\nline#DC" + End}
            << QByteArray("0#D1#D#DT#DVerse 1\nline#DC\r\nEOF\r\n");
        // Characters that fit Windows-1252 take one byte each: é is E9 and € is 80.
        QTest::newRow("Windows-1252 without a byte-order mark")
            << QStringList{QStringLiteral("0#D1#D#DCaf\u00e9 \u20ac#D#D ") + End}
            << QByteArray("0#D1#D#DCaf\xe9 \x80#D#D \r\nEOF\r\n");
        // In Windows-1252, ÿþ would be FF FE, which reads as a UTF-16 LE mark, so the encoder
        // writes UTF-8 with a mark instead.
        QTest::newRow("Windows-1252 that begins like a UTF-16 mark: UTF-8")
            << QStringList{QStringLiteral("\u00ff\u00fe0#D1#D#DT#D#D ") + End}
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("\u00ff\u00fe0#D1#D#DT#D#D \r\nEOF\r\n").toUtf8();
        // ï»¿ would be EF BB BF in Windows-1252, which is the UTF-8 mark itself, so this row is
        // also written as UTF-8 behind a real mark.
        QTest::newRow("Windows-1252 that begins like a UTF-8 mark: UTF-8")
            << QStringList{QStringLiteral("\u00ef\u00bb\u00bf#D") + End}
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("\u00ef\u00bb\u00bf#D\r\nEOF\r\n").toUtf8();
        // Hangul and Greek letters have no Windows-1252 byte, so the whole file becomes UTF-8 with
        // a mark.
        QTest::newRow("outside Windows-1252: UTF-8 with a byte-order mark")
            << QStringList{QStringLiteral("0#D1#D#D\uc8fc\ub2d8 \u0391#D#D ") + End}
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("0#D1#D#D\uc8fc\ub2d8 \u0391#D#D \r\nEOF\r\n").toUtf8();
    }
    void encode()
    {
        QFETCH(QStringList, rows);
        QFETCH(QByteArray, bytes);
        QCOMPARE(ScheduleFile::encode(rows), bytes);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("rows");
        // No bytes give no rows.
        QTest::newRow("empty file") << QByteArray() << QStringList{};
        QTest::newRow("as written") << QByteArray("2#Da#Db\r\nEOF\r\n3#Dc#Dd\r\nEOF\r\n")
                                    << QStringList{"2#Da#Db" + End, "3#Dc#Dd" + End};
        // End of input closes the last item just as a trailing break would.
        QTest::newRow("no break after the last EOF") << QByteArray("2#Da#Db\r\nEOF") << QStringList{"2#Da#Db" + End};
        // A lone LF and a lone CR both become CR LF inside an item, and a lone LF also ends the
        // EOF line.
        QTest::newRow("lone LF and lone CR come back as CR LF")
            << QByteArray("0#D1#D#DT#DV 1\nl1\rl2#DC\nEOF\n") << QStringList{"0#D1#D#DT#DV 1\r\nl1\r\nl2#DC" + End};
        QTest::newRow("items with and without lone breaks in a row")
            << QByteArray("0#Da\r\nEOF\r\n0#Db\nc\r\nEOF\r\n0#Dd\r\ne\rEOF\r\n0#Df\r\nEOF")
            << QStringList{"0#Da" + End, "0#Db\r\nc" + End, "0#Dd\r\ne" + End, "0#Df" + End};
        // Text after the last EOF line that is never closed is discarded.
        QTest::newRow("lines after the last EOF are dropped")
            << QByteArray("2#Da#Db\r\nEOF\r\n3#Dc#Dd\r\n") << QStringList{"2#Da#Db" + End};
        // Only a line that is exactly EOF closes an item, so case and trailing blanks matter.
        QTest::newRow("eof and 'EOF ' do not close an item")
            << QByteArray("2#Da#Db\r\neof\r\nEOF \r\nEOF\r\n") << QStringList{"2#Da#Db\r\neof\r\nEOF " + End};
        // A second EOF line right after a closed item becomes a row of just "EOF", without the
        // leading CR LF.
        QTest::newRow("two EOF lines give a bare EOF row")
            << QByteArray("2#Da#Db\r\nEOF\r\nEOF\r\n") << QStringList{"2#Da#Db" + End, "EOF"};
        QTest::newRow("blank line inside an item stays")
            << QByteArray("0#Da\r\n\r\nb\r\nEOF\r\n") << QStringList{"0#Da\r\n\r\nb" + End};
        // Without a mark, bytes are read as Windows-1252: E9 is é and 80 is €.
        QTest::newRow("Windows-1252") << QByteArray("0#DCaf\xe9 \x80\r\nEOF\r\n")
                                      << QStringList{QStringLiteral("0#DCaf\u00e9 \u20ac") + End};
        QTest::newRow("UTF-8 byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + QStringLiteral("0#D\u00e9\uc8fc\r\nEOF\r\n").toUtf8()
            << QStringList{QStringLiteral("0#D\u00e9\uc8fc") + End};
        QTest::newRow("UTF-16 LE byte-order mark") << utf16(QStringLiteral("0#D\u0391\r\nEOF\r\n"), true)
                                                   << QStringList{QStringLiteral("0#D\u0391") + End};
        QTest::newRow("UTF-16 BE byte-order mark") << utf16(QStringLiteral("0#D\u0391\nEOF"), false)
                                                   << QStringList{QStringLiteral("0#D\u0391") + End};
        // Only the first mark is taken off; a second EF BB BF stays in the text as U+FEFF.
        QTest::newRow("U+FEFF after the UTF-8 mark is text")
            << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "0#Da\r\nEOF\r\n") << QStringList{QStringLiteral("\uFEFF0#Da") + End};
        QTest::newRow("U+FEFF after the UTF-16 mark is text") << utf16(QStringLiteral("\uFEFF0#Da\r\nEOF"), true)
                                                              << QStringList{QStringLiteral("\uFEFF0#Da") + End};
        // C3 A9 is é in UTF-8, but with no mark each byte is read alone as Windows-1252, giving
        // Ã©.
        QTest::newRow("UTF-8 text without a mark reads as Windows-1252")
            << QByteArray("0#D\xc3\xa9\r\nEOF\r\n") << QStringList{QStringLiteral("0#D\u00c3\u00a9") + End};
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, rows);
        QCOMPARE(ScheduleFile::decode(bytes), rows);
    }

    // Each row must load back exactly as it was saved, including rows that force the UTF-8 path.
    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("every type") << QStringList{
            "0#D3#DSYSIMAGEImage1#DAbide#DVerse 1\r\nAbide with me#DAnn, (c) 1990, L1" + End,
            "1#DJohn Chapter 3#D #DJohn Chapter 3#D16. For God#DJohn Chapter 3" + End,
            "2#Da.mp3#Dfile://C:\\M\\Audio\\a.mp3" + End, "3#Dv.mp4#Dfile://C:\\M\\Video\\v.mp4" + End,
            "4#Dp.pptx#DC:\\M\\PowerPoint\\p.pptx" + End};
        // þÿ would be FE FF in Windows-1252, the UTF-16 BE mark, so saving has to switch to UTF-8.
        QTest::newRow("a first item that begins like a mark") << QStringList{QStringLiteral("\u00fe\u00ff0#D1#D#DT#D#D ") + End};
        // U+FEFF has no Windows-1252 byte, so it is written after a UTF-8 mark and read back as
        // text.
        QTest::newRow("U+FEFF first") << QStringList{QStringLiteral("\uFEFF0#D1#D#DT#D#D ") + End};
        QTest::newRow("Korean and Greek titles")
            << QStringList{QStringLiteral("0#D1#D#D\uc8fc \ub2d8#DVerse 1\r\n\u0391\u03b2#D ") + End,
                           QStringLiteral("0#D2#D#DCaf\u00e9#D#D ") + End};
    }
    void roundTrip()
    {
        QFETCH(QStringList, rows);
        const QString file = path(QStringLiteral("round.sch"));
        ScheduleFile::save(file, rows);
        QCOMPARE(ScheduleFile::load(file), rows);
    }

    // The encoding follows the content, not the file that was loaded: Café fits Windows-1252, so a
    // file that was read as UTF-8 is written back without a mark.
    void loadedUtf8IsSavedAsAnsiAgain()
    {
        const QString file = path(QStringLiteral("bom.sch"));
        writeAll(file, QByteArray("\xEF\xBB\xBF") + QStringLiteral("0#D1#D#DCaf\u00e9#D#D \r\nEOF\r\n").toUtf8());
        ScheduleFile::save(file, ScheduleFile::load(file));
        QCOMPARE(readAll(file), QByteArray("0#D1#D#DCaf\xe9#D#D \r\nEOF\r\n"));
    }

    void failedWriteKeepsThePreviousFile()
    {
        const QString file = path(QStringLiteral("keep.sch"));
        writeAll(file, QByteArray("2#Da#Db\r\nEOF\r\n"));
        // 2000 rows of about 60 characters come to far more than the 4096-byte limit below.
        const QStringList big(2000, QStringLiteral("0#D1#D#DA title#DVerse 1\r\nSome line of the song#D ") + End);
        {
            // The limit is scoped to this block so that it is lifted before the file is read back
            // and the folder is listed.
            const FileSizeLimit limit(4096);
            QVERIFY_THROWS_EXCEPTION(plat::IoError, ScheduleFile::save(file, big));
        }
        QCOMPARE(readAll(file), QByteArray("2#Da#Db\r\nEOF\r\n"));
        // Any other file whose name starts with keep, hidden ones included, would appear in this
        // list.
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("keep*")}, QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("keep.sch")});
    }

    void saveIntoMissingFolderFails()
    {
        // Saving does not create a missing parent folder, and the failed save leaves none behind.
        QVERIFY_THROWS_EXCEPTION(plat::IoError,
                                 ScheduleFile::save(path(QStringLiteral("missing/x.sch")), {"2#Da#Db" + End}));
        QVERIFY(!QFile::exists(path(QStringLiteral("missing"))));
    }

    void saveOverAFolderFails()
    {
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder.sch")));
        // Saving over a folder must throw and leave the folder as it was.
        QVERIFY_THROWS_EXCEPTION(plat::IoError, ScheduleFile::save(path(QStringLiteral("folder.sch")), {}));
        QVERIFY(QFileInfo(path(QStringLiteral("folder.sch"))).isDir());
    }

    void unreadableFileFails()
    {
        // A file that does not exist and a folder given as a file both fail with IoError.
        QVERIFY_THROWS_EXCEPTION(plat::IoError, ScheduleFile::load(path(QStringLiteral("none.sch"))));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("adir")));
        QVERIFY_THROWS_EXCEPTION(plat::IoError, ScheduleFile::load(path(QStringLiteral("adir"))));
    }

    // A file beyond the limit is refused before it is read into memory; one at the limit loads.
    void largeFile()
    {
        QFile file(path(QStringLiteral("large.sch")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A file of zero bytes holds no EOF line, so loading it gives no rows.
        QVERIFY(file.resize(ScheduleFile::LargestFile)); // sparse: no disk space taken
        file.close();
        QCOMPARE(ScheduleFile::load(file.fileName()).size(), 0);
        // One byte over the limit; the message must give both the limit and the file name.
        QVERIFY(file.resize(ScheduleFile::LargestFile + 1));
        try {
            ScheduleFile::load(file.fileName());
            QFAIL("no error");
        } catch (const plat::IoError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("larger than a schedule file can be (64 MB)"))
                         && e.message().contains(QStringLiteral("large.sch")),
                     qPrintable(e.message()));
        }
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestScheduleFile)
#include "tst_schedulefile.moc"
