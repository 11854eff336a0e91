/*
 * Tests a set of small text and host helpers: line splitting and the end-line marker, trimming,
 * integer and Boolean parsing, shortening of values quoted in messages, conversion between text
 * and an 8-bit code page, path conversion, and an ini-backed registry store. Most tests are data
 * driven, with a _data slot that builds the rows and a slot of the same name that fetches and
 * checks each one.
 */
#include "platform/data/codepage.h"
#include "platform/data/convert.h"
#include "platform/data/exception.h"
#include "platform/data/hostpath.h"
#include "platform/data/messagetext.h"
#include "platform/data/registrystore.h"
#include "platform/data/textlines.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace plat;

class TestSupport : public QObject
{
    Q_OBJECT

private slots:
    void textLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // Empty text still yields one empty line, not none.
        QTest::newRow("empty") << QString() << QStringList{QString()};
        QTest::newRow("one") << QStringLiteral("a") << QStringList{"a"};
        QTest::newRow("crlf") << QStringLiteral("a\r\nb") << QStringList{"a", "b"};
        QTest::newRow("lone cr") << QStringLiteral("a\rb") << QStringList{"a", "b"};
        QTest::newRow("lone lf") << QStringLiteral("a\nb") << QStringList{"a", "b"};
        // Only a CR followed by LF is one break, so LF followed by CR counts as two and leaves an
        // empty line between.
        QTest::newRow("lf cr is two breaks") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
        // A single trailing break adds no empty last line.
        QTest::newRow("trailing break") << QStringLiteral("a\r\n") << QStringList{"a"};
        QTest::newRow("trailing cr") << QStringLiteral("a\r") << QStringList{"a"};
        // Three breaks give three lines here, because the last break adds nothing.
        QTest::newRow("blank lines kept") << QStringLiteral("\n \n\n") << QStringList{"", " ", ""};
    }
    void textLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QStringList got;
        // split yields views into text, which lives for the whole loop; each view is copied into a
        // QString.
        for (QStringView line : TextLines::split(text))
            got << line.toString();
        QCOMPARE(got, lines);
    }

    void asciiPrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        // The prefix is matched without case at the very start of the text, and the text must be
        // at least as long as it.
        QTest::newRow("exact") << QStringLiteral("VERSE") << true;
        QTest::newRow("lower, longer") << QStringLiteral("verses of hope") << true;
        QTest::newRow("shorter") << QStringLiteral("Vers") << false;
        QTest::newRow("leading blank") << QStringLiteral(" Verse") << false;
        // Only a to z are raised: a dotless or accented letter never stands for an ASCII one.
        QTest::newRow("dotted i") << QStringLiteral("VERSE").replace(0, 1, QChar(0x0131)) << false;
        QTest::newRow("long s") << QStringLiteral("VER\u017FE") << false;
    }
    void asciiPrefix()
    {
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(TextLines::hasAsciiPrefix(text, QLatin1StringView("VERSE")), matches);
    }

    void endLine()
    {
        // withEndLine appends CR LF and STRINGEND. isEndLine matches that word without case at the
        // start of a line, may be followed by more text, and needs the whole word.
        QCOMPARE(TextLines::withEndLine(QStringLiteral("a")), QStringLiteral("a\r\nSTRINGEND"));
        QVERIFY(TextLines::isEndLine(u"stringEnd and more"));
        QVERIFY(!TextLines::isEndLine(u"STRINGEN"));
    }

    void trim_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("  \t ") << QString();
        QTest::newRow("around") << QStringLiteral(" \r\n a b\t") << QStringLiteral("a b");
        // The controls 0x01 and 0x1F are trimmed like blanks, but DEL (0x7F) is kept.
        QTest::newRow("other controls") << QStringLiteral("\x01\x1fx\x7f") << QStringLiteral("x\x7f");
        // Only blanks and controls: a no-break space is kept, unlike QString::trimmed.
        QTest::newRow("no-break space") << QStringLiteral("\u00a0x") << QStringLiteral("\u00a0x");
    }
    void trim()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(Convert::trim(text), trimmed);
    }

    void integerNotation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        // Blanks are allowed only before the number. A trailing blank, a tab, a gap after the
        // sign, a fraction and hexadecimal notation all fail.
        QTest::newRow("leading blank") << " 7" << true << 7;
        QTest::newRow("trailing blank") << "7 " << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("letters after") << "12x" << false << 0;
        QTest::newRow("negative") << "-3" << true << -3;
        QTest::newRow("plus sign") << "+15" << true << 15;
        QTest::newRow("sign alone") << "-" << false << 0;
        QTest::newRow("blank after sign") << "- 3" << false << 0;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("leading zeros") << "007" << true << 7;
        // The limits are exactly those of qint32: 2147483647 passes and one more fails, and the
        // same holds at the negative end.
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        QTest::newRow("one too large") << "2147483648" << false << 0;
        // The smallest value is written as -2147483647 - 1 because the literal 2147483648 does not
        // fit in int.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("one too small") << "-2147483649" << false << 0;
        QTest::newRow("many digits") << "99999999999999999999999" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("hexadecimal $") << "$1F" << false << 0;
        QTest::newRow("hexadecimal 0x") << "0x1F" << false << 0;
        QTest::newRow("leading tab") << "\t7" << false << 0;
        // A digit outside ASCII is rejected.
        QTest::newRow("other digits") << QString::fromUtf8("\u0667") << false << 0;
    }

    void integerNotation()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // 4242 is a sentinel; it remaining shows that a failed tryInteger leaves the result
        // untouched.
        qint32 result = 4242;
        QCOMPARE(Convert::tryInteger(text, &result), ok);
        QCOMPARE(result, ok ? value : 4242);
        if (ok) {
            QCOMPARE(Convert::toInteger(text), value);
        } else {
            try {
                Convert::toInteger(text);
                QFAIL("no error");
            } catch (const ConversionError &e) {
                // Every rejected text makes toInteger throw ConversionError, with the text quoted
                // in the message.
                QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
            }
        }
    }

    // Both a Boolean field's text and a setting read as a Boolean.
    void booleanWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("truth"); // "true", "false" or "neither"
        // The true and false words are matched without case; single letters other than t and f,
        // -1, 2 and On are neither.
        for (const char *word : {"True", "TRUE", "t", "1", "Yes", "yES"})
            QTest::addRow("true '%s'", word) << QString::fromLatin1(word) << QStringLiteral("true");
        for (const char *word : {"False", "false", "F", "0", "No", "nO"})
            QTest::addRow("false '%s'", word) << QString::fromLatin1(word) << QStringLiteral("false");
        for (const char *word : {"", " True", "Tru", "2", "-1", "Y", "N", "On"})
            QTest::addRow("neither '%s'", word) << QString::fromLatin1(word) << QStringLiteral("neither");
    }

    void booleanWords()
    {
        QFETCH(QString, text);
        QFETCH(QString, truth);
        const std::optional<bool> parsed = Convert::parseBoolean(text);
        QCOMPARE(parsed ? QString::fromLatin1(*parsed ? "true" : "false") : QStringLiteral("neither"), truth);
        // toBoolean turns text that is neither into false.
        QCOMPARE(Convert::toBoolean(text), truth == u"true");
    }

    // Messages quote input whole only while it is short: a 10 MB field gives a box of one
    // readable line, not of 10 MB.
    void quotedValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("quoted");
        // A value of exactly kQuotedValueLength characters is quoted whole.
        const QString longest(kQuotedValueLength, u'1');
        QTest::newRow("short") << "C:\\Pictures\\Lake.jpg" << "C:\\Pictures\\Lake.jpg";
        QTest::newRow("as long as quoted whole") << longest << longest;
        // One character more cuts the value back to kQuotedValueLength and appends a horizontal
        // ellipsis.
        QTest::newRow("one longer") << longest + u'2' << longest + QChar(0x2026);
        QTest::newRow("10 MB") << QString(10 << 20, u'1') << longest + QChar(0x2026);
        const QString emoji = QString::fromUtf8("\U0001F600");
        // Each emoji takes two UTF-16 units. The first one would straddle the limit, so the cut
        // falls before it and not between its halves.
        QTest::newRow("no half character") << QString(kQuotedValueLength - 1, u'a') + emoji + emoji
                                           << QString(kQuotedValueLength - 1, u'a') + QChar(0x2026);
    }
    void quotedValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, quoted);
        QCOMPARE(quotedValue(value), quoted);
        // Short values are quoted unchanged, so only long ones go on to check that the error
        // message also quotes the shortened form.
        if (value.size() <= kQuotedValueLength)
            return;
        try {
            // The appended x makes the text invalid, and since the cut falls earlier, the quoted
            // form stays the same.
            Convert::toInteger(value + u'x');
            QFAIL("no error");
        } catch (const ConversionError &e) {
            QCOMPARE(e.message(), QStringLiteral("'%1' is not a valid integer value").arg(quoted));
        }
    }

    void codePageHighRange()
    {
        // Windows-1252 0x80..0x9F, undefined bytes as the C1 control of the same value
        const char16_t expected[32] = {
            0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
        // Each byte in this range gives one character and converts back to the same byte, with
        // lossless set.
        for (int b = 0x80; b <= 0x9F; ++b) {
            const QString s = CodePage::fromAnsi(QByteArray(1, char(b)));
            QCOMPARE(s.size(), 1);
            QCOMPARE(uint(s[0].unicode()), uint(expected[b - 0x80]));
            bool lossless = false;
            QCOMPARE(CodePage::toAnsi(s, &lossless), QByteArray(1, char(b)));
            QVERIFY(lossless);
        }
    }

    void codePageRoundTripOfEveryByte()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        // All 256 bytes survive the round trip, including those the expected table maps to a C1
        // control.
        QCOMPARE(CodePage::toAnsi(CodePage::fromAnsi(all)), all);
        // Bytes from 0xA0 up give the character of the same value.
        QCOMPARE(CodePage::fromAnsi("\xE9\xFF\xA0"), QStringLiteral("é\u00FF\u00A0"));
    }

    void codePageUnmappable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // The C1 character U+0080 comes from no byte, since byte 0x80 gives another character, so
        // it becomes '?'.
        QTest::newRow("C1 without a byte") << QStringLiteral("a\u0080b") << QByteArray("a?b");
        QTest::newRow("Greek") << QStringLiteral("Ω") << QByteArray("?");
        // A surrogate pair is replaced by one '?', not two.
        QTest::newRow("outside the BMP is one character") << QStringLiteral("x𝄞y") << QByteArray("x?y");
    }
    void codePageUnmappable()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // lossless starts true to show that toAnsi clears it.
        bool lossless = true;
        QCOMPARE(CodePage::toAnsi(text, &lossless), bytes);
        QVERIFY(!lossless);
        QVERIFY(!CodePage::fitsAnsi(text));
        // Text whose characters all come from the code page fits, even though several of them are
        // outside Latin-1.
        QVERIFY(CodePage::fitsAnsi(QStringLiteral("Café – “€”")));
    }

    void hostPaths()
    {
        // Backslashes become slashes and the drive letter is kept; paths that already use slashes,
        // or mix both, come out the same way.
        QCOMPARE(HostPath::fromProgramPath(QStringLiteral("C:\\Data\\Bibles\\KJV.db")), QStringLiteral("C:/Data/Bibles/KJV.db"));
        QCOMPARE(HostPath::fromProgramPath(QStringLiteral("/srv/vellora\\Audio\\a.mp3")), QStringLiteral("/srv/vellora/Audio/a.mp3"));
        QCOMPARE(HostPath::fromFileUrl(QStringLiteral("file:///srv/vellora\\Video\\v.mp4")), QStringLiteral("/srv/vellora/Video/v.mp4"));
        QCOMPARE(HostPath::fromFileUrl(QStringLiteral("/plain/path")), QStringLiteral("/plain/path"));
        // The folder ends with a slash, so a file name can be appended directly.
        QCOMPARE(HostPath::executableFolder(), QCoreApplication::applicationDirPath() + u'/');
    }

    void registryStore()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("registry.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file shows the rules of the store: CRLF line ends, a ; comment, a section matched
        // without case, a value that keeps its surrounding blanks, key names matched without case,
        // and a repeated key where the first value is the one read.
        f.write("; machine settings\r\n"
                "[Software\\Kelvara\\Other]\r\n"
                "Connection=wrong\r\n"
                "[SOFTWARE\\kelvara\\Vellora Screen Show]\r\n"
                "Connection= C:\\Data\\Vellora.db;DriverID=SQLite \r\n"
                "localconnection=C:\\Data\r\n"
                "PassPrompt=False\r\n"
                "Connection=second wins nothing\r\n");
        f.close();
        // The current path is saved so the last line can set it back.
        const QString saved = RegistryStore::filePath();
        QCOMPARE(RegistryStore::defaultFilePath(), QStringLiteral("/etc/vellora/registry.ini"));
        RegistryStore::setFilePath(path);

        RegistryStore store;
        QVERIFY(store.openKeyReadOnly(QStringLiteral("Software\\Kelvara\\Vellora Screen Show")));
        QCOMPARE(store.readString(QStringLiteral("Connection")), QStringLiteral(" C:\\Data\\Vellora.db;DriverID=SQLite "));
        QCOMPARE(store.readString(QStringLiteral("LocalConnection")), QStringLiteral("C:\\Data"));
        QCOMPARE(store.readString(QStringLiteral("passprompt")), QStringLiteral("False"));
        QCOMPARE(store.readString(QStringLiteral("Missing")), QString());
        // After closeKey no key is open, so reads return an empty string.
        store.closeKey();
        QCOMPARE(store.readString(QStringLiteral("Connection")), QString());
        // A section missing from the file cannot be opened.
        QVERIFY(!store.openKeyReadOnly(QStringLiteral("Software\\Kelvara\\Nobody")));

        RegistryStore::setFilePath(dir.filePath(QStringLiteral("absent.ini")));
        // With no file at the path, no key can be opened.
        QVERIFY(!store.openKeyReadOnly(QStringLiteral("Software\\Kelvara\\Vellora Screen Show")));
        RegistryStore::setFilePath(saved);
    }
};

QTEST_GUILESS_MAIN(TestSupport)
#include "tst_support.moc"
