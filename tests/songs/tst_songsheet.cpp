/*
 * Tests the song-sheet reader by comparing strings: each data row pairs a text with the field dump
 * expected from it, and reads renders SongSheet::read's result through the same show, so a failing
 * row prints both dumps whole. The rows cover whole sheets under each line ending, empty and short
 * texts, missing or misplaced keyword lines, lines that end reading, and case and blank handling.
 * keywordLines checks the two keyword predicates on single lines.
 */
#include "console/SongSheet.h"

#include <QTest>

namespace {

// Writes CR and LF as backslash r and backslash n, so an ending left inside a field shows in the
// failure message instead of breaking it.
QString visible(QString text)
{
    return text.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n"));
}

// Brackets each entry, so an empty entry shows as [] while an empty list shows nothing; the rows
// below depend on telling a list of one empty string from an empty list.
QString lines(const QStringList &memo)
{
    QString shown;
    for (const QString &line : memo)
        shown += QLatin1Char('[') + visible(line) + QLatin1Char(']');
    return shown;
}

// All six fields on one line, memo lines bracketed, so that a failing row reads well.
QString show(const SongSheet::Fields &f)
{
    return QStringLiteral("name=[%1] verses=%2 label=[%3] author=[%4] copyright=%5 licence=[%6]")
        .arg(visible(f.name), lines(f.verses), visible(f.label), visible(f.author), lines(f.copyright),
             visible(f.licence));
}

QString expect(const QString &name, const QStringList &verses, const QString &label = {}, const QString &author = {},
               const QStringList &copyright = {}, const QString &licence = {})
{
    return show({name, verses, label, author, copyright, licence});
}

const QString Sheet = QStringLiteral("Amazing Grace\nVerse 1\nAmazing grace how sweet the sound\n\nChorus\nMy chains are gone\n"
                                     "CCLI Song # 4768151\nJohn Newton | Chris Tomlin\n"
                                     "\u00A9 2006 worshiptogether.com songs\nsixsteps Music\nCCLI Licence # 1234567");

// Replaces every LF, so one sheet can be tested with CR LF or lone CR endings.
QString withEndings(QString text, const QString &ending)
{
    return text.replace(QLatin1Char('\n'), ending);
}

} // namespace

