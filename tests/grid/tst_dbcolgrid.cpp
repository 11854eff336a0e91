// The column grid: the Tab rule, the editing keys and request events, control-column drawing
// and toggling, floaters and upper-case typing, the column writers.
#include "memorydataset.h"

#include "controls/DBCGrid.h"
#include "platform/data/datasource.h"
#include "platform/data/rounding.h"
#include "platform/ui/application.h"
#include "platform/ui/datasetmodel.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

using plat::FieldType;

// Declared so these types can be QTest data columns and QFETCH values below.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)
Q_DECLARE_METATYPE(plat::ModalResult)

namespace {

// Name, a Boolean Active, a Flag text that the check styles read, a Code.
std::unique_ptr<MemoryDataSet> fixtureSet(const QStringList &flags = {QStringLiteral("True"), QStringLiteral("T"),
                                                                       QStringLiteral("true"), QStringLiteral("False")})
{
    // Builds one row per flag: Name "Song n", Active true on even indices (rows 0 and 2 with the
    // default flags), Flag the given text, and Code "cn".
    std::vector<std::vector<QVariant>> rows;
    for (int i = 0; i < flags.size(); ++i)
        rows.push_back({QVariant(QStringLiteral("Song %1").arg(i + 1)), QVariant(i % 2 == 0), QVariant(flags[i]),
                        QVariant(QStringLiteral("c%1").arg(i + 1))});
    auto set = std::make_unique<MemoryDataSet>(
        std::vector<MemoryDataSet::ColumnDef>{{QStringLiteral("Name"), FieldType::String},
                                               {QStringLiteral("Active"), FieldType::Boolean},
                                               {QStringLiteral("Flag"), FieldType::String},
                                               {QStringLiteral("Code"), FieldType::String}},
        std::move(rows));
    // Opened here so the grid sees its columns and rows as soon as the data source is bound.
    set->open();
    return set;
}

// A window with the grid over the fixture: columns Name, Active, Flag, Code (Col 1 to 4
// with the indicator).
struct Fixture
{
    std::unique_ptr<MemoryDataSet> set;
    plat::DataSource source;
    QWidget window;
    // The grid has the window as parent, and the tester has the grid as parent, so neither is
    // deleted by hand.
    TDBColGrid *grid;
    QAbstractItemModelTester *tester;

    explicit Fixture(const QStringList &flags = {QStringLiteral("True"), QStringLiteral("T"), QStringLiteral("true"),
                                                 QStringLiteral("False")})
        : set(fixtureSet(flags))
        , grid(new TDBColGrid(&window))
    {
        // The tester checks the grid's model against Qt's model rules for the whole test and fails
        // the test through QtTest on any breach.
        tester = new QAbstractItemModelTester(grid->dataModel(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                              grid);
        window.resize(600, 300);
        grid->setGeometry(10, 20, 560, 250);
        // Four 100-pixel columns. With the indicator at column 0, Name is Col 1, Active 2, Flag 3
        // and Code 4.
        for (const char *name : {"Name", "Active", "Flag", "Code"})
            grid->addColumn(QLatin1String(name), 100);
        // The data source is bound after the columns exist.
        source.setDataSet(set.get());
        grid->setDataSource(&source);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        // Tests that paint or send keys and clicks through the event loop wait on this. It is
        // false if the window does not become active in time.
        return QTest::qWaitForWindowActive(&window);
    }

    // Appends a control column to the grid's ControlColumns. Its title is matched against a data
    // column's title, and its style decides how that column draws and toggles.
    TGColumn *control(const QString &title, TBStyleValue style)
    {
        TGColumn *c = grid->ControlColumns().Add();
        c->SetTitle(title);
        c->SetButtonStyle(style);
        return c;
    }

    QImage picture()
    {
        // Repaints at once before grabbing, so the image shows the current state. RGB32 makes the
        // colour comparisons exact.
        grid->viewport()->repaint();
        return grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Reads column 1 (Active) straight from the data set, not through the grid.
    bool active(int row) const { return set->valueAt(row, 1).toBool(); }
};

// Both the bottom and right edges of the area are included, so a 14 by 14 rectangle counts 196
// pixels.
int countPixels(const QImage &image, const QRect &area, const std::function<bool(QColor)> &test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y)))
                ++n;
    return n;
}

// Loose ranges rather than exact colours. isRed marks the tick picture's pixels and isGreen the
// green marks, as the checks below use them.
bool isRed(QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }
bool isGreen(QColor c) { return c.red() < 60 && c.green() > 100 && c.green() < 160 && c.blue() < 60; }

// Left edge of a 14-pixel picture centred in r, with a half going to the even neighbour: a sum of
// 295 gives 147.5, which rounds to 148, and 297 gives 148.5, which also rounds to 148. pictureY
// truncates instead.
int pictureX(const QRect &r) { return plat::roundHalfEven((r.left() + plat::rectRight(r) - 14) / 2.0); }
int pictureY(const QRect &r) { return (r.top() + plat::rectBottom(r) - 14) / 2; }
QRect pictureArea(const QRect &r) { return QRect(pictureX(r), pictureY(r), 14, 14); }

} // namespace

class TestDBColGrid final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdWithItsOptionsAndPictures();
    void tabRule_data();
    void tabRule();
    void tabRuleWithoutDataSource();
    void editingKeys_data();
    void editingKeys();
    void f2PostsOnlyAPendingEdit();
    void checkStyleValues_data();
    void checkStyleValues();
    void pictureRoundsHalfToEven();
    void colorButtonsShrinkTheRectangle();
    void matchingIsByExactTitle();
    void spaceTogglesOnceBeforeAndAfterTheHandover();
    void spaceWithInPlaceEditing();
    void mouseToggles();
    void readOnlyGridTogglesNothing();
    void doneMouseDownAfterLeftPressesOnly();
    void upperCaseTypingReachesTheFloater();
    void checkColumnSwallowsCharacters();
    void floaterThatIsNoControl();
    void destroyedFloaterIsForgotten();
    void columnWritersReportOnlyChanges();
    void columnsCopyEveryProperty();
    void drawColReplacesDrawColumnCell();
    void horizontalScrollMovesTheColumn();
};

