/*
 * Implements a data-aware grid on a QTableView. A DataSetModel supplies rows and columns from the
 * data source, a delegate sends the painting of every cell back to the grid, and a line edit
 * created on first need serves as the in-place editor. The grid's current cell is the data set's
 * current record together with m_col, a model column that counts the indicator column when that
 * column is shown. syncFromDataSet pushes that position into the view and the editor after every
 * move, reset or option change. Keys, characters and mouse presses pass through keyDown,
 * charArrived or keyPress, and mouseDown, and each offers its event to a user handler first.
 */
#include "dbgrid.h"

#include "application.h"
#include "datasetmodel.h"
#include "platform/data/datasource.h"
#include "platform/data/exception.h"
#include "services.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <limits>

namespace plat {

namespace {

// Width of the indicator column in pixels; that section is always fixed, never user-resizable.
constexpr int IndicatorWidth = 11;
// Used as the height of every row and of the title row, and for the page size in keyDown.
constexpr int RowHeight = 18; // 17 pixels of cell and one of grid line
const QColor LineColor{192, 192, 192};

Qt::KeyboardModifiers shiftState(Qt::KeyboardModifiers m)
{
    // Only the four modifier keys are kept, dropping the keypad flag, so tests such as shift ==
    // Qt::NoModifier hold for arrow and Insert keys.
    return m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

} // namespace

// ---- the in-place editor -------------------------------------------------------------------

class GridInplaceEdit final : public QLineEdit
{
    Q_DISABLE_COPY_MOVE(GridInplaceEdit)

public:
    explicit GridInplaceEdit(DBGrid *grid)
        : QLineEdit(grid->viewport())
        , m_grid(grid)
    {
        setFrame(false);
        setFont(grid->font());
        // QLineEdit's default of 32767 characters would cut a longer value and post it cut.
        setMaxLength(std::numeric_limits<int>::max());
        hide();
    }

    // Set once the user changes the text; while it is set, updateEdit keeps the typed text instead
    // of reloading the field, and commitEditor writes it back.
    bool modified = false;

    // A character that reaches the editor: the grid's character handling sees it first.
    void handleChar(QChar ch)
    {
        // The grid's keyPress may clear ch, for example Enter toggling the editor, or may hide the
        // editor; either way nothing is then inserted.
        m_grid->keyPress(ch);
        if (ch.isNull() || !isVisible())
            return;
        // Control characters other than Backspace, such as the one Ctrl+A gives, are not typed
        // into the text.
        if (ch != QLatin1Char('\b') && ch.unicode() < 32)
            return;
        // canEditModify puts the set into edit; when it cannot, the keystroke is refused with a
        // beep and the text stays as it was.
        if (!m_grid->canEditModify()) {
            Services::beep();
            return;
        }
        if (ch == QLatin1Char('\b'))
            backspace();
        else
            insert(QString(ch));
        modified = true;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        Application::guard([&] {
            int key = event->key();
            Qt::KeyboardModifiers shift = shiftState(event->modifiers());
            // Shift+Tab arrives as Backtab; turning it into Tab with Shift lets the grid treat
            // both directions as one key.
            if (key == Qt::Key_Backtab) {
                key = Qt::Key_Tab;
                shift |= Qt::ShiftModifier;
            }
            bool toGrid = false;
            switch (key) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
            case Qt::Key_Escape:
            case Qt::Key_Tab:
            case Qt::Key_F2:
            case Qt::Key_F5:
                toGrid = true;
                break;
            case Qt::Key_Insert:
                // Plain Insert inserts a record through the grid; Shift+Insert and Ctrl+Insert
                // stay with the editor as paste and copy.
                toGrid = shift == Qt::NoModifier;
                break;
            case Qt::Key_Delete:
                // Ctrl+Delete deletes the record; plain Delete deletes text in the editor.
                toGrid = shift.testFlag(Qt::ControlModifier);
                break;
            case Qt::Key_Left:
                // Left and Right leave the editor only at the ends of the text with nothing
                // selected: at position 0, Left moves to the previous column, otherwise it moves
                // the caret.
                toGrid = cursorPosition() == 0 && !hasSelectedText();
                break;
            case Qt::Key_Right:
                toGrid = cursorPosition() == text().size() && !hasSelectedText();
                break;
            default:
                break;
            }
            QString text = event->text();
            if (text == QString(QChar(0x7f)))
                text.clear(); // Delete makes no character
            if (toGrid) {
                m_grid->keyDown(key, shift);
                // A key handed to the grid may still carry a character, such as Escape; it is
                // offered only if the editor is still shown after the grid's handling.
                if (!text.isEmpty() && isVisible())
                    handleChar(text.at(0));
                return;
            }
            // Printable characters and Backspace go through handleChar instead of QLineEdit, so
            // the set enters edit before the text changes.
            if (!text.isEmpty()) {
                handleChar(text.at(0));
                return;
            }
            // Delete changes the text without producing a character, so it needs the same edit
            // check here.
            if (key == Qt::Key_Delete) {
                if (!m_grid->canEditModify()) {
                    Services::beep();
                    return;
                }
                modified = true;
            }
            // Other keys, such as Home, End and clipboard shortcuts, keep QLineEdit's behaviour.
            QLineEdit::keyPressEvent(event);
        });
    }

private:
    DBGrid *m_grid;
};

// ---- the cell painter ----------------------------------------------------------------------

class GridCellDelegate final : public QStyledItemDelegate
{
    Q_DISABLE_COPY_MOVE(GridCellDelegate)

public:
    explicit GridCellDelegate(DBGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The grid draws every cell itself, including highlight and grid lines; the style's item
        // drawing is never used.
        m_grid->paintCell(painter, option.rect, index);
    }

