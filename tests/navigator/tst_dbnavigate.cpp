/*
 * Exercises TDBNavigate, a row of ten buttons from First to Refresh that drives a data source. The
 * tests cover defaults and glyphs, and how the width is shared among the visible buttons. They
 * check hints and which buttons are enabled for each data set state and flag. They check that
 * clicks move or change the data set and fire OnAfterFind before OnClick, that delete is confirmed
 * through the scripted responder, and that request events can decline actions. Other tests cover a
 * separate edit data source, keyboard and mouse focus, auto-repeat on Prior and Next under a test
 * clock, and edge painting. The helpers turn button state into strings and lists so that one
 * compare checks every button.
 */
#include "controls/DBANav.h"
#include "controls/DBANavButton.h"
#include "navfixture.h"
#include "platform/data/exception.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/timer.h"
#include "platform/ui/timerclock.h"
#include "tests/support/scriptedresponder.h"
#include "vlresources.h"

#include <QEnterEvent>
#include <QTest>

namespace {

// Eight buttons with Insert and Refresh left out, used for the layout and keyboard tests.
const TButtonSet SongEditorButtons{nbFirst, nbPrior, nbNext, nbLast, nbDelete, nbEdit, nbPost, nbCancel};

// Indexed by TNavigateBtn, so the order must match the enum from First to Refresh; both the log
// lines and the failure messages rely on it.
const char *const ButtonName[NavigateBtnCount] = {"First", "Prior", "Next", "Last", "Insert",
                                                  "Delete", "Edit", "Post", "Cancel", "Refresh"};

// "1" for an enabled button, "0" for a disabled one, in button order.
QString enabledPattern(const TDBNavigate &nav)
{
    QString s;
    for (int i = 0; i < NavigateBtnCount; ++i)
        s += nav.NavButton(TNavigateBtn(i))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// Only visible buttons are listed, in button order, so the result lines up with the widths column
// of layout_data.
QList<int> visibleWidths(const TDBNavigate &nav)
{
    QList<int> w;
    for (int i = 0; i < NavigateBtnCount; ++i)
        if (nav.VisibleButtons().contains(TNavigateBtn(i)))
            w << nav.NavButton(TNavigateBtn(i))->width();
    return w;
}

// Like visibleWidths but gives each visible button's x, so the caller can check that the buttons
// sit edge to edge.
QList<int> visibleLefts(const TDBNavigate &nav)
{
    QList<int> x;
    for (int i = 0; i < NavigateBtnCount; ++i)
        if (nav.VisibleButtons().contains(TNavigateBtn(i)))
            x << nav.NavButton(TNavigateBtn(i))->x();
    return x;
}

// Events as a log line each: "click Next", "after Next", "request Post".
struct EventLog
{
    QStringList lines;
    // Replaces any OnClick and OnAfterFind handlers already set. The logs the tests expect show
    // OnAfterFind firing before OnClick for a move, for example "after Next" and then "click
    // Next".
    void attach(TDBNavigate &nav)
    {
        nav.OnClick = [this](QObject *, TNavigateBtn b) { lines << QStringLiteral("click %1").arg(QLatin1String(ButtonName[b])); };
        nav.OnAfterFind = [this](QObject *, TNavigateBtn b) { lines << QStringLiteral("after %1").arg(QLatin1String(ButtonName[b])); };
    }
};

} // namespace

// Needed so that QTest data columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(TButtonSet)
Q_DECLARE_METATYPE(plat::Align)

class TestDBNavigate final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructed();
    void glyphs();
    void layout_data();
    void layout();
    void layoutDockedInPanel();
    void hints_data();
    void hints();
    void enabling_data();
    void enabling();
    void enablingFollowsEnabledAndFreedSource();
    void movesAndEvents();
    void closedOrMissingSourceStillClicks();
    void deleteAsksFirst();
    void requestsOffNeverAsk();
    void requestsOnDeclinedPostBeforeNext();
    void requestsDeclineActions();
    void separateEdit();
    void keyboardWithRefreshHidden();
    void mouseDownMovesFocus();
    void autoRepeat();
    void autoRepeatStopsAtTheEnd();
    void autoRepeatErrorStopsTimer();
    void darkBackgroundEdges();
    void dataControlFollowsBrowseSource();
};

// The default 240 by 25 is ten buttons of 24, each at x = 24 × i. Only Prior and Next carry
// nsAllowTimer, which matches the autoRepeat test where only they repeat.
void TestDBNavigate::constructed()
{
    TDBNavigate nav;
    QCOMPARE(nav.size(), QSize(240, 25));
    QVERIFY(nav.VisibleButtons() == AllNavigateButtons);
    QCOMPARE(nav.GetFocusedButton(), nbFirst);
    QVERIFY(nav.ConfirmDelete());
    QVERIFY(nav.EnableEdit());
    QVERIFY(!nav.EditOnly() && !nav.EnableRequests() && !nav.RefreshEnable() && !nav.SeperateEdit());
    QVERIFY(nav.DarkBackground() && !nav.Flat() && !nav.TabStop());
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const TNavButton *b = nav.NavButton(TNavigateBtn(i));
        QCOMPARE(b->geometry(), QRect(24 * i, 0, 24, 25));
        QVERIFY(b->DarkBackground());
        QCOMPARE(b->NavStyle().contains(nsAllowTimer), i == nbPrior || i == nbNext);
        QCOMPARE(b->numGlyphs(), 2);
    }
    // No data source: everything disabled until one is set.
    TDBNavigate fresh;
    NavTable table(2);
    fresh.SetDataSource(&table.source);
    // On the first of two rows, First and Prior are off, Next, Last, Insert, Delete and Edit are
    // on, and Post, Cancel and Refresh are off.
    QCOMPARE(enabledPattern(fresh), QStringLiteral("0011111000"));
}