// A new grid has editing, titles, indicator, column resizing, lines, Tabs and delete confirmation
// on, both scroll bars, and FirstEdit set. It also holds three 14 by 14 indicator pictures.
void TestDBColGrid::createdWithItsOptionsAndPictures()
{
    TDBColGrid grid;
    QCOMPARE(grid.options(), plat::dgEditing | plat::dgTitles | plat::dgIndicator | plat::dgColumnResize
                                 | plat::dgColLines | plat::dgRowLines | plat::dgTabs | plat::dgConfirmDelete);
    QVERIFY(grid.DefaultDrawing());
    QVERIFY(grid.FirstEdit());
    QCOMPARE(grid.scrollBars(), plat::ssBoth);
    const plat::MaskedImageList &pictures = grid.Indicators();
    QCOMPARE(pictures.count(), 3);
    QCOMPARE(pictures.size(), QSize(14, 14));
    QVERIFY(!pictures.bkColor().has_value());
    // Olive is the mask: the cross and the tick have transparent parts, the question mark none.
    const auto transparent = [&](int index) {
        const QImage p = pictures.picture(index);
        return countPixels(p, p.rect(), [](QColor c) { return c.alpha() == 0; });
    };
    QVERIFY(transparent(0) > 0);
    QVERIFY(transparent(1) > 0);
    QCOMPARE(transparent(2), 0);
    QVERIFY(countPixels(pictures.picture(0), QRect(0, 0, 14, 14), isGreen) > 0);
    QVERIFY(countPixels(pictures.picture(1), QRect(0, 0, 14, 14), isRed) > 0);
}

void TestDBColGrid::tabRule_data()
{
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<bool>("rowSelect");
    QTest::addColumn<Qt::KeyboardModifiers>("shift");
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<int>("keySeen"); // by OnKeyDown
    QTest::addColumn<int>("colEnters");

    const Qt::KeyboardModifiers none;
    // Tab from Col 2 goes to Col 3 on the same record and reaches OnKeyDown as 0. From the last
    // column it wraps to the first data column (1 with the indicator, 0 without) on the next
    // record, and OnKeyDown sees Key_Down. Ctrl+Tab behaves as Tab. Shift, Alt and row select
    // leave Tab to the grid, and Alt+Tab moves nothing and enters no column.
    QTest::newRow("next column") << true << false << none << 2 << 3 << 0 << 0 << 1;
    QTest::newRow("last column, indicator") << true << false << none << 4 << 1 << 1 << int(Qt::Key_Down) << 1;
    QTest::newRow("last column, no indicator") << false << false << none << 3 << 0 << 1 << int(Qt::Key_Down) << 1;
    QTest::newRow("ctrl+tab is tab") << true << false << Qt::KeyboardModifiers(Qt::ControlModifier) << 4 << 1 << 1
                                     << int(Qt::Key_Down) << 1;
    QTest::newRow("shift+tab to the grid") << true << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << 1
                                           << 0 << int(Qt::Key_Tab) << 1;
    QTest::newRow("alt+tab to the grid") << true << false << Qt::KeyboardModifiers(Qt::AltModifier) << 2 << 2 << 0
                                         << int(Qt::Key_Tab) << 0;
    QTest::newRow("row select to the grid") << true << true << none << 4 << 1 << 1 << int(Qt::Key_Tab) << 1;
}

void TestDBColGrid::tabRule()
{
    QFETCH(bool, indicator);
    QFETCH(bool, rowSelect);
    QFETCH(Qt::KeyboardModifiers, shift);
    QFETCH(int, startCol);
    Fixture f;
    plat::DBGridOptions options = f.grid->options();
    options.setFlag(plat::dgIndicator, indicator);
    options.setFlag(plat::dgRowSelect, rowSelect);
    f.grid->setOptions(options);
    f.grid->setCol(startCol);
    QCOMPARE(f.grid->col(), startCol);
    int seen = -1, enters = 0;
    // OnKeyDown sees the key after the Tab rule has run: 0 when the rule took it, otherwise the
    // key it passed on.
    f.grid->OnKeyDown = [&](int &key, Qt::KeyboardModifiers) { seen = key; };
    f.grid->OnColEnter = [&] { ++enters; };
    int key = Qt::Key_Tab;
    // KeyDown is called directly, so no window, focus or event loop is needed.
    f.grid->KeyDown(key, shift);
    QTEST(f.grid->col(), "col");
    QTEST(f.set->recNo(), "recNo");
    QTEST(seen, "keySeen");
    QTEST(enters, "colEnters");
}

void TestDBColGrid::tabRuleWithoutDataSource()
{
    TDBColGrid grid;
    // With no data source, the two columns still follow the Tab rule: 1 to 2, then a wrap back to
    // 1 with Key_Down passed on, and two column entries.
    grid.addColumn(QStringLiteral("Name"));
    grid.addColumn(QStringLiteral("Code"));
    int seen = -1, enters = 0;
    grid.OnKeyDown = [&](int &key, Qt::KeyboardModifiers) { seen = key; };
    grid.OnColEnter = [&] { ++enters; };
    QCOMPARE(grid.col(), 1);
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(grid.col(), 2);
    QCOMPARE(seen, 0);
    QTest::keyClick(&grid, Qt::Key_Tab);
    QCOMPARE(grid.col(), 1);
    QCOMPARE(seen, int(Qt::Key_Down));
    QCOMPARE(enters, 2);
    // The editing keys do nothing without a data source and pass on unchanged.
    QTest::keyClick(&grid, Qt::Key_F5);
    QCOMPARE(seen, int(Qt::Key_F5));
}