    // The fixed height matches the vertical header's section size; the width 64 matches the width
    // given to default columns.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {64, RowHeight}; }

private:
    DBGrid *m_grid;
};

// ---- columns ---------------------------------------------------------------------------------

DBGridColumn::DBGridColumn(DBGrid *grid, const QString &fieldName, int width)
    : m_grid(grid)
    , m_fieldName(fieldName)
    , m_width(width)
{
}

int DBGridColumn::index() const
{
    // A linear search over the grid's columns; -1 once the column is no longer in the grid.
    for (int i = 0; i < m_grid->columnsCount(); ++i)
        if (m_grid->column(i) == this)
            return i;
    return -1;
}

void DBGridColumn::setFieldName(const QString &name)
{
    m_fieldName = name;
    // Changing the field or the title rebuilds the model's field list, which resets the model.
    m_grid->columnsChanged();
}

void DBGridColumn::setWidth(int width)
{
    m_width = width;
    // A width change only resizes the header section; the model is not reset.
    m_grid->applyWidths();
}

void DBGridColumn::setTitle(const QString &caption)
{
    m_title = caption;
    m_grid->columnsChanged();
}

bool DBGridColumn::hasField() const
{
    // Uses the model's cached field index for this column's position, so the field name is not
    // looked up again.
    return m_grid->m_model->fieldIndexOf(index()) >= 0;
}

Field DBGridColumn::field() const
{
    const int f = m_grid->m_model->fieldIndexOf(index());
    // A column whose field name the set does not know, or a closed set, throws instead of
    // returning a field.
    if (f < 0)
        throw DataSetError(QStringLiteral("Column %1: field '%2' not found").arg(index()).arg(m_fieldName));
    return m_grid->dataSet()->field(f);
}

QString DBGridColumn::displayText() const
{
    // During painting m_paintRow names the row being drawn, so an OnDrawColumnCell handler that
    // reads displayText gets that row's text; at other times it gets the current record's text.
    const int row = m_grid->m_paintRow >= 0 ? m_grid->m_paintRow : m_grid->m_model->currentRow();
    return m_grid->m_model->cellText(row, index());
}

// ---- the grid ------------------------------------------------------------------------------

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSetModel(this))
    , m_options(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs
                | dgConfirmDelete)
{
    setModel(m_model);
    setItemDelegate(new GridCellDelegate(this));
    setFont(Font().face);
    setShowGrid(false);
    setWordWrap(false);
    // The view's selection and editing are turned off: the grid draws the current cell itself and
    // uses its own editor.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab is handled in keyDown, not by the view's navigation.
    setTabKeyNavigation(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scrolling by whole items keeps the top row aligned on the row grid.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Turned off so that mouse presses near the edge do not scroll the view on their own.
    setAutoScroll(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight);
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);
    // Header presses reach the grid through the event filter installed below, not through the
    // header's sorting or selection.
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFixedHeight(RowHeight);
    horizontalHeader()->viewport()->installEventFilter(this);
    // m_col starts on the first data column, which is 1 because the default options show the
    // indicator.
    m_col = indicatorOffset();
    m_model->setIndicator(m_options & dgIndicator);

    // After an open, a close or a change of fields, the default columns are rebuilt from the set's
    // fields, widths are applied again, m_col is clamped and the view is brought back in line.
    m_model->onActiveChanged = [this] {
        if (m_defaultColumns)
            buildDefaultColumns();
        applyWidths();
        setCol(m_col);
        syncFromDataSet();
    };
    m_model->onRowsChanged = [this] { syncFromDataSet(); };
    m_model->onScrolled = [this] { syncFromDataSet(); };
    // Entering or leaving edit only changes the indicator glyph, so a repaint is enough.
    m_model->onEditingChanged = [this] { viewport()->update(); };
    // When the link asks for pending data, the editor's typed text is written into the field.
    m_model->onUpdateData = [this] { commitEditor(); };

    // After each model reset the column widths and resize modes are applied again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBGrid::applyWidths);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        const int dataCol = logical - indicatorOffset();
        // While applyWidths is running, m_syncing is set, so only widths the user drags are stored
        // in the column; the indicator section is never stored.
        if (!m_syncing && dataCol >= 0 && dataCol < columnsCount())
            m_columns[std::size_t(dataCol)]->m_width = size;
        if (m_editor && m_editor->isVisible())
            updateEdit();
    });
    QScrollBar *bar = horizontalScrollBar();
    connect(bar, &QAbstractSlider::actionTriggered, this, &DBGrid::scrollAction);
    // Records the scroll position where a thumb drag began.
    connect(bar, &QAbstractSlider::sliderPressed, this, [this] { m_thumbStart = horizontalScrollBar()->value(); });
    connect(bar, &QAbstractSlider::sliderReleased, this, [this] {
        const int pos = horizontalScrollBar()->sliderPosition();
        // Deferred so the slider's final position has been applied before hScroll hears of it;
        // ThumbPosition and then EndScroll are reported, in that order.
        QTimer::singleShot(0, this, [this, pos] {
            Application::guard([&] {
                hScroll(ScrollCode::ThumbPosition, pos);
                hScroll(ScrollCode::EndScroll, pos);
            });
        });
    });
    // Focus is followed application-wide, so that OnEnter and OnExit are raised when focus enters
    // or leaves the grid or its editor.
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this,
                                [this](QWidget *, QWidget *now) { focusMoved(now); });
    applyWidths();
}