// The song-sheet reader, line by line, on whole sheets and on the fragments an operator may
// copy by mistake.
class TestSongSheet final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fields");

        // The blank line between verse blocks stays as an empty entry.
        const QStringList sheetVerses{QStringLiteral("Verse 1"), QStringLiteral("Amazing grace how sweet the sound"),
                                      QString(), QStringLiteral("Chorus"), QStringLiteral("My chains are gone")};
        const QString sheetFields =
            expect(QStringLiteral("Amazing Grace"), sheetVerses, QStringLiteral("CCLI Song # 4768151"),
                   QStringLiteral("John Newton | Chris Tomlin"),
                   {QStringLiteral("\u00A9 2006 worshiptogether.com songs"), QStringLiteral("sixsteps Music")},
                   QStringLiteral("CCLI Licence # 1234567"));
        QTest::newRow("sheet, LF") << Sheet << sheetFields;
        // The same fields are expected under every ending: with CR LF, "sound\r\n\r\nChorus" must
        // still give one empty entry, so CR LF counts as one break.
        QTest::newRow("sheet, CR LF") << withEndings(Sheet, QStringLiteral("\r\n")) << sheetFields;
        QTest::newRow("sheet, lone CR") << withEndings(Sheet, QStringLiteral("\r")) << sheetFields;
        QTest::newRow("sheet, mixed endings")
            << QStringLiteral("Amazing Grace\r\nVerse 1\rAmazing grace how sweet the sound\n\r\nChorus\rMy chains are gone\n"
                              "CCLI Song # 4768151\r\nJohn Newton | Chris Tomlin\r"
                              "\u00A9 2006 worshiptogether.com songs\nsixsteps Music\r\nCCLI Licence # 1234567")
            << sheetFields;
        // Text after the licence line is ignored.
        QTest::newRow("sheet, text after the licence line")
            << Sheet + QStringLiteral("\nFor use solely with the SongSelect Terms of Use.") << sheetFields;

        // An empty text still yields one empty verse entry, not an empty list.
        QTest::newRow("empty") << QString() << expect({}, {QString()});
        QTest::newRow("one word") << QStringLiteral("Amazing") << expect(QStringLiteral("Amazing"), {QString()});
        // A final break after a lone title adds no verse entry.
        QTest::newRow("one word and a break") << QStringLiteral("Amazing\n") << expect(QStringLiteral("Amazing"), {QString()});

        // Short texts (under 39 code units): the title and one more line.
        QTest::newRow("short, two lines") << QStringLiteral("Title\nLine one")
                                          << expect(QStringLiteral("Title"), {QStringLiteral("Line one")});
        // Short texts keep only the first line after the title; "Line two" is dropped.
        QTest::newRow("short, three lines") << QStringLiteral("Title\nLine one\nLine two")
                                            << expect(QStringLiteral("Title"), {QStringLiteral("Line one")});
        QTest::newRow("short, song line second")
            << QStringLiteral("T\nccli song 1\nAn Author\nA copyright")
            << expect(QStringLiteral("T"), {}, QStringLiteral("ccli song 1"), QStringLiteral("An Author"));
        // 38 code units: the copyright line after the author is dropped and nothing more read.
        QTest::newRow("short, five lines, 38")
            << QStringLiteral("Abcdefghijk\nCCLI SONG\nA\nC\nCCLI LICENCE")
            << expect(QStringLiteral("Abcdefghijk"), {}, QStringLiteral("CCLI SONG"), QStringLiteral("A"));
        QTest::newRow("five lines, 39")
            << QStringLiteral("Abcdefghijkl\nCCLI SONG\nA\nC\nCCLI LICENCE")
            << expect(QStringLiteral("Abcdefghijkl"), {}, QStringLiteral("CCLI SONG"), QStringLiteral("A"),
                      {QStringLiteral("C")}, QStringLiteral("CCLI LICENCE"));
        // Code units, not characters: the emoji is two of them.
        QTest::newRow("five lines, 38 characters in 39 code units")
            << QStringLiteral("Abcdefghij\U0001F3B5\nCCLI SONG\nA\nC\nCCLI LICENCE")
            << expect(QStringLiteral("Abcdefghij\U0001F3B5"), {}, QStringLiteral("CCLI SONG"), QStringLiteral("A"),
                      {QStringLiteral("C")}, QStringLiteral("CCLI LICENCE"));

        // Without a song line the verses run to the end and get one trailing empty entry.
        const QString noSong = QStringLiteral("Be Thou My Vision\nVerse 1\nBe Thou my vision O Lord");
        const QStringList noSongVerses{QStringLiteral("Verse 1"), QStringLiteral("Be Thou my vision O Lord")};
        QTest::newRow("no song line") << noSong << expect(QStringLiteral("Be Thou My Vision"), noSongVerses + QStringList{QString()});
        // A final LF or CR LF adds a second empty entry, while a final lone CR, two rows below,
        // does not.
        QTest::newRow("no song line, ends with LF")
            << noSong + QStringLiteral("\n") << expect(QStringLiteral("Be Thou My Vision"), noSongVerses + QStringList{{}, {}});
        QTest::newRow("no song line, ends with CR LF")
            << noSong + QStringLiteral("\r\n") << expect(QStringLiteral("Be Thou My Vision"), noSongVerses + QStringList{{}, {}});
        QTest::newRow("no song line, ends with lone CR")
            << noSong + QStringLiteral("\r") << expect(QStringLiteral("Be Thou My Vision"), noSongVerses + QStringList{QString()});

        QTest::newRow("License with s")
            << QStringLiteral("Amazing Grace\nVerse 1\nCCLI Song # 1\nJohn Newton\nPublic Domain\nCCLI License # 123")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1")}, QStringLiteral("CCLI Song # 1"),
                      QStringLiteral("John Newton"),
                      {QStringLiteral("Public Domain"), QStringLiteral("CCLI License # 123"), QString()});
        // A licence line met before any song line stays a verse line, and nothing after it is
        // read, not even the later song line and author.
        QTest::newRow("licence line before the song line")
            << QStringLiteral("Amazing Grace\nVerse 1\nCCLI Licence # 5\nCCLI Song # 7\nJohn Newton")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1"), QStringLiteral("CCLI Licence # 5")});
        QTest::newRow("song line is the last line")
            << QStringLiteral("Amazing Grace\nVerse 1\nAmazing grace\nCCLI SONG # 22025")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1"), QStringLiteral("Amazing grace")},
                      QStringLiteral("CCLI SONG # 22025"));

        // The end word is not looked for in the title.
        QTest::newRow("STRINGEND as title")
            << QStringLiteral("STRINGEND\nVerse 1\nAmazing grace how sweet the sound")
            << expect(QStringLiteral("STRINGEND"), {QStringLiteral("Verse 1"), QStringLiteral("Amazing grace how sweet the sound"), {}});
        // Nor in the author: a name that begins with it, in any case, is kept.
        QTest::newRow("STRINGEND as author")
            << QStringLiteral("Amazing Grace\nVerse 1\nCCLI Song # 1\nStringEnd Jones\nPublic Domain\nCCLI Licence # 9")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1")}, QStringLiteral("CCLI Song # 1"),
                      QStringLiteral("StringEnd Jones"), {QStringLiteral("Public Domain")}, QStringLiteral("CCLI Licence # 9"));
        // In the verses a line beginning with it, in any case, ends reading: the line is dropped
        // and the song line after it is never reached.
        QTest::newRow("STRINGEND in the song text")
            << QStringLiteral("Amazing Grace\nVerse 1\nstringend of the line\nCCLI Song # 1\nJohn Newton")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1")});
        QTest::newRow("STRINGEND in the copyright")
            << QStringLiteral("Amazing Grace\nVerse 1\nCCLI Song # 1\nJohn Newton\nPublic Domain\nSTRINGENDS\nCCLI Licence # 9")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1")}, QStringLiteral("CCLI Song # 1"),
                      QStringLiteral("John Newton"), {QStringLiteral("Public Domain")});
        // The end word must be complete; a shorter prefix is an ordinary verse line.
        QTest::newRow("STRINGEN is no end line")
            << QStringLiteral("Amazing Grace\nVerse 1\nSTRINGEN\nCCLI Song # 1\nJohn Newton")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1"), QStringLiteral("STRINGEN")},
                      QStringLiteral("CCLI Song # 1"), QStringLiteral("John Newton"), {QString()});

        // Only a to z are raised: the dotless i and the dotted capital I are other letters.
        QTest::newRow("dotless i in the song line")
            << QStringLiteral("Amazing Grace\nVerse 1\nccl\u0131 song # 1\nJohn Newton")
            << expect(QStringLiteral("Amazing Grace"),
                      {QStringLiteral("Verse 1"), QStringLiteral("ccl\u0131 song # 1"), QStringLiteral("John Newton"), {}});
        QTest::newRow("dotted capital I in the licence line")
            << QStringLiteral("Amazing Grace\nVerse 1\nCCLI Song # 1\nJohn Newton\nCCL\u0130 LICENCE # 9")
            << expect(QStringLiteral("Amazing Grace"), {QStringLiteral("Verse 1")}, QStringLiteral("CCLI Song # 1"),
                      QStringLiteral("John Newton"), {QStringLiteral("CCL\u0130 LICENCE # 9"), QString()});
        // Nothing is trimmed: a leading blank hides the keyword, trailing blanks stay.
        QTest::newRow("blanks kept")
            << QStringLiteral("  Amazing Grace  \n\u00A0Verse 1 \n CCLI Song # 1\nJohn Newton\t")
            << expect(QStringLiteral("  Amazing Grace  "),
                      {QStringLiteral("\u00A0Verse 1 "), QStringLiteral(" CCLI Song # 1"), QStringLiteral("John Newton\t"), {}});
    }

    void reads()
    {
        QFETCH(QString, text);
        QFETCH(QString, fields);
        // Comparing two dumps rather than the struct lets QCOMPARE print every field of both on a
        // mismatch.
        QCOMPARE(show(SongSheet::read(text)), fields);
    }

    void keywordLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("song");
        QTest::addColumn<bool>("licence");
        // The keywords match as a line prefix, ignoring a-to-z case, with exactly one space
        // between the words.
        QTest::newRow("CCLI SONG") << "CCLI SONG" << true << false;
        QTest::newRow("ccli song # 1") << "ccli song # 1" << true << false;
        QTest::newRow("CCLI SON") << "CCLI SON" << false << false;
        QTest::newRow("CCLI  SONG") << "CCLI  SONG" << false << false;
        QTest::newRow("CCLI LICENCE") << "CCLI LICENCE" << false << true;
        QTest::newRow("Ccli Licence # 7") << "Ccli Licence # 7" << false << true;
        QTest::newRow("CCLI LICENC") << "CCLI LICENC" << false << false;
        // Only the "licence" spelling counts; the s form matches neither keyword.
        QTest::newRow("CCLI LICENSE") << "CCLI LICENSE" << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void keywordLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, song);
        QFETCH(bool, licence);
        // Both predicates run on every row, so each row also checks that the other keyword does
        // not match.
        QCOMPARE(SongSheet::isSongLine(line), song);
        QCOMPARE(SongSheet::isLicenceLine(line), licence);
    }
};

QTEST_GUILESS_MAIN(TestSongSheet)
#include "tst_songsheet.moc"