void TestDBColGrid::editingKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("shift");
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<plat::ModalResult>("answer");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<int>("insertEvents");
    QTest::addColumn<int>("deleteEvents");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("keySeen");

    const Qt::KeyboardModifiers none, ctrl(Qt::ControlModifier), shift(Qt::ShiftModifier);
    const QStringList ask{QStringLiteral("Delete Record?")}, no;
    const int del = Qt::Key_Delete, f2 = Qt::Key_F2, f5 = Qt::Key_F5;
    using R = plat::ModalResult;
    // Ctrl+Del and Shift+F2 delete the current record, asking "Delete Record?" when
    // dgConfirmDelete is set. Cancel keeps the row, while Ok and No both delete, leaving 3 of 4.
    // F5 and Ctrl+F5 insert, giving 5. Delete alone reaches OnKeyDown. On a read-only grid the
    // request events still fire, but the row count stays at 4.
    QTest::newRow("ctrl+del, ok") << del << ctrl << true << false << R::Ok << ask << 0 << 1 << 3 << 0;
    QTest::newRow("ctrl+del, cancel") << del << ctrl << true << false << R::Cancel << ask << 0 << 0 << 4 << 0;
    QTest::newRow("ctrl+del, no") << del << ctrl << true << false << R::No << ask << 0 << 1 << 3 << 0;
    QTest::newRow("ctrl+del unconfirmed") << del << ctrl << false << false << R::None << no << 0 << 1 << 3 << 0;
    QTest::newRow("shift+f2, ok") << f2 << shift << true << false << R::Ok << ask << 0 << 1 << 3 << 0;
    QTest::newRow("shift+f2 unconfirmed") << f2 << shift << false << false << R::None << no << 0 << 1 << 3 << 0;
    QTest::newRow("delete alone") << del << none << true << false << R::None << no << 0 << 0 << 4 << del;
    // Left to the class library grid, which asks its own question.
    QTest::newRow("ctrl+shift+del") << del << (ctrl | shift) << true << false << R::Ok
                                    << QStringList{QStringLiteral("Delete record?")} << 0 << 0 << 3 << del;
    QTest::newRow("f5") << f5 << none << true << false << R::None << no << 1 << 0 << 5 << 0;
    QTest::newRow("ctrl+f5") << f5 << ctrl << true << false << R::None << no << 1 << 0 << 5 << 0;
    QTest::newRow("read-only f5") << f5 << none << true << true << R::None << no << 1 << 0 << 4 << 0;
    QTest::newRow("read-only ctrl+del") << del << ctrl << true << true << R::Ok << ask << 0 << 1 << 4 << 0;
    QTest::newRow("read-only shift+f2") << f2 << shift << false << true << R::None << no << 0 << 1 << 4 << 0;
}

void TestDBColGrid::editingKeys()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, shift);
    QFETCH(bool, confirm);
    QFETCH(bool, readOnly);
    QFETCH(plat::ModalResult, answer);
    ScriptedResponder responder;
    // Only rows that expect a question script an answer for it.
    if (answer != plat::ModalResult::None)
        responder.answerMessage(answer);
    Fixture f;
    plat::DBGridOptions options = f.grid->options();
    options.setFlag(plat::dgConfirmDelete, confirm);
    f.grid->setOptions(options);
    f.grid->setReadOnly(readOnly);
    int inserts = 0, deletes = 0, seen = -1;
    // Each request arrives with accept already true. Leaving it so lets the insert or delete go
    // ahead.
    f.grid->OnRequestInsert = [&](QObject *sender, bool &accept) {
        QCOMPARE(sender, f.grid);
        QVERIFY(accept);
        ++inserts;
    };
    f.grid->OnRequestDelete = [&](QObject *, bool &accept) {
        QVERIFY(accept);
        ++deletes;
    };
    f.grid->OnKeyDown = [&](int &k, Qt::KeyboardModifiers) { seen = k; };
    QVERIFY(f.show());
    // Here the key goes through the event loop, so the window must be active and the grid focused.
    f.grid->setFocus();
    QTest::keyClick(f.grid, Qt::Key(key), shift);
    QFETCH(QStringList, questions);
    QCOMPARE(responder.messageTexts(), questions);
    QTEST(inserts, "insertEvents");
    QTEST(deletes, "deleteEvents");
    QTEST(f.set->recordCount(), "rows");
    QTEST(seen, "keySeen");
    // A write count of zero shows that no insert or delete reached the set, although the request
    // events fired.
    if (readOnly)
        QCOMPARE(f.set->writes(), 0);
    if (!responder.messages.isEmpty())
        QCOMPARE(responder.messages.first().type, plat::MsgType::Confirmation);
}

void TestDBColGrid::f2PostsOnlyAPendingEdit()
{
    ScriptedResponder responder;
    Fixture f;
    f.grid->setReadOnly(true); // posting does not look at read-only
    int posts = 0, seen = -1;
    f.grid->OnRequestPost = [&](QObject *, bool &) { ++posts; };
    f.grid->OnKeyDown = [&](int &k, Qt::KeyboardModifiers) { seen = k; };
    int key = Qt::Key_F2;
    // F2 with nothing pending fires no post request, and the key is taken (OnKeyDown sees 0).
    f.grid->KeyDown(key, {});
    QCOMPARE(posts, 0);
    QCOMPARE(seen, 0);
    // With an edit pending, F2 posts under each of the four modifier sets, returning the set to
    // Browse each time, so 4 requests and 4 updates.
    for (Qt::KeyboardModifiers shift : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier),
                                        Qt::KeyboardModifiers(Qt::AltModifier),
                                        Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
        f.set->edit();
        f.set->fieldByName(QStringLiteral("Code")).setAsString(QStringLiteral("posted"));
        key = Qt::Key_F2;
        f.grid->KeyDown(key, shift);
        QCOMPARE(f.set->state(), plat::DataSetState::Browse);
    }
    QCOMPARE(posts, 4);
    QCOMPARE(f.set->updates, 4);
    // A request that clears Accept skips the post silently.
    f.grid->OnRequestPost = [&](QObject *, bool &accept) { accept = false; };
    f.set->edit();
    key = Qt::Key_F2;
    f.grid->KeyDown(key, {});
    // The set stays in Edit, with no message.
    QCOMPARE(f.set->state(), plat::DataSetState::Edit);
    QVERIFY(responder.messages.isEmpty());
}