DBGrid::~DBGrid()
{
    // Neither the focus nor the model's link may call into a grid that is going.
    disconnect(m_focusConnection);
    m_model->onActiveChanged = nullptr;
    m_model->onRowsChanged = nullptr;
    m_model->onScrolled = nullptr;
    m_model->onEditingChanged = nullptr;
    m_model->onUpdateData = nullptr;
}

void DBGrid::setDataSource(DataSource *source)
{
    m_model->setDataSource(source);
}

DataSource *DBGrid::dataSource() const
{
    return m_model->dataSource();
}

DataSet *DBGrid::dataSet() const
{
    return m_model->dataSet();
}

DataLink &DBGrid::dataLink() const
{
    return m_model->link();
}

DBGridColumn *DBGrid::addColumn(const QString &fieldName, int width)
{
    // The first explicit column discards the columns made from the set's fields; after that a
    // reset no longer rebuilds them.
    if (m_defaultColumns) {
        m_columns.clear();
        m_defaultColumns = false;
    }
    m_columns.push_back(std::make_unique<DBGridColumn>(this, fieldName, width));
    columnsChanged();
    // The column stays owned by the grid; the pointer is valid until the columns are cleared.
    return m_columns.back().get();
}

DBGridColumn *DBGrid::column(int index) const
{
    if (index < 0 || index >= columnsCount())
        return nullptr;
    return m_columns[std::size_t(index)].get();
}

void DBGrid::buildDefaultColumns()
{
    m_columns.clear();
    if (m_model->active())
        for (const QString &name : dataSet()->fieldNames())
            m_columns.push_back(std::make_unique<DBGridColumn>(this, name, 64));
    columnsChanged();
}

void DBGrid::columnsChanged()
{
    QStringList names, titles;
    for (const auto &c : m_columns) {
        names << c->fieldName();
        titles << c->title();
    }
    // setFieldNames resets the model, which recreates the header sections before the widths are
    // applied to them.
    m_model->setFieldNames(names, titles);
    applyWidths();
    setCol(m_col);
    syncFromDataSet();
}

void DBGrid::applyWidths()
{
    // m_syncing is saved and restored rather than cleared, so a call nested inside a sync keeps
    // width writes suppressed.
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    QHeaderView *header = horizontalHeader();
    const int off = indicatorOffset();
    if (off && header->count() > 0) {
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        // The indicator section gets its fixed width whenever the header has any section.
        header->resizeSection(0, IndicatorWidth);
    }
    // Stops at the header's count, so columns that have no section yet are skipped.
    for (int i = 0; i < columnsCount() && i + off < header->count(); ++i) {
        header->setSectionResizeMode(i + off, (m_options & dgColumnResize) ? QHeaderView::Interactive
                                                                            : QHeaderView::Fixed);
        header->resizeSection(i + off, m_columns[std::size_t(i)]->width());
    }
    m_syncing = wasSyncing;
}

void DBGrid::setOptions(DBGridOptions options)
{
    const DBGridOptions old = m_options;
    const int oldOffset = indicatorOffset();
    m_options = options;
    // The title row is shown or hidden by showing or hiding the horizontal header.
    horizontalHeader()->setVisible(options & dgTitles);
    if ((old & dgIndicator) != (options & dgIndicator)) {
        m_model->setIndicator(options & dgIndicator);
        // m_col counts the indicator column, so turning the indicator on moves m_col right by one
        // and keeps the same data column; turning it off moves m_col left by one.
        m_col += indicatorOffset() - oldOffset;
    }
    // Turning editing off, or turning row select on, hides the editor and first writes back its
    // pending text.
    if (!(options & dgEditing) || (options & dgRowSelect))
        hideEditor();
    applyWidths();
    setCol(m_col);
    syncFromDataSet();
    viewport()->update();
}

