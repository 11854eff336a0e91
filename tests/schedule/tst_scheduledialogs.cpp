// The schedule-item dialog and the verse dialog, with the main window's "Shd Song" and the
// Bibles tab's double-click, on an installation made by the test.

#include "console/ScheduleItem.h"
#include "console/Startup.h"
#include "console/VLBGEditScr.h"
#include "console/VLEditSch.h"
#include "console/VLVerseSel.h"
#include "platform/data/connection.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/filelistbox.h"
#include "platform/ui/image.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "platform/ui/pagecontrol.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The ending of an item string. Rows built by hand here add it after their #D-separated fields,
// and Save always writes it.
const QString End = QStringLiteral("\r\nEOF");

// Everything runs in a single execute call, wrapped in BEGIN and COMMIT. rows must therefore be
// complete SQL statements, each ending in a semicolon, that fill the Bible, Book and Verse tables
// created here.
void makeBible(const QString &path, const QString &rows)
{
    plat::Connection c;
    c.params().set(QStringLiteral("DriverID"), QStringLiteral("SQLite"));
    c.params().set(QStringLiteral("Database"), path);
    c.execute(QStringLiteral("BEGIN;"
                             "CREATE TABLE Bible (BibleID INTEGER PRIMARY KEY, Description TEXT);"
                             "CREATE TABLE Book (BookID INTEGER, Description TEXT);"
                             "CREATE TABLE Verse (Bible INTEGER, Book INTEGER, Chapter INTEGER, Verse INTEGER,"
                             " Content TEXT);")
              + rows + QStringLiteral("COMMIT;"));
}

// Returns the SHA-256 of the file's bytes, or an empty array when the file cannot be opened.
// notABible compares the value before and after to show the file was not written.
QByteArray digest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                       : QByteArray();
}

// The dialog's fields as the controls show them after a showing, with the picture's state.
QStringList shown(TEditScheduleSong &d)
{
    // The order matches the test's expected column: Edit1, Memo1, Memo2, then "picture" or "none".
    return {d.Edit1->text(), d.Memo1->text(), d.Memo2->text(), d.Image1->hasPicture() ? "picture" : "none"};
}

void clickRow(plat::ListBox *list, int row)
{
    // The click lands at the centre of the row's rectangle in the viewport, so the list handles it
    // as a user's click.
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// A modal showing that the test works through: the form is shown (so that its show handler
// runs), driven by `steps`, then closed.
std::function<plat::ModalResult(plat::Form &)> showing(std::function<void()> steps)
{
    // The showing returns Cancel whatever steps did, so any change that should last must come from
    // the dialog's own actions inside steps. The form is shown before steps so its show handler
    // has run, and it is closed after them.
    return [steps = std::move(steps)](plat::Form &form) {
        form.show();
        steps();
        form.close();
        return plat::ModalResult::Cancel;
    };
}

} // namespace