void TestDBColGrid::checkStyleValues_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("tick");
    for (const char *v : {"True", "T", "true", "False", ""}) {
        const QString value = QLatin1String(v);
        // The check-box style ticks only for exact "True"; the check style also ticks for "T".
        // Lower-case "true", "False" and the empty text tick neither.
        QTest::addRow("check box '%s'", v) << int(cbsCheckBox) << value << (value == QLatin1String("True"));
        QTest::addRow("check '%s'", v) << int(cbsCheck) << value
                                       << (value == QLatin1String("True") || value == QLatin1String("T"));
    }
}

void TestDBColGrid::checkStyleValues()
{
    QFETCH(int, style);
    QFETCH(QString, value);
    QFETCH(bool, tick);
    // Two rows, with the tested value in the first. cellRect(3, 1) is its Flag cell, row 0 being
    // the titles.
    Fixture f({value, QStringLiteral("x")});
    f.control(QStringLiteral("Flag"), TBStyleValue(style));
    // A colour used nowhere else, so the masked parts of the check-box picture can be found by
    // exact match.
    const QColor fixed(10, 200, 30);
    f.grid->setFixedColor(fixed);
    QVERIFY(f.show());
    f.grid->setCol(1); // away from the Flag cell, so it is drawn unselected
    const QRect cell = f.grid->cellRect(3, 1);
    const QImage image = f.picture();
    const QRect picture = pictureArea(cell);
    QCOMPARE(countPixels(image, picture, isRed) > 0, tick);
    if (style == cbsCheckBox) {
        // A button face with the tick or the cross, its masked parts in the fixed colour.
        QCOMPARE(countPixels(image, picture, isGreen) > 0, !tick);
        QVERIFY(countPixels(image, picture, [&](QColor c) { return c == fixed; }) > 0);
        // Face in BtnFace, left edge in BtnHighlight and right edge in BtnShadow, drawn as a
        // raised button.
        QCOMPARE(image.pixelColor(cell.left() + 2, cell.top() + 2), plat::SysColor::BtnFace);
        QCOMPARE(image.pixelColor(cell.left(), cell.top() + 5), plat::SysColor::BtnHighlight);
        QCOMPARE(image.pixelColor(plat::rectRight(cell) - 1, cell.top() + 5), plat::SysColor::BtnShadow);
        // Drawing a check box sets the indicator pictures' background to the grid's fixed colour.
        QVERIFY(f.grid->Indicators().bkColor() == fixed);
    } else {
        // The green box from (X0 + 1, top + 2) to (X0 + 12, top + 14), exclusive, on the cell colour.
        const int x0 = pictureX(cell);
        QCOMPARE(image.pixelColor(x0 + 1, cell.top() + 8), plat::SysColor::Green);
        QCOMPARE(image.pixelColor(x0 + 11, cell.top() + 8), plat::SysColor::Green);
        QCOMPARE(image.pixelColor(x0 + 6, cell.top() + 2), plat::SysColor::Green);
        QCOMPARE(image.pixelColor(x0 + 6, cell.top() + 13), plat::SysColor::Green);
        QCOMPARE(image.pixelColor(x0 + 12, cell.top() + 8), plat::SysColor::Window);
        QCOMPARE(image.pixelColor(x0 + 6, cell.top() + 14), plat::SysColor::Window);
        QCOMPARE(image.pixelColor(cell.left() + 2, cell.top() + 2), plat::SysColor::Window); // no text
        // The check style leaves the pictures' background unset.
        QVERIFY(!f.grid->Indicators().bkColor().has_value());
    }
}

void TestDBColGrid::pictureRoundsHalfToEven()
{
    // The picture's left edge is (Left + Right - 14) / 2 with a half going to the even
    // neighbour: one width gives an even lower neighbour, the next odd width an odd one.
    Fixture f;
    f.control(QStringLiteral("Flag"), cbsCheck);
    QVERIFY(f.show());
    f.grid->setCol(1);
    QList<int> rounded;
    for (int width : {100, 102}) { // cells of 99 and 101 pixels beside their grid line
        f.grid->column(2)->setWidth(width);
        const QRect cell = f.grid->cellRect(3, 1);
        const int twice = cell.left() + plat::rectRight(cell) - 14;
        // An odd sum makes the halving end in .5, which is the case the rounding rule decides.
        QVERIFY2(twice % 2 != 0, "the width must give a half");
        const int lower = twice / 2;
        // Half to even: an even lower neighbour stays, an odd one goes up. A sum of 295 gives
        // lower 147, so 148; a sum of 297 gives lower 148, so 148.
        const int expected = lower % 2 == 0 ? lower : lower + 1;
        const QImage image = f.picture();
        // The green box starts one pixel to the right of the picture's left edge, which stays the
        // cell colour.
        QCOMPARE(image.pixelColor(expected + 1, cell.top() + 8), plat::SysColor::Green);
        QCOMPARE(image.pixelColor(expected, cell.top() + 8), plat::SysColor::Window);
        rounded << expected - lower;
    }
    QCOMPARE(rounded.size(), 2);
    QVERIFY(rounded[0] != rounded[1]); // once down, once up
}

