/*
 * Builds a temporary SQLite song database with three songs, starts the global data module on it,
 * and checks the song editor's navigator. The checks cover its panel, position, size, flat style,
 * data source and button layout. It then steps to the next song through the navigator and checks
 * that the buttons follow the query, and finally deletes the data module to see the buttons
 * disable. The globals DM1 and BackgroundEdit must be set before the editor binds, and the test
 * clears both when it is done.
 */
#include "console/VLBGEditScr.h"
#include "console/VLEditSong.h"
#include "controls/DBANav.h"
#include "controls/DBANavButton.h"
#include "database/VLData.h"
#include "platform/data/connection.h"
#include "platform/data/query.h"
#include "platform/ui/application.h"
#include "platform/ui/panel.h"
#include "platform/ui/splitviewframe.h"
#include "tests/support/scriptedresponder.h"
#include "vlresources.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

// The song editor's navigator on the data module's song data source.
class TestEditSongNavigator final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placedAndBound();
};

void TestEditSongNavigator::placedAndBound()
{
    QTemporaryDir dir;
    // The file path and the driver option travel together in one connection string, used both by
    // the setup connection and by the data module.
    const QString database = dir.filePath(QStringLiteral("Vellora.db")) + QStringLiteral(";DriverID=SQLite");
    {
        // The block ends the setup connection's life before the data module connects to the same
        // file.
        plat::Connection c;
        c.setConnectionString(database);
        c.open();
        c.execute(QStringLiteral("CREATE TABLE Songs (ID INTEGER PRIMARY KEY, Name TEXT, Label TEXT, Author TEXT, "
                                 "Licence TEXT, Copyright TEXT, Verses TEXT, Background TEXT)"));
        c.execute(QStringLiteral("CREATE TABLE VLRef (RefCode TEXT, ReferenceValue TEXT)"));
        c.execute(QStringLiteral("CREATE TABLE MainSys (Code TEXT, NextKey INTEGER)"));
        // Three rows give the navigator a first record and somewhere to move to, so Next can
        // change the current name.
        c.execute(QStringLiteral("INSERT INTO Songs (ID, Name) VALUES (1, 'Abide With Me'), (2, 'Be Thou My Vision'), "
                                 "(3, 'Come Thou Fount')"));
    }
    // Lives for the whole test so any prompt the code raises is answered; after stepping, the test
    // requires that none went unanswered.
    ScriptedResponder responder;
    DM1 = new TDM1;
    DM1->SetConnectionStr(database);
    DM1->DataModuleCreate();
    QVERIFY(DM1->SongQuery->isActive());

    // The program always has the background form the editor draws its picture with.
    TBackgroundEdit background;
    BackgroundEdit = &background;
    // Resets the global when the test returns, including after a failed check, so it never points
    // at the destroyed local form.
    const auto forget = qScopeGuard([] { BackgroundEdit = nullptr; });
    background.FormCreate();
    TEditSongScreen editor;
    editor.BindDataModule();
    TDBNavigate *nav = editor.DBNavigate1;
    QCOMPARE(nav->parentWidget(), static_cast<QWidget *>(editor.Frame->Panel1));
    QCOMPARE(nav->geometry().topLeft().x(), 524);
    QCOMPARE(nav->size(), QSize(232, 25));
    QVERIFY(nav->Flat());
    QCOMPARE(nav->DataSource(), DM1->SongData);
    QVERIFY(!nav->EnableRequests() && nav->DataSourceEdit() == nullptr);
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const TNavButton *b = nav->NavButton(TNavigateBtn(i));
        // Insert and Refresh are hidden and parked at x 233, just past the navigator's 232-pixel
        // width; every other button is 29 pixels wide.
        if (i == nbInsert || i == nbRefresh) {
            QVERIFY(b->isHidden());
            QCOMPARE(b->x(), 233);
        } else {
            QVERIFY(!b->isHidden());
            QCOMPARE(b->width(), 29);
        }
    }

    DM1->SongQuery->first();
    const QString firstName = DM1->SongQuery->fieldByName(QStringLiteral("Name")).asString();
    nav->BtnClick(nbNext);
    QVERIFY(DM1->SongQuery->fieldByName(QStringLiteral("Name")).asString() != firstName);
    QVERIFY(nav->NavButton(nbFirst)->isEnabled());
    QVERIFY(nav->NavButton(nbDelete)->isEnabled());
    QVERIFY(responder.unanswered.isEmpty());

    // With the data module gone the navigator has no data set to move through, so Next turns
    // disabled.
    delete DM1;
    DM1 = nullptr;
    QVERIFY(!nav->NavButton(nbNext)->isEnabled());
}

int main(int argc, char **argv)
{
    // Runs without a display unless the caller chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    vlInitResources();
    TestEditSongNavigator test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editsongnavigator.moc"