// Each glyph holds two images side by side. Prior and Next are 20 wide, giving 10 per image; the
// others are 28, giving 14.
void TestDBNavigate::glyphs()
{
    TDBNavigate nav;
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const TNavButton *b = nav.NavButton(TNavigateBtn(i));
        const int width = (i == nbPrior || i == nbNext) ? 20 : 28;
        QCOMPARE(b->glyph().size(), QSize(width, 13));
        const QImage up = b->glyphImage(plat::ButtonState::Up);
        QCOMPARE(up.size(), QSize(width / 2, 13));
        // The olive background is transparent, the picture is not.
        QCOMPARE(b->glyph().pixelColor(0, 12), QColor(128, 128, 0));
        QCOMPARE(qAlpha(up.pixel(0, 12)), 0);
        // The scan stops at the first opaque pixel. One is enough to show that the Up image is not
        // wholly transparent.
        bool drawn = false;
        for (int y = 0; y < up.height() && !drawn; ++y)
            for (int x = 0; x < up.width() && !drawn; ++x)
                drawn = qAlpha(up.pixel(x, y)) != 0;
        QVERIFY2(drawn, ButtonName[i]);
        QVERIFY(b->glyphImage(plat::ButtonState::Disabled) != up);
    }
}

// hiddenLeft is the x expected for each hidden button, one past the right edge of the visible
// ones: 232 + 1 = 233. It is -1 where no button is hidden, and then it is never checked.
void TestDBNavigate::layout_data()
{
    QTest::addColumn<TButtonSet>("visible");
    QTest::addColumn<plat::Align>("align");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("result");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("hiddenLeft");

    // Unaligned widths snap down to whole buttons: 232 is 8 × 29, and 239 also gives 232. Aligned
    // widths are kept, so 237 = 8 × 29 + 5 makes five buttons 30 wide. For ten buttons, 241 = 10 ×
    // 24 + 1 makes one button 25 wide.
    QTest::newRow("song editor, 232 with eight") << SongEditorButtons << plat::Align::None << QSize(232, 25)
                                                 << QSize(232, 25) << QList<int>{29, 29, 29, 29, 29, 29, 29, 29} << 233;
    QTest::newRow("snaps down to whole buttons") << SongEditorButtons << plat::Align::None << QSize(239, 25)
                                                 << QSize(232, 25) << QList<int>{29, 29, 29, 29, 29, 29, 29, 29} << 233;
    QTest::newRow("aligned 237 with eight") << SongEditorButtons << plat::Align::Top << QSize(237, 25) << QSize(237, 25)
                                            << QList<int>{30, 29, 30, 29, 30, 30, 29, 30} << 238;
    QTest::newRow("aligned 241 with ten") << AllNavigateButtons << plat::Align::Bottom << QSize(241, 25) << QSize(241, 25)
                                          << QList<int>{24, 24, 24, 24, 24, 25, 24, 24, 24, 24} << -1;
    // Below the minimum each button becomes 20 by 18: 8 × 20 = 160 and 10 × 20 = 200. With no
    // visible button the navigator is 20 by 18.
    QTest::newRow("below the minimum") << SongEditorButtons << plat::Align::None << QSize(100, 10) << QSize(160, 18)
                                       << QList<int>{20, 20, 20, 20, 20, 20, 20, 20} << 161;
    QTest::newRow("aligned below the minimum") << AllNavigateButtons << plat::Align::Client << QSize(50, 5)
                                               << QSize(200, 18) << QList<int>{20, 20, 20, 20, 20, 20, 20, 20, 20, 20} << -1;
    QTest::newRow("no visible button") << TButtonSet{} << plat::Align::None << QSize(5, 5) << QSize(20, 18)
                                       << QList<int>{} << 21;
}

// The bounds start at (3, 4), and the geometry is expected back at that same origin with the size
// from the row.
void TestDBNavigate::layout()
{
    QFETCH(TButtonSet, visible);
    QFETCH(plat::Align, align);
    QFETCH(QSize, requested);
    QFETCH(QSize, result);
    QFETCH(QList<int>, widths);
    QFETCH(int, hiddenLeft);

    TDBNavigate nav;
    nav.SetVisibleButtons(visible);
    nav.SetAlign(align);
    nav.SetBounds(3, 4, requested.width(), requested.height());
    QCOMPARE(nav.geometry(), QRect(QPoint(3, 4), result));
    QCOMPARE(visibleWidths(nav), widths);
    QList<int> lefts;
    // The expected lefts are a running sum starting at 0, so any gap or overlap between visible
    // buttons fails the compare.
    int x = 0;
    for (int w : widths) {
        lefts << x;
        x += w;
    }
    QCOMPARE(visibleLefts(nav), lefts);
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const TNavButton *b = nav.NavButton(TNavigateBtn(i));
        // Every button, hidden or not, takes the navigator's full height.
        QCOMPARE(b->height(), result.height());
        QCOMPARE(b->isHidden(), !visible.contains(TNavigateBtn(i)));
        if (b->isHidden())
            QCOMPARE(b->x(), hiddenLeft);
    }
    // The pass after a resize from outside keeps the same layout.
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    // The navigator is shown to check that the size and widths stay the same after it appears.
    QCOMPARE(nav.size(), result);
    QCOMPARE(visibleWidths(nav), widths);
}

void TestDBNavigate::layoutDockedInPanel()
{
    plat::Panel panel;
    panel.resize(301, 40);
    auto *nav = new TDBNavigate;
    nav->SetVisibleButtons(SongEditorButtons);
    panel.dock(nav, plat::Align::Top);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QCOMPARE(nav->Align(), plat::Align::Top);
    // QTRY_COMPARE keeps processing events until the docked width reaches the panel's 301 or the
    // wait times out.
    QTRY_COMPARE(nav->width(), 301);
    // 301 = 8 x 37 + 5: five buttons one pixel wider, spread from left to right.
    QCOMPARE(visibleWidths(*nav), (QList<int>{38, 37, 38, 37, 38, 38, 37, 38}));
}