void TestDBColGrid::colorButtonsShrinkTheRectangle()
{
    Fixture f;
    // Two colour-button columns and a check box, all on Flag, each drawing inside the rectangle
    // the previous one left.
    TGColumn *first = f.control(QStringLiteral("Flag"), cbsColorBtn);
    first->SetColor(QColor(200, 0, 200));
    TGColumn *second = f.control(QStringLiteral("Flag"), cbsColorBtn);
    second->SetColor(QColor(0, 0, 200));
    second->SetDoCellEvent(true);
    TGColumn *box = f.control(QStringLiteral("Flag"), cbsCheckBox);
    box->SetDoCellEvent(true);
    QList<QRect> setupRects;
    QList<QColor> setupBrushes;
    // Records each setup event's rectangle and the brush it finds on the canvas.
    f.grid->OnSetupCell = [&](QObject *, plat::Canvas &canvas, const QRect &rect, const QString &, plat::DBGridColumn *,
                              plat::GridDrawState) {
        setupRects << rect;
        setupBrushes << canvas.brushColor();
    };
    QVERIFY(f.show());
    f.grid->setCol(1);
    const QImage image = f.picture();
    const QRect cell = f.grid->cellRect(3, 1);
    // The setup rectangles come shrunk once and twice, by 2 at the sides and 1 at top and bottom
    // each time. So each colour button takes its border off before handing the rectangle on.
    QVERIFY(setupRects.contains(cell.adjusted(2, 1, -2, -1)));
    QVERIFY(setupRects.contains(cell.adjusted(4, 2, -4, -2)));
    QVERIFY(setupBrushes.contains(QColor(200, 0, 200))); // the first colour reaches the later columns
    // Three edges, two pixels apart at the sides and one at top and bottom.
    const int midY = cell.top() + 5;
    // Shadow edges at 1, 3 and 5 pixels in from the right edge: one per raised face, the two
    // buttons and the check box.
    QCOMPARE(image.pixelColor(plat::rectRight(cell) - 1, midY), plat::SysColor::BtnShadow);
    QCOMPARE(image.pixelColor(plat::rectRight(cell) - 3, midY), plat::SysColor::BtnShadow);
    QCOMPARE(image.pixelColor(plat::rectRight(cell) - 5, midY), plat::SysColor::BtnShadow);
    QCOMPARE(image.pixelColor(cell.left() + 4, midY), plat::SysColor::BtnHighlight);
    QCOMPARE(image.pixelColor(cell.left() + 5, midY), plat::SysColor::BtnFace);
    QCOMPARE(image.pixelColor(cell.left() + 6, plat::rectBottom(cell) - 3), plat::SysColor::BtnShadow);
    QCOMPARE(image.pixelColor(cell.left() + 6, plat::rectBottom(cell) - 4), plat::SysColor::BtnFace);
    // The picture centres in the twice-shrunk rectangle.
    const QRect inner = cell.adjusted(4, 2, -4, -2);
    QVERIFY(countPixels(image, pictureArea(inner), isRed) > 0); // "True" on the first row
}

void TestDBColGrid::matchingIsByExactTitle()
{
    // "flag", the empty title and "active" match no data column, because matching is exact and
    // case-sensitive. Flag therefore draws as plain text.
    Fixture f;
    f.control(QStringLiteral("flag"), cbsCheckBox);
    f.control(QString(), cbsCheck);
    f.control(QStringLiteral("active"), cbsCheck);
    QVERIFY(f.show());
    f.grid->setCol(1);
    const QRect cell = f.grid->cellRect(3, 1);
    QImage image = f.picture();
    QCOMPARE(image.pixelColor(cell.left() + 2, cell.top() + 2), plat::SysColor::Window); // no button face
    QVERIFY(countPixels(image, cell, [](QColor c) { return c == plat::SysColor::WindowText; }) > 0); // its text

    // Neither the lower-case title nor the empty one toggles or keeps the editor away.
    f.grid->setCol(2);
    // The focus is on Active, which so far has only the lower-case "active" column.
    const bool before = f.active(0);
    int key = Qt::Key_Space;
    f.grid->KeyDown(key, {});
    QCOMPARE(f.active(0), before);
    f.grid->setEditorMode(true);
    // With no matching check column, the in-place editor may show.
    QVERIFY(f.grid->CanEditShow());

    f.control(QStringLiteral("Active"), cbsCheck);
    // An exact "Active" check column keeps the editor away, and Space now toggles.
    QVERIFY(!f.grid->CanEditShow());
    key = Qt::Key_Space;
    f.grid->KeyDown(key, {});
    QCOMPARE(f.active(0), !before);
}

void TestDBColGrid::spaceTogglesOnceBeforeAndAfterTheHandover()
{
    // Without in-place editing every character reaches the character handling.
    Fixture f;
    f.control(QStringLiteral("Active"), cbsCheck);
    // Turns off dgEditing, the in-place editing option.
    f.grid->setOptions(f.grid->options() & ~plat::DBGridOptions(plat::dgEditing));
    QVERIFY(f.show());
    f.grid->setFocus();
    f.grid->setCol(2);
    const bool start = f.active(0);
    // FirstEdit is still true before any character has been handled.
    QVERIFY(f.grid->FirstEdit());
    // Before the first character the key-down toggles; its character is only swallowed.
    QTest::keyClick(f.grid, Qt::Key_Space);
    QCOMPARE(f.active(0), !start);
    QCOMPARE(f.set->state(), plat::DataSetState::Edit);
    QVERIFY(!f.grid->FirstEdit());
    // From then on the character toggles, the key-down does not.
    QTest::keyClick(f.grid, Qt::Key_Space);
    QCOMPARE(f.active(0), start);
    // A direct key-down no longer toggles.
    int key = Qt::Key_Space;
    f.grid->KeyDown(key, {});
    QCOMPARE(f.active(0), start);
    QChar ch(u' ');
    // The character handling toggles and clears the character to null, so nothing else takes it.
    f.grid->KeyPress(ch);
    QCOMPARE(f.active(0), !start);
    QVERIFY(ch.isNull());
}

