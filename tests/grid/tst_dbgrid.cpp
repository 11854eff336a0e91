// The platform's data grid: a view over a model fed by a data link, whose current row is the
// data set's, both ways.
#include "memorydataset.h"

#include "platform/data/datasource.h"
#include "platform/ui/application.h"
#include "platform/ui/datasetmodel.h"
#include "platform/ui/dbgrid.h"
#include "tests/support/scriptedresponder.h"
#include "tests/support/testmain.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

using plat::FieldType;

namespace {

// Builds an open in-memory set of `count` rows with the columns ID, Name and Author. Row i,
// counting from 0, holds ID i+1, a Name padded to three digits and one of seven Author values; for
// example, i=2 gives 3, "Song 003" and "Author 2".
std::unique_ptr<MemoryDataSet> songs(int count)
{
    std::vector<std::vector<QVariant>> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({QVariant(i + 1), QVariant(QStringLiteral("Song %1").arg(i + 1, 3, 10, QLatin1Char('0'))),
                        QVariant(QStringLiteral("Author %1").arg(i % 7))});
    auto set = std::make_unique<MemoryDataSet>(
        std::vector<MemoryDataSet::ColumnDef>{{QStringLiteral("ID"), FieldType::Integer},
                                               {QStringLiteral("Name"), FieldType::String},
                                               {QStringLiteral("Author"), FieldType::String}},
        std::move(rows));
    set->open();
    return set;
}

// A shown grid with the one column Name on `set`.
struct NameGrid
{
    // Declared before the grid, so it is built first and destroyed last, and it outlives the grid
    // that is attached to it.
    plat::DataSource source;
    plat::DBGrid grid;
    // Binds the source to `set` before the grid is attached. Adding one column replaces the
    // default of one grid column per field, which modelFollowsTheDataSet checks.
    explicit NameGrid(plat::DataSet &set)
    {
        source.setDataSet(&set);
        grid.resize(400, 200);
        grid.setDataSource(&source);
        grid.addColumn(QStringLiteral("Name"), 150);
        grid.show();
    }
};

// Records the scroll messages that reach a grid.
class ScrollGrid final : public plat::DBGrid
{
public:
    explicit ScrollGrid(QWidget *parent = nullptr) : plat::DBGrid(parent) {}
    QList<plat::ScrollCode> codes;
    // Logs each code and then passes it to the base class, so the grid still scrolls and the test
    // can compare the codes in the order they arrived.
    void hScroll(plat::ScrollCode code, int pos) override
    {
        codes << code;
        plat::DBGrid::hScroll(code, pos);
    }
};

} // namespace

class TestDBGrid final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modelFollowsTheDataSet();
    void currentRowFollowsBothWays();
    void indicatorCountsAsColumnZero();
    void cellRectLeavesOutTheGridLines();
    void editorWritesBackThroughUpdateData();
    void editorKeepsALongText();
    void readOnlyGridRefusesTyping();
    void ctrlDeleteAsksTheClassLibraryQuestion();
    void scrollBarActionsReachTheGrid();
};

void TestDBGrid::modelFollowsTheDataSet()
{
    auto set = songs(5);
    plat::DataSource source;
    plat::DBGrid grid;
    // The tester is attached before any data source exists, so it checks the model through the
    // binding, the inserts and removals, and the resets that follow.
    QAbstractItemModelTester tester(grid.dataModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    source.setDataSet(set.get());
    grid.setDataSource(&source);
    QCOMPARE(grid.dataModel()->rowCount(), 5);
    QCOMPARE(grid.columnsCount(), 3); // every field when no column was added
    // The model has one column more than the grid's data columns, because column 0 is the
    // indicator. Field Name (field 1) is therefore model column 2, and model row 2 is "Song 003".
    QCOMPARE(grid.dataModel()->columnCount(), 4);
    QCOMPARE(grid.dataModel()->index(2, 2).data().toString(), QStringLiteral("Song 003"));

    // Appending shows a sixth row and cancelling takes it away. Removing record 1 ("Song 002")
    // moves "Song 003" up to model row 1.
    set->append();
    QCOMPARE(grid.dataModel()->rowCount(), 6);
    set->cancel();
    QCOMPARE(grid.dataModel()->rowCount(), 5);
    set->setRecNo(1);
    set->remove();
    QCOMPARE(grid.dataModel()->rowCount(), 4);
    QCOMPARE(grid.dataModel()->index(1, 2).data().toString(), QStringLiteral("Song 003"));

    // Section 1 of the header is the new column, because section 0 is the indicator.
    grid.addColumn(QStringLiteral("Name"), 242);
    QCOMPARE(grid.columnsCount(), 1);
    QCOMPARE(grid.horizontalHeader()->sectionSize(1), 242);
    // Closing empties the model. Reopening this set shows five rows again, and the width set by
    // addColumn is kept.
    set->close();
    QCOMPARE(grid.dataModel()->rowCount(), 0);
    set->open();
    QCOMPARE(grid.dataModel()->rowCount(), 5);
    QCOMPARE(grid.horizontalHeader()->sectionSize(1), 242); // widths survive a reset
    source.setDataSet(nullptr);
    QCOMPARE(grid.dataModel()->rowCount(), 0);
}

void TestDBGrid::currentRowFollowsBothWays()
{
    // Two grids share one source. Moving in one grid moves the set's record, and the other grid
    // follows, so each step is checked on both grids.
    auto set = songs(40);
    plat::DataSource source;
    source.setDataSet(set.get());
    QWidget window;
    auto *grid = new plat::DBGrid(&window);
    auto *other = new plat::DBGrid(&window);
    grid->setGeometry(0, 0, 300, 200);
    other->setGeometry(300, 0, 300, 200);
    grid->setDataSource(&source);
    other->setDataSource(&source);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grid->setFocus();

    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(set->recNo(), 1);
    QCOMPARE(other->currentIndex().row(), 1);

    // Clicks the centre of the Name cell in model row 2. grid->row() counts the title row, so it
    // reports 3 while the model and the set report 2.
    const QRect third = grid->visualRect(grid->dataModel()->index(2, 2));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(set->recNo(), 2);
    QCOMPARE(grid->row(), 3); // the title row is row 0
    QCOMPARE(other->currentIndex().row(), 2);

    // "Song 035" has ID 35 and is record 34 when counting from 0. The grid shows it at model row
    // 34 and grid row 35.
    QVERIFY(set->locate(QStringLiteral("Name"), QStringLiteral("Song 035")));
    QCOMPARE(grid->currentIndex().row(), 34);
    QCOMPARE(grid->row(), 35);
    // The located row is scrolled into view.
    QVERIFY(grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex())));

    // Ctrl+End goes to the last record (39 of 40) and Ctrl+Home goes to the first.
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(set->recNo(), 39);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(set->recNo(), 0);
}