// Hint lines map by index to buttons. An empty line keeps that button's default, and lines past
// the tenth are dropped.
void TestDBNavigate::hints_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    const QStringList defaults{"First record", "Prior record", "Next record", "Last record", "Insert record",
                               "Delete record", "Edit record", "Post edit", "Cancel edit", "Refresh data"};
    QTest::newRow("defaults") << QStringList{} << defaults;
    QStringList three = defaults;
    three[0] = QStringLiteral("Erstes Lied");
    three[2] = QStringLiteral("Nächstes Lied");
    QTest::newRow("three lines, the second empty") << QStringList{"Erstes Lied", "", "Nächstes Lied"} << three;
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QStringLiteral("Hint %1").arg(i);
    QTest::newRow("lines after the tenth ignored") << twelve << twelve.mid(0, 10);
}

void TestDBNavigate::hints()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    TDBNavigate nav;
    // Stale hints are set first. The "defaults" row then shows that an empty list gives all ten
    // defaults back rather than keeping the old lines.
    nav.SetHints({"stale", "stale"});
    nav.SetHints(lines);
    for (int i = 0; i < NavigateBtnCount; ++i) {
        QCOMPARE(nav.NavButton(TNavigateBtn(i))->hint(), expected[i]);
        // Each button's tooltip is expected to carry the same text as its hint.
        QCOMPARE(nav.NavButton(TNavigateBtn(i))->toolTip(), expected[i]);
    }
}

// What the data set and the flags are; the expected pattern lists the buttons First to Refresh.
enum class Scene {
    FirstRow, MiddleRow, AfterNextOnLast, Empty, ReadOnly, ReadOnlyRefresh, Editing, Inserting, EditOnly,
    EditOnlyEditing, EnableEditOff, EnableEditOffEditing, Closed, NoSource, NoSourceRefresh, Disabled,
    SeperateNoEditSource, SeperateWithEditSource, EditSourceWithoutSeperate, RefreshChangedAtRunTime
};
Q_DECLARE_METATYPE(Scene)

void TestDBNavigate::enabling_data()
{
    // One character per button, from First to Refresh. A '?' masks that position from the compare.
    QTest::addColumn<Scene>("scene");
    QTest::addColumn<QString>("pattern");
    //                                                                           FPNLIDEPCR
    QTest::newRow("browse, first row") << Scene::FirstRow << QStringLiteral("0011111000");
    QTest::newRow("browse, middle row") << Scene::MiddleRow << QStringLiteral("1111111000");
    QTest::newRow("Next on the last row") << Scene::AfterNextOnLast << QStringLiteral("1100111000");
    QTest::newRow("open and empty") << Scene::Empty << QStringLiteral("0000101000");
    QTest::newRow("cannot modify") << Scene::ReadOnly << QStringLiteral("0011000000");
    QTest::newRow("cannot modify, RefreshEnable") << Scene::ReadOnlyRefresh << QStringLiteral("0011000001");
    QTest::newRow("editing") << Scene::Editing << QStringLiteral("0011110110");
    // Only Insert, Edit, Post, Cancel and Refresh are fixed here. First to Last and Delete depend
    // on Bof and Eof for the new row, which the navigator does not decide.
    QTest::newRow("inserting") << Scene::Inserting << QStringLiteral("????1?0110");
    QTest::newRow("EditOnly") << Scene::EditOnly << QStringLiteral("0011001000");
    QTest::newRow("EditOnly, editing") << Scene::EditOnlyEditing << QStringLiteral("0011000110");
    QTest::newRow("EnableEdit off") << Scene::EnableEditOff << QStringLiteral("0011000000");
    QTest::newRow("EnableEdit off, editing") << Scene::EnableEditOffEditing << QStringLiteral("0011000110");
    QTest::newRow("closed data set, RefreshEnable") << Scene::Closed << QStringLiteral("0000000000");
    QTest::newRow("no data source") << Scene::NoSource << QStringLiteral("0000000000");
    QTest::newRow("data source without data set, RefreshEnable") << Scene::NoSourceRefresh << QStringLiteral("0000000000");
    QTest::newRow("navigator disabled, RefreshEnable") << Scene::Disabled << QStringLiteral("0000000000");
    QTest::newRow("SeperateEdit without DataSourceEdit") << Scene::SeperateNoEditSource << QStringLiteral("0011000000");
    QTest::newRow("SeperateEdit, read-only browse, empty edit set") << Scene::SeperateWithEditSource
                                                                    << QStringLiteral("0011101000");
    QTest::newRow("DataSourceEdit without SeperateEdit") << Scene::EditSourceWithoutSeperate << QStringLiteral("0011000000");
    QTest::newRow("RefreshEnable shows at the next update") << Scene::RefreshChangedAtRunTime << QStringLiteral("1111111001");
}