void TestDBColGrid::spaceWithInPlaceEditing()
{
    Fixture f;
    f.control(QStringLiteral("Active"), cbsCheck);
    QVERIFY(f.show());
    f.grid->setFocus();
    f.grid->setCol(2);
    const bool start = f.active(0);
    // No in-place editor exists yet, so the character is dropped: the key-down keeps toggling.
    QTest::keyClick(f.grid, Qt::Key_Space);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QTest::keyClick(f.grid, Qt::Key_Space);
    // Three presses toggle three times, which ends opposite the start. FirstEdit stays true
    // because the characters were dropped.
    QCOMPARE(f.active(0), !start);
    QVERIFY(f.grid->FirstEdit());
    QVERIFY(!f.grid->inplaceEditor()); // never on a check column

    // Typing into another column makes the editor; afterwards Space toggles through it.
    f.grid->setCol(4);
    // Typing X in Code creates and shows the in-place editor and clears FirstEdit.
    QTest::keyClick(f.grid, Qt::Key_X);
    QVERIFY(!f.grid->FirstEdit());
    QVERIFY(f.grid->inplaceEditor() && f.grid->inplaceEditor()->isVisible());
    QTest::keyClick(f.grid->inplaceEditor(), Qt::Key_Escape);
    f.grid->setCol(2);
    // Escape leaves the editor hidden, but it still exists, so Space on Active now toggles once
    // per press through the character path.
    QVERIFY(!f.grid->inplaceEditor()->isVisible());
    QTest::keyClick(f.grid, Qt::Key_Space);
    QCOMPARE(f.active(0), start);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QCOMPARE(f.active(0), !start);
}

void TestDBColGrid::mouseToggles()
{
    Fixture f;
    f.control(QStringLiteral("Active"), cbsCheck);
    QVERIFY(f.show());
    // Model row 1 and column 2 is the Active cell of the second record.
    const QPoint activeCell = f.grid->visualRect(f.grid->dataModel()->index(1, 2)).center();
    const bool start = f.active(1);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, activeCell);
    // The click makes record 1 current and toggles it. Right and middle presses toggle too.
    QCOMPARE(f.set->recNo(), 1);
    QCOMPARE(f.active(1), !start);
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, activeCell);
    QCOMPARE(f.active(1), start);
    QTest::mouseClick(f.grid->viewport(), Qt::MiddleButton, {}, activeCell);
    QCOMPARE(f.active(1), !start);
    // Both presses of a double-click toggle.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, activeCell);
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, activeCell);
    QCOMPARE(f.active(1), !start);
    // A press on another column moves there and toggles nothing.
    const QPoint nameCell = f.grid->visualRect(f.grid->dataModel()->index(2, 1)).center();
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, nameCell);
    QCOMPARE(f.set->recNo(), 2);
    // The Name press moves to record 2. Its Active keeps the true that fixtureSet gave even
    // indices.
    QCOMPARE(f.active(2), true);
}

void TestDBColGrid::readOnlyGridTogglesNothing()
{
    Fixture f;
    f.control(QStringLiteral("Active"), cbsCheck);
    f.grid->setReadOnly(true);
    QVERIFY(f.show());
    f.grid->setFocus();
    f.grid->setCol(2);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QTest::keyClick(f.grid, Qt::Key_Space);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.grid->visualRect(f.grid->dataModel()->index(1, 2)).center());
    // Neither Space nor a click changed anything: rows 0 and 1 keep their fixture values, and the
    // set never left Browse.
    QCOMPARE(f.active(0), true);
    QCOMPARE(f.active(1), false);
    QCOMPARE(f.set->state(), plat::DataSetState::Browse);
}

void TestDBColGrid::doneMouseDownAfterLeftPressesOnly()
{
    Fixture f;
    QVERIFY(f.show());
    int done = 0, moved = -1;
    f.grid->OnDoneMouseDown = [&](QObject *sender) {
        QCOMPARE(sender, f.grid);
        // recNo is read inside the event, which shows the press has already made the clicked row
        // current.
        moved = f.set->recNo(); // the press has been handled: the row is current
        ++done;
    };
    const QPoint cell = f.grid->visualRect(f.grid->dataModel()->index(2, 1)).center();
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(done, 1);
    QCOMPARE(moved, 2);
    // Right and middle presses fire no event, nor does the second press of a double-click. Presses
    // on the indicator column and the title row do.
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, cell);
    QTest::mouseClick(f.grid->viewport(), Qt::MiddleButton, {}, cell);
    QCOMPARE(done, 1);
    QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {}, cell); // the second press of a double-click
    QCOMPARE(done, 1);
    const QPoint indicator = f.grid->visualRect(f.grid->dataModel()->index(0, 0)).center();
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, indicator);
    QCOMPARE(done, 2);
    // The indicator press on row 0 made record 0 current.
    QCOMPARE(moved, 0);
    QTest::mouseClick(f.grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(40, 5)); // the title row
    QCOMPARE(done, 3);
}

