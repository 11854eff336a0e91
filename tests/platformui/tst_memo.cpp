#include "platform/ui/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>

namespace {

// A line far beyond what is laid out in one piece, with a marker to place the caret at.
QString longLine(int markerAt)
{
    return QString(markerAt, QLatin1Char('a')) + QStringLiteral("MARK") + QString(30000 - markerAt, QLatin1Char('b'));
}

void caretBeforeMarker(plat::Memo &memo)
{
    QTextCursor found = memo.document()->find(QStringLiteral("MARK"));
    QVERIFY(!found.isNull());
    found.setPosition(found.selectionStart());
    memo.setTextCursor(found);
}

} // namespace

// A memo shows a very long line in pieces; what it gives back is still the text it was given,
// or the text as the operator edited it.
class TestMemo final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void givesBackWhatItWasGiven_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("long word") << QStringLiteral("Hallelujah").repeated(3000);
        QTest::newRow("between lines") << QStringLiteral("Verse 1\r\n") + longLine(15000) + QStringLiteral("\nend\r");
        QTest::newRow("spaces and no-break spaces")
            << QStringLiteral("Amen \u00a0\u2028").repeated(4000) + QStringLiteral("\r\n\r\n");
        QTest::newRow("accents") << QLatin1Char('a') + QString(20001, QChar(0x0301));
        QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(7001);
    }

    void givesBackWhatItWasGiven()
    {
        QFETCH(QString, text);
        for (const bool readOnly : {true, false}) {
            plat::Memo memo;
            memo.setReadOnly(readOnly);
            memo.setText(text);
            QCOMPARE(memo.text(), text);
            memo.selectAll();
            memo.copy();
            QCOMPARE(QApplication::clipboard()->text(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'));

            plat::Memo appended;
            appended.setReadOnly(readOnly);
            for (const QString &line : text.split(QStringLiteral("\r\n")))
                appended.appendLine(line);
            QCOMPARE(appended.text(), text);
        }
    }

    // Typing, Return, Backspace and Delete where a piece starts and inside one.
    void typingStoresExactlyWhatWasTyped_data()
    {
        QTest::addColumn<int>("markerAt");
        QTest::addColumn<int>("key"); // a character or a Qt::Key, negated for Left first
        QTest::addColumn<QString>("before"); // what replaces the text just before the marker
        QTest::addColumn<QString>("after"); // and what begins it then
        for (const int at : {15000, 15500}) {
            const QByteArray where = at == 15000 ? " at a piece's start" : " inside a piece";
            QTest::newRow("letter" + where) << at << int('x') << QStringLiteral("ax") << QStringLiteral("MARK");
            QTest::newRow("Return" + where) << at << int(Qt::Key_Return) << QStringLiteral("a\r\n")
                                            << QStringLiteral("MARK");
            QTest::newRow("Backspace" + where) << at << int(Qt::Key_Backspace) << QString() << QStringLiteral("MARK");
            // Left from a piece's start stays before the same character of the line.
            QTest::newRow("Left and Delete" + where) << at << -int(Qt::Key_Delete)
                                                     << (at == 15000 ? QStringLiteral("a") : QString())
                                                     << (at == 15000 ? QStringLiteral("ARK") : QStringLiteral("MARK"));
            QTest::newRow("Delete" + where) << at << int(Qt::Key_Delete) << QStringLiteral("a") << QStringLiteral("ARK");
        }
    }

    void typingStoresExactlyWhatWasTyped()
    {
        QFETCH(int, markerAt);
        QFETCH(int, key);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QString line = longLine(markerAt);
        plat::Memo memo;
        memo.setText(QStringLiteral("Verse 1\r\n") + line);
        caretBeforeMarker(memo);
        if (key < 0) { // the caret one place left first
            QTest::keyClick(&memo, Qt::Key_Left);
            key = -key;
        }
        if (key < 0x80)
            QTest::keyClick(&memo, char(key));
        else
            QTest::keyClick(&memo, Qt::Key(key));
        const QString expected = QStringLiteral("Verse 1\r\n") + line.first(markerAt - 1) + before + after
                                 + line.sliced(markerAt + 4);
        QCOMPARE(memo.text(), expected);

        // Each key again, then the operator's whole line replaced by a short one.
        QTest::keyClick(&memo, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&memo, Qt::Key_Return);
        QTest::keyClicks(&memo, QStringLiteral("yz"));
        QCOMPARE(memo.text(), expected + QStringLiteral("\r\nyz"));
        memo.selectAll();
        QTest::keyClicks(&memo, QStringLiteral("Amen"));
        QCOMPARE(memo.text(), QStringLiteral("Amen"));
    }

    // From inside the first piece of a line to inside a later one, and from a piece to the next line.
    void aSelectionAcrossPiecesIsReplacedWhole()
    {
        const QString line = longLine(15500);
        plat::Memo memo;
        memo.setText(QStringLiteral("Verse 1\r\n") + line + QStringLiteral("\r\nend"));
        QTextCursor selection = memo.document()->find(QStringLiteral("aaa"));
        selection.setPosition(selection.selectionStart() + 1);
        caretBeforeMarker(memo);
        selection.setPosition(memo.textCursor().position(), QTextCursor::KeepAnchor);
        memo.setTextCursor(selection);
        QTest::keyClicks(&memo, QStringLiteral("x"));
        QCOMPARE(memo.text(), QStringLiteral("Verse 1\r\nax") + line.sliced(15500) + QStringLiteral("\r\nend"));

        caretBeforeMarker(memo);
        selection = memo.textCursor();
        selection.setPosition(memo.document()->find(QStringLiteral("end")).selectionStart(), QTextCursor::KeepAnchor);
        memo.setTextCursor(selection);
        QTest::keyClicks(&memo, QStringLiteral("y"));
        QCOMPARE(memo.text(), QStringLiteral("Verse 1\r\naxyend"));
    }
};

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
