/*
 * Tests the quick-setup box: its layout, the start values FormCreate loads from the data module,
 * and how GetCopyrightSize turns the tick and the size text into the size in effect. It also tests
 * OK's check of the entry and Make Default's write to the database. Tests that need stored values
 * build a numbered database folder with newDatabase and hand it to createDataModule, and cleanup
 * destroys the module after each test. Stored values are read back with storedReference only after
 * destroyDataModule has let go of the database.
 */
#include "songdatabase.h"

#include "console/VLQSet.h"
#include "database/VLData.h"
#include "platform/ui/application.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/panel.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using RefRows = QList<QPair<QString, QString>>;

// The quick-setup box: the size in effect, OK and "Make Default".
class TestQuickSetup final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the folders newDatabase makes, so each call within one run gets its own subfolder:
    // 1, 2, 3 and so on.
    int m_dbCount = 0;

    // A fresh database folder for each test.
    QString newDatabase(const RefRows &refRows, QString *folder = nullptr)
    {
        // Pre-increment, so the first folder is "1" and no two calls share a name.
        const QString dir = m_dir.filePath(QString::number(++m_dbCount));
        QDir().mkpath(dir);
        if (folder)
            *folder = dir;
        // refRows are name and value pairs for reference rows, such as SHOWCR and CRSIZE below. An
        // empty list leaves both rows out.
        return makeSongDatabase(dir, refRows);
    }