void TestDBColGrid::upperCaseTypingReachesTheFloater()
{
    Fixture f;
    f.grid->setReadOnly(true); // capitals are typed on a read-only grid too
    f.grid->setOptions(f.grid->options() & ~plat::DBGridOptions(plat::dgEditing));
    auto *floater = new QLineEdit(&f.window);
    floater->hide();
    // A floater on Code with tfAlphaCapsLock turns typed letters into capitals.
    TGColumn *code = f.control(QStringLiteral("Code"), cbsAuto);
    code->SetTextFormat(tfAlphaCapsLock);
    code->SetFloater(floater);
    QVERIFY(f.show());
    f.grid->setCol(4);
    f.grid->setFocus();
    // Waited for, because the floater is shown later in the event loop, not during setCol.
    QTRY_VERIFY(floater->isVisible());
    const QRect cell = f.grid->cellRect(4, 1);
    // The floater sits over the Code cell, offset by the grid's own position plus 2 pixels, and
    // has the cell's size.
    QCOMPARE(floater->geometry(), QRect(cell.left() + f.grid->x() + 2, cell.top() + f.grid->y() + 2, cell.width(),
                                        cell.height()));
    QVERIFY(f.grid->hasFocus()); // a read-only grid keeps the focus
    QTest::keyClicks(f.grid, QStringLiteral("ab1"));
    // The lower-case letters arrive as capitals, and the floater then takes the focus.
    QCOMPARE(floater->text(), QStringLiteral("AB1"));
    QVERIFY(floater->hasFocus());

    // Over another column the floater hides, and lower case stays lower case.
    floater->clear();
    f.grid->setFocus();
    f.grid->setCol(1);
    QTRY_VERIFY(!floater->isVisible());
    QChar ch(u'q');
    f.grid->KeyPress(ch);
    // Away from Code, KeyPress leaves the character as it is and nothing reaches the floater.
    QCOMPARE(ch, QChar(u'q'));
    QCOMPARE(floater->text(), QString());
}

void TestDBColGrid::checkColumnSwallowsCharacters()
{
    Fixture f;
    auto *floater = new QLineEdit(&f.window);
    f.control(QStringLiteral("Active"), cbsCheck)->SetFloater(floater);
    QVERIFY(f.show());
    f.grid->setCol(2);
    floater->show();
    QChar ch(u'x');
    f.grid->KeyPress(ch);
    // On a check column the character is cleared even with a floater shown. The floater stays
    // empty and the set stays in Browse.
    QVERIFY(ch.isNull());
    QCOMPARE(floater->text(), QString());
    QCOMPARE(f.set->state(), plat::DataSetState::Browse);
}

void TestDBColGrid::floaterThatIsNoControl()
{
    ScriptedResponder responder;
    Fixture f;
    QObject notAControl;
    f.control(QStringLiteral("Code"), cbsAuto)->SetFloater(&notAControl);
    QVERIFY(f.show());
    f.grid->setFocus();
    // Messages are cleared so that only the ones raised by the key count.
    responder.messages.clear();
    QTest::keyClick(f.grid, Qt::Key_Right);
    // A floater that is not a widget is reported as an error once the key moves the grid.
    QCOMPARE(responder.messageTexts(), QStringList{QStringLiteral("Invalid class typecast")});
    QCOMPARE(responder.messages.first().type, plat::MsgType::Error);
}

void TestDBColGrid::destroyedFloaterIsForgotten()
{
    Fixture f;
    auto *floater = new QLineEdit(&f.window);
    TGColumn *code = f.control(QStringLiteral("Code"), cbsAuto);
    code->SetFloater(floater);
    code->SetTextFormat(tfAlphaCapsLock);
    QVERIFY(f.show());
    delete floater;
    // Deleting the floater clears the column's reference to it. Drawing, typing and Tab then carry
    // on without it.
    QCOMPARE(code->Floater(), nullptr);
    f.grid->setFocus();
    f.grid->setCol(4);
    f.picture();
    QChar ch(u'a');
    f.grid->KeyPress(ch);
    // Capitals still apply without a floater, and Tab from Code wraps to Col 1.
    QCOMPARE(ch, QChar(u'A'));
    QTest::keyClick(f.grid, Qt::Key_Tab);
    QCOMPARE(f.grid->col(), 1);
}

void TestDBColGrid::columnWritersReportOnlyChanges()
{
    TGridColumns columns;
    QList<TGColumn *> reports;
    // Each write that reports calls OnUpdate with the column written.
    columns.OnUpdate = [&](TGColumn *item) { reports << item; };
    TGColumn *c = columns.Add();
    // A new column has nothing assigned, the cbsAuto style and black.
    QVERIFY(c->AssignedValues().isEmpty());
    QCOMPARE(c->ButtonStyle(), cbsAuto);
    QCOMPARE(c->Color(), QColor(0, 0, 0));

    const auto writes = [&](const std::function<void()> &write) {
        reports.clear();
        write();
        return reports.size();
    };
    // The first write reports even the value already held; the same value again does not.
    QCOMPARE(writes([&] { c->SetDoCellEvent(false); }), 1);
    QCOMPARE(writes([&] { c->SetDoCellEvent(false); }), 0);
    QCOMPARE(writes([&] { c->SetDoCellEvent(true); }), 1);
    QCOMPARE(writes([&] { c->SetTitle(QStringLiteral("Active")); }), 1);
    QCOMPARE(writes([&] { c->SetTitle(QStringLiteral("Active")); }), 0);
    QCOMPARE(writes([&] { c->SetTitle(QStringLiteral("active")); }), 1);
    QCOMPARE(writes([&] { c->SetColor(QColor(1, 2, 3)); c->SetColor(QColor(1, 2, 3)); }), 1);
    QCOMPARE(writes([&] { c->SetButtonStyle(cbsCheck); c->SetButtonStyle(cbsCheck); }), 1);
    QCOMPARE(writes([&] { c->SetTextFormat(tfMoney); c->SetTextFormat(tfMoney); }), 1);
    QCOMPARE(writes([&] { c->SetAlignment(taCenter); c->SetAlignment(taCenter); }), 1);
    // An empty floater written again still reports; a set one does not.
    QCOMPARE(writes([&] { c->SetFloater(nullptr); c->SetFloater(nullptr); }), 2);
    QObject floater;
    QCOMPARE(writes([&] { c->SetFloater(&floater); c->SetFloater(&floater); }), 1);
    // The font always reports.
    QCOMPARE(writes([&] { c->SetFont(c->Font()); c->SetFont(c->Font()); }), 2);
    QCOMPARE(reports.first(), c);

    TGColumnValues expected;
    for (TGColumnValue v : {cvColor, cvFont, cvAlignment, cvTitleCaption, cvFloater, cvTextFormat, cvButtonStyle,
                            cvDoCellEvent})
        expected.include(v);
    // Every property written at least once is marked as assigned: all eight here.
    QCOMPARE(c->AssignedValues().bits(), expected.bits());
}

