/*
 * Exercises the running program's preview and live columns through the schedule list, the section
 * panels, the bar buttons and the mouse wheel, comparing category-panel captions and memo texts
 * with the songs loaded. Each test starts the program in init against one shared installation
 * built in initTestCase and stops it in cleanup, with a ScriptedResponder collecting any message
 * box text. Loading a row fills CategoryPanelGroup1; a take-live moves those sections into
 * CategoryPanelGroup2 and loads the next-up row into the preview. Replaced panels are deleted
 * late, so tests flush deferred deletes before counting panels. Display frames are checked by
 * redrawing the expected text with DisplayScreen or TSectionPainter and comparing images.
 */
#include "console/ScheduleItem.h"
#include "console/SectionPainter.h"
#include "console/Startup.h"
#include "console/TextFit.h"
#include "console/VLBGEditScr.h"
#include "console/VLQSet.h"
#include "console/VLScreenU.h"
#include "platform/data/textlines.h"
#include "platform/ui/application.h"
#include "platform/ui/categorypanel.h"
#include "platform/ui/checkbox.h"
#include "platform/ui/controls.h"
#include "platform/ui/graphics.h"
#include "platform/ui/image.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/listbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/memo.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "platform/ui/redrawlock.h"
#include "tests/support/installation.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>

namespace {

// CRLF song text with an empty line inside Verse 1; the preview drops that empty line, as
// loadsASongIntoThePreview shows.
const QString Abide = QStringLiteral("Verse 1\r\nAbide with me\r\n\r\nfast falls the eventide\r\nChorus\r\nHold thou");
// LF-only song text, so both line-ending styles are split into sections.
const QString BeStill = QStringLiteral("Verse 1\nBe still, my soul\nVerse 2\nBe still");

QString abideItem()
{
    // The image name resolves to BackgroundEdit's Image2 picture when the song is previewed or
    // taken live.
    return ScheduleItem::songItem(1, QStringLiteral("SYSIMAGEImage2"), QStringLiteral("Abide With Me"), Abide,
                                  QStringLiteral("H. F. Lyte, 1847, Public domain"));
}

QString beStillItem()
{
    return ScheduleItem::songItem(2, QStringLiteral("C:\\no such\\picture.jpg"), QStringLiteral("Be Still"), BeStill,
                                  QStringLiteral(" "));
}

QStringList captions(const plat::CategoryPanelGroup *group)
{
    QStringList out;
    for (const plat::CategoryPanel *panel : group->panels())
        out << panel->caption();
    return out;
}

// Every panel's client must be a Memo here; the cast result is used without a check.
QStringList texts(const plat::CategoryPanelGroup *group)
{
    QStringList out;
    for (const plat::CategoryPanel *panel : group->panels())
        out << qobject_cast<plat::Memo *>(panel->client())->text();
    return out;
}

plat::Memo *memoAt(const plat::CategoryPanelGroup *group, int index)
{
    // The index must be within the group's panels, since QList::at does not check it in release
    // builds.
    return qobject_cast<plat::Memo *>(group->panels().at(index)->client());
}

} // namespace