void TestDBNavigate::enabling()
{
    QFETCH(Scene, scene);
    QFETCH(QString, pattern);

    const bool readOnly = scene == Scene::ReadOnly || scene == Scene::ReadOnlyRefresh
        || scene == Scene::SeperateWithEditSource || scene == Scene::EditSourceWithoutSeperate;
    // The read-only scenes get a query that refuses changes, and Empty gets a table with no rows.
    // editTable is an empty, editable table that serves only as the edit source.
    NavTable table(scene == Scene::Empty ? 0 : 3, readOnly ? readOnlyOptions() : plat::UpdateOptions{});
    NavTable editTable(0, {}, QStringLiteral("edit"));
    plat::DataSource bare;
    TDBNavigate nav;
    nav.SetDataSource(&table.source);

    switch (scene) {
    case Scene::FirstRow:
    case Scene::Empty:
    case Scene::ReadOnly:
        break;
    case Scene::MiddleRow:
        table.query.next();
        break;
    case Scene::AfterNextOnLast:
        nav.BtnClick(nbLast);
        nav.BtnClick(nbNext);
        break;
    case Scene::ReadOnlyRefresh:
        nav.SetRefreshEnable(true);
        // Detaching and reattaching the source forces an update of every button. Changing a flag
        // alone does not take effect until the next update that covers that button, as
        // RefreshChangedAtRunTime checks.
        nav.SetDataSource(nullptr);
        nav.SetDataSource(&table.source);
        break;
    case Scene::Editing:
        table.query.edit();
        break;
    case Scene::Inserting:
        table.query.next();
        table.query.insert(); // Bof and Eof of the new row are the data set's business
        break;
    case Scene::EditOnly:
        nav.SetEditOnly(true);
        table.query.next();
        table.query.prior(); // an update of both groups
        table.query.first();
        nav.SetDataSource(nullptr);
        nav.SetDataSource(&table.source);
        break;
    case Scene::EditOnlyEditing:
        nav.SetEditOnly(true);
        nav.SetDataSource(nullptr);
        nav.SetDataSource(&table.source);
        table.query.edit();
        break;
    case Scene::EnableEditOff:
        nav.SetEnableEdit(false);
        nav.SetDataSource(nullptr);
        nav.SetDataSource(&table.source);
        break;
    case Scene::EnableEditOffEditing:
        nav.SetEnableEdit(false);
        nav.SetDataSource(nullptr);
        nav.SetDataSource(&table.source);
        table.query.edit();
        break;
    case Scene::Closed:
        nav.SetRefreshEnable(true);
        // Even with RefreshEnable on, a closed data set leaves every button off.
        table.query.close();
        break;
    case Scene::NoSource:
        nav.SetDataSource(nullptr);
        break;
    case Scene::NoSourceRefresh:
        nav.SetRefreshEnable(true);
        // This source has no data set, so every button stays off despite RefreshEnable.
        nav.SetDataSource(&bare);
        break;
    case Scene::Disabled:
        nav.SetRefreshEnable(true);
        nav.SetEnabled(false);
        break;
    case Scene::SeperateNoEditSource:
        nav.SetSeperateEdit(true);
        nav.SetDataSource(nullptr);
        nav.SetDataSource(&table.source);
        break;
    case Scene::SeperateWithEditSource:
        nav.SetSeperateEdit(true);
        // The navigation buttons follow the read-only browse set, while the edit buttons follow
        // the empty, editable edit set, as in the Empty scene.
        nav.SetDataSourceEdit(&editTable.source);
        break;
    case Scene::EditSourceWithoutSeperate:
        // Without SeperateEdit the edit source is ignored, and the read-only browse set keeps
        // every edit button off.
        nav.SetDataSourceEdit(&editTable.source);
        break;
    case Scene::RefreshChangedAtRunTime:
        nav.SetRefreshEnable(true);
        QCOMPARE(nav.NavButton(nbRefresh)->isEnabled(), false);
        table.query.next(); // the move alone updates the navigation group only
        QCOMPARE(nav.NavButton(nbRefresh)->isEnabled(), false);
        // Edit followed by Cancel causes the update that finally turns Refresh on. The expected
        // pattern is then taken on the middle row.
        table.query.edit();
        table.query.cancel();
        break;
    }
    // Masked positions are copied into the actual pattern, so only the fixed buttons are compared.
    QString actual = enabledPattern(nav);
    for (int i = 0; i < pattern.size(); ++i)
        if (pattern[i] == QLatin1Char('?'))
            actual[i] = QLatin1Char('?');
    QCOMPARE(actual, pattern);
}

// Deleting an attached data source clears the navigator's reference to it and switches every
// button off.
void TestDBNavigate::enablingFollowsEnabledAndFreedSource()
{
    NavTable table(3);
    TDBNavigate nav;
    nav.SetRefreshEnable(true);
    nav.SetDataSource(&table.source);
    nav.SetEnabled(false);
    QCOMPARE(enabledPattern(nav), QStringLiteral("0000000000"));
    nav.SetEnabled(true);
    QCOMPARE(enabledPattern(nav), QStringLiteral("0011111001"));

    auto *source = new plat::DataSource;
    source->setDataSet(&table.query);
    nav.SetDataSource(source);
    // A second source over the same query gives the same pattern, so enabling follows the data set
    // and not the source object.
    QCOMPARE(enabledPattern(nav), QStringLiteral("0011111001"));
    delete source;
    QCOMPARE(nav.DataSource(), nullptr);
    QCOMPARE(enabledPattern(nav), QStringLiteral("0000000000"));
    // With the source gone the click has no set to move, and the query is expected to remain at
    // recNo 0.
    nav.BtnClick(nbNext); // no data source: nothing to act on
    QCOMPARE(table.query.recNo(), 0);
}