void TestDBColGrid::columnsCopyEveryProperty()
{
    QObject floater;
    TGridColumns source;
    TGColumn *a = source.Add();
    a->SetTitle(QStringLiteral("Active"));
    a->SetFloater(&floater);
    plat::Font font(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold), QColor(1, 2, 3));
    a->SetFont(font);
    a->SetAlignment(taRightJustify);
    a->SetColor(QColor(9, 8, 7));
    a->SetButtonStyle(cbsColorBtn);
    a->SetDoCellEvent(true);
    a->SetTextFormat(tfAlphaCapsLock);
    source.Add()->SetTitle(QStringLiteral("Code"));

    TDBColGrid grid;
    grid.ControlColumns().Add();
    // SetControlColumns replaces the grid's columns. The empty column added first is gone, leaving
    // the source's two.
    grid.SetControlColumns(source);
    QCOMPARE(grid.ControlColumns().Count(), 2);
    const TGColumn *copy = grid.ControlColumns()[0];
    QCOMPARE(copy->Title(), QStringLiteral("Active"));
    // The copy refers to the same floater object, not a new one.
    QCOMPARE(copy->Floater(), &floater);
    QVERIFY(copy->Font() == font);
    QCOMPARE(copy->Alignment(), taRightJustify);
    QCOMPARE(copy->Color(), QColor(9, 8, 7));
    QCOMPARE(copy->ButtonStyle(), cbsColorBtn);
    QVERIFY(copy->DoCellEvent());
    QCOMPARE(copy->TextFormat(), tfAlphaCapsLock);
    // The copy has the same assigned set as the original and belongs to the grid's collection.
    QCOMPARE(copy->AssignedValues().bits(), a->AssignedValues().bits());
    QCOMPARE(copy->Collection(), &grid.ControlColumns());

    int reports = 0;
    grid.ControlColumns().OnUpdate = [&](TGColumn *) { ++reports; };
    // SetColumn copies every property of a into index 1, with a single update report, and leaves
    // the source as it was.
    grid.ControlColumns().SetColumn(1, *a);
    QCOMPARE(grid.ControlColumns()[1]->Title(), QStringLiteral("Active"));
    QCOMPARE(grid.ControlColumns()[1]->ButtonStyle(), cbsColorBtn);
    QCOMPARE(reports, 1);
    QCOMPARE(source.Count(), 2); // the source is untouched
    QCOMPARE(source[1]->Title(), QStringLiteral("Code"));
}

void TestDBColGrid::drawColReplacesDrawColumnCell()
{
    Fixture f;
    int drawCol = 0, drawColumnCell = 0;
    QList<int> dataCols;
    f.grid->OnDrawCol = [&](QObject *, const QRect &, qint32 dataCol, plat::DBGridColumn *column, plat::GridDrawState) {
        // dataCol is the zero-based data column, the one column() returns, without the indicator.
        QCOMPARE(column, f.grid->column(dataCol));
        dataCols << dataCol;
        ++drawCol;
    };
    f.grid->OnDrawColumnCell = [&](const QRect &, int, plat::DBGridColumn *, plat::GridDrawState) { ++drawColumnCell; };
    QVERIFY(f.show());
    f.picture();
    QVERIFY(drawCol >= 16); // four rows of four data columns
    // With OnDrawCol set, OnDrawColumnCell is never called.
    QCOMPARE(drawColumnCell, 0);
    // Only data columns 0 to 3 are reported, so the indicator column never appears.
    QVERIFY(dataCols.contains(0) && dataCols.contains(3) && !dataCols.contains(4));
}

void TestDBColGrid::horizontalScrollMovesTheColumn()
{
    Fixture f;
    // Narrower than the four 100-pixel columns, so the scroll bar has a range.
    f.grid->resize(150, 200);
    QVERIFY(f.show());
    QScrollBar *bar = f.grid->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    f.grid->setCol(2);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // A single step right moves the current column one to the right, and a page step left moves it
    // one back.
    QTRY_COMPARE(f.grid->col(), 3);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    QTRY_COMPARE(f.grid->col(), 2);
    bar->triggerAction(QAbstractSlider::SliderMove); // tracking the thumb moves nothing
    QCoreApplication::processEvents();
    QCOMPARE(f.grid->col(), 2);
    // A released thumb: one step the way it was dragged.
    bar->setValue(bar->maximum() / 2);
    // The press and release signals are sent directly, so no mouse is needed: a drag to the right
    // end moves one column right, and a drag to 0 moves one back.
    Q_EMIT bar->sliderPressed();
    bar->setSliderPosition(bar->maximum());
    Q_EMIT bar->sliderReleased();
    QTRY_COMPARE(f.grid->col(), 3);
    Q_EMIT bar->sliderPressed();
    bar->setSliderPosition(0);
    Q_EMIT bar->sliderReleased();
    QTRY_COMPARE(f.grid->col(), 2);
}

VELLORA_TEST_MAIN(TestDBColGrid)

#include "tst_dbcolgrid.moc"
