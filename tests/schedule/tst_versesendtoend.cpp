// On the demo installation and a real X server: a Bible passage from the Bibles tab into the
// schedule, and its heading edited there, with the operator's mouse, keys and clipboard.

#include "console/ScheduleItem.h"
#include "console/Startup.h"
#include "console/VLEditSch.h"
#include "console/VLScreenU.h"
#include "console/VLVerseSel.h"
#include "platform/ui/application.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/categorypanel.h"
#include "platform/ui/controls.h"
#include "platform/ui/filelistbox.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "platform/ui/screens.h"
#include "platform/ui/splitviewframe.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Clicks the row whose text matches exactly, as the operator would. The row is scrolled into view
// first, because visualItemRect gives the point to click relative to the visible viewport. A
// failing QVERIFY2 here returns only from this helper: the test is marked failed, but the caller
// goes on.
void clickRow(plat::ListBox *list, const QString &text)
{
    QListWidgetItem *item = list->item(list->items().indexOf(text));
    QVERIFY2(item, qPrintable(text));
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

// Looks up the side-bar button by its object name, which is the action's name, and clicks it. When
// no such button exists, the failure message names the action.
void clickSideBar(plat::SplitViewFrame *frame, const QString &action)
{
    auto *button = frame->CategoryButtons1->findChild<QToolButton *>(action);
    QVERIFY2(button, qPrintable(action));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestVersesEndToEnd final : public QObject
{
    Q_OBJECT

    ScriptedResponder m_answers;
    // Holds the copy of the song database. The folder and its files are removed when the test
    // object is destroyed.
    QTemporaryDir m_data;
    // Path of the application-data file written for this run. It stays empty when the case skips
    // before writing, so cleanup then removes nothing.
    QString m_packet;

private Q_SLOTS:
    void initTestCase()
    {
        const QString demo = QStringLiteral(VL_DEMO_DIR);
        // The demo's Bible file is the one opened later from the Bibles list, so without it the
        // whole case is skipped.
        if (!QFileInfo::exists(demo + QStringLiteral("/resources/Bibles/King James Version.db")))
            QSKIP("no demo installation with its King James Version (tools/make-demo.sh)");
        // A copy of the demo's song database (it stays locked while the program runs); its
        // resource directory is the demo's.
        QVERIFY(QFile::copy(demo + QStringLiteral("/Vellora.db"), m_data.filePath(QStringLiteral("Vellora.db"))));
        // The connection string has the form the setup tool writes: folder plus
        // "\Vellora.db;DriverID=SQLite", pointed here at the copy. The returned path is kept so
        // cleanup can remove the file.
        m_packet = TestInstallation::writeApplicationData(
            QStringLiteral("Vellora Screen Show"), m_data.path() + QStringLiteral("\\Vellora.db;DriverID=SQLite"),
            m_data.path());
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        // Startup must not have raised any message.
        QVERIFY(m_answers.messages.isEmpty());
    }

    void cleanupTestCase()
    {
        stopVellora();
        if (!m_packet.isEmpty())
            QFile::remove(m_packet);
    }

    void psalm23()
    {
        // Index 1 is the Bibles tab. The test clicks the tab's centre instead of setting the
        // index, so the tab bar's own handling runs.
        QTabBar *tabs = MainForm->PageControl1->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
        QCOMPARE(MainForm->PageControl1->activePageIndex(), 1);

        QString copied;
        // The handler has to be registered before the double-click further down, because that
        // double-click opens the verse dialog and this handler plays the operator inside it. Its
        // return value is the dialog's result.
        m_answers.answerModal([&](plat::Form &form) {
            form.show();
            if (!QTest::qWaitForWindowExposed(&form))
                return plat::ModalResult::Cancel;
            TSelectVerse &d = *SelectVerse;
            clickRow(d.ListBox1, QStringLiteral("Psalms"));
            clickRow(d.ListBox2, QStringLiteral("23"));
            // The click gives the verse text focus, so Ctrl+Home then puts the cursor at its very
            // start.
            QTest::mouseClick(d.Memo1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            QTest::keyClick(d.Memo1, Qt::Key_Home, Qt::ControlModifier);
            // Verses 1 to 3 with their line ends: down line by line to the start of the fourth.
            while (d.Memo1->textCursor().blockNumber() < 3)
                QTest::keyClick(d.Memo1, Qt::Key_Down, Qt::ShiftModifier);
            // selectedText marks line ends with U+2029, not "\r\n", so only its beginning is
            // compared below.
            copied = d.Memo1->textCursor().selectedText();
            QTest::keyClick(d.Memo1, Qt::Key_C, Qt::ControlModifier);
            QTest::mouseClick(d.Memo2->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
            QTest::keyClicks(d.Memo2, QStringLiteral("Verse 1"));
            // The heading line comes first and the clipboard goes below it, so Memo2 holds "Verse
            // 1", a line end, then verses 1 to 3.
            QTest::keyClick(d.Memo2, Qt::Key_Return);
            QTest::keyClick(d.Memo2, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(d.Button3, Qt::LeftButton);
            // The dialog is left through its own Exit button, as the operator leaves it.
            clickSideBar(d.Frame, QStringLiteral("actExit"));
            return plat::ModalResult::Cancel;
        });
        plat::FileListBox &files = *MainForm->FileListBox4;
        QListWidgetItem *kjv = files.item(files.items().indexOf(QStringLiteral("King James Version.db")));
        QVERIFY(kjv);
        // Double-clicking the Bible file opens the verse dialog, and the handler above runs inside
        // this call.
        QTest::mouseDClick(files.viewport(), Qt::LeftButton, Qt::NoModifier, files.visualItemRect(kjv).center());
        // Exactly one modal form was shown, and it was the verse dialog.
        QCOMPARE(m_answers.modalForms, QStringList{"SelectVerse"});
        QVERIFY(!SelectVerse->isVisible());

        QVERIFY2(copied.startsWith(QLatin1String("1. The LORD is my shepherd")), qPrintable(copied));
        const QString verses = SelectVerse->Memo2->text();
        QVERIFY2(verses.startsWith(QLatin1String("Verse 1\r\n1. The LORD is my shepherd")), qPrintable(verses));
        // Worked count: one line end after "Verse 1" plus one after each of verses 1, 2 and 3
        // gives 4. A copied fourth verse or a lost line end changes the count.
        QCOMPARE(verses.count(QStringLiteral("\r\n")), 4);
        QVERIFY(verses.contains(QLatin1String("\r\n3. He restoreth my soul")));
        plat::ListBox &schedule = *MainForm->ListBox1;
        // The passage is expected to have been appended by Button3 as the schedule's last row.
        const int row = schedule.itemCount() - 1;
        QCOMPARE(schedule.itemText(row), ScheduleItem::biblePassageItem(QStringLiteral("Psalms Chapter 23"), verses));

        // "Shd Song" on the passage: a new heading in "Name", saved, the dialog closed.
        schedule.scrollToItem(schedule.item(row));
        // Selects the passage row, so that "actEdsch" below edits this item.
        QTest::mouseClick(schedule.viewport(), Qt::LeftButton, Qt::NoModifier,
                          schedule.visualItemRect(schedule.item(row)).center());
        QString name;
        // The second handler is likewise registered before the click that opens its dialog.
        m_answers.answerModal([&](plat::Form &form) {
            form.show();
            if (!QTest::qWaitForWindowExposed(&form))
                return plat::ModalResult::Cancel;
            TEditScheduleSong &d = *EditScheduleSong;
            // The heading the dialog opens with is kept for a check after the dialog closes.
            name = d.Edit1->text();
            QTest::mouseClick(d.Edit1, Qt::LeftButton);
            // Ctrl+A selects the old heading, so the typed text replaces it instead of being
            // appended.
            QTest::keyClick(d.Edit1, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(d.Edit1, QStringLiteral("The Lord is my shepherd"));
            clickSideBar(d.Frame, QStringLiteral("actSave"));
            clickSideBar(d.Frame, QStringLiteral("actExit"));
            return plat::ModalResult::Cancel;
        });
        clickSideBar(MainForm->Frame, QStringLiteral("actEdsch"));
        QCOMPARE(m_answers.modalForms.size(), 2);
        QCOMPARE(name, QStringLiteral("Psalms Chapter 23"));
        // The edited row keeps the passage title in its second and last fields. The new heading
        // takes the fourth field, after a field holding one space.
        QCOMPARE(schedule.itemText(row),
                 ScheduleItem::join({QStringLiteral("1"), QStringLiteral("Psalms Chapter 23"), QStringLiteral(" "),
                                     QStringLiteral("The Lord is my shepherd"), verses,
                                     QStringLiteral("Psalms Chapter 23")}));
        // Every modal request was met by a handler; any unanswered ones are listed in the failure
        // message.
        QVERIFY2(m_answers.unanswered.isEmpty(), qPrintable(m_answers.unanswered.join(QLatin1Char('\n'))));
        QVERIFY(m_answers.messages.isEmpty());

        // Previewed, taken live with the "Show" bar, and its section on the audience's monitor.
        QTest::mouseDClick(schedule.viewport(), Qt::LeftButton, Qt::NoModifier,
                           schedule.visualItemRect(schedule.item(row)).center());
        // The double-click previews the item, and its first section's caption is the heading line
        // typed into Memo2.
        QVERIFY(!MainForm->CategoryPanelGroup1->panels().isEmpty());
        QCOMPARE(MainForm->CategoryPanelGroup1->panels().at(0)->caption(), QStringLiteral("Verse 1"));
        // Everything below needs the display on a second monitor. With a single monitor the checks
        // above still count.
        if (plat::Screens::monitors().size() < 2)
            QSKIP("the display needs a second monitor");
        // QTRY waits until the display window has moved onto the second monitor's rectangle.
        QTRY_COMPARE(DisplayScreen->geometry(), plat::Screens::monitors().at(1));
        QTest::mouseDClick(MainForm->Panel16, Qt::LeftButton, {}, QPoint(130, 13));
        QTRY_VERIFY(!MainForm->CategoryPanelGroup2->panels().isEmpty());
        // The live section's client must be a memo whose text starts with verse 1.
        auto *live = qobject_cast<plat::Memo *>(MainForm->CategoryPanelGroup2->panels().at(0)->client());
        QVERIFY(live && live->text().startsWith(QLatin1String("1. The LORD is my shepherd")));
        QTest::mouseClick(live->viewport(), Qt::LeftButton);
        const QRect second = plat::Screens::monitors().at(1);
        // The text's white fill reaches the second monitor.
        const auto whiteShare = [&] {
            // Grabs the second monitor's rectangle and converts it to 32-bit RGB, so pixel()
            // compares directly with qRgb.
            const QImage shot = QGuiApplication::primaryScreen()
                                    ->grabWindow(0, second.x(), second.y(), second.width(), second.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            qint64 white = 0;
            // Every second pixel in each direction is sampled, so each sample stands for 4 pixels.
            // On a 1920×1080 monitor that is 518,400 samples, and 5,184 white ones give 5,184 × 4
            // / 2,073,600 = 0.01.
            for (int y = 0; y < shot.height(); y += 2)
                for (int x = 0; x < shot.width(); x += 2)
                    white += shot.pixel(x, y) == qRgb(255, 255, 255);
            return double(white) * 4 / (double(shot.width()) * shot.height());
        };
        // QTRY repeats the grab until more than 1% of the monitor is pure white, or the time-out
        // passes.
        QTRY_VERIFY(whiteShare() > 0.01);
        QVERIFY(m_answers.messages.isEmpty());
    }
};

VELLORA_TEST_MAIN(TestVersesEndToEnd)

#include "tst_versesendtoend.moc"
