/*
 * Drives the new-song dialog, which each test creates fresh and publishes through the global
 * NewSongScreen so that TMainForm's actions reach it. Tests that store songs create a SongLibrary
 * for DM1; tests that only look at the fields need no database. Pasting reads the system
 * clipboard, so these tests overwrite what it held. A RecordingOpener collects the targets actCCLI
 * hands to the desktop instead of opening them. desktopTargets calls plat::Desktop::classify
 * directly to pin which targets count as a web address, a program or nothing.
 */
#include "songlibrary.h"

#include "console/VLMForm.h"
#include "console/VLNewSong.h"
#include "database/VLData.h"
#include "platform/data/query.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/controls.h"
#include "platform/ui/desktop.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"
#include "platform/ui/splitviewframe.h"
#include "resources/vlresources.h"
#include "tests/support/scriptedresponder.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The desktop's opener, recording instead of starting anything.
class RecordingOpener final : public plat::DesktopOpener
{
public:
    // The opener is installed for the lifetime of this object and removed in its destructor.
    // Copying is deleted so that two objects can't each remove it.
    RecordingOpener() { plat::Desktop::setOpener(this); }
    ~RecordingOpener() override { plat::Desktop::setOpener(nullptr); }
    RecordingOpener(const RecordingOpener &) = delete;
    RecordingOpener &operator=(const RecordingOpener &) = delete;
    void open(const QString &target) override { targets << target; }
    QStringList targets;
};

const QString Sheet = QStringLiteral("Amazing Grace\r\nVerse 1\r\nAmazing grace how\u00A0sweet\r\n\r\nChorus\r\nMy chains are gone\r\n"
                                     "CCLI Song # 4768151\r\nJohn Newton\r\n\u00A9 2006 sixsteps Music\r\nCCLI Licence # 1234567\r\n");

} // namespace

// The new-song dialog: its frame and fields, "Paste CCLI" from the real clipboard, "Save",
// Clone, "CCLI", and the main window's actions that open it.
class TestNewSong final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedResponder> m_answers;
    std::unique_ptr<TNewSongScreen> m_dialog;

    TNewSongScreen &dlg() { return *m_dialog; }

    QStringList fields()
    {
        return {dlg().Edit1->text(), dlg().Edit2->text(), dlg().Edit3->text(), visibleBreaks(dlg().Memo2->text()),
                dlg().Edit4->text(), visibleBreaks(dlg().Memo1->text())};
    }

    // Puts the same text in all six fields, so a test can see which fields an action keeps and
    // which it replaces.
    void fill(const QString &text)
    {
        for (plat::Edit *e : {dlg().Edit1, dlg().Edit2, dlg().Edit3, dlg().Edit4})
            e->setText(text);
        dlg().Memo1->setText(text);
        dlg().Memo2->setText(text);
    }

