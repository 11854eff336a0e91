/*
 * Drives the song editor against a SongLibrary database. start() creates the library, which
 * creates DM1, then the background dialog and the editor, and binds the editor to DM1. cleanup()
 * frees them in reverse order. Dialogs and messages go through a ScriptedResponder, whose queued
 * answers act for the user: pickAndSave clicks a system image and saves inside the background
 * dialog. Checks read the screen, the state of DM1->SongQuery, and rows read back from the
 * database.
 */
#include "songlibrary.h"

#include "console/VLBGEditScr.h"
#include "console/VLEditSong.h"
#include "console/VLMForm.h"
#include "controls/DBANav.h"
#include "controls/Fldxedit.h"
#include "controls/MemoEdit.h"
#include "database/VLData.h"
#include "platform/data/query.h"
#include "platform/ui/action.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "resources/vlresources.h"
#include "tests/support/scriptedresponder.h"

#include <QTest>

#include <memory>

namespace {

// A fresh 3×3 image has its own cache key, so a later check can tell whether Image1 still holds it
// or was drawn again.
QImage marker()
{
    QImage image(3, 3, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    return image;
}

// The background dialog's answers: leave without "Save", or pick a system image and save.
plat::ModalResult leave(plat::Form &)
{
    return plat::ModalResult::Cancel;
}

// systemImage counts from 1 and must be 1 to 9: pickAndSave(2) clicks images[1], which is
// dialog.Image2. The dialog still returns Cancel, so any storing comes from actSave, not from the
// modal result.
std::function<plat::ModalResult(plat::Form &)> pickAndSave(int systemImage)
{
    return [systemImage](plat::Form &form) {
        auto &dialog = static_cast<TBackgroundEdit &>(form);
        plat::Image *images[] = {dialog.Image1, dialog.Image2, dialog.Image3, dialog.Image4, dialog.Image5,
                                 dialog.Image6, dialog.Image7, dialog.Image8, dialog.Image9};
        dialog.ImageClick(images[systemImage - 1]);
        dialog.actSave->trigger();
        return plat::ModalResult::Cancel;
    };
}

} // namespace

// The song editor: its controls on the song query, the background preview that follows the
// navigator, and the background it stores through the background dialog.
class TestEditSong final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScriptedResponder> m_answers;
    std::unique_ptr<SongLibrary> m_library;
    std::unique_ptr<TBackgroundEdit> m_background;
    std::unique_ptr<TEditSongScreen> m_editor;

    TEditSongScreen &ed() { return *m_editor; }
    plat::Query &songs() { return *DM1->SongQuery; }

    // DM1 must exist before the editor binds to it. BackgroundEdit points at the dialog while the
    // editor lives, and cleanup clears it before the dialog is freed.
    void start(const QString &songsSql = SongLibrary::DefaultSongs)
    {
        m_library = std::make_unique<SongLibrary>(songsSql);
        m_background = std::make_unique<TBackgroundEdit>();
        BackgroundEdit = m_background.get();
        m_background->FormCreate();
        m_editor = std::make_unique<TEditSongScreen>();
        ed().BindDataModule();
    }

    // Compares cache keys, so it is true only when Image1 holds the picture SystemPicture returns,
    // not merely one that looks the same.
    bool shows(int systemImage) const
    {
        return m_editor->Image1->picture().cacheKey() == TBackgroundEdit::SystemPicture(systemImage).cacheKey();
    }

private Q_SLOTS:
    void initTestCase() { vlInitResources(); }
    void init() { m_answers = std::make_unique<ScriptedResponder>(); }

    // Runs in the reverse order of start, ending with the library, whose destructor deletes DM1,
    // so nothing is freed while another object still points at it.
    void cleanup()
    {
        m_editor.reset();
        BackgroundEdit = nullptr;
        m_background.reset();
        m_library.reset();
        m_answers.reset();
    }