class TestScheduleDialogs final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The Bibles folder inside the created resource folders. notABible expects each file put here
    // to appear in FileListBox4.
    QString m_bibles;
    // The path returned by writeApplicationData; cleanupTestCase removes this file after all
    // tests.
    QString m_packet;
    // init creates a new responder for each test. cleanup deletes it, once it is certain that no
    // queued answer was left unused.
    ScriptedResponder *m_answers = nullptr;

    QString bible(const QString &name) const { return m_bibles + QLatin1Char('/') + name; }
    plat::ListBox &schedule() { return *MainForm->ListBox1; }

    // Double-clicks a file of the Bibles tab; `steps` runs while the verse dialog is shown.
    void openBible(const QString &name, std::function<void()> steps = [] {})
    {
        // The answer is queued before the double-click, so it is waiting when the verse dialog
        // opens as a modal.
        m_answers->answerModal(showing(std::move(steps)));
        doubleClickBible(name);
    }

    void doubleClickBible(const QString &name)
    {
        plat::FileListBox &files = *MainForm->FileListBox4;
        // The row is found by the file's name; callers pass only names that initTestCase created
        // in the folder.
        const QRect rect = files.visualItemRect(files.item(files.items().indexOf(name)));
        QTest::mouseDClick(files.viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }

    QStringList books() const { return SelectVerse->ListBox1->items(); }
    QStringList chapters() const { return SelectVerse->ListBox2->items(); }
    void chooseBook(const QString &name) { clickRow(SelectVerse->ListBox1, books().indexOf(name)); }
    // Chapter n is row n - 1, which holds here because every chapter list starts at 1 with no
    // gaps.
    void chooseChapter(int n) { clickRow(SelectVerse->ListBox2, n - 1); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The test Bibles go into the Bibles subfolder of the created resource folders.
        const QString resources = TestInstallation::createResourceFolders(m_dir.filePath(QStringLiteral("res")));
        m_bibles = resources + QStringLiteral("/Bibles");
        // Books out of BookID order; "ALPHA" differs from "Alpha" only in case and has more
        // chapters; Beta has no rows for chapter 2; Empty has no verses.
        makeBible(bible(QStringLiteral("sample.db")),
                  QStringLiteral("INSERT INTO Bible VALUES (1, 'Sample');"
                                 "INSERT INTO Book VALUES (3, 'Beta'), (1, 'Alpha'), (4, 'Empty'), (2, 'ALPHA');"
                                 "INSERT INTO Verse VALUES (1, 1, 1, 2, 'Second'), (1, 1, 1, 1, 'First'),"
                                 " (1, 1, 2, 1, 'Again'), (1, 2, 1, 1, 'x'), (1, 2, 2, 1, 'y'), (1, 2, 3, 1, 'z'),"
                                 " (1, 3, 1, 1, 'Beta one'), (1, 3, 3, 10, 'Beta ten');"));
        // The second file's only book, Gamma, appears nowhere in sample.db, so switching files
        // must replace the whole book list.
        makeBible(bible(QStringLiteral("other.db")), QStringLiteral("INSERT INTO Bible VALUES (1, 'Other');"
                                                                    "INSERT INTO Book VALUES (1, 'Gamma');"
                                                                    "INSERT INTO Verse VALUES (1, 1, 1, 1, 'g');"));
        // A text file in the same folder, listed like the databases; notABible opens it.
        QFile text(bible(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a Bible at all\n") > 0);
        text.close();

        // The demo's King James Version, or one made by its tool.
        const QString kjv = bible(QStringLiteral("King James Version.db"));
        // The demo's Bible is copied when it exists. Otherwise, if /usr/lib/bible.data exists, the
        // VL_MAKE_KJV tool writes the file and has two minutes to finish. With neither,
        // kingJamesVersion is skipped.
        if (QFileInfo::exists(QStringLiteral(VL_DEMO_BIBLE))) {
            QVERIFY(QFile::copy(QStringLiteral(VL_DEMO_BIBLE), kjv));
        } else if (QFileInfo::exists(QStringLiteral("/usr/lib/bible.data"))) {
            QProcess tool;
            tool.start(QStringLiteral(VL_MAKE_KJV), {kjv});
            QVERIFY(tool.waitForFinished(120000) && tool.exitCode() == 0);
        }

        const QString data = m_dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(data));
        // The song database is made in data with PROGRAMDATA mapped to the resources folder and a
        // MainSys row. writeApplicationData then points the program at it.
        const QString connection =
            TestInstallation::createSongDatabase(data, {{QStringLiteral("PROGRAMDATA"), resources}},
                                                 QStringLiteral("INSERT INTO MainSys VALUES ('Song', 0)"));
        m_packet = TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, data);
    }

    void init()
    {
        // The responder is created before startVellora, so modals and messages raised during
        // startup are caught too.
        m_answers = new ScriptedResponder;
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        // Page index 1 is the tab whose file list the verse tests double-click.
        MainForm->PageControl1->setActivePageIndex(1); // "Bibles"
        // Starting the program must raise no message.
        QVERIFY(m_answers->messages.isEmpty());
    }

    void cleanup()
    {
        // The program is stopped first. Any answer that was queued but never used then fails the
        // test, and the failure lists those answers.
        stopVellora();
        QVERIFY2(m_answers->unanswered.isEmpty(), qPrintable(m_answers->unanswered.join(QLatin1Char('\n'))));
        delete m_answers;
        m_answers = nullptr;
    }

    void cleanupTestCase() { QFile::remove(m_packet); }

    // ---- The schedule-item dialog ----------------------------------------------------------

    void splitsAndKeeps_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("expected"); // Edit1, Memo1, Memo2, picture
        QTest::addColumn<QString>("saved");        // what Save without a change makes of it

        const QString song = ScheduleItem::songItem(12, QStringLiteral("SYSIMAGEImage2"), QStringLiteral("Abide"),
                                                    QStringLiteral("Verse 1\r\nAbide with me\r\n"),
                                                    QStringLiteral("H. F. Lyte, Hymns, L-1"));
        QTest::newRow("song") << song
                              << QStringList{"Abide", "Verse 1\r\nAbide with me\r\n", "H. F. Lyte, Hymns, L-1", "picture"}
                              << song;
        // The passage's heading fills both Edit1 and Memo2, and the item shows no picture.
        const QString passage = ScheduleItem::biblePassageItem(QStringLiteral("John Chapter 3"), QStringLiteral("16. For God"));
        QTest::newRow("passage") << passage << QStringList{"John Chapter 3", "16. For God", "John Chapter 3", "none"}
                                 << passage;
        // Only the first five separators count: the title's "#D" shifts the later fields.
        const QString shifted = QStringLiteral("0#D7#D #DA#Db#DVerse 1#DCopy") + End;
        // The six fields are 0, 7, a blank, A, b and then everything left, "Verse 1#DCopy", which
        // goes whole into Memo2.
        QTest::newRow("#D in the title") << shifted << QStringList{"A", "b", "Verse 1#DCopy", "none"} << shifted;
        // With a single separator the missing fields read as empty. Save writes all five
        // separators and the ending, so the item is padded.
        QTest::newRow("too few separators") << QStringLiteral("0#D7") + End << QStringList{"", "", "", "none"}
                                            << QStringLiteral("0#D7#D#D#D#D") + End;
        // The item has no \r\nEOF ending, and its last field EO is shorter than that ending. That
        // field shows empty, and Save writes the item with the full ending.
        QTest::newRow("shorter than its ending") << QStringLiteral("0#D7#D #DT#DV#DEO")
                                                 << QStringList{"T", "V", "", "none"}
                                                 << QStringLiteral("0#D7#D #DT#DV#D") + End;
        // An empty item gives empty controls. Save then writes empty first fields, all five
        // separators and the ending.
        QTest::newRow("empty") << QString() << QStringList{"", "", "", "none"} << QStringLiteral("#D#D#D#D#D") + End;
    }

    void splitsAndKeeps()
    {
        QFETCH(QString, item);
        QFETCH(QStringList, expected);
        QFETCH(QString, saved);
        // The same dialog object serves every data row, so each row sets its source before showing
        // it.
        TEditScheduleSong &d = *EditScheduleSong;
        d.SetSource(item);
        d.show();
        QCOMPARE(shown(d), expected);
        d.actExit->trigger();
        // After Exit the source must be exactly what was set, a malformed item included.
        QCOMPARE(d.GetSource(), item); // byte for byte after Exit

        d.show();
        // Save with no edits rebuilds the item from the controls, which turns a malformed item
        // into the saved column.
        d.actSave->trigger();
        QVERIFY(d.isVisible()); // Save leaves the dialog open
        QCOMPARE(d.GetSource(), saved);
        d.close();
    }

    void saveAndClear()
    {
        TEditScheduleSong &d = *EditScheduleSong;
        const QString item = ScheduleItem::songItem(5, QString(), QStringLiteral("Old"), QStringLiteral("Verse 1\r\nold"),
                                                    QStringLiteral("Someone, Somewhere, L"));
        d.SetSource(item);
        d.show();
        d.Edit1->setText(QStringLiteral("New"));
        // Line breaks typed as LF are stored as CRLF, as the expected item shows.
        d.Memo1->setPlainText(QStringLiteral("Verse 1\nnew\nlines"));
        d.actSave->trigger();
        QCOMPARE(d.GetSource(), ScheduleItem::songItem(5, QString(), QStringLiteral("New"),
                                                       QStringLiteral("Verse 1\r\nnew\r\nlines"),
                                                       QStringLiteral("Someone, Somewhere, L")));

        // Clear empties the controls only; the item follows with the next Save.
        const QString saved = d.GetSource();
        // Clear empties the controls only; GetSource still returns the item as last saved.
        d.actClear->trigger();
        QCOMPARE(shown(d), (QStringList{"", "", "", "none"}));
        QCOMPARE(d.GetSource(), saved);
        d.actSave->trigger();
        // Save after Clear keeps the first two fields, 0 and 5, and writes every later field
        // empty, the background included.
        QCOMPARE(d.GetSource(), QStringLiteral("0#D5#D#D#D#D") + End);
        d.close();
    }

    // The caller pattern on the background field: typed text waits for Save, a Save's texts
    // stay, and closing the background dialog without its Save changes nothing.
    void background()
    {
        TEditScheduleSong &d = *EditScheduleSong;
        // choose queues an answer for the background dialog and then opens that dialog with
        // Button3. The answer clicks image 1 to 9, triggers the dialog's Save if asked, and
        // returns Cancel either way.
        const auto choose = [&](int image, bool save) {
            m_answers->answerModal([=](plat::Form &) {
                // The nine image controls are indexed from 0, so image n is images[n - 1].
                plat::Image *images[] = {BackgroundEdit->Image1, BackgroundEdit->Image2, BackgroundEdit->Image3,
                                         BackgroundEdit->Image4, BackgroundEdit->Image5, BackgroundEdit->Image6,
                                         BackgroundEdit->Image7, BackgroundEdit->Image8, BackgroundEdit->Image9};
                BackgroundEdit->ImageClick(images[image - 1]);
                if (save)
                    BackgroundEdit->actSave->trigger();
                return plat::ModalResult::Cancel;
            });
            d.Button3->click();
        };
        const QString item = ScheduleItem::songItem(5, QStringLiteral("SYSIMAGEImage2"), QStringLiteral("Old"),
                                                    QStringLiteral("Verse 1"), QStringLiteral(" "));
        d.SetSource(item);
        d.show();
        d.Edit1->setText(QStringLiteral("Typed"));

        // Closing the background dialog without its Save leaves the item unchanged, and the typed
        // name stays out of it too.
        choose(4, false);
        QCOMPARE(d.GetSource(), item);

        // A background Save writes the new SYSIMAGE field into the item at once and keeps the
        // other fields as last saved. Typed therefore stays only in Edit1, while the picture
        // follows Image4.
        choose(4, true);
        QCOMPARE(d.GetSource(), ScheduleItem::songItem(5, QStringLiteral("SYSIMAGEImage4"), QStringLiteral("Old"),
                                                       QStringLiteral("Verse 1"), QStringLiteral(" ")));
        QCOMPARE(d.Image1->picture(), BackgroundEdit->Image4->picture());
        QCOMPARE(d.Edit1->text(), QStringLiteral("Typed"));

        // After the dialog's own Save, Typed is part of the item. Typed again, entered later, is
        // not, yet the next background Save still replaces the image field.
        d.actSave->trigger();
        d.Edit1->setText(QStringLiteral("Typed again"));
        choose(7, true);
        QCOMPARE(d.GetSource(), ScheduleItem::songItem(5, QStringLiteral("SYSIMAGEImage7"), QStringLiteral("Typed"),
                                                       QStringLiteral("Verse 1"), QStringLiteral(" ")));
        d.close();

        // A passage: its heading in "Name" and "Copyright", and the single blank replaced.
        const QString passage = ScheduleItem::biblePassageItem(QStringLiteral("Psalms Chapter 23"), QStringLiteral("1. The"));
        d.SetSource(passage);
        d.show();
        // For a passage the dialog fills Edit1 and Memo2 from the heading and shows no picture.
        QCOMPARE(shown(d), (QStringList{"Psalms Chapter 23", "1. The", "Psalms Chapter 23", "none"}));
        choose(9, true);
        // The expected item is the passage with its blank image field, written "#D #D", replaced;
        // this shows that nothing else in the item changed.
        QCOMPARE(d.GetSource(), QString(passage).replace(QStringLiteral("#D #D"), QStringLiteral("#DSYSIMAGEImage9#D")));
        d.close();
    }

    // ---- "Shd Song" --------------------------------------------------------------------------

    void shdSong_data()
    {
        QTest::addColumn<int>("row"); // -1: nothing selected
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("error");

        // Each row is an index into the list that shdSong builds: song and passage open the
        // dialog, the three file items do not, and row 5 raises one message.
        QTest::newRow("song") << 0 << true << false;
        QTest::newRow("passage") << 1 << true << false;
        QTest::newRow("audio") << 2 << false << false;
        QTest::newRow("video") << 3 << false << false;
        QTest::newRow("presentation") << 4 << false << false;
        QTest::newRow("type is no integer") << 5 << false << true;
        QTest::newRow("nothing selected") << -1 << false << false;
    }

    void shdSong()
    {
        QFETCH(int, row);
        QFETCH(bool, opens);
        QFETCH(bool, error);
        // The rows are in data-row order. Row 5 starts with x, which cannot be read as the type
        // integer.
        const QStringList rows{
            ScheduleItem::songItem(3, QStringLiteral("SYSIMAGEImage1"), QStringLiteral("Amazing Grace"),
                                   QStringLiteral("Verse 1\r\nAmazing grace"), QStringLiteral(" ")),
            ScheduleItem::biblePassageItem(QStringLiteral("John Chapter 3"), QStringLiteral("16. For God")),
            ScheduleItem::fileItem(ScheduleItem::Audio, QStringLiteral("a.mp3"), QStringLiteral("/res")),
            ScheduleItem::fileItem(ScheduleItem::Video, QStringLiteral("v.mp4"), QStringLiteral("/res")),
            ScheduleItem::fileItem(ScheduleItem::PowerPoint, QStringLiteral("p.pptx"), QStringLiteral("/res")),
            QStringLiteral("x#DNot a type") + End,
        };
        schedule().setItems(rows);
        // For the nothing-selected row, index -1 leaves no row selected.
        schedule().setItemIndex(row);
        if (error)
            m_answers->answerMessage(plat::ModalResult::Ok);
        if (opens) {
            // The modal saves Edited into Edit1 and only then types into Memo1. Only the saved
            // edit may reach the schedule list.
            m_answers->answerModal(showing([] {
                EditScheduleSong->Edit1->setText(QStringLiteral("Edited"));
                EditScheduleSong->actSave->trigger();
                EditScheduleSong->Memo1->setPlainText(QStringLiteral("typed after the Save"));
            }));
        }
        MainForm->actEdsch->trigger();

        QCOMPARE(m_answers->modalForms, opens ? QStringList{"EditScheduleSong"} : QStringList{});
        QCOMPARE(m_answers->messageTexts(),
                 error ? QStringList{"'x' is not a valid integer value"} : QStringList{});
        QStringList expected = rows;
        if (opens) {
            // The expected entry keeps the first six fields of the original and changes only field
            // 3, the one Edit1 shows, to Edited; join rebuilds the item string.
            QStringList f = ScheduleItem::split(rows.at(row), 5).mid(0, 6);
            f[3] = QStringLiteral("Edited");
            expected[row] = ScheduleItem::join(f);
        }
        QCOMPARE(schedule().items(), expected);
        // The selection stays on the row that was edited, or on none.
        QCOMPARE(schedule().selectedIndex(), row);
    }

    // Closed with Exit, the entry stays identical.
    void shdSongExit()
    {
        const QString item = ScheduleItem::songItem(3, QString(), QStringLiteral("Be Still"),
                                                    QStringLiteral("Verse 1\nBe still"), QStringLiteral(" "));
        schedule().setItems({item});
        schedule().setItemIndex(0);
        // Only typing happens; Save is never triggered, so the schedule entry must come back
        // unchanged.
        m_answers->answerModal(showing([] { EditScheduleSong->Edit1->setText(QStringLiteral("typed")); }));
        MainForm->actEdsch->trigger();
        QCOMPARE(schedule().items(), QStringList{item});
    }

    // ---- The verse dialog --------------------------------------------------------------------

    void booksChaptersAndVerses()
    {
        QStringList seen;
        openBible(QStringLiteral("sample.db"), [&] {
            // The books are captured as the dialog opens, before any click, so their order can be
            // checked after the dialog closes.
            seen = books();
            // The first book equal without regard to case: "ALPHA" lists Alpha's two chapters.
            chooseBook(QStringLiteral("ALPHA"));
            // ALPHA has chapters 1 to 3 in the file, yet only Alpha's two chapters are listed.
            QCOMPARE(chapters(), (QStringList{"1", "2"}));
            QVERIFY(SelectVerse->Memo1->text().isEmpty());
            // Verses come in verse order even though 2 was inserted before 1. Each shows as "n.
            // text", they are joined by CRLF, and the cursor sits at the start.
            chooseChapter(1);
            QCOMPARE(SelectVerse->Memo1->text(), QStringLiteral("1. First\r\n2. Second"));
            QCOMPARE(SelectVerse->Memo1->textCursor().position(), 0);
            // The heading uses the book name as it was clicked, ALPHA, and not the name of the
            // book whose chapters are listed.
            QCOMPARE(SelectVerse->Edit1->text(), QStringLiteral("ALPHA Chapter 1"));

            // A book without verses empties the chapters and leaves verses and heading alone.
            chooseBook(QStringLiteral("Empty"));
            // Choosing Empty clears the chapter list.
            QCOMPARE(chapters(), QStringList{});
            QCOMPARE(SelectVerse->Memo1->text(), QStringLiteral("1. First\r\n2. Second"));
            QCOMPARE(SelectVerse->Edit1->text(), QStringLiteral("ALPHA Chapter 1"));

            // A chapter without rows leaves no verses but still sets the heading.
            chooseBook(QStringLiteral("Beta"));
            // Beta's chapters are listed from 1 to 3, though Beta has no verse in chapter 2.
            QCOMPARE(chapters(), (QStringList{"1", "2", "3"}));
            // Chapter 3 holds only verse 10, which keeps its own number.
            chooseChapter(3);
            QCOMPARE(SelectVerse->Memo1->text(), QStringLiteral("10. Beta ten"));
            chooseChapter(2);
            QCOMPARE(SelectVerse->Memo1->text(), QString());
            QCOMPARE(SelectVerse->Edit1->text(), QStringLiteral("Beta Chapter 2"));
            // Memo2 gets text here so the later openings can show that it keeps it.
            SelectVerse->Memo2->setPlainText(QStringLiteral("kept"));
        });
        // The books are listed in BookID order, 1 to 4, not in insertion or name order.
        QCOMPARE(seen, (QStringList{"Alpha", "ALPHA", "Beta", "Empty"}));

        // Opened again, each book once; the rest of the dialog as it was.
        openBible(QStringLiteral("sample.db"), [&] { seen = books(); });
        // A second opening of the same file must not list any book twice.
        QCOMPARE(seen, (QStringList{"Alpha", "ALPHA", "Beta", "Empty"}));

        // Another file: its books only, no book selected, so a chapter click does nothing.
        openBible(QStringLiteral("other.db"), [&] {
            seen = books();
            // The chapter list is still Beta's three chapters from the earlier opening. With no
            // book selected, clicking chapter 1 changes neither the heading nor Memo2.
            QCOMPARE(chapters(), (QStringList{"1", "2", "3"}));
            chooseChapter(1);
            QCOMPARE(SelectVerse->Edit1->text(), QStringLiteral("Beta Chapter 2"));
            QCOMPARE(SelectVerse->Memo2->text(), QStringLiteral("kept"));
        });
        QCOMPARE(seen, QStringList{"Gamma"});
        QVERIFY(m_answers->messages.isEmpty());
    }

    void nothingToOpen()
    {
        // No file selected.
        MainForm->FileListBox4->setItemIndex(-1);
        // The double-click handler is called directly with no row selected.
        MainForm->FileListBox4DblClick();

        // An empty Bibles folder.
        const QString empty = m_dir.filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(empty));
        // Pointing the list at an empty folder leaves it with no items, so the handler has nothing
        // to open.
        MainForm->FileListBox4->setDirectory(empty);
        QCOMPARE(MainForm->FileListBox4->itemCount(), 0);
        MainForm->FileListBox4DblClick();
        QCOMPARE(m_answers->modalForms, QStringList{});
        QVERIFY(m_answers->messages.isEmpty());
    }

    void notABible()
    {
        const QString path = bible(QStringLiteral("notes.txt"));
        const QByteArray before = digest(path);
        // Exactly one message is expected, and it is answered Ok before the double-click.
        m_answers->answerMessage(plat::ModalResult::Ok);
        doubleClickBible(QStringLiteral("notes.txt"));
        QCOMPARE(m_answers->modalForms, QStringList{});
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(digest(path), before);
        // SQLite leaves a -journal file beside a database that is being written; none may remain
        // here.
        QVERIFY(!QFileInfo::exists(path + QStringLiteral("-journal")));
        // The list must still show every file in the folder, notes.txt included.
        QCOMPARE(QDir(m_bibles).entryList(QDir::Files).size(), MainForm->FileListBox4->itemCount());
    }

    void kingJamesVersion()
    {
        if (!QFileInfo::exists(bible(QStringLiteral("King James Version.db"))))
            QSKIP("no demo installation and bible-kjv-text is not installed");
        // One item is put in the list first, so mid(1) compares only the passages added after it.
        schedule().setItems({ScheduleItem::songItem(1, QString(), QStringLiteral("First"), QString(), QString())});
        QStringList lines;
        openBible(QStringLiteral("King James Version.db"), [&] {
            chooseBook(QStringLiteral("John"));
            QCOMPARE(chapters().size(), 21);
            chooseChapter(3);
            // Verses start at 1, so lines.at(15) is verse 16.
            lines = SelectVerse->Memo1->toPlainText().split(QLatin1Char('\n'));
            QCOMPARE(SelectVerse->Edit1->text(), QStringLiteral("John Chapter 3"));
            SelectVerse->Memo2->setPlainText(lines.at(15));
            // Two clicks add the same passage twice, and the dialog stays open after each.
            SelectVerse->Button3->click();
            SelectVerse->Button3->click();
            QVERIFY(SelectVerse->isVisible()); // the dialog stays open

            // Empty texts are added too.
            SelectVerse->Edit1->clear();
            // With Edit1 and Memo2 both cleared, the third click adds a passage whose heading and
            // text are empty.
            SelectVerse->Memo2->clear();
            SelectVerse->Button3->click();
        });
        // Chapter 3 of John gives 36 lines here, one per verse.
        QCOMPARE(lines.size(), 36);
        QVERIFY2(lines.at(15).startsWith(QLatin1String("16. For God so loved the world")), qPrintable(lines.at(15)));
        const QString passage = ScheduleItem::biblePassageItem(QStringLiteral("John Chapter 3"), lines.at(15));
        // The passages follow the first item in the order of the clicks.
        QCOMPARE(schedule().items().mid(1), (QStringList{passage, passage, ScheduleItem::biblePassageItem({}, {})}));
    }
};

VELLORA_TEST_MAIN(TestScheduleDialogs)

#include "tst_scheduledialogs.moc"
