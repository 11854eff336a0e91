#include "console/ScheduleItem.h"
#include "platform/data/exception.h"

#include <QTest>

namespace {

// Ending that the item builders add to each item text.
const QString End = QStringLiteral("\r\nEOF");

// Fields shown one per line with visible separators, so that a failing row reads well.
QString show(const QStringList &fields)
{
    QStringList shown;
    // f is a copy, so replace does not touch the list; a field such as a CR LF b prints as
    // [a\r\nb].
    for (QString f : fields)
        shown << QLatin1Char('[') + f.replace(QStringLiteral("\r"), QStringLiteral("\\r")).replace(QStringLiteral("\n"), QStringLiteral("\\n")) + QLatin1Char(']');
    return shown.join(QLatin1Char(' '));
}

} // namespace

// The item texts that the schedule builds, and how every reader takes them apart again.
class TestScheduleItem final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtItems_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::newRow("audio") << ScheduleItem::fileItem(2, QStringLiteral("a.mp3"), QStringLiteral("C:\\Media"))
                               << QStringLiteral("2#Da.mp3#Dfile://C:\\Media\\Audio\\a.mp3") + End;
        QTest::newRow("video") << ScheduleItem::fileItem(3, QStringLiteral("v.mp4"), QStringLiteral("C:\\Media"))
                               << QStringLiteral("3#Dv.mp4#Dfile://C:\\Media\\Video\\v.mp4") + End;
        QTest::newRow("powerpoint, no file://")
            << ScheduleItem::fileItem(4, QStringLiteral("p.pptx"), QStringLiteral("C:\\Media"))
            << QStringLiteral("4#Dp.pptx#DC:\\Media\\PowerPoint\\p.pptx") + End;
        QTest::newRow("empty song row")
            << ScheduleItem::songItem(0, {}, {}, {}, ScheduleItem::copyrightLine({}, {}, {}))
            << QStringLiteral("0#D0#D#D#D#D ") + End;
        QTest::newRow("song")
            << ScheduleItem::songItem(12, QStringLiteral("SYSIMAGEImage3"), QStringLiteral("Abide"),
                                      QStringLiteral("Verse 1\nline"), QStringLiteral("A, B, C"))
            << QStringLiteral("0#D12#DSYSIMAGEImage3#DAbide#DVerse 1\nline#DA, B, C") + End;
        // The heading fills the second, fourth and sixth fields untrimmed, and the third field is
        // a single blank.
        QTest::newRow("bible passage, untrimmed")
            << ScheduleItem::biblePassageItem(QStringLiteral(" John Chapter 3"), QStringLiteral("16. For God"))
            << QStringLiteral("1#D John Chapter 3#D #D John Chapter 3#D16. For God#D John Chapter 3") + End;
    }
    void builtItems()
    {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    void audioExampleIs42Characters()
    {
        const QString item = ScheduleItem::fileItem(2, QStringLiteral("a.mp3"), QStringLiteral("C:\\Media"));
        QCOMPARE(item.size(), 42);
        QCOMPARE(item.size() - End.size(), 37);
    }

    void copyrightLine_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("copyright");
        QTest::addColumn<QString>("licence");
        QTest::addColumn<QString>("expected");
        // The joined ", , " is only 4 characters long, so the result is a single blank.
        QTest::newRow("all empty") << "" << "" << "" << " ";
        // "ab, c, de" is 9 characters, "ab, cd, ef" 10.
        QTest::newRow("9 characters") << "ab" << "c" << "de" << " ";
        // Joined texts of 10 or more characters are kept and shorter ones become a single blank.
        QTest::newRow("10 characters") << "ab" << "cd" << "ef" << "ab, cd, ef";
        QTest::newRow("first line, CR LF") << "Ann" << "1990 Hymns\r\nAll rights" << "L1" << "Ann, 1990 Hymns, L1";
        QTest::newRow("first line, lone LF") << "Ann" << "1990 Hymns\nmore" << "L1" << "Ann, 1990 Hymns, L1";
        QTest::newRow("first line, lone CR") << "Ann" << "1990 Hymns\rmore" << "L1" << "Ann, 1990 Hymns, L1";
        QTest::newRow("copyright starts with a break") << "Ann Author" << "\r\nx" << "" << "Ann Author, , ";
    }
    void copyrightLine()
    {
        QFETCH(QString, author);
        QFETCH(QString, copyright);
        QFETCH(QString, licence);
        QFETCH(QString, expected);
        QCOMPARE(ScheduleItem::copyrightLine(author, copyright, licence), expected);
    }

    // Cuts at the first `leading` separators, keeps the rest as one last field with its ending
    // removed, and always adds "EOF", so the list has leading + 2 entries.
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("leading");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("audio example")
            << QStringLiteral("2#Da.mp3#Dfile://C:\\Media\\Audio\\a.mp3") + End << 2
            << QStringList{"2", "a.mp3", "file://C:\\Media\\Audio\\a.mp3", "EOF"};
        QTest::newRow("song")
            << QStringLiteral("0#D7#Dbg#DTitle#DVerse 1\r\nLine#DA, B, C") + End << 5
            << QStringList{"0", "7", "bg", "Title", "Verse 1\r\nLine", "A, B, C", "EOF"};
        // With a #D inside the title, "Ages" takes the lyrics' place and the last two fields end
        // up together.
        QTest::newRow("#D in a title moves the later fields on")
            << QStringLiteral("0#D7#Dbg#DRock#DAges#DVerses#DA, B, C") + End << 5
            << QStringList{"0", "7", "bg", "Rock", "Ages", "Verses#DA, B, C", "EOF"};
        QTest::newRow("#D in the last field stays")
            << QStringLiteral("3#Dv.mp4#Dfile://x#Dy") + End << 2
            << QStringList{"3", "v.mp4", "file://x#Dy", "EOF"};
        QTest::newRow("empty song grid item")
            << QStringLiteral("0#D0#D#D#D#D ") + End << 5
            << QStringList{"0", "0", "", "", "", " ", "EOF"};
        QTest::newRow("empty last field") << QStringLiteral("2#Da#D") + End << 2 << QStringList{"2", "a", "", "EOF"};
        // "EOF" is shorter than the five-character ending, so the last field comes out empty.
        QTest::newRow("last field shorter than the ending") << QStringLiteral("2#Da#DEOF") << 2
                                                              << QStringList{"2", "a", "", "EOF"};
        QTest::newRow("too few separators") << QStringLiteral("2#Da.mp3") + End << 2
                                            << QStringList{"2", "a.mp3", "", "EOF"};
        // With no separator at all, the whole text is the first field and the rest are empty.
        QTest::newRow("no separator at all") << QStringLiteral("EOF") << 5
                                             << QStringList{"EOF", "", "", "", "", "", "EOF"};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(int, leading);
        QFETCH(QStringList, fields);
        QCOMPARE(show(ScheduleItem::split(text, leading)), show(fields));
    }

    void itemType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("type");
        QTest::newRow("song") << QStringLiteral("0#D1#D") << true << 0;
        QTest::newRow("action picture") << QStringLiteral("16#Dx") << true << 16;
        QTest::newRow("negative") << QStringLiteral("-1#Dx") << true << -1;
        QTest::newRow("no separator") << QStringLiteral("hello") << false << 0;
        QTest::newRow("bare EOF") << QStringLiteral("EOF") << false << 0;
        QTest::newRow("blank before the number") << QStringLiteral(" 2#Dx") << true << 2;
        QTest::newRow("empty type field") << QStringLiteral("#Dx") << false << 0;
        // 2147483648 is one more than the largest 32-bit int, so it does not parse.
        QTest::newRow("beyond 32 bits") << QStringLiteral("2147483648#D") << false << 0;
    }
    void itemType()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, type);
        // tryItemType gives no value wherever itemType throws ConversionError; a leading blank and
        // a negative number both parse.
        QCOMPARE(ScheduleItem::tryItemType(text).has_value(), valid);
        if (valid) {
            QCOMPARE(ScheduleItem::itemType(text), type);
        } else {
            QVERIFY_THROWS_EXCEPTION(plat::ConversionError, ScheduleItem::itemType(text));
        }
    }

    void caption_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        // For songs the caption is the title field, which ends at the first #D after it.
        QTest::newRow("song title") << QStringLiteral("0#D7#Dbg#DAbide#DV#DC") + End << "Abide";
        QTest::newRow("passage heading") << ScheduleItem::biblePassageItem("John Chapter 3", "16. x") << "John Chapter 3";
        QTest::newRow("title cut at #D") << QStringLiteral("0#D7#Dbg#DRock#DAges#DV#DC") + End << "Rock";
        QTest::newRow("audio file name") << ScheduleItem::fileItem(2, "a.mp3", "C:\\M") << "a.mp3";
        QTest::newRow("powerpoint file name") << ScheduleItem::fileItem(4, "p.pptx", "C:\\M") << "p.pptx";
        // Types 5 and 17 have no caption, while text with no type takes its first line, and a bare
        // EOF is its own caption.
        QTest::newRow("action picture, no caption") << QStringLiteral("5#Dx#Dy") + End << "";
        QTest::newRow("type 17, no caption") << QStringLiteral("17#Dx#Dy") + End << "";
        QTest::newRow("unparseable: its first line") << QStringLiteral("Some text\r\nmore") + End << "Some text";
        QTest::newRow("bare EOF") << QStringLiteral("EOF") << "EOF";
    }
    void caption()
    {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QCOMPARE(ScheduleItem::caption(text), caption);
    }
};

QTEST_GUILESS_MAIN(TestScheduleItem)
#include "tst_scheduleitem.moc"