// Moves fire OnAfterFind and then OnClick. Edit, Post, Insert, Cancel and Refresh fire OnClick
// only.
void TestDBNavigate::movesAndEvents()
{
    NavTable table(4);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    EventLog log;
    log.attach(nav);
    nav.BtnClick(nbNext);
    QCOMPARE(table.id(), 2);
    nav.BtnClick(nbLast);
    QCOMPARE(table.id(), 4);
    nav.BtnClick(nbPrior);
    QCOMPARE(table.id(), 3);
    nav.BtnClick(nbFirst);
    QCOMPARE(table.id(), 1);
    nav.BtnClick(nbEdit);
    QCOMPARE(table.query.state(), plat::DataSetState::Edit);
    table.query.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Changed"));
    nav.BtnClick(nbPost);
    QCOMPARE(table.storedName(1), QStringLiteral("Changed"));
    nav.BtnClick(nbInsert);
    QCOMPARE(table.query.state(), plat::DataSetState::Insert);
    nav.BtnClick(nbCancel);
    QCOMPARE(table.query.state(), plat::DataSetState::Browse);
    nav.BtnClick(nbRefresh);
    QCOMPARE(log.lines, (QStringList{"after Next", "click Next", "after Last", "click Last", "after Prior", "click Prior",
                                     "after First", "click First", "click Edit", "click Post", "click Insert",
                                     "click Cancel", "click Refresh"}));

    // A failing data-set operation passes out; neither event fires for that click.
    log.lines.clear();
    table.query.edit();
    // Setting ID to 2 on row 1 makes the post clash with row 2's primary key, so it throws.
    table.query.fieldByName(QStringLiteral("ID")).setAsInteger(2); // the key of another row
    QVERIFY_THROWS_EXCEPTION(plat::Exception, nav.BtnClick(nbPost));
    QCOMPARE(table.query.state(), plat::DataSetState::Edit);
    QVERIFY(log.lines.isEmpty());
}

// OnClick fires with no data source and with a closed set, but neither case changes the file.
void TestDBNavigate::closedOrMissingSourceStillClicks()
{
    TDBNavigate nav;
    EventLog log;
    log.attach(nav);
    nav.BtnClick(nbFirst);
    NavTable table(2);
    table.query.close();
    nav.SetDataSource(&table.source);
    nav.BtnClick(nbDelete);
    QCOMPARE(log.lines, (QStringList{"click First", "click Delete"}));
    QCOMPARE(table.storedRows(), 2);
}

// ConfirmDelete is on by default. A Cancel answer keeps the row yet still fires OnClick, and an OK
// answer deletes row 1 and leaves the query on ID 2.
void TestDBNavigate::deleteAsksFirst()
{
    NavTable table(3);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    EventLog log;
    log.attach(nav);
    ScriptedResponder responder;

    responder.answerMessage(plat::ModalResult::Cancel);
    nav.BtnClick(nbDelete);
    QCOMPARE(table.storedRows(), 3);
    QCOMPARE(table.query.recordCount(), 3);
    QCOMPARE(responder.messages.size(), 1);
    const plat::MessageRequest question = responder.messages.first();
    QCOMPARE(question.text, QStringLiteral("Delete record?"));
    QCOMPARE(question.type, plat::MsgType::Confirmation);
    QVERIFY(question.buttons.ok && question.buttons.cancel && !question.buttons.yes && !question.buttons.no);
    QCOMPARE(question.helpContext, 0);
    QCOMPARE(log.lines, QStringList{"click Delete"});

    responder.answerMessage(plat::ModalResult::Ok);
    nav.BtnClick(nbDelete);
    QCOMPARE(table.storedRows(), 2);
    QCOMPARE(table.id(), 2);

    nav.SetConfirmDelete(false);
    nav.BtnClick(nbDelete);
    QCOMPARE(table.storedRows(), 1);
    // The total stays at 2, which shows that no question was asked once ConfirmDelete was off.
    QCOMPARE(responder.messages.size(), 2);
    // An empty list means every scripted answer was used up.
    QVERIFY(responder.unanswered.isEmpty());
}

// EnableRequests is off by default, so the declining handlers are never called. Post stores the
// change and Delete removes row 1, which takes the file from 3 rows to 2.
void TestDBNavigate::requestsOffNeverAsk()
{
    NavTable table(3);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    nav.SetConfirmDelete(false);
    int asked = 0;
    const TDBActionEvent decline = [&](QObject *sender, bool &accept) {
        QCOMPARE(sender, &nav);
        ++asked;
        accept = false;
    };
    nav.OnRequestInsert = nav.OnRequestPost = nav.OnRequestDelete = nav.OnRequestCancel = nav.OnRequestRefresh = decline;

    nav.BtnClick(nbEdit);
    table.query.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Kept"));
    nav.BtnClick(nbPost);
    QCOMPARE(table.storedName(1), QStringLiteral("Kept"));
    nav.BtnClick(nbDelete);
    nav.BtnClick(nbInsert);
    nav.BtnClick(nbCancel);
    nav.BtnClick(nbRefresh);
    QCOMPARE(asked, 0);
    QCOMPARE(table.storedRows(), 2);

    // A pending edit before a move is the data set's business: a changed row is posted.
    table.query.first();
    table.query.edit();
    table.query.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Posted by the move"));
    // Row 1 was deleted above, so first() lands on ID 2. That is the row the move posts.
    nav.BtnClick(nbNext);
    QCOMPARE(asked, 0);
    QCOMPARE(table.storedName(2), QStringLiteral("Posted by the move"));
}

// With EnableRequests on, a move over a pending edit asks OnRequestPost first. Declining discards
// the edit, and the stored and shown name stay "Song 1", but the move and both events still
// happen.
void TestDBNavigate::requestsOnDeclinedPostBeforeNext()
{
    NavTable table(3);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    nav.SetEnableRequests(true);
    EventLog log;
    log.attach(nav);
    nav.OnRequestPost = [&](QObject *, bool &accept) {
        // The handler checks that accept arrives true, so that declining means setting it to
        // false.
        QVERIFY(accept);
        log.lines << QStringLiteral("request Post");
        accept = false;
    };
    table.query.edit();
    table.query.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Never stored"));
    nav.BtnClick(nbNext);
    QCOMPARE(log.lines, (QStringList{"request Post", "after Next", "click Next"}));
    QCOMPARE(table.query.state(), plat::DataSetState::Browse);
    QCOMPARE(table.id(), 2);
    QCOMPARE(table.storedName(1), QStringLiteral("Song 1"));
    table.query.first();
    QCOMPARE(table.name(), QStringLiteral("Song 1"));

    // Accepted: the move posts first.
    nav.OnRequestPost = [&](QObject *, bool &) { log.lines << QStringLiteral("request Post"); };
    table.query.edit();
    table.query.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Stored"));
    log.lines.clear();
    // From row 1, which first() selected, the accepted post stores "Stored" and Last then moves to
    // ID 3.
    nav.BtnClick(nbLast);
    QCOMPARE(log.lines, (QStringList{"request Post", "after Last", "click Last"}));
    QCOMPARE(table.storedName(1), QStringLiteral("Stored"));
    QCOMPARE(table.id(), 3);
}