void TestDBGrid::indicatorCountsAsColumnZero()
{
    auto set = songs(3);
    plat::DataSource source;
    source.setDataSet(set.get());
    plat::DBGrid grid;
    grid.setDataSource(&source);
    // While the indicator is shown it is column 0, so the first data column is 1 and setCol(0) is
    // refused. Column 3 is Author. After dgIndicator is cleared, every column moves down by one:
    // Author becomes 2 and column 0 becomes ID.
    QCOMPARE(grid.col(), 1);
    QCOMPARE(grid.selectedField()->name(), QStringLiteral("ID"));
    grid.setCol(0); // the indicator is no data column
    QCOMPARE(grid.col(), 1);
    grid.setCol(3);
    QCOMPARE(grid.selectedField()->name(), QStringLiteral("Author"));
    grid.setOptions(grid.options() & ~plat::DBGridOptions(plat::dgIndicator));
    QCOMPARE(grid.col(), 2);
    QCOMPARE(grid.selectedField()->name(), QStringLiteral("Author"));
    grid.setCol(0);
    QCOMPARE(grid.selectedField()->name(), QStringLiteral("ID"));
}

void TestDBGrid::cellRectLeavesOutTheGridLines()
{
    auto set = songs(3);
    plat::DataSource source;
    source.setDataSet(set.get());
    plat::DBGrid grid;
    grid.resize(400, 200);
    grid.setDataSource(&source);
    grid.addColumn(QStringLiteral("Name"), 100);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    // A 100-wide column with column and row lines gives a 99×17 cell, one pixel less each way.
    // Rows are 18 pixels apart. The indicator cell is 10 wide, and the title row lies above row 1.
    // With both line options cleared, the cell is the full 100×18.
    const QRect withLines = grid.cellRect(1, 1);
    QCOMPARE(withLines.width(), 99);
    QCOMPARE(withLines.height(), 17);
    QCOMPARE(grid.cellRect(1, 2).top(), withLines.top() + 18);
    QCOMPARE(grid.cellRect(0, 1).width(), 10);
    QVERIFY(grid.cellRect(1, 0).bottom() < withLines.top()); // the title row
    grid.setOptions(grid.options() & ~plat::DBGridOptions(plat::dgColLines | plat::dgRowLines));
    QCOMPARE(grid.cellRect(1, 1).size(), QSize(100, 18));
}

void TestDBGrid::editorWritesBackThroughUpdateData()
{
    auto set = songs(3);
    NameGrid shown(*set);
    plat::DBGrid &grid = shown.grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();

    // Typing a printable key on the grid opens the in-place editor with that text and puts the set
    // in Edit. The field itself keeps its old value until the row is left.
    QTest::keyClicks(&grid, QStringLiteral("Hy"));
    QVERIFY(grid.inplaceEditor() && grid.inplaceEditor()->isVisible());
    QTest::keyClicks(grid.inplaceEditor(), QStringLiteral("mn"));
    QCOMPARE(grid.inplaceEditor()->text(), QStringLiteral("Hymn"));
    QCOMPARE(set->state(), plat::DataSetState::Edit);
    QCOMPARE(set->fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Song 001")); // not yet written

    // Moving down posts the row: the set counts one update and returns to Browse. textAt(0, 1)
    // reads row 0 of set column 1, which is Name.
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_Down); // leaving the row posts it
    QCOMPARE(set->updates, 1);
    QCOMPARE(set->state(), plat::DataSetState::Browse);
    QCOMPARE(set->textAt(0, 1), QStringLiteral("Hymn"));

    // Escape throws the pending text away.
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClicks(grid.inplaceEditor(), QStringLiteral("zz"));
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_Escape);
    QTest::keyClick(&grid, Qt::Key_Escape);
    QCOMPARE(set->state(), plat::DataSetState::Browse);
    QCOMPARE(set->textAt(1, 1), QStringLiteral("Song 002"));
    QCOMPARE(set->updates, 1);
}