private Q_SLOTS:
    void cleanup() { destroyDataModule(); }

    void layout()
    {
        TQuickSetup box;
        QCOMPARE(box.caption(), QStringLiteral("Setup"));
        QCOMPARE(box.size(), QSize(237, 161));
        QVERIFY(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(box.Panel1->height(), 31);
        QCOMPARE(box.Label2->text(), QStringLiteral("Quick Setup"));
        QVERIFY(box.Label2->font().bold());
        QCOMPARE(box.CheckBox1->text(), QStringLiteral("Show Copyright"));
        QCOMPARE(box.CheckBox1->captionSide(), plat::CheckBox::CaptionSide::Left);
        QCOMPARE(box.Label1->text(), QStringLiteral("Copyright Font Size"));
        QCOMPARE(box.Edit1->width(), 59);
        QCOMPARE(box.BitBtn2->text(), QStringLiteral("Make Default"));
        QCOMPARE(box.BitBtn1->text(), QStringLiteral("OK"));
        // Make Default sits to the left of OK.
        QVERIFY(box.BitBtn2->x() < box.BitBtn1->x());
    }

    void startValues_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<RefRows>("rows");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("size");
        // With no database the box starts unticked with "0". A database missing both rows starts
        // ticked with "12". A stored "FALSE" and " 8 " start unticked with "8", so the stored size
        // reaches the edit trimmed.
        QTest::newRow("no database") << false << RefRows{} << false << "0";
        QTest::newRow("rows missing") << true << RefRows{} << true << "12";
        QTest::newRow("stored off and 8") << true << RefRows{{"SHOWCR", "FALSE"}, {"CRSIZE", " 8 "}} << false << "8";
    }

    void startValues()
    {
        QFETCH(bool, database);
        QFETCH(RefRows, rows);
        QFETCH(bool, ticked);
        QFETCH(QString, size);
        ScriptedResponder answers;
        // An empty path gives a module with no database.
        createDataModule(database ? newDatabase(rows) : QString());
        TQuickSetup box;
        // FormCreate is called directly to load the start values into the tick box and the edit.
        box.FormCreate();
        QCOMPARE(box.CheckBox1->isChecked(), ticked);
        QCOMPARE(box.Edit1->text(), size);
        QCOMPARE(answers.messageTexts(), QStringList());
    }

    void sizeInEffect_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message");
        // A tick gives the parsed number, including 0 and negatives; no tick gives 0. A leading
        // blank parses (" 7" gives 7), but a trailing blank does not ("7 " reports "7  is not an
        // integer value..."). "abc" is reported even without a tick, so the text is parsed
        // whatever the tick.
        QTest::newRow("ticked 12") << true << "12" << 12 << "";
        QTest::newRow("clear 12") << false << "12" << 0 << "";
        QTest::newRow("ticked 0") << true << "0" << 0 << "";
        QTest::newRow("ticked negative") << true << "-3" << -3 << "";
        QTest::newRow("ticked leading blank") << true << " 7" << 7 << "";
        QTest::newRow("ticked trailing blank") << true << "7 " << 0 << "7  is not an integer value...";
        QTest::newRow("clear abc: still checked") << false << "abc" << 0 << "abc is not an integer value...";
        QTest::newRow("ticked empty") << true << "" << 0 << " is not an integer value...";
    }

    void sizeInEffect()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QString, message);
        ScriptedResponder answers;
        TQuickSetup box;
        box.CheckBox1->setChecked(ticked);
        box.Edit1->setText(text);
        // It is called twice to show that each call parses the text again and reports again.
        // Nothing is remembered between calls, and a bad text is not corrected.
        QCOMPARE(box.GetCopyrightSize(), size);
        QCOMPARE(box.GetCopyrightSize(), size);
        // A bad entry is reported at every call, in a plain box, and stays in the edit.
        const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message, message};
        QCOMPARE(answers.messageTexts(), expected);
        for (const plat::MessageRequest &m : answers.messages)
            QVERIFY(m.plain);
        QCOMPARE(box.Edit1->text(), text);
    }

    void okChecksTheEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        // On a bad entry, OK shows one message ending in "Reset to 0" and puts "0" in the edit.
        // Good entries, negative ones included, stay as typed. The modal result is Ok in every
        // row.
        QTest::newRow("12x") << "12x" << "12x is not an integer value...Reset to 0" << "0";
        QTest::newRow("empty") << "" << " is not an integer value...Reset to 0" << "0";
        QTest::newRow("15") << "15" << "" << "15";
        QTest::newRow("negative") << "-2" << "" << "-2";
    }

    void okChecksTheEntry()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, after);
        ScriptedResponder answers;
        TQuickSetup box;
        box.CheckBox1->setChecked(true);
        box.Edit1->setText(text);
        box.BitBtn1->click();
        QCOMPARE(answers.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(box.Edit1->text(), after);
        QCOMPARE(box.modalResult(), plat::ModalResult::Ok);
        if (!message.isEmpty()) {
            // After the reset, the ticked "0" parses to 0, so this call adds no message and the
            // count stays at one.
            QCOMPARE(box.GetCopyrightSize(), 0); // the line is now off
            QCOMPARE(answers.messages.size(), 1);
        }
    }

    // Make Default writes the box's current tick and size to the database, but DM1 keeps reporting
    // the start values (TRUE and 12). The box does not close.
    void makeDefaultStoresWithoutChangingTheStartValues()
    {
        ScriptedResponder answers;
        QString dir;
        createDataModule(newDatabase({{"SHOWCR", "TRUE"}, {"CRSIZE", "12"}}, &dir));
        TQuickSetup box;
        box.FormCreate();
        box.CheckBox1->setChecked(false);
        box.Edit1->setText(QStringLiteral("9"));
        box.BitBtn2->click();
        QCOMPARE(answers.messageTexts(), QStringList());
        QVERIFY(DM1->ShowCopyright());
        QCOMPARE(DM1->CopyrightSize(), 12);
        QVERIFY(!box.CheckBox1->isChecked());
        QCOMPARE(box.Edit1->text(), QStringLiteral("9"));
        QCOMPARE(box.GetCopyrightSize(), 0);
        QCOMPARE(box.modalResult(), plat::ModalResult::None); // the box stays open
        // storedReference reads the folder's database itself, so the module must let go of it
        // first.
        destroyDataModule(); // let go of the database
        QCOMPARE(storedReference(dir, QStringLiteral("SHOWCR")), QStringLiteral("FALSE"));
        QCOMPARE(storedReference(dir, QStringLiteral("CRSIZE")), QStringLiteral("9"));
    }

    void makeDefaultWithABadEntryStoresNothing()
    {
        ScriptedResponder answers;
        QString dir;
        createDataModule(newDatabase({{"SHOWCR", "TRUE"}, {"CRSIZE", "12"}}, &dir));
        TQuickSetup box;
        box.FormCreate();
        box.CheckBox1->setChecked(false);
        // "9 " with its trailing blank fails to parse. Neither row is written, not even SHOWCR,
        // although the tick changed.
        box.Edit1->setText(QStringLiteral("9 "));
        box.BitBtn2->click();
        QCOMPARE(answers.messageTexts(), QStringList{QStringLiteral("9  is not an integer value...")});
        QVERIFY(answers.messages.first().plain);
        QCOMPARE(box.Edit1->text(), QStringLiteral("9 "));
        destroyDataModule();
        QCOMPARE(storedReference(dir, QStringLiteral("SHOWCR")), QStringLiteral("TRUE"));
        QCOMPARE(storedReference(dir, QStringLiteral("CRSIZE")), QStringLiteral("12"));
    }

    void makeDefaultWithoutADatabaseReportsTheFailure()
    {
        createDataModule(QString());
        ScriptedResponder answers;
        TQuickSetup box;
        box.FormCreate();
        box.Edit1->setText(QStringLiteral("9"));
        box.BitBtn2->click();
        // Without a database the write fails: one Error message that is not plain. The edit keeps
        // "9" and the box stays open.
        QCOMPARE(answers.messages.size(), 1);
        QCOMPARE(answers.messages.first().type, plat::MsgType::Error);
        QVERIFY(!answers.messages.first().plain);
        QCOMPARE(box.Edit1->text(), QStringLiteral("9"));
        QCOMPARE(box.modalResult(), plat::ModalResult::None);
    }
};

VELLORA_TEST_MAIN(TestQuickSetup)

#include "tst_quicksetup.moc"