// ConfirmDelete is off, so a delete asks only OnRequestDelete. Each declined action leaves the
// state Browse and the file at 3 rows.
void TestDBNavigate::requestsDeclineActions()
{
    NavTable table(3);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    nav.SetEnableRequests(true);
    nav.SetConfirmDelete(false);
    QStringList asked;
    // asked is captured by reference and what by value, so each handler made here logs its own
    // name into the shared list.
    auto decline = [&](const QString &what) {
        return [&asked, what](QObject *, bool &accept) {
            asked << what;
            accept = false;
        };
    };
    nav.OnRequestInsert = decline(QStringLiteral("Insert"));
    nav.OnRequestDelete = decline(QStringLiteral("Delete"));
    nav.OnRequestRefresh = decline(QStringLiteral("Refresh"));
    nav.BtnClick(nbInsert);
    nav.BtnClick(nbDelete);
    nav.BtnClick(nbRefresh);
    QCOMPARE(asked, (QStringList{"Insert", "Delete", "Refresh"}));
    QCOMPARE(table.query.state(), plat::DataSetState::Browse);
    QCOMPARE(table.storedRows(), 3);

    nav.OnRequestCancel = decline(QStringLiteral("Cancel"));
    nav.BtnClick(nbEdit); // Edit asks nobody
    nav.BtnClick(nbCancel);
    // Declining Cancel leaves the edit started by the Edit click in place.
    QCOMPARE(table.query.state(), plat::DataSetState::Edit);
    QCOMPARE(asked.last(), QStringLiteral("Cancel"));
}

// With SeperateEdit, First to Last move the browse set while Insert, Delete, Edit, Post and Cancel
// act on the edit set. So the edit set stays on ID 1 while the browse set moves, and a delete
// takes the edit file from 2 rows to 1 with the browse file untouched.
void TestDBNavigate::separateEdit()
{
    NavTable browse(3);
    NavTable edit(2, {}, QStringLiteral("edit"));
    TDBNavigate nav;
    nav.SetDataSource(&browse.source);
    nav.SetDataSourceEdit(&edit.source);
    nav.SetSeperateEdit(true);
    nav.SetConfirmDelete(false);

    nav.BtnClick(nbNext);
    QCOMPARE(browse.id(), 2);
    QCOMPARE(edit.id(), 1);
    nav.BtnClick(nbEdit);
    QCOMPARE(edit.query.state(), plat::DataSetState::Edit);
    QCOMPARE(browse.query.state(), plat::DataSetState::Browse);
    QCOMPARE(enabledPattern(nav), QStringLiteral("1111110110"));
    nav.BtnClick(nbCancel);
    QCOMPARE(edit.query.state(), plat::DataSetState::Browse);
    nav.BtnClick(nbInsert);
    QCOMPARE(edit.query.state(), plat::DataSetState::Insert);
    QCOMPARE(browse.query.state(), plat::DataSetState::Browse);
    nav.BtnClick(nbCancel);
    nav.BtnClick(nbDelete);
    QCOMPARE(edit.storedRows(), 1);
    QCOMPARE(browse.storedRows(), 3);

    // Requests on: the move's pending-edit check looks at the edit data set.
    nav.SetEnableRequests(true);
    edit.query.edit();
    edit.query.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Posted first"));
    // The edit set's change is posted and its state returns to Browse, then the browse set moves
    // from ID 2 to 3.
    nav.BtnClick(nbNext);
    QCOMPARE(edit.query.state(), plat::DataSetState::Browse);
    QCOMPARE(edit.storedName(edit.id()), QStringLiteral("Posted first"));
    QCOMPARE(browse.id(), 3);

    // Without an edit data source the actions fall back to the browse data set.
    nav.SetDataSourceEdit(nullptr);
    nav.BtnClick(nbEdit);
    QCOMPARE(browse.query.state(), plat::DataSetState::Edit);
    // SeperateEdit is still on with no edit source, so Edit, Post and Cancel show off as in the
    // SeperateNoEditSource scene, although the click put the browse set into Edit.
    QCOMPARE(enabledPattern(nav), QStringLiteral("1111000000"));
    nav.BtnClick(nbCancel);
    QCOMPARE(browse.query.state(), plat::DataSetState::Browse);

    // An edit data source without a data set: the actions find nothing to act on.
    plat::DataSource bare;
    nav.SetDataSourceEdit(&bare);
    nav.BtnClick(nbInsert);
    nav.BtnClick(nbPost);
    QCOMPARE(browse.query.state(), plat::DataSetState::Browse);
}