// A text longer than a line edit's usual limit is edited and written back whole.
void TestDBGrid::editorKeepsALongText()
{
    auto set = songs(2);
    // Forty thousand characters is more than the line edit's default maximum length of 32767. The
    // text is stored through edit and post before any grid exists.
    const QString title(40000, QLatin1Char('t'));
    set->edit();
    set->fieldByName(QStringLiteral("Name")).setAsString(title);
    set->post();
    NameGrid shown(*set);
    plat::DBGrid &grid = shown.grid;
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();

    QTest::keyClick(&grid, Qt::Key_F2);
    QVERIFY(grid.inplaceEditor() && grid.inplaceEditor()->isVisible());
    // End followed by "!" appends to the whole text. Leaving the row posts it, giving exactly
    // 40001 characters.
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_End);
    QTest::keyClicks(grid.inplaceEditor(), QStringLiteral("!"));
    QTest::keyClick(grid.inplaceEditor(), Qt::Key_Down);
    QCOMPARE(set->state(), plat::DataSetState::Browse);
    const QString stored = set->textAt(0, 1);
    QCOMPARE(stored.size(), title.size() + 1);
    QVERIFY(stored == title + QLatin1Char('!'));
}

void TestDBGrid::readOnlyGridRefusesTyping()
{
    // The responder records the beeps and the message texts that the grid produces during this
    // test.
    ScriptedResponder responder;
    auto set = songs(3);
    plat::DataSource source;
    source.setDataSet(set.get());
    plat::DBGrid grid;
    grid.resize(400, 200);
    grid.setReadOnly(true);
    grid.setDataSource(&source);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    grid.setFocus();
    // On a read-only grid, typing only beeps. Insert and Ctrl+Delete add or remove nothing, write
    // nothing and show no question.
    QTest::keyClicks(&grid, QStringLiteral("ab"));
    QCOMPARE(set->state(), plat::DataSetState::Browse);
    QVERIFY(responder.beeps >= 1);
    QTest::keyClick(&grid, Qt::Key_Insert);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(set->recordCount(), 3);
    QCOMPARE(set->writes(), 0);
    QVERIFY(responder.messages.isEmpty());
}

void TestDBGrid::ctrlDeleteAsksTheClassLibraryQuestion()
{
    ScriptedResponder responder;
    auto set = songs(3);
    plat::DataSource source;
    source.setDataSet(set.get());
    plat::DBGrid grid;
    grid.setDataSource(&source);
    // Answers are used in order. Cancel refuses the first Ctrl+Delete, so three records are left.
    // Ok confirms the second, sent with Shift as well, so two are left. Both calls ask the same
    // question.
    responder.answerMessage(plat::ModalResult::Cancel);
    responder.answerMessage(plat::ModalResult::Ok);
    int key = Qt::Key_Delete;
    grid.keyDown(key, Qt::ControlModifier);
    QCOMPARE(set->recordCount(), 3);
    key = Qt::Key_Delete;
    grid.keyDown(key, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(set->recordCount(), 2);
    QCOMPARE(responder.messageTexts(), QStringList({QStringLiteral("Delete record?"), QStringLiteral("Delete record?")}));
}

void TestDBGrid::scrollBarActionsReachTheGrid()
{
    auto set = songs(3);
    plat::DataSource source;
    source.setDataSet(set.get());
    ScrollGrid grid;
    grid.resize(150, 120);
    grid.setDataSource(&source);
    grid.addColumn(QStringLiteral("Name"), 200);
    grid.addColumn(QStringLiteral("Author"), 200);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QScrollBar *bar = grid.horizontalScrollBar();
    // Two 200-wide columns in a 150-wide grid overflow, so the horizontal bar has room to move.
    QVERIFY(bar->maximum() > 0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    bar->triggerAction(QAbstractSlider::SliderMove);
    // Each slider action maps to one code: step add to LineRight, page subtract to PageLeft,
    // to-maximum to Right, and move to ThumbTrack. QTRY_COMPARE waits, because the codes can
    // arrive after triggerAction returns.
    QTRY_COMPARE(grid.codes.size(), 4);
    QCOMPARE(grid.codes, QList<plat::ScrollCode>({plat::ScrollCode::LineRight, plat::ScrollCode::PageLeft,
                                                   plat::ScrollCode::Right, plat::ScrollCode::ThumbTrack}));
}

VELLORA_TEST_MAIN(TestDBGrid)

#include "tst_dbgrid.moc"