void DBGrid::setScrollBars(ScrollStyle style)
{
    m_scrollBars = style;
    // Each bar appears only when needed and only for the styles that include it.
    setHorizontalScrollBarPolicy(style == ssHorizontal || style == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(style == ssVertical || style == ssBoth ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void DBGrid::setFixedColor(const QColor &color)
{
    m_fixedColor = color;
    viewport()->update();
}

int DBGrid::indicatorOffset() const
{
    return (m_options & dgIndicator) ? 1 : 0;
}

int DBGrid::titleOffset() const
{
    return (m_options & dgTitles) ? 1 : 0;
}

int DBGrid::colCount() const
{
    return indicatorOffset() + columnsCount();
}

void DBGrid::setCol(int col)
{
    const int first = indicatorOffset();
    // With no columns, last equals first: with the indicator on, first is 1 and last is max(1, 0)
    // = 1, so m_col rests on a column that has no cell.
    const int last = std::max(first, colCount() - 1);
    col = std::clamp(col, first, last);
    if (col == m_col)
        return;
    // Pending editor text is written into the old column's field before the column changes.
    if (m_editor && m_editor->isVisible())
        commitEditor();
    m_col = col;
    syncFromDataSet();
}

int DBGrid::row() const
{
    const int current = m_model->currentRow();
    // Grid rows count the title row: with titles on and record 0 current, row() is 1; a closed or
    // empty set gives the first data row.
    return titleOffset() + std::max(current, 0);
}

std::optional<Field> DBGrid::selectedField() const
{
    if (!m_model->active())
        return std::nullopt;
    // m_col is a model column, so the indicator offset is taken off before the field is looked up.
    const int f = m_model->fieldIndexOf(m_col - indicatorOffset());
    if (f < 0)
        return std::nullopt;
    return dataSet()->field(f);
}

QPoint DBGrid::viewportOffset() const
{
    // The viewport sits below the title header; adding this offset turns viewport coordinates into
    // grid coordinates.
    return viewport()->geometry().topLeft();
}

QRect DBGrid::cellRect(int col, int row) const
{
    if (col < 0 || col >= colCount())
        return {};
    QRect r;
    if (row < titleOffset()) {
        const QHeaderView *header = horizontalHeader();
        // A title cell's rectangle comes from the header section, with its x moved into grid
        // coordinates.
        r = QRect(header->sectionViewportPosition(col) + viewportOffset().x(), header->geometry().top(),
                  header->sectionSize(col), header->height());
    } else {
        const QModelIndex index = m_model->index(row - titleOffset(), col);
        if (!index.isValid())
            return {};
        const QRect v = visualRect(index);
        // A cell scrolled out of view gives an empty rectangle, which updateEdit takes as the
        // signal to hide the editor.
        if (!v.intersects(viewport()->rect()))
            return {};
        r = v.translated(viewportOffset());
    }
    // The grid line on the right or bottom edge is taken out of the cell's usable area.
    if (m_options & dgColLines)
        r.setWidth(r.width() - 1);
    if (m_options & dgRowLines)
        r.setHeight(r.height() - 1);
    return r;
}

bool DBGrid::gridFocused() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

void DBGrid::paintOnCanvas(const QRect &area, std::function<void(Canvas &)> drawing)
{
    // Drawings are queued and run on the viewport's next paint, after the table has drawn its
    // cells.
    m_overlay.push_back(std::move(drawing));
    viewport()->update(area.translated(-viewportOffset()));
}

// ---- drawing -----------------------------------------------------------------------------------

void DBGrid::paintCell(QPainter *painter, const QRect &viewportRect, const QModelIndex &index)
{
    const QPoint off = viewportOffset();
    const QRect cell = viewportRect.translated(off);
    painter->save();
    // The delegate passes viewport coordinates; shifting the painter lets all drawing use grid
    // coordinates, matching cellRect.
    painter->translate(-off);
    painter->setClipRect(cell);
    QRect r = cell;
    if (m_options & dgColLines)
        r.setWidth(r.width() - 1);
    if (m_options & dgRowLines)
        r.setHeight(r.height() - 1);

    Canvas canvas(painter);
    // m_canvas points to this canvas only while the cell is being painted, and is cleared before
    // return.
    m_canvas = &canvas;
    const int modelCol = index.column();
    const int row = index.row();
    if (modelCol < indicatorOffset()) {
        paintIndicator(canvas, r, row);
    } else {
        const int dataCol = modelCol - indicatorOffset();
        const bool currentRow = row == m_model->currentRow();
        const bool currentCell = currentRow && modelCol == m_col;
        const bool focused = gridFocused();
        GridDrawState state;
        // Row select marks the whole current row as selected; otherwise only the current cell is.
        if ((m_options & dgRowSelect) ? currentRow : currentCell)
            state |= gdSelected;
        if (currentCell && focused)
            state |= gdFocused;
        // Highlight colours are used only while focus is in the grid; without focus a selected
        // cell is drawn in window colours.
        const bool highlight = state.testFlag(gdSelected) && focused;
        canvas.setBrushColor(highlight ? SysColor::Highlight : SysColor::Window);
        canvas.setFont(Font(font(), highlight ? SysColor::HighlightText : SysColor::WindowText));
        canvas.fillRect(r);
        if (m_model->active()) {
            m_paintRow = row;
            // The text is drawn with a 2-pixel inset from the cell's top left.
            canvas.textRect(r, r.x() + 2, r.y() + 2, m_model->cellText(row, dataCol));
            // The user's handler draws after the default text and can paint over it; an exception
            // it throws is caught, and painting goes on.
            Application::guard([&] { drawColumnCell(r, dataCol, column(dataCol), state); });
            m_paintRow = -1;
        }
    }
    // Indicator cells get shadow-coloured lines; data cells get light grey ones.
    canvas.setPenColor(modelCol < indicatorOffset() ? SysColor::BtnShadow : LineColor);
    if (m_options & dgColLines)
        canvas.line(rectRight(cell) - 1, cell.top(), rectRight(cell) - 1, rectBottom(cell) - 1);
    if (m_options & dgRowLines)
        canvas.line(cell.left(), rectBottom(cell) - 1, rectRight(cell) - 1, rectBottom(cell) - 1);
    m_canvas = nullptr;
    painter->restore();
}

void DBGrid::paintIndicator(Canvas &canvas, const QRect &r, int row)
{
    canvas.setBrushColor(m_fixedColor);
    canvas.fillRect(r);
    canvas.drawEdgeRaisedInner(r, false);
    // Only the current record's indicator cell gets a glyph.
    if (row != m_model->currentRow())
        return;
    QPainter *p = canvas.painter();
    const int cx = r.x() + r.width() / 2;
    const int cy = r.y() + r.height() / 2;
    p->save();
    p->setRenderHint(QPainter::Antialiasing, false);
    // The glyph shows the set's state: an I-beam in edit, an asterisk in insert, an arrow
    // otherwise.
    switch (dataSet()->state()) {
    case DataSetState::Edit: // an I-beam
        p->fillRect(QRect(cx - 2, cy - 4, 5, 1), Qt::black);
        p->fillRect(QRect(cx, cy - 4, 1, 9), Qt::black);
        p->fillRect(QRect(cx - 2, cy + 4, 5, 1), Qt::black);
        break;
    case DataSetState::Insert: // an asterisk
        p->setPen(QPen(Qt::black, 1));
        p->drawLine(cx - 3, cy, cx + 3, cy);
        p->drawLine(cx, cy - 3, cx, cy + 3);
        p->drawLine(cx - 2, cy - 2, cx + 2, cy + 2);
        p->drawLine(cx - 2, cy + 2, cx + 2, cy - 2);
        break;
    default: { // the current-record arrow
        QPainterPath arrow;
        arrow.moveTo(cx - 2, cy - 4);
        arrow.lineTo(cx + 2, cy);
        arrow.lineTo(cx - 2, cy + 4);
        arrow.closeSubpath();
        p->fillPath(arrow, Qt::black);
        break;
    }
    }
    p->restore();
}

void DBGrid::drawColumnCell(const QRect &rect, int dataCol, DBGridColumn *column, GridDrawState state)
{
    if (OnDrawColumnCell)
        OnDrawColumnCell(rect, dataCol, column, state);
}

void DBGrid::paintEvent(QPaintEvent *event)
{
    // The table's cells are painted first, so queued drawings appear on top of them.
    QTableView::paintEvent(event);
    if (m_overlay.empty())
        return;
    QPainter painter(viewport());
    painter.translate(-viewportOffset());
    Canvas canvas(&painter);
    m_canvas = &canvas;
    // The queue is moved out before it runs, so a drawing that queues another lands on the next
    // paint instead of in this loop.
    auto drawings = std::move(m_overlay);
    m_overlay.clear();
    for (auto &drawing : drawings)
        Application::guard([&] { drawing(canvas); });
    m_canvas = nullptr;
}

// ---- current record and cell ---------------------------------------------------------------

void DBGrid::syncFromDataSet()
{
    const int current = m_model->currentRow();
    // A closed or empty set (current is -1), or an m_col past the columns, leaves the view's index
    // alone.
    if (current >= 0 && m_col < colCount()) {
        const bool wasSyncing = m_syncing;
        m_syncing = true;
        const QModelIndex index = m_model->index(current, m_col);
        // NoUpdate moves the view's current index without touching any selection.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
        m_syncing = wasSyncing;
    }
    viewport()->update();
    // The editor follows the current cell, or is hidden when the cell cannot be edited or is out
    // of view.
    updateEdit();
}

void DBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The grid's own current cell is the set's row and m_col; the view's index only follows.
    QTableView::currentChanged(current, previous);
}

void DBGrid::moveTo(int recNo)
{
    DataSet *ds = dataSet();
    // An out-of-range row, a closed set or the already-current row makes no move, so no scroll
    // notification follows.
    if (!m_model->active() || recNo < 0 || recNo >= ds->recordCount() || recNo == ds->recNo())
        return;
    ds->setRecNo(recNo);
}

void DBGrid::moveCol(int col)
{
    const int old = m_col;
    setCol(col);
    // OnColEnter is raised only when clamping left the column actually changed.
    if (m_col != old)
        colEnter();
}

void DBGrid::colEnter()
{
    if (OnColEnter)
        OnColEnter();
}

void DBGrid::tab(bool forward)
{
    DataSet *ds = dataSet();
    if (forward) {
        if (m_col < colCount() - 1) {
            moveCol(m_col + 1);
            return;
        }
        // At the last column, Tab goes to the next record; if next did not move (the last record)
        // and editing is allowed, a new record is appended.
        const int before = ds->recNo();
        ds->next();
        if (ds->recNo() == before && (m_options & dgEditing) && !m_readOnly && ds->canModify())
            ds->append();
        moveCol(indicatorOffset());
    } else {
        if (m_col > indicatorOffset()) {
            moveCol(m_col - 1);
            return;
        }
        // At the first column, Shift+Tab goes to the previous record's last column.
        ds->prior();
        moveCol(colCount() - 1);
    }
}

// ---- keys --------------------------------------------------------------------------------------

void DBGrid::keyPressEvent(QKeyEvent *event)
{
    Application::guard([&] {
        int key = event->key();
        Qt::KeyboardModifiers shift = shiftState(event->modifiers());
        if (key == Qt::Key_Backtab) {
            key = Qt::Key_Tab;
            shift |= Qt::ShiftModifier;
        }
        // keyDown may change or clear the key for OnKeyDown; the character below is still taken
        // from the event.
        keyDown(key, shift);
        // As with the system's key messages, the character follows the key-down even when
        // the key-down handling consumed the key.
        const QString text = event->text();
        if (!text.isEmpty() && text.at(0) != QChar(0x7f)) // Delete makes no character
            charArrived(text.at(0));
    });
    // Accepted even when the grid ignored the key, so the key never reaches the parent.
    event->accept();
}

void DBGrid::charArrived(QChar ch)
{
    // With editing on, printable characters and Backspace open the editor and go into it; other
    // characters, such as Enter's carriage return, go straight to keyPress.
    if ((m_options & dgEditing) && (ch == QLatin1Char('\b') || ch.unicode() >= 32))
        showEditorChar(ch);
    else
        keyPress(ch);
}

void DBGrid::showEditorChar(QChar ch)
{
    setEditorMode(true);
    // With no editor, the character is dropped.
    if (m_editor)
        m_editor->handleChar(ch);
}

void DBGrid::keyDown(int &key, Qt::KeyboardModifiers shift)
{
    if (OnKeyDown)
        OnKeyDown(key, shift);
    // OnKeyDown sets key to 0 to stop the grid's handling; on a closed set nothing more is done.
    if (key == 0 || !m_model->active())
        return;
    DataSet *ds = dataSet();
    const bool ctrl = shift.testFlag(Qt::ControlModifier);
    const bool canAppend = (m_options & dgEditing) && !m_readOnly && ds->canModify();
    // The page size is the number of visible rows less one: a 200-pixel viewport holds 11 rows of
    // 18 pixels, so PageDown moves 10 records; it is never less than 1.
    const int pageRows = std::max(1, viewport()->height() / RowHeight - 1);
    switch (key) {
    case Qt::Key_Up:
        // Up from an inserted record that is still untouched cancels the insert instead of moving.
        if (ds->state() == DataSetState::Insert && !ds->isModified())
            ds->cancel();
        else
            ds->prior();
        break;
    case Qt::Key_Down:
        // Down from an untouched inserted record does nothing, so a second new record is never
        // appended.
        if (ds->state() == DataSetState::Insert && !ds->isModified()) {
            break;
        } else {
            const int before = ds->recNo();
            ds->next();
            // next leaves recNo as it was at the last record; that, or an empty set, appends a new
            // record when editing is allowed.
            if ((ds->recNo() == before || ds->isEmpty()) && canAppend)
                ds->append();
        }
        break;
    case Qt::Key_PageUp:
        moveTo(std::max(0, ds->recNo() - pageRows));
        break;
    case Qt::Key_PageDown:
        // On an empty set the target is -1, which moveTo refuses.
        moveTo(std::min(ds->recordCount() - 1, ds->recNo() + pageRows));
        break;
    case Qt::Key_Home:
        if (ctrl)
            ds->first();
        else
            moveCol(indicatorOffset());
        break;
    case Qt::Key_End:
        if (ctrl)
            ds->last();
        else
            moveCol(colCount() - 1);
        break;
    case Qt::Key_Left:
        // With row select there is no current column to move, so Left and Right scroll the view
        // sideways.
        if (m_options & dgRowSelect)
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else
            moveCol(m_col - 1);
        break;
    case Qt::Key_Right:
        if (m_options & dgRowSelect)
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        else
            moveCol(m_col + 1);
        break;
    case Qt::Key_Tab:
        // Alt+Tab is left alone; without dgTabs, Tab does nothing here and focus moves through
        // focusNextPrevChild.
        if ((m_options & dgTabs) && !shift.testFlag(Qt::AltModifier))
            tab(!shift.testFlag(Qt::ShiftModifier));
        break;
    case Qt::Key_Escape:
        // The first Escape throws away the editor's typed text and reloads the field; when nothing
        // was typed, Escape cancels the record's edit or insert. modified is cleared first, so
        // hideEditor writes nothing back.
        if (m_editor && m_editor->modified) {
            m_editor->modified = false;
            updateEdit();
        } else {
            ds->cancel();
        }
        hideEditor();
        break;
    case Qt::Key_Insert:
        // Plain Insert inserts a new record only where appending is allowed.
        if (shift == Qt::NoModifier && canAppend)
            ds->insert();
        break;
    case Qt::Key_Delete:
        if (ctrl)
            deleteRecordAsked();
        break;
    case Qt::Key_F2:
        // F2 turns editor mode on; it shows the editor only where canEditShow allows.
        setEditorMode(true);
        break;
    default:
        break;
    }
}

void DBGrid::deleteRecordAsked()
{
    DataSet *ds = dataSet();
    // Read-only grids, empty sets and sets that cannot be changed make no delete and ask no
    // question.
    if (m_readOnly || ds->isEmpty() || !ds->canModify())
        return;
    // Without dgConfirmDelete, or when the dialog returns anything other than Cancel, the record
    // is removed.
    if (!(m_options & dgConfirmDelete)
        || Services::messageDlg(QStringLiteral("Delete record?"), MsgType::Confirmation, MsgButtons::okCancel())
               != ModalResult::Cancel)
        ds->remove();
}

void DBGrid::keyPress(QChar &key)
{
    if (OnKeyPress)
        OnKeyPress(key);
    // Enter writes pending editor text, toggles the editor, and is consumed by being set to null,
    // so the editor does not insert it.
    if (key == QLatin1Char('\r')) {
        if (m_model->active())
            commitEditor();
        setEditorMode(!m_editorMode);
        key = QChar();
    }
}

bool DBGrid::focusNextPrevChild(bool next)
{
    // Returning false lets Tab reach keyPressEvent instead of moving focus out of the grid.
    if (m_options & dgTabs)
        return false; // Tab is the grid's own key
    return QTableView::focusNextPrevChild(next);
}

// ---- the in-place editor -------------------------------------------------------------------

QLineEdit *DBGrid::inplaceEditor() const
{
    return m_editor;
}

void DBGrid::setEditorMode(bool on)
{
    if (on) {
        m_editorMode = true;
        updateEdit();
    } else {
        hideEditor();
    }
}

bool DBGrid::canEditShow() const
{
    // Editor mode alone is not enough: editing must be on, row select off, and the current column
    // must have a field.
    return (m_options & dgEditing) && !(m_options & dgRowSelect) && m_editorMode && selectedField().has_value();
}

bool DBGrid::canEditModify()
{
    if (m_readOnly || !m_model->active() || dataLink().readOnly() || !selectedField() || !dataSet()->canModify())
        return false;
    // The last check asks the link to enter edit, so asking whether a change is allowed may
    // already put the set into edit.
    return dataLink().edit();
}

void DBGrid::updateEdit()
{
    if (m_editorMode && canEditShow()) {
        // Created on first need and owned through the viewport, its parent.
        if (!m_editor)
            m_editor = new GridInplaceEdit(this);
        const QRect r = cellRect(m_col, row());
        // When the current cell is out of view, the editor is hidden but editor mode stays on, so
        // the editor returns when the cell scrolls back.
        if (r.isEmpty()) {
            m_editor->hide();
            return;
        }
        m_editor->setGeometry(r.translated(-viewportOffset()));
        // Typed text survives moves of the editor, such as a column resize or a scroll; only an
        // unmodified editor reloads the field's text and selects all of it.
        if (!m_editor->modified) {
            m_editor->setText(selectedField()->asString());
            m_editor->selectAll();
        }
        const bool hadFocus = gridFocused();
        m_editor->show();
        // Focus moves into the editor only if the grid already had it, so showing the editor never
        // takes focus from another control.
        if (hadFocus)
            m_editor->setFocus();
    } else if (m_editor && m_editor->isVisible()) {
        const bool hadFocus = m_editor->hasFocus();
        m_editor->hide();
        // Focus goes back to the grid if the editor held it, so hiding the editor does not leave
        // focus nowhere.
        if (hadFocus)
            setFocus();
    }
}

void DBGrid::hideEditor()
{
    // The mode is cleared even when no editor is shown, so a later updateEdit keeps the editor
    // hidden.
    m_editorMode = false;
    if (!m_editor || !m_editor->isVisible())
        return;
    // Pending text is written into the field before the editor disappears.
    commitEditor();
    const bool hadFocus = m_editor->hasFocus();
    m_editor->hide();
    if (hadFocus)
        setFocus();
}

void DBGrid::commitEditor()
{
    if (!m_editor || !m_editor->modified)
        return;
    std::optional<Field> field = selectedField();
    // Text is written only while the link is editing; otherwise it stays in the editor, still
    // marked modified.
    if (!field || !dataLink().editing())
        return;
    m_editor->modified = false;
    field->setAsString(m_editor->text());
}

// ---- mouse -----------------------------------------------------------------------------------

void DBGrid::mousePressEvent(QMouseEvent *event)
{
    // Positions are given in grid coordinates: the viewport's event position plus the viewport's
    // offset.
    const QPoint pos = event->position().toPoint() + viewportOffset();
    // m_mouseEvent exposes the Qt event only while the handlers run; it is null again afterwards.
    m_mouseEvent = event;
    Application::guard([&] {
        if (event->button() == Qt::LeftButton)
            lButtonDown(shiftState(event->modifiers()), pos);
        else
            mouseDown(event->button(), shiftState(event->modifiers()), pos);
    });
    m_mouseEvent = nullptr;
    event->accept();
}

void DBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint() + viewportOffset();
    m_mouseEvent = event;
    Application::guard([&] {
        // A double click raises OnDblClick and is then handled like another press.
        if (event->button() == Qt::LeftButton && OnDblClick)
            OnDblClick();
        mouseDown(event->button(), shiftState(event->modifiers()), pos);
    });
    m_mouseEvent = nullptr;
    event->accept();
}

void DBGrid::lButtonDown(Qt::KeyboardModifiers shift, QPoint pos)
{
    mouseDown(Qt::LeftButton, shift, pos);
}

void DBGrid::mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos)
{
    const QPoint inViewport = pos - viewportOffset();
    // Presses outside the viewport, such as on the title row, move nothing but still reach
    // OnMouseDown.
    if (viewport()->rect().contains(inViewport)) {
        const QModelIndex index = indexAt(inViewport);
        if (index.isValid()) {
            // The grid takes focus on a cell press, so the highlight and editor show at once.
            if (focusPolicy() != Qt::NoFocus && !gridFocused())
                setFocus(Qt::MouseFocusReason);
            moveTo(index.row());
            // A press on the indicator column moves only the record.
            if (index.column() >= indicatorOffset())
                moveCol(index.column());
        }
    }
    if (OnMouseDown)
        OnMouseDown(button, shift, pos);
}