    // Walks the five field controls in screen order. Each must sit lower than the one before, be
    // bound to DM1->SongData and carry the listed label name, so a field that is moved or bound
    // elsewhere fails here.
    void controlsOnTheSongQuery()
    {
        start();
        QCOMPARE(ed().caption(), QStringLiteral("Edit Song Screen"));
        QCOMPARE(ed().size(), QSize(913, 481));
        ed().show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed()));
        QStringList order;
        int top = -1;
        const std::pair<QWidget *, plat::DataSource *> fields[] = {
            {ed().DBFieldEdit1, ed().DBFieldEdit1->dataSource()}, {ed().DBFieldEdit2, ed().DBFieldEdit2->dataSource()},
            {ed().DBFieldEdit3, ed().DBFieldEdit3->dataSource()}, {ed().DBMemoEdit1, ed().DBMemoEdit1->dataSource()},
            {ed().DBFieldEdit4, ed().DBFieldEdit4->dataSource()}};
        for (const auto &[w, source] : fields) {
            QVERIFY(w->y() > top);
            top = w->y();
            QCOMPARE(source, DM1->SongData);
            order << w->accessibleName();
        }
        QCOMPARE(order, (QStringList{"Song Name", "Song Label", "Author", "Copyright", "Licence"}));
        QCOMPARE((QStringList{ed().DBFieldEdit1->dataField(), ed().DBFieldEdit2->dataField(), ed().DBFieldEdit3->dataField(),
                              ed().DBMemoEdit1->dataField(), ed().DBFieldEdit4->dataField(), ed().DBMemoEdit2->dataField()}),
                 (QStringList{"Name", "Label", "Author", "Copyright", "Licence", "Verses"}));
        QCOMPARE(ed().DBMemoEdit1->height(), 110);
        QCOMPARE(ed().DBMemoEdit1->scrollBars(), plat::DBMemo::ScrollBars::Both);
        QCOMPARE(ed().DBMemoEdit2->scrollBars(), plat::DBMemo::ScrollBars::Both);
        QCOMPARE(ed().Image1->size(), QSize(255, 151));
        QVERIFY(ed().Image1->y() > ed().DBFieldEdit4->y());
        QVERIFY(ed().Button3->y() > ed().Image1->geometry().bottom());
        QVERIFY(ed().Button3->geometry().bottom() < ed().Panel2->height());
        QCOMPARE(ed().Button3->text(), QStringLiteral("Background"));
        // The verse memo fills the right side: it starts one pixel past Panel2's right edge and
        // ends on the window's last column.
        QCOMPARE(ed().DBMemoEdit2->geometry().right(), ed().width() - 1);
        QCOMPARE(ed().DBMemoEdit2->geometry().left(), ed().Panel2->geometry().right() + 1);
        ed().close();

        // Both the editor and the grid's set: what one changes the other shows.
        QCOMPARE(ed().DBFieldEdit1->text(), QStringLiteral("Abide With Me"));
        // The set opens on "Abide With Me" although its ID is 2, so nbNext reaches "Be Still", ID
        // 1.
        ed().DBNavigate1->BtnClick(nbNext);
        QCOMPARE(ed().DBFieldEdit3->text(), QStringLiteral("Katharina von Schlegel"));
        QCOMPARE(ed().DBMemoEdit2->text(), QStringLiteral("Verse 1\r\nBe still my soul"));
    }

    // Row 2 has a NULL Background, so the preview is empty; row 1 holds SYSIMAGEImage2, so it
    // shows system picture 2.
    void previewFollowsTheNavigatorMoves()
    {
        start();
        ed().FormShow(); // on "Abide With Me", without a background
        QVERIFY(!ed().Image1->hasPicture());
        ed().DBNavigate1->BtnClick(nbNext);
        QVERIFY(shows(2));

        // Edit, Post, Cancel and Delete leave the picture as it is.
        ed().Image1->setPicture(marker());
        const qint64 kept = ed().Image1->picture().cacheKey();
        ed().DBNavigate1->BtnClick(nbEdit);
        ed().DBNavigate1->BtnClick(nbCancel);
        QCOMPARE(ed().Image1->picture().cacheKey(), kept);

        // With two rows, nbLast lands on "Be Still" and nbFirst on "Abide With Me", and each move
        // draws the preview again.
        ed().DBNavigate1->BtnClick(nbPrior);
        QVERIFY(!ed().Image1->hasPicture());
        ed().DBNavigate1->BtnClick(nbLast);
        QVERIFY(shows(2));
        ed().DBNavigate1->BtnClick(nbFirst);
        QVERIFY(!ed().Image1->hasPicture());

        // A show renders again whatever the picture was.
        ed().Image1->setPicture(marker());
        ed().show();
        QVERIFY(!ed().Image1->hasPicture());
        ed().close();
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // Three rounds are queued in order: leave on song 1, save image 2 on song 1, which already
    // holds that reference, then leave on song 2. None of them may change a stored row or take the
    // set out of Browse.
    void backgroundStoresOnlyAChange()
    {
        start();
        QVERIFY(songs().locate(QStringLiteral("ID"), 1)); // SYSIMAGEImage2
        const QStringList before = m_library->storedSongs();

        // Closed without "Save", or the reference the song already has: nothing is stored.
        m_answers->answerModal(leave);
        m_answers->answerModal(pickAndSave(2));
        ed().Button3->click();
        ed().Button3->click();
        QVERIFY(songs().locate(QStringLiteral("ID"), 2)); // no background
        m_answers->answerModal(leave);
        ed().Button3->click();
        // modalForms records each shown dialog by name, so three entries show that every click
        // opened the dialog once.
        QCOMPARE(m_answers->modalForms, QStringList(3, QStringLiteral("BackgroundEdit")));
        QCOMPARE(songs().state(), plat::DataSetState::Browse);
        QCOMPARE(m_library->storedSongs(), before);
        QCOMPARE(m_answers->unanswered, QStringList());
    }

    // Typing into Author puts the set in Edit. Saving a background must post the typed author
    // together with the new reference in one stored row.
    void backgroundStoresThePendingEditToo()
    {
        start();
        QVERIFY(songs().locate(QStringLiteral("ID"), 2));
        ed().DBFieldEdit3->selectAll();
        QTest::keyClicks(ed().DBFieldEdit3, QStringLiteral("H. F. Lyte"));
        QCOMPARE(songs().state(), plat::DataSetState::Edit);

        m_answers->answerModal(pickAndSave(5));
        ed().Button3->click();
        QCOMPARE(songs().state(), plat::DataSetState::Browse);
        QCOMPARE(m_library->storedSongs().at(1),
                 QStringLiteral("2|Abide With Me|<null>|H. F. Lyte|<null>|<null>|Verse 1\\r\\nAbide with me|SYSIMAGEImage5"));
        QVERIFY(shows(5));
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // The row holds a lone LF, a lone CR, a no-break space and a line separator. Memos that are
    // only focused and then left must write back what they read, so after nbNext posts the row
    // only the author differs.
    void unEditedTextsStayByteForByte()
    {
        start(QStringLiteral("INSERT INTO Songs (ID, Name, Author, Copyright, Verses) VALUES "
                             "(1, 'Odd', 'Someone', 'a\nb\u00A0', 'Verse 1\nlone\rbreaks\u00A0and\u2028separators\r\n'),"
                             "(2, 'Other', NULL, NULL, NULL);"));
        ed().show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed()));
        ed().DBFieldEdit3->selectAll();
        QTest::keyClicks(ed().DBFieldEdit3, QStringLiteral("Anyone"));
        // Through both memos while the row is being edited: leaving them writes their text back.
        for (QWidget *w : std::initializer_list<QWidget *>{ed().DBMemoEdit2, ed().DBMemoEdit1, ed().DBFieldEdit1})
            w->setFocus();
        ed().DBNavigate1->BtnClick(nbNext);
        QCOMPARE(m_library->storedSongs().first(),
                 QStringLiteral("1|Odd|<null>|Anyone|<null>|a\\nb\u00A0|Verse 1\\nlone\\rbreaks\u00A0and\u2028separators\\r\\n|<null>"));
        ed().close();
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // actEdit shows the editor through the global EditSongScreen. The scripted answer types "!"
    // while the editor is modal, then closes it. Closing neither posts nor cancels the edit, so
    // the stored name stays unchanged until the navigator moves.
    void closingLeavesAnEditPending()
    {
        start();
        TMainForm main;
        m_answers->answerModal([this](plat::Form &) {
            QTest::keyClicks(ed().DBFieldEdit1, QStringLiteral("!"));
            return plat::ModalResult::Cancel;
        });
        EditSongScreen = m_editor.get();
        main.actEdit->trigger();
        EditSongScreen = nullptr;
        QCOMPARE(m_answers->modalForms, QStringList{QStringLiteral("EditSongScreen")});
        QCOMPARE(songs().state(), plat::DataSetState::Edit);
        QCOMPARE(m_library->storedSongs().at(1).section(QLatin1Char('|'), 1, 1), QStringLiteral("Abide With Me"));

        // The next move posts it.
        ed().DBNavigate1->BtnClick(nbNext);
        QCOMPARE(songs().state(), plat::DataSetState::Browse);
        QCOMPARE(m_library->storedSongs().at(1).section(QLatin1Char('|'), 1, 1), QStringLiteral("Abide With Me!"));
    }

    // F5 begins a numbered song; leaving it untouched stores nothing, but its number stays
    // used. A title typed into it is stored by the move.
    void aNewSongIsStoredOnlyWhenTyped()
    {
        start();
        ed().show();
        QVERIFY(QTest::qWaitForWindowExposed(&ed()));
        const QStringList before = m_library->storedSongs();
        ed().DBFieldEdit1->setFocus();
        QTest::keyClick(ed().DBFieldEdit1, Qt::Key_F5);
        QCOMPARE(songs().state(), plat::DataSetState::Insert);
        QCOMPARE(m_library->storedCounter(), QStringLiteral("3"));
        ed().DBNavigate1->BtnClick(nbFirst);
        QCOMPARE(songs().state(), plat::DataSetState::Browse);
        QCOMPARE(m_library->storedSongs(), before);
        QCOMPARE(songs().recordCount(), 2);

        QTest::keyClick(ed().DBFieldEdit1, Qt::Key_F5);
        QTest::keyClicks(ed().DBFieldEdit1, QStringLiteral("Typed"));
        ed().DBNavigate1->BtnClick(nbFirst);
        QCOMPARE(songs().state(), plat::DataSetState::Browse);
        QCOMPARE(m_library->storedSongs().size(), 3);
        QCOMPARE(m_library->storedSongs().last().section(QLatin1Char('|'), 0, 1), QStringLiteral("4|Typed"));
        ed().close();
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // DM1 has no connection string and no SongLibrary owns it, so this test creates and deletes it
    // itself. Clicking Button3 must report two messages and open no dialog.
    void withoutADatabase()
    {
        DM1 = new TDM1;
        DM1->DataModuleCreate();
        TBackgroundEdit background;
        BackgroundEdit = &background;
        TEditSongScreen editor;
        editor.BindDataModule();
        editor.show();
        editor.Button3->click();
        QCOMPARE(m_answers->messages.size(), 2);
        QCOMPARE(m_answers->modalForms, QStringList());
        editor.close();
        BackgroundEdit = nullptr;
        delete DM1;
        DM1 = nullptr;
    }
};

// Uses the offscreen platform unless the environment names one, so the test runs without a
// display. The plat::Application is created before the test object and its forms.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    TestEditSong test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editsong.moc"