// The preview and live columns of the running program: loading schedule items, taking a song
// live, and sending its sections to the display.
class TestPreview final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Both media files are created empty; the tests only compare player URLs and never play them.
    QString m_audio;
    QString m_video;
    ScriptedResponder *m_answers = nullptr;

    TMainForm &form() { return *MainForm; }
    plat::ListBox &list() { return *MainForm->ListBox1; }

    void setSchedule(const QStringList &items)
    {
        list().setItems(items);
    }
    // The schedule row's own double-click.
    void load(int row)
    {
        list().setItemIndex(row);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(list().item(row)).center());
    }
    // Delivers pending deleteLater events, so panels replaced by a reload are gone before panels
    // are counted or looked up.
    void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString resources = TestInstallation::createResourceFolders(m_dir.filePath(QStringLiteral("res")));
        m_audio = resources + QStringLiteral("/Audio/hymn.mp3");
        m_video = resources + QStringLiteral("/Video/clip.mp4");
        // A temporary QFile opened for writing creates a zero-length file and closes it when
        // destroyed.
        QFile(m_audio).open(QIODevice::WriteOnly);
        QFile(m_video).open(QIODevice::WriteOnly);
        const QString connection = TestInstallation::createSongDatabase(
            m_dir.path(), {{QStringLiteral("PROGRAMDATA"), resources}, {QStringLiteral("CRSIZE"), QStringLiteral("10")}},
            QStringLiteral("INSERT INTO MainSys VALUES ('Song', 0)"));
        TestInstallation::writeApplicationData(QStringLiteral("Vellora Screen Show"), connection, m_dir.path());
    }

    void init()
    {
        m_answers = new ScriptedResponder;
        startVellora(*plat::Application::instance());
        MainForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
        // Startup must show no message box.
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    void cleanup()
    {
        stopVellora();
        delete m_answers;
        m_answers = nullptr;
    }

    void controlsAsDesigned()
    {
        QCOMPARE(form().Panel16->height(), 26);
        QCOMPARE(form().Panel16->caption(), QStringLiteral("Show"));
        QVERIFY(form().Panel16->font().bold());
        QCOMPARE(form().Button8->size(), QSize(51, 24));
        QCOMPARE(form().Button11->size(), QSize(51, 24));
        // The bar buttons repeat across the three preview pages; the loop checks all six against
        // the shared image list.
        QVERIFY(form().Button11->x() > form().Button8->x());
        // Each bar button of the three preview pages shows image 1, image 0 while hot.
        for (const plat::Button *b : {form().Button8, form().Button9, form().Button10, form().Button11,
                                      form().Button12, form().Button13}) {
            QCOMPARE(b->icon().pixmap(b->iconSize()).toImage(), form().BtnImageList->pixmap(1).toImage());
            QCOMPARE(b->hotImage().toImage(), form().BtnImageList->pixmap(0).toImage());
        }
        QCOMPARE(form().PageControl2->height(), 223);
        QCOMPARE(form().PageControl4->height(), 224);
        QCOMPARE(form().PageControl2->tabText(1), QStringLiteral("Background"));
        // The category header font's pixel size is part of the designed layout, along with the two
        // page control heights.
        QCOMPARE(form().CategoryPanelGroup1->headerFont().pixelSize(), 11);
        QCOMPARE(form().PageControl3->activePageIndex(), 0);
        QCOMPARE(form().PageControl5->activePageIndex(), 0);
        QVERIFY(form().CategoryPanelGroup1->panels().isEmpty());
        QVERIFY(form().CategoryPanelGroup2->panels().isEmpty());
    }

    // Loading never touches the display, and a second load replaces the first one's panels
    // entirely instead of adding to them.
    void loadsASongIntoThePreview()
    {
        const QImage shown = DisplayScreen->frame();
        setSchedule({beStillItem(), abideItem()});
        load(0);
        load(1); // a second load replaces the first one's panels
        flushDeletes();
        QCOMPARE(captions(form().CategoryPanelGroup1), (QStringList{"Verse 1", "Chorus"}));
        QCOMPARE(texts(form().CategoryPanelGroup1),
                 (QStringList{"Abide with me\r\nfast falls the eventide", "Hold thou"}));
        for (const plat::CategoryPanel *panel : form().CategoryPanelGroup1->panels()) {
            QCOMPARE(panel->height(), 100);
            QCOMPARE(panel->accessibleName(), panel->caption());
            QCOMPARE(panel->client()->accessibleName(), panel->caption());
        }
        // With row 1 the last of two, the next-up index stays at 1.
        QCOMPARE(form().FListNextUp, 1); // the last item is its own next-up item
        QCOMPARE(form().FPreviewImage, QStringLiteral("SYSIMAGEImage2"));
        QCOMPARE(form().FPreviewCR, QStringLiteral("H. F. Lyte, 1847, Public domain"));
        QCOMPARE(form().Image1->picture(), BackgroundEdit->Image2->picture());
        QVERIFY(form().CategoryPanelGroup2->panels().isEmpty());
        QCOMPARE(DisplayScreen->frame(), shown);
    }

    // A double-click on a preview section takes it live; the list then advances to row 1 and loads
    // Be Still into the preview.
    void takeLiveLoadsTheNextItem()
    {
        const QImage shown = DisplayScreen->frame();
        setSchedule({abideItem(), beStillItem()});
        load(0);
        // A double-click on a preview section: that memo is freed by the reload it causes.
        QTest::mouseDClick(memoAt(form().CategoryPanelGroup1, 1)->viewport(), Qt::LeftButton);
        flushDeletes();
        QCOMPARE(captions(form().CategoryPanelGroup2), (QStringList{"Verse 1", "Chorus"}));
        QCOMPARE(texts(form().CategoryPanelGroup2), (QStringList{"Abide with me\r\nfast falls the eventide", "Hold thou"}));
        QCOMPARE(captions(form().CategoryPanelGroup1), (QStringList{"Verse 1", "Verse 2"}));
        QCOMPARE(list().itemIndex(), 1);
        QCOMPARE(form().FTransferImage, QStringLiteral("SYSIMAGEImage2"));
        QCOMPARE(form().FTransferCR, QStringLiteral("H. F. Lyte, 1847, Public domain"));
        QCOMPARE(form().Image2->picture(), BackgroundEdit->Image2->picture());
        QCOMPARE(DisplayScreen->frame(), shown); // nothing reaches the display before a click

        // The last item goes live and is loaded into the preview again.
        form().Button11->click();
        flushDeletes();
        QCOMPARE(captions(form().CategoryPanelGroup2), (QStringList{"Verse 1", "Verse 2"}));
        QCOMPARE(captions(form().CategoryPanelGroup1), (QStringList{"Verse 1", "Verse 2"}));
        QCOMPARE(list().itemIndex(), 1);
        // An unresolved background goes live over the default picture; the preview shows none.
        QCOMPARE(form().Image2->picture(), BackgroundEdit->Image11->picture());
        QVERIFY(!form().Image1->hasPicture());
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    // A section longer than its panel shows opens at its first line in both columns, also in a
    // panel kept from the rebuild before, which the operator had scrolled down.
    void sectionsOpenAtTheirFirstLine()
    {
        QString lines;
        // Fourteen lines overflow a 100-pixel panel, so each memo has a scroll range to check.
        for (int i = 1; i <= 14; ++i)
            lines += QStringLiteral("Line %1\r\n").arg(i);
        const QString longSong = ScheduleItem::songItem(4, QString(), QStringLiteral("Long"),
                                                        QStringLiteral("Verse 1\r\n") + lines, QString());
        setSchedule({longSong, longSong});
        // The lambda returns a description instead of a bool, so a failed comparison shows where
        // the memo stood and which line was at its top.
        auto opensAtFirstLine = [](plat::Memo *memo) {
            QApplication::processEvents();
            if (memo->verticalScrollBar()->maximum() <= 0)
                return QStringLiteral("the section fits its panel");
            // The block under a point near the top-left is the first visible line.
            const QString top = memo->cursorForPosition(QPoint(4, 4)).block().text();
            return QStringLiteral("scrolled to %1, showing \"%2\"").arg(memo->verticalScrollBar()->value()).arg(top);
        };
        const QString atFirstLine = QStringLiteral("scrolled to 0, showing \"Line 1\"");
        load(0);
        QCOMPARE(opensAtFirstLine(memoAt(form().CategoryPanelGroup1, 0)), atFirstLine);
        form().Button11->click();
        flushDeletes();
        QCOMPARE(opensAtFirstLine(memoAt(form().CategoryPanelGroup2, 0)), atFirstLine);
        QCOMPARE(opensAtFirstLine(memoAt(form().CategoryPanelGroup1, 0)), atFirstLine);

        // Scrolling both first memos to the bottom checks that panels kept from one rebuild are
        // still reset by the next.
        for (plat::CategoryPanelGroup *group : {form().CategoryPanelGroup1, form().CategoryPanelGroup2})
            memoAt(group, 0)->verticalScrollBar()->setValue(memoAt(group, 0)->verticalScrollBar()->maximum());
        form().Button11->click();
        flushDeletes();
        QCOMPARE(opensAtFirstLine(memoAt(form().CategoryPanelGroup2, 0)), atFirstLine);
        QCOMPARE(opensAtFirstLine(memoAt(form().CategoryPanelGroup1, 0)), atFirstLine);
        // chopped(2) removes the final CRLF, so the memo holds the fourteen lines without a
        // trailing line break.
        QCOMPARE(memoAt(form().CategoryPanelGroup1, 0)->text(), lines.chopped(2));
    }

    void mediaItemsLeaveTheSongPreview()
    {
        const QString audio = ScheduleItem::fileItem(ScheduleItem::Audio, QStringLiteral("hymn.mp3"),
                                                     m_dir.filePath(QStringLiteral("res")));
        const QString video = ScheduleItem::fileItem(ScheduleItem::Video, QStringLiteral("clip.mp4"),
                                                     m_dir.filePath(QStringLiteral("res")));
        const QString slides = ScheduleItem::fileItem(ScheduleItem::PowerPoint, QStringLiteral("talk.pptx"),
                                                      m_dir.filePath(QStringLiteral("res")));
        setSchedule({abideItem(), audio, video, slides, QStringLiteral("9#DOdd#D\r\nEOF")});
        load(0);
        load(1);
        QCOMPARE(captions(form().CategoryPanelGroup1), (QStringList{"Verse 1", "Chorus"}));
        QCOMPARE(form().PageControl3->activePageIndex(), 0);
        // An audio row leaves the song panels in place and switches PageControl2 to page 3 with
        // the audio player loaded but not playing.
        QCOMPARE(form().PageControl2->activePageIndex(), 3);
        QCOMPARE(form().WindowsMediaPlayer1->URL(), form().FAudioArray[2]);
        QVERIFY(!form().WindowsMediaPlayer1->isPlaying());

        load(2);
        QCOMPARE(form().PageControl3->activePageIndex(), 1);
        QCOMPARE(form().WindowsMediaPlayer2->URL(), form().FVideoArray[2]);
        load(3);
        QCOMPARE(form().PageControl3->activePageIndex(), 2);
        QCOMPARE(form().Label4->text(), QStringLiteral("talk.pptx"));
        load(4); // an unknown type loads nothing and keeps the page
        QCOMPARE(form().PageControl3->activePageIndex(), 2);
        QCOMPARE(form().FListNextUp, 4);

        // The song still in the preview goes live; the "Audio" tab waits for that take-live.
        form().PageControl2->setActivePageIndex(0);
        form().PageControl3->setActivePageIndex(0);
        list().setItemIndex(0);
        form().FListNextUp = 2;
        form().Panel16DblClick(form().Panel16);
        flushDeletes();
        QCOMPARE(captions(form().CategoryPanelGroup2), (QStringList{"Verse 1", "Chorus"}));
        QCOMPARE(form().PageControl3->activePageIndex(), 1); // the next-up video's page
        QCOMPARE(form().PageControl2->activePageIndex(), 3);
        // After the take-live the wanted media page is back at 0.
        QCOMPARE(form().FWantedMediaPage, 0);
    }

    // When the next-up row has been deleted, a take-live moves the song live but loads nothing new
    // into the preview and leaves no row selected.
    void nextUpPastTheEndLoadsNothing()
    {
        setSchedule({abideItem(), beStillItem()});
        load(0);
        list().deleteItem(1);
        form().Button11->click();
        flushDeletes();
        QCOMPARE(captions(form().CategoryPanelGroup2), (QStringList{"Verse 1", "Chorus"}));
        QCOMPARE(captions(form().CategoryPanelGroup1), (QStringList{"Verse 1", "Chorus"}));
        // With nothing selected the bar only stops the live media, and "Button8" reloads nothing.
        QCOMPARE(list().itemIndex(), -1);
        // With live panels cleared and nothing selected, neither Button11 nor Button8 may rebuild
        // the live column.
        form().ClearLivePanels();
        form().Button11->click();
        form().Button8->click();
        flushDeletes();
        QVERIFY(form().CategoryPanelGroup2->panels().isEmpty());
        QCOMPARE(m_answers->messageTexts(), QStringList());
    }

    void liveClickSendsTheSection()
    {
        setSchedule({abideItem()});
        load(0);
        form().Button11->click();
        flushDeletes();
        plat::Memo *first = memoAt(form().CategoryPanelGroup2, 0);
        plat::Memo *second = memoAt(form().CategoryPanelGroup2, 1);

        // Checking CheckBox1 and setting Edit1 give the size TextToScreen receives; redrawing the
        // same text by hand and finding the frame unchanged proves the click produced that frame.
        QuickSetup->CheckBox1->setChecked(true);
        QuickSetup->Edit1->setText(QStringLiteral("10"));
        QTest::mouseClick(first->viewport(), Qt::LeftButton);
        QCOMPARE(form().FMemoString, first->text());
        const QImage withCopyright = DisplayScreen->frame();
        DisplayScreen->TextToScreen(first->text(), form().FTransferCR, 10);
        QCOMPARE(withCopyright, DisplayScreen->frame());
        // The clicked section is highlighted in (166, 202, 240) and the others go back to white.
        QCOMPARE(first->color(), QColor(166, 202, 240));

        // The size is read at every click.
        QuickSetup->Edit1->setText(QStringLiteral("0"));
        QTest::mouseClick(second->viewport(), Qt::LeftButton);
        QCOMPARE(form().FMemoString, QStringLiteral("Hold thou"));
        const QImage without = DisplayScreen->frame();
        DisplayScreen->TextToScreen(QStringLiteral("Hold thou"), form().FTransferCR, 0);
        QCOMPARE(without, DisplayScreen->frame());
        QCOMPARE(first->color(), QColor(255, 255, 255));
        QCOMPARE(second->color(), QColor(166, 202, 240));

        QuickSetup->Edit1->setText(QStringLiteral("10"));
        QTest::mouseClick(first->viewport(), Qt::LeftButton);
        QCOMPARE(DisplayScreen->frame(), withCopyright);
        QCOMPARE(second->color(), QColor(255, 255, 255));
        // FLastMemo tracks the most recently clicked section.
        QCOMPARE(form().FLastMemo.data(), first);
    }

    // The take-live stretches the live background for the display, and the first section drawn
    // over it is the frame that stretching it at the click gave.
    void takeLivePreparesTheBackground()
    {
        setSchedule({abideItem(), beStillItem()});
        load(0);
        form().Button11->click();
        flushDeletes();
        const QImage live = form().Image2->picture();
        const QImage &frame = DisplayScreen->frame();
        // Polled with QTRY because the stretched background may be prepared after the click
        // returns.
        QTRY_VERIFY(plat::Graphics::imagePrepared(live, frame.size(), frame.format()));

        QuickSetup->CheckBox1->setChecked(true);
        QuickSetup->Edit1->setText(QStringLiteral("10"));
        QTest::mouseClick(memoAt(form().CategoryPanelGroup2, 0)->viewport(), Qt::LeftButton);
        QImage expected(frame.size(), frame.format());
        expected.fill(Qt::black);
        const TextFit::SectionLines lines = TextFit::analyse(plat::TextLines::withEndLine(form().FMemoString));
        // A copy of the picture is one the display has not seen: stretched as the section is drawn.
        TSectionPainter::drawSection(expected, live.copy(), lines, TSectionPainter::fit(lines, expected.size()),
                                     form().FTransferCR, 10);
        QCOMPARE(DisplayScreen->frame(), expected);
    }

    void collapsedPanelExpandsAgain()
    {
        setSchedule({abideItem()});
        load(0);
        plat::CategoryPanel *panel = form().CategoryPanelGroup1->panels().at(0);
        bool collapsed = false;
        // The original handler is kept and called from the wrapper, so the test can see that a
        // click on the header collapsed the panel and was undone again.
        const auto expandAgain = panel->OnCollapse;
        panel->OnCollapse = [&] { collapsed = true; expandAgain(); };
        QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, 10)); // on the header
        QVERIFY(collapsed);
        QVERIFY(!panel->collapsed());
        QCOMPARE(panel->height(), 100);
    }

    // Over a group, the expected scroll is 8 * scrollLines: 24 for 3 lines, 0 for 0 lines. A delta
    // of -1 is expected to scroll as far as a full notch of -120.
    void wheel_data()
    {
        QTest::addColumn<int>("scrollLines");
        QTest::addColumn<int>("over"); // 1, 2: that group; 0: neither
        QTest::addColumn<int>("delta");
        QTest::newRow("3 lines down over the preview") << 3 << 1 << -120;
        QTest::newRow("3 lines down over the live column") << 3 << 2 << -1;
        QTest::newRow("0 lines over the preview") << 0 << 1 << -120;
        QTest::newRow("3 lines over neither") << 3 << 0 << -120;
    }

    void wheel()
    {
        QFETCH(int, scrollLines);
        QFETCH(int, over);
        QFETCH(int, delta);
        QString many;
        for (int i = 1; i <= 20; ++i)
            many += QStringLiteral("Verse %1\nline\n").arg(i);
        // Twenty two-line sections give both groups enough height to scroll.
        setSchedule({ScheduleItem::songItem(3, QString(), QStringLiteral("Long"), many, QString())});
        load(0);
        form().Button11->click();
        // Load, take live and load again, so both the preview and live groups hold the long song.
        load(0);
        flushDeletes();
        QApplication::processEvents();
        // The global wheel setting is saved here and restored at the end, so later tests keep the
        // application's value.
        const int before = plat::Application::wheelScrollLines();
        plat::Application::setWheelScrollLines(scrollLines);

        plat::CategoryPanelGroup *groups[] = {form().CategoryPanelGroup1, form().CategoryPanelGroup2};
        for (plat::CategoryPanelGroup *group : groups)
            group->scrollToTop();
        QWidget *target = over == 0 ? static_cast<QWidget *>(form().ListBox1) : groups[over - 1]->viewport();
        const QPoint global = target->mapToGlobal(target->rect().center());
        bool handled = false;
        // The form's wheel handler is called directly with the global point; handled must be true
        // only when a group lies under that point.
        form().FormMouseWheel(&form(), {}, delta, global, handled);
        QCOMPARE(handled, over != 0);
        for (int g = 0; g < 2; ++g)
            QCOMPARE(groups[g]->scrollPosition(), g + 1 == over ? 8 * scrollLines : 0);

        // Up again, as the program receives a turn of the wheel: the memo under the pointer
        // never sees it.
        if (over != 0) {
            // A real wheel event of +120 sent to the group's viewport must scroll the group back
            // to 0 rather than scroll the memo under it.
            QWheelEvent event(QPointF(target->rect().center()), QPointF(global), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QVERIFY(QApplication::sendEvent(target, &event));
            QCOMPARE(groups[over - 1]->scrollPosition(), 0);
        }
        plat::Application::setWheelScrollLines(before);
    }

    void failuresResumeDrawing()
    {
        // The leading "x" makes the row's number unreadable, so loading it shows a conversion
        // message.
        const QString bad = QStringLiteral("x#D1#D#DBad#DVerse 1#D \r\nEOF");
        setSchedule({abideItem(), bad});
        load(1);
        QCOMPARE(m_answers->messageTexts(), QStringList{QStringLiteral("'x' is not a valid integer value")});
        QCOMPARE(form().FListNextUp, 1);

        load(0);
        const QImage liveBefore = form().Image2->picture();
        // The take-live fails while reading the next-up row; the redraw lock must be released and
        // updates enabled again, with the live panels already built left visible.
        form().Button11->click(); // the next-up row cannot be read
        flushDeletes();
        QCOMPARE(m_answers->messageTexts().size(), 2);
        QVERIFY(!plat::RedrawLock::isLocked(&form()));
        QVERIFY(form().updatesEnabled());
        QCOMPARE(captions(form().CategoryPanelGroup2), (QStringList{"Verse 1", "Chorus"}));
        QVERIFY(form().CategoryPanelGroup2->isVisible());
        QCOMPARE(list().itemIndex(), 1);
        QCOMPARE(form().Image2->picture(), liveBefore); // the handler ended at the failing step
    }

    // An inner lock released inside an outer one must not re-enable updates; only the outer lock's
    // release does.
    void redrawLocksNest()
    {
        {
            plat::RedrawLock outer(&form());
            {
                plat::RedrawLock inner(&form());
            }
            QVERIFY(!form().updatesEnabled());
        }
        QVERIFY(form().updatesEnabled());
    }
};

VELLORA_TEST_MAIN(TestPreview)

#include "tst_preview.moc"
