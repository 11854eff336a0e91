/*
 * Checks VerseSections::split, which turns a song's verse text into captioned sections of body
 * lines. split_data pairs each input text with the expected sections, written by printable as
 * "Caption: line | line", so a single QCOMPARE covers captions, lines and their order. The rows
 * fix the rules: a header is a line that starts with a keyword in any ASCII case, lines before the
 * first header are skipped, empty lines are dropped, and CR, LF and CRLF each end a line. A
 * STRINGEND line after the first line stops reading. bodyLineLimit builds long texts with
 * numberedLines to show where reading stops.
 */
#include "console/VerseSections.h"

#include <QTest>

using VerseSections::Section;

namespace {

// "Caption: line | line" per section, so a failing row reads at a glance.
QStringList printable(const QList<Section> &sections)
{
    // Joining an empty list of lines gives an empty string, so a section without lines prints as
    // its caption followed by a colon and a space.
    QStringList out;
    for (const Section &s : sections)
        out << s.caption + QStringLiteral(": ") + s.lines.join(QStringLiteral(" | "));
    return out;
}

QString numberedLines(int from, int to)
{
    QStringList lines;
    for (int i = from; i <= to; ++i)
        lines << QStringLiteral("line %1").arg(i);
    return lines.join(QStringLiteral("\n"));
}

} // namespace

class TestVerseSections final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("verses");
        QTest::addColumn<QStringList>("sections");

        // CRLF ends each line. The empty line between Line a and Line b is dropped, and Chorus
        // opens a second section.
        QTest::newRow("two sections, blank dropped")
            << QStringLiteral("Verse 1\r\nLine a\r\n\r\nLine b\r\nChorus\r\nLine c")
            << QStringList{"Verse 1: Line a | Line b", "Chorus: Line c"};
        QTest::newRow("prefix in any case")
            << QStringLiteral("verses of hope\nx\nChoruses\ny") << QStringList{"verses of hope: x", "Choruses: y"};
        QTest::newRow("each keyword") << QStringLiteral("BRIDGE\na\nending\nb\nchorus\nc")
                                      << QStringList{"BRIDGE: a", "ending: b", "chorus: c"};
        QTest::newRow("header right after a header is a body line")
            << QStringLiteral("Chorus\nVerse 2\nLine x") << QStringList{"Chorus: Verse 2 | Line x"};
        QTest::newRow("lines before the first header are skipped")
            << QStringLiteral("Title\nby someone\nVerse 1\na") << QStringList{"Verse 1: a"};
        QTest::newRow("no header at all") << QStringLiteral("In the beginning\nwas the Word") << QStringList{};
        QTest::newRow("empty text") << QString() << QStringList{};
        QTest::newRow("header with nothing after it") << QStringLiteral("Verse 1") << QStringList{"Verse 1: "};
        // Empty lines are dropped wherever they occur, so Verse 2 followed only by blank lines
        // still makes a section, one with no lines.
        QTest::newRow("blank line after a header adds nothing")
            << QStringLiteral("Verse 1\n\na\nVerse 2\n\n") << QStringList{"Verse 1: a", "Verse 2: "};
        // Only empty lines are dropped. Two spaces stay a body line, so the printed form shows the
        // colon and space, then the two spaces.
        QTest::newRow("a line of blanks is kept") << QStringLiteral("Verse 1\n  \na") << QStringList{"Verse 1:    | a"};
        // The leading blanks of "  Verse" keep it from being a header, so it is skipped as text
        // before the first section. "Verse 1  " keeps its trailing blanks as the caption.
        QTest::newRow("header line kept unchanged") << QStringLiteral("  Verse\nVerse 1  \na")
                                                    << QStringList{"Verse 1  : a"};
        // Vers is too short to be a header and comes before the first section, so it is skipped.
        // Inside the Verse section, End is a body line.
        QTest::newRow("shorter than the keyword is no header") << QStringLiteral("Vers\nVerse\na\nEnd\nb")
                                                               << QStringList{"Verse: a | End | b"};
        // A CR on its own, an LF on its own and CRLF each end one line.
        QTest::newRow("lone CR") << QStringLiteral("Verse 1\ra\rb") << QStringList{"Verse 1: a | b"};
        QTest::newRow("lone LF") << QStringLiteral("Verse 1\na\nb") << QStringList{"Verse 1: a | b"};
        // LF followed by CR counts as two breaks; the empty line between them is then dropped.
        QTest::newRow("LF CR is two breaks") << QStringLiteral("Verse 1\n\ra") << QStringList{"Verse 1: a"};
        // The end line matches as a prefix in any case, so "stringend now" stops reading, and
        // Verse 2 and its line are lost.
        QTest::newRow("an end line in the text stops reading")
            << QStringLiteral("Verse 1\na\nstringend now\nVerse 2\nb") << QStringList{"Verse 1: a"};
        // At the very start, STRINGEND is just a line before any header and is skipped like one.
        QTest::newRow("the first line is never the end line")
            << QStringLiteral("STRINGEND\nVerse 1\na") << QStringList{"Verse 1: a"};
        // The end line stops reading even where it would be the first body line, so Verse 1 is
        // left with no lines.
        QTest::newRow("end line right after a header") << QStringLiteral("Verse 1\nSTRINGEND\na")
                                                       << QStringList{"Verse 1: "};
        // Only a to z are raised: a dotless capital I does not make "VERSE".
        QTest::newRow("non-ASCII is never upper-cased") << QStringLiteral("v\u0131rse\nVerse 1\na")
                                                        << QStringList{"Verse 1: a"};
    }

    void split()
    {
        QFETCH(QString, verses);
        QFETCH(QStringList, sections);
        // Both sides are compared in printable form, so a failing row prints the two lists side by
        // side.
        QCOMPARE(printable(VerseSections::split(verses)), sections);
    }

    // 150 body lines: the first 101 are read (blank ones count), and a header after them opens
    // no section.
    void bodyLineLimit()
    {
        // Headers do not count towards the limit; only body lines do, the blank line between the
        // first two sections included.
        const QString text = QStringLiteral("Verse 1\n") + numberedLines(1, 50) + QStringLiteral("\n\nChorus\n")
                             + numberedLines(51, 99) + QStringLiteral("\nVerse 2\n") + numberedLines(100, 150);
        const QList<Section> sections = VerseSections::split(text);
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections.at(0).lines.size(), 50); // 51 body lines with the blank one
        QCOMPARE(sections.at(1).lines.size(), 49); // 100 so far
        QCOMPARE(sections.at(2).lines, QStringList{QStringLiteral("line 100")}); // the 101st and last

        // One more body line and the header after it are dropped with the rest.
        const QString exact = QStringLiteral("Verse 1\n") + numberedLines(1, 101) + QStringLiteral("\nChorus\nz");
        // numberedLines(1, 101) uses up the limit exactly, so the Chorus header and z after it
        // never open a section.
        const QList<Section> limited = VerseSections::split(exact);
        QCOMPARE(limited.size(), 1);
        QCOMPARE(limited.at(0).lines.size(), 101);
        const QString over = QStringLiteral("Verse 1\n") + numberedLines(1, 150);
        QCOMPARE(VerseSections::split(over).at(0).lines.last(), QStringLiteral("line 101"));
    }
};

// The macro runs the tests under a QCoreApplication, so no window is involved.
QTEST_GUILESS_MAIN(TestVerseSections)
#include "tst_versesections.moc"