// TabStop lets the navigator take the keyboard focus. Arrow keys move the focused button, skipping
// hidden ones, and Space clicks it.
void TestDBNavigate::keyboardWithRefreshHidden()
{
    NavTable table(3);
    plat::Form form;
    auto *nav = new TDBNavigate(&form);
    nav->SetVisibleButtons(SongEditorButtons);
    nav->SetDataSource(&table.source);
    nav->SetTabStop(true);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    nav->setFocus();
    QVERIFY(nav->hasFocus());
    EventLog log;
    log.attach(*nav);

    // The focus rectangle is on the focused button only.
    auto hasFocusRect = [](TNavButton *b) {
        // A black pixel on row 3, four or more pixels in from either side, counts as the focus
        // rectangle.
        const QImage shot = b->grab().toImage();
        for (int x = 4; x < shot.width() - 4; ++x)
            if (shot.pixelColor(x, 3) == QColor(Qt::black))
                return true;
        return false;
    };
    QVERIFY(hasFocusRect(nav->NavButton(nbFirst)));
    QVERIFY(!hasFocusRect(nav->NavButton(nbPrior)));

    // Left on First keeps the focus on First.
    QTest::keyClick(nav, Qt::Key_Left);
    QCOMPARE(nav->GetFocusedButton(), nbFirst);
    QTest::keyClick(nav, Qt::Key_Right);
    QTest::keyClick(nav, Qt::Key_Right);
    QCOMPARE(nav->GetFocusedButton(), nbNext);
    QVERIFY(hasFocusRect(nav->NavButton(nbNext)));
    QVERIFY(!hasFocusRect(nav->NavButton(nbFirst)));
    QTest::keyClick(nav, Qt::Key_Space);
    QCOMPARE(table.id(), 2);
    QCOMPARE(log.lines, (QStringList{"after Next", "click Next"}));

    QTest::keyClick(nav, Qt::Key_Right); // Last
    QCOMPARE(nav->GetFocusedButton(), nbLast);
    QTest::keyClick(nav, Qt::Key_Right); // Insert is hidden: Delete
    QCOMPARE(nav->GetFocusedButton(), nbDelete);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(nav, Qt::Key_Right);
    QCOMPARE(nav->GetFocusedButton(), nbCancel);
    QTest::keyClick(nav, Qt::Key_Right);
    QCOMPARE(nav->GetFocusedButton(), nbRefresh); // hidden, yet the end of the search
    QTest::keyClick(nav, Qt::Key_Right);
    QCOMPARE(nav->GetFocusedButton(), nbRefresh);
    log.lines.clear();
    QTest::keyClick(nav, Qt::Key_Space); // Refresh is disabled: nothing
    QVERIFY(log.lines.isEmpty());
    QTest::keyClick(nav, Qt::Key_Left);
    QCOMPARE(nav->GetFocusedButton(), nbCancel);

    // Losing the focus removes the rectangle.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(nav, Qt::Key_Left);
    QCOMPARE(nav->GetFocusedButton(), nbDelete);
    QVERIFY(hasFocusRect(nav->NavButton(nbDelete)));
    nav->clearFocus();
    QVERIFY(!hasFocusRect(nav->NavButton(nbDelete)));
}

// A press always makes that button the focused one. The navigator itself takes the keyboard focus
// only when TabStop is on.
void TestDBNavigate::mouseDownMovesFocus()
{
    NavTable table(3);
    plat::Form form;
    auto *nav = new TDBNavigate(&form);
    nav->SetDataSource(&table.source);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::mouseClick(nav->NavButton(nbLast), Qt::LeftButton);
    QCOMPARE(nav->GetFocusedButton(), nbLast);
    QVERIFY(!nav->hasFocus()); // TabStop off: the focus stays where it was
    QCOMPARE(table.id(), 3);

    nav->SetTabStop(true);
    QTest::mouseClick(nav->NavButton(nbFirst), Qt::LeftButton);
    QVERIFY(nav->hasFocus());
    QCOMPARE(nav->GetFocusedButton(), nbFirst);
    QCOMPARE(table.id(), 1);
    // A release off the button is no click.
    QTest::mousePress(nav->NavButton(nbNext), Qt::LeftButton);
    QTest::mouseMove(nav->NavButton(nbNext), QPoint(-10, 5));
    QTest::mouseRelease(nav->NavButton(nbNext), Qt::LeftButton, {}, QPoint(-10, 5));
    // The press alone moved the focused button to Next. The release outside the button gave no
    // click, so the query stays on ID 1.
    QCOMPARE(nav->GetFocusedButton(), nbNext);
    QCOMPARE(table.id(), 1);
}

// Time passes only through clock.advance. The first repeat comes 400 ms after the press, then one
// every 100 ms: at +200 two more moves take the ID from 3 to 5.
void TestDBNavigate::autoRepeat()
{
    plat::TimerClock clock;
    NavTable table(30);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    TNavButton *next = nav.NavButton(nbNext);
    const QPoint inside = next->rect().center();

    QTest::mousePress(next, Qt::LeftButton, {}, inside);
    QVERIFY(next->RepeatTimer());
    clock.advance(399);
    QCOMPARE(table.id(), 1);
    clock.advance(1);
    QCOMPARE(table.id(), 2); // first repeat 400 ms after the press
    clock.advance(99);
    QCOMPARE(table.id(), 2);
    clock.advance(1);
    QCOMPARE(table.id(), 3);
    clock.advance(200);
    QCOMPARE(table.id(), 5);

    // Off the button the ticks do nothing, back on it they move again.
    QTest::mouseMove(next, QPoint(inside.x(), -20));
    QCOMPARE(next->state(), plat::ButtonState::Up);
    clock.advance(500);
    QCOMPARE(table.id(), 5);
    QTest::mouseMove(next, inside);
    QCOMPARE(next->state(), plat::ButtonState::Down);
    clock.advance(100);
    QCOMPARE(table.id(), 6);

    // The release clicks once more, then the repeat stops.
    QTest::mouseRelease(next, Qt::LeftButton, {}, inside);
    QCOMPARE(table.id(), 7);
    QVERIFY(!next->RepeatTimer()->enabled());
    clock.advance(1000);
    QCOMPARE(table.id(), 7);

    // Pressed again: 400 ms before the first repeat once more.
    QTest::mousePress(nav.NavButton(nbPrior), Qt::LeftButton);
    clock.advance(300);
    QCOMPARE(table.id(), 7);
    clock.advance(100);
    QCOMPARE(table.id(), 6);
    QTest::mouseRelease(nav.NavButton(nbPrior), Qt::LeftButton);
    QCOMPARE(table.id(), 5);

    // Only Prior and Next repeat.
    QTest::mousePress(nav.NavButton(nbFirst), Qt::LeftButton);
    // Buttons without nsAllowTimer get no repeat timer at all.
    QCOMPARE(nav.NavButton(nbFirst)->RepeatTimer(), nullptr);
    QTest::mouseRelease(nav.NavButton(nbFirst), Qt::LeftButton);
}