private Q_SLOTS:
    void initTestCase() { vlInitResources(); }

    // NewSongScreen points at the new dialog for TMainForm's actions; cleanup clears it before the
    // dialog is freed.
    void init()
    {
        m_answers = std::make_unique<ScriptedResponder>();
        m_dialog = std::make_unique<TNewSongScreen>();
        NewSongScreen = m_dialog.get();
    }

    void cleanup()
    {
        NewSongScreen = nullptr;
        m_dialog.reset();
        m_answers.reset();
    }

    // Each side-bar button is read through its action as "objectName text imageIndex [hint]",
    // which pins order, captions, image indexes and hints; actSave, for example, reads "actSave
    // Save 16 [Save Song]".
    void frameAndFields()
    {
        QCOMPARE(dlg().caption(), QStringLiteral("New Song Screen"));
        QCOMPARE(dlg().size(), QSize(904, 347));
        // The side bar's buttons, top to bottom.
        const plat::CategoryButtons *bar = dlg().Frame->CategoryButtons1;
        QStringList buttons;
        for (int i = 0; i < bar->buttonCount(); ++i) {
            const auto *a = static_cast<const plat::Action *>(bar->button(i)->defaultAction());
            buttons << QStringLiteral("%1 %2 %3 [%4]").arg(a->objectName(), a->text()).arg(a->imageIndex()).arg(a->hint());
        }
        QCOMPARE(buttons, (QStringList{"actExit &Exit 0 [Exit|Exit Application]", "actCCLI CCLI 4 []",
                                       "actPaste Paste CCLI 3 []", "actClear Clear 13 []", "actSave Save 16 [Save Song]"}));

        // Top to bottom in the left pane, each named by its label; the verses fill the rest.
        dlg().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg()));
        QStringList order;
        int top = -1;
        // Each field must lie lower than the one before and be a child of Panel2.
        for (QWidget *w : std::initializer_list<QWidget *>{dlg().Edit1, dlg().Edit2, dlg().Edit3, dlg().Memo2, dlg().Edit4}) {
            QVERIFY(w->y() > top);
            top = w->y();
            QCOMPARE(w->parentWidget(), static_cast<QWidget *>(dlg().Panel2));
            order << w->accessibleName();
        }
        QCOMPARE(order, (QStringList{"Song Name", "Song Label", "Author", "Copyright", "Licence"}));
        QCOMPARE(dlg().Memo2->height(), 95);
        QCOMPARE(dlg().Panel2->width(), 380);
        QVERIFY(dlg().Panel2->geometry().bottom() > dlg().Edit4->geometry().bottom());
        QCOMPARE(dlg().Memo1->geometry().left(), dlg().Panel2->geometry().right() + 1);
        QCOMPARE(dlg().Memo1->geometry().right(), dlg().width() - 1);
        QCOMPARE(dlg().Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        dlg().close();
    }

    // Showing the dialog focuses the name field but clears nothing: after Exit and a second show,
    // all six fields still read "kept".
    void showFocusesTheNameAndKeepsTheFields()
    {
        fill(QStringLiteral("kept"));
        dlg().show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg()));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dlg().Edit1));
        dlg().actExit->trigger();
        QVERIFY(!dlg().isVisible());
        dlg().show();
        QCOMPARE(fields(), QStringList(6, QStringLiteral("kept")));
        dlg().close();
    }

    void pasteReadsTheClipboard()
    {
        fill(QStringLiteral("old"));
        // Replaces whatever the system clipboard held.
        QGuiApplication::clipboard()->setText(Sheet);
        dlg().actPaste->trigger();
        QCOMPARE(fields(), (QStringList{"Amazing Grace", "CCLI Song # 4768151", "John Newton", "\u00A9 2006 sixsteps Music",
                                        "CCLI Licence # 1234567",
                                        "Verse 1\\r\\nAmazing grace how\u00A0sweet\\r\\n\\r\\nChorus\\r\\nMy chains are gone"}));

        // A clipboard without text reads as an empty text; the old fields go all the same.
        auto *picture = new QMimeData;
        picture->setImageData(QImage(2, 2, QImage::Format_RGB32));
        QGuiApplication::clipboard()->setMimeData(picture);
        dlg().actPaste->trigger();
        QCOMPARE(fields(), QStringList(6, QString()));
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    void clearEmptiesEveryField()
    {
        fill(QStringLiteral("x"));
        dlg().actClear->trigger();
        QCOMPARE(fields(), QStringList(6, QString()));
    }

    void saveInsertsNumberedSongs()
    {
        SongLibrary library;
        QGuiApplication::clipboard()->setText(Sheet);
        dlg().actPaste->trigger();
        dlg().actSave->trigger();
        dlg().actSave->trigger();
        const QString stored = QStringLiteral(
            "Amazing Grace|CCLI Song # 4768151|John Newton|CCLI Licence # 1234567|\u00A9 2006 sixsteps Music|"
            "Verse 1\\r\\nAmazing grace how\u00A0sweet\\r\\n\\r\\nChorus\\r\\nMy chains are gone|<null>");
        const QStringList songs = library.storedSongs();
        QCOMPARE(songs.mid(2), (QStringList{"3|" + stored, "4|" + stored}));
        QCOMPARE(library.storedCounter(), QStringLiteral("4"));
        QCOMPARE(m_answers->messageTexts(), QStringList());
        // The grid's set stands on the song saved last.
        QCOMPARE(DM1->SongQuery->state(), plat::DataSetState::Browse);
        QCOMPARE(DM1->SongQuery->fieldByName(QStringLiteral("ID")).asInteger(), 4);

        // Typed lines are joined with CR LF; empty fields are stored as empty texts.
        dlg().actClear->trigger();
        dlg().Memo2->setFocus();
        QTest::keyClicks(dlg().Memo2, QStringLiteral("one"));
        QTest::keyClick(dlg().Memo2, Qt::Key_Return);
        QTest::keyClicks(dlg().Memo2, QStringLiteral("two"));
        dlg().actSave->trigger();
        // Empty fields come back as nothing between the bars, not as <null>; the typed line break
        // is stored as CR LF.
        QCOMPARE(library.storedSongs().last(), QStringLiteral("5|||||one\\r\\ntwo||<null>"));
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // Song 2 is left in Edit with a changed Author. Saving must post that edit before inserting
    // song 3, so both are stored.
    void savePostsAPendingEditFirst()
    {
        SongLibrary library;
        plat::Query &songs = *DM1->SongQuery;
        QVERIFY(songs.locate(QStringLiteral("ID"), 2));
        songs.edit();
        songs.fieldByName(QStringLiteral("Author")).setAsString(QStringLiteral("H. F. Lyte"));
        dlg().Edit1->setText(QStringLiteral("New"));
        dlg().actSave->trigger();
        const QStringList stored = library.storedSongs();
        QCOMPARE(stored.at(1), QStringLiteral("2|Abide With Me|<null>|H. F. Lyte|<null>|<null>|Verse 1\\r\\nAbide with me|<null>"));
        QCOMPARE(stored.at(2), QStringLiteral("3|New||||||<null>"));
    }

    void failingSaveStoresNothing_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<QString>("message");
        QTest::newRow("no counter row") << true << "Unable to set New Record";
        QTest::newRow("no database") << false << "";
    }

    // A library with no counter row fails with "Unable to set New Record"; with no database the
    // text isn't checked. In both cases exactly one error is shown and the fields keep "kept".
    // With a library the set is back in Browse and still holds two songs.
    void failingSaveStoresNothing()
    {
        QFETCH(bool, database);
        QFETCH(QString, message);
        std::unique_ptr<SongLibrary> library;
        if (database) {
            library = std::make_unique<SongLibrary>(SongLibrary::DefaultSongs, std::nullopt);
        } else {
            DM1 = new TDM1;
            DM1->DataModuleCreate(); // no connection string: no database
        }
        fill(QStringLiteral("kept"));
        dlg().actSave->trigger();
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(m_answers->messages.first().type, plat::MsgType::Error);
        if (!message.isEmpty())
            QCOMPARE(m_answers->messages.first().text, message);
        QCOMPARE(fields(), QStringList(6, QStringLiteral("kept")));
        if (library) {
            QCOMPARE(DM1->SongQuery->state(), plat::DataSetState::Browse);
            QCOMPARE(library->storedSongs().size(), 2);
        } else {
            delete DM1;
            DM1 = nullptr;
        }
    }

    // actClone loads the current song into the dialog, adds " - Copy" to its name and shows the
    // dialog modally. The scripted answer closes it, and the save afterwards stores the copy as ID
    // 3.
    void cloneCopiesTheCurrentSong()
    {
        SongLibrary library;
        TMainForm main;
        QVERIFY(DM1->SongQuery->locate(QStringLiteral("ID"), 1));
        m_answers->answerModal([](plat::Form &) { return plat::ModalResult::Cancel; });
        main.actClone->trigger();
        QCOMPARE(m_answers->modalForms, QStringList{QStringLiteral("NewSongScreen")});
        QCOMPARE(fields(), (QStringList{"Be Still - Copy", "CCLI Song # 1", "Katharina von Schlegel", "Public Domain",
                                        "CCLI Licence # 7", "Verse 1\\r\\nBe still my soul"}));
        dlg().actSave->trigger();
        QCOMPARE(library.storedSongs().last(),
                 QStringLiteral("3|Be Still - Copy|CCLI Song # 1|Katharina von Schlegel|CCLI Licence # 7|Public Domain|"
                                "Verse 1\\r\\nBe still my soul|<null>"));

        // "New Song" shows the dialog as it was left.
        m_answers->answerModal([](plat::Form &) { return plat::ModalResult::Cancel; });
        // actNew opens the same dialog without clearing it, so the cloned name is still there.
        main.actNew->trigger();
        QCOMPARE(dlg().Edit1->text(), QStringLiteral("Be Still - Copy"));
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // LoadCurrent reads the current row into the fields. The save must store the lone CR, lone LF
    // and special characters as read, the name only gaining " - Copy".
    void cloneOfAStoredTextKeepsItByteForByte()
    {
        SongLibrary library(QStringLiteral("INSERT INTO Songs (ID, Name, Verses, Copyright) VALUES "
                                           "(1, 'Odd', 'Verse 1\nlone\rbreaks\u00A0and\u2028separators\r\n', 'a\nb');"));
        dlg().LoadCurrent();
        dlg().actSave->trigger();
        QCOMPARE(library.storedSongs().last(),
                 QStringLiteral("3|Odd - Copy||||a\\nb|Verse 1\\nlone\\rbreaks\u00A0and\u2028separators\\r\\n|<null>"));
    }

    // A title longer than a line edit's usual limit is cloned whole, " - Copy" included.
    void cloneOfALongTitleKeepsItWhole()
    {
        // 40000 characters is more than QLineEdit's default maxLength of 32767. Edit1 must hold
        // 40007 characters: the title plus the seven of " - Copy".
        const QString title(40000, QLatin1Char('t'));
        SongLibrary library(QStringLiteral("INSERT INTO Songs (ID, Name) VALUES (1, '%1');").arg(title));
        dlg().LoadCurrent();
        QCOMPARE(dlg().Edit1->text().size(), title.size() + 7);
        dlg().actSave->trigger();
        QCOMPARE(library.storedSongs().last().section(QLatin1Char('|'), 0, 1), QStringLiteral("3|%1 - Copy").arg(title));
    }

    // An empty SQL text gives a library without songs, so LoadCurrent yields " - Copy" alone and
    // empties the other fields.
    void cloneWithoutASong()
    {
        {
            SongLibrary empty{QString()};
            fill(QStringLiteral("old"));
            dlg().LoadCurrent();
            QCOMPARE(fields(), (QStringList{" - Copy", "", "", "", "", ""}));
        }

        // No database: the error is reported, the fields stay and the dialog does not show.
        DM1 = new TDM1;
        DM1->DataModuleCreate();
        TMainForm main;
        fill(QStringLiteral("old"));
        main.actClone->trigger();
        QCOMPARE(m_answers->messages.size(), 1);
        QCOMPARE(m_answers->modalForms, QStringList());
        QCOMPARE(fields(), QStringList(6, QStringLiteral("old")));
        delete DM1;
        DM1 = nullptr;
    }

    void ccliOpensTheStoredTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("web address") << "https://songselect.example.org/?q=a b&x=\"1\"";
        QTest::newRow("program path") << "C:\\Program Files\\Reader\\reader.exe";
        QTest::newRow("empty") << "";
    }

    // Whatever target DM1 stores, the empty one included, actCCLI passes it unchanged to the
    // opener exactly once and shows no message.
    void ccliOpensTheStoredTarget()
    {
        QFETCH(QString, target);
        RecordingOpener opener;
        SongLibrary library;
        DM1->SetCCLIforEdge(target);
        dlg().actCCLI->trigger();
        QCOMPARE(opener.targets, QStringList{target});
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // Only http or https addresses, in any letter case, and an existing file the owner may execute
    // are accepted. Other schemes, a plain document, a folder, a Windows path that doesn't exist,
    // a bare host name and an empty string give Nothing. The program's path written with
    // backslashes still gives Program.
    void desktopTargets()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("reader"));
        const QString document = dir.filePath(QStringLiteral("notes.txt"));
        for (const QString &path : {program, document}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Both files get content, and only the program is then made executable, so the
            // document differs from it by permission alone.
            f.write("#!/bin/sh\n");
        }
        QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        using plat::Desktop::TargetKind;
        const QList<std::pair<QString, TargetKind>> cases{
            {QStringLiteral("https://example.org/a b"), TargetKind::WebAddress},
            {QStringLiteral("HTTP://example.org"), TargetKind::WebAddress},
            {QStringLiteral("mailto:office@example.org"), TargetKind::Nothing},
            {QStringLiteral("file:///srv/x"), TargetKind::Nothing},
            {QStringLiteral("smb://server/share/x.exe"), TargetKind::Nothing},
            {QStringLiteral("javascript:alert(1)"), TargetKind::Nothing},
            {program, TargetKind::Program},
            {QString(program).replace(QLatin1Char('/'), QLatin1Char('\\')), TargetKind::Program},
            {document, TargetKind::Nothing},
            {dir.path(), TargetKind::Nothing},
            {QStringLiteral("C:\\Program Files\\reader.exe"), TargetKind::Nothing},
            {QStringLiteral("www.example.org"), TargetKind::Nothing},
            {QStringLiteral("1http://x"), TargetKind::Nothing},
            {QString(), TargetKind::Nothing},
        };
        for (const auto &[target, kind] : cases)
            QVERIFY2(plat::Desktop::classify(target) == kind, qPrintable(target));
    }
};

// Same set-up as the editor's test: offscreen unless a platform is named, and the application
// created before the test object.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    TestNewSong test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_newsong.moc"