bool DBGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Presses on the title row are presses in the grid too.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Mapped into grid coordinates to match presses made in the viewport.
        const QPoint pos = horizontalHeader()->viewport()->mapTo(this, mouse->position().toPoint());
        Application::guard([&] {
            if (mouse->button() == Qt::LeftButton)
                lButtonDown(shiftState(mouse->modifiers()), pos);
            else
                mouseDown(mouse->button(), shiftState(mouse->modifiers()), pos);
        });
    }
    // The event still goes on to the header; the filter never swallows it.
    return QTableView::eventFilter(watched, event);
}

// ---- scrolling and focus -----------------------------------------------------------------------

void DBGrid::scrollAction(int action)
{
    ScrollCode code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = ScrollCode::LineLeft; break;
    case QAbstractSlider::SliderSingleStepAdd: code = ScrollCode::LineRight; break;
    case QAbstractSlider::SliderPageStepSub: code = ScrollCode::PageLeft; break;
    case QAbstractSlider::SliderPageStepAdd: code = ScrollCode::PageRight; break;
    case QAbstractSlider::SliderToMinimum: code = ScrollCode::Left; break;
    case QAbstractSlider::SliderToMaximum: code = ScrollCode::Right; break;
    case QAbstractSlider::SliderMove: code = ScrollCode::ThumbTrack; break;
    default: return;
    }
    // The bar applies the action after this signal: the grid hears of it once it has scrolled.
    const int pos = horizontalScrollBar()->sliderPosition();
    // pos is the position before the bar applies the action.
    QTimer::singleShot(0, this, [this, code, pos] { Application::guard([&] { hScroll(code, pos); }); });
}

void DBGrid::hScroll(ScrollCode, int)
{
}

void DBGrid::focusMoved(QWidget *now)
{
    const bool inside = now && (now == this || isAncestorOf(now));
    // Focus moving between the grid and its editor stays inside the grid and raises nothing.
    if (inside == m_focusInside)
        return;
    m_focusInside = inside;
    Application::guard([&] {
        if (inside)
            doEnter();
        else
            doExit();
    });
    // The highlight colours depend on focus, so cells are repainted whenever focus enters or
    // leaves.
    viewport()->update();
}

void DBGrid::doEnter()
{
    if (OnEnter)
        OnEnter();
}

void DBGrid::doExit()
{
    if (OnExit)
        OnExit();
}

} // namespace plat