// Three rows: the repeat at 400 ms reaches ID 2 and the one at 500 ms reaches ID 3. The tick at
// 600 ms sets Eof, which disables Next, stops the timer and releases the mouse capture.
void TestDBNavigate::autoRepeatStopsAtTheEnd()
{
    plat::TimerClock clock;
    NavTable table(3);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    TNavButton *next = nav.NavButton(nbNext);
    QTest::mousePress(next, Qt::LeftButton);
    clock.advance(400 + 100);
    QCOMPARE(table.id(), 3);
    QVERIFY(next->isEnabled());
    clock.advance(100); // Next on the last row: Eof, and Next is disabled
    QVERIFY(table.query.eof());
    QVERIFY(!next->isEnabled());
    QVERIFY(!next->RepeatTimer()->enabled());
    QVERIFY(!next->mouseCapture());
    QTest::mouseRelease(next, Qt::LeftButton);
}

// The exception thrown by OnAfterFind during a tick is expected to be shown through the responder
// as a message and to stop the timer. The release still clicks, moving to ID 3 and throwing again,
// which gives the second message.
void TestDBNavigate::autoRepeatErrorStopsTimer()
{
    plat::TimerClock clock;
    ScriptedResponder responder;
    NavTable table(10);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    nav.OnAfterFind = [](QObject *, TNavigateBtn) { throw plat::Exception(QStringLiteral("Cannot show that song")); };
    TNavButton *next = nav.NavButton(nbNext);
    QTest::mousePress(next, Qt::LeftButton);
    clock.advance(400);
    QCOMPARE(table.id(), 2);
    QCOMPARE(responder.messageTexts(), QStringList{"Cannot show that song"});
    QVERIFY(!next->RepeatTimer()->enabled());
    clock.advance(1000);
    QCOMPARE(table.id(), 2);
    QTest::mouseRelease(next, Qt::LeftButton);
    QCOMPARE(table.id(), 3); // the release's own click
    QCOMPARE(responder.messageTexts().size(), 2);
}

void TestDBNavigate::darkBackgroundEdges()
{
    NavTable table(3);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    nav.SetFlat(true);
    // A flat navigator is expected to stop filling its own background, and to fill it again once
    // Flat is turned off.
    QVERIFY(!nav.autoFillBackground());
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    TNavButton *last = nav.NavButton(nbLast);
    const QPalette pal = last->palette();
    // Midlight and Light must differ, or the two corner checks below could not tell the
    // dark-background edge from the plain hot frame.
    QVERIFY(pal.color(QPalette::Midlight) != pal.color(QPalette::Light));
    const QPoint corner(0, 0);
    auto cornerColour = [&] { return last->grab().toImage().pixel(corner); };
    cornerColour(); // the button learns that it is flat when painted

    // The enter and leave events go straight to the button, so MouseInControl changes without any
    // real cursor movement.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), last->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(last, &enter);
    QVERIFY(last->MouseInControl());
    QCOMPARE(cornerColour(), pal.color(QPalette::Midlight).rgb()); // raised outer edge
    nav.SetDarkBackground(false);
    QCOMPARE(cornerColour(), pal.color(QPalette::Light).rgb()); // the speed button's own hot frame
    nav.SetDarkBackground(true);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(last, &leave);
    QVERIFY(!last->MouseInControl());
    QVERIFY(cornerColour() != pal.color(QPalette::Midlight).rgb());

    // Pressed: the sunken inner edge.
    QTest::mousePress(last, Qt::LeftButton);
    QCOMPARE(cornerColour(), pal.color(QPalette::Shadow).rgb());
    QTest::mouseRelease(last, Qt::LeftButton);

    nav.SetFlat(false);
    QVERIFY(nav.autoFillBackground());
    QVERIFY(!last->flat());
}

// A plain QObject set as the data control does not change which set the buttons follow. Deleting
// it clears DataControl to null, and the buttons keep updating from the browse source.
void TestDBNavigate::dataControlFollowsBrowseSource()
{
    NavTable table(3);
    TDBNavigate nav;
    nav.SetDataSource(&table.source);
    auto *control = new QObject;
    nav.SetDataControl(control);
    QCOMPARE(enabledPattern(nav), QStringLiteral("0011111000"));
    nav.BtnClick(nbLast);
    QCOMPARE(table.id(), 3);
    QCOMPARE(enabledPattern(nav), QStringLiteral("1100111000"));
    delete control;
    QCOMPARE(nav.DataControl(), nullptr);
    nav.BtnClick(nbFirst);
    QCOMPARE(enabledPattern(nav), QStringLiteral("0011111000"));
}

int main(int argc, char **argv)
{
    // An existing QT_QPA_PLATFORM setting is kept; otherwise the offscreen platform lets the
    // windows in the tests be shown without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    plat::Application app(argc, argv);
    vlInitResources();
    TestDBNavigate test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dbnavigate.moc"
