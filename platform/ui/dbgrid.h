#pragma once

#include "canvas.h"
#include "dbgridcolumn.h"

#include <QColor>
#include <QFlags>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {

class DataLink;
class DataSet;
class DataSetModel;
class DataSource;
class GridInplaceEdit;

enum DBGridOption : unsigned {
    dgEditing = 0x001,
    dgTitles = 0x002,
    dgIndicator = 0x004,
    dgColumnResize = 0x008,
    dgColLines = 0x010,
    dgRowLines = 0x020,
    dgTabs = 0x040,
    dgConfirmDelete = 0x080,
    dgRowSelect = 0x100,
};
Q_DECLARE_FLAGS(DBGridOptions, DBGridOption)

enum GridDrawStateFlag : unsigned { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(GridDrawState, GridDrawStateFlag)

enum ScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// What the horizontal scroll bar tells the grid.
enum class ScrollCode { LineLeft, LineRight, PageLeft, PageRight, Left, Right, ThumbPosition, ThumbTrack, EndScroll };

// A data-aware grid: a table view over a DataSetModel. The current row is the data set's
// current row both ways. Col counts the indicator column as column 0 when dgIndicator is on;
// Row counts the title row as row 0 when dgTitles is on. Rectangles are in the grid's own
// coordinates (frame and title row included), right and bottom exclusive, without grid lines.
//
// The key, character and mouse handlers are virtual and public so that a derived grid can
// act before and after the grid's own handling; every handler runs under the application's
// exception guard.
class DBGrid : public QTableView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DBGrid)

public:
    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    void setDataSource(DataSource *source);
    DataSource *dataSource() const;
    DataSet *dataSet() const; // nullptr without a source or set
    DataLink &dataLink() const;
    DataSetModel *dataModel() const { return m_model; }

    // Columns. Without any added column the grid shows every field of the set.
    DBGridColumn *addColumn(const QString &fieldName, int width = 64);
    int columnsCount() const { return int(m_columns.size()); }
    DBGridColumn *column(int index) const; // nullptr out of range

    DBGridOptions options() const { return m_options; }
    void setOptions(DBGridOptions options);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    ScrollStyle scrollBars() const { return m_scrollBars; }
    void setScrollBars(ScrollStyle style);
    QColor fixedColor() const { return m_fixedColor; }
    void setFixedColor(const QColor &color);

    int indicatorOffset() const;
    int titleOffset() const;
    int colCount() const; // indicator included
    int col() const { return m_col; }
    void setCol(int col); // clamps to the data columns; raises no column-entered event
    int row() const;      // current record's grid row (titleOffset() when there is none)
    // The field of the current cell, when the set is open and the column has a field.
    std::optional<Field> selectedField() const;
    QRect cellRect(int col, int row) const; // empty when the cell is not on screen

    // The canvas of the paint in progress (nullptr outside painting). Drawing outside a paint
    // goes through paintOnCanvas: the grid repaints and runs it on top of that paint.
    Canvas *canvas() const { return m_canvas; }
    void paintOnCanvas(const QRect &area, std::function<void(Canvas &)> drawing);

    bool editorMode() const { return m_editorMode; }
    void setEditorMode(bool on);
    QLineEdit *inplaceEditor() const;

    // Handlers of the class library grid, called in its order.
    virtual void keyDown(int &key, Qt::KeyboardModifiers shift);
    virtual void keyPress(QChar &key);
    virtual void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    // A left-button press (the message; includes mouseDown).
    virtual void lButtonDown(Qt::KeyboardModifiers shift, QPoint pos);
    // The horizontal scroll bar, after it has scrolled.
    virtual void hScroll(ScrollCode code, int pos);
    // Where the scroll box was when the last drag of it began.
    int thumbStartPosition() const { return m_thumbStart; }

    virtual bool canEditShow() const;
    // The current cell may be changed: puts the set into edit; false on a read-only grid.
    virtual bool canEditModify();

    std::function<void()> OnDblClick;
    std::function<void(int &key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QChar &key)> OnKeyPress;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseDown;
    std::function<void()> OnColEnter;
    std::function<void()> OnEnter;
    std::function<void()> OnExit;
    std::function<void(const QRect &rect, int dataCol, DBGridColumn *column, GridDrawState state)> OnDrawColumnCell;

protected:
    // Per-cell hook, called after the grid's default drawing of every data cell while the
    // link is active; the default raises OnDrawColumnCell.
    virtual void drawColumnCell(const QRect &rect, int dataCol, DBGridColumn *column, GridDrawState state);
    virtual void colEnter(); // the current column changed: raises OnColEnter
    virtual void doEnter();  // the focus came into the grid: raises OnEnter
    virtual void doExit();   // the focus left the grid: raises OnExit

    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    friend class DBGridColumn;
    friend class GridInplaceEdit;
    friend class GridCellDelegate;

    void paintCell(QPainter *painter, const QRect &viewportRect, const QModelIndex &index);
    void paintIndicator(Canvas &canvas, const QRect &rect, int row);
    QPoint viewportOffset() const;
    bool gridFocused() const;
    void columnsChanged();
    void applyWidths();
    void buildDefaultColumns();
    void syncFromDataSet();
    void moveTo(int recNo);
    void moveCol(int col);
    void tab(bool forward);
    void updateEdit();
    void hideEditor();
    void commitEditor();
    void showEditorChar(QChar ch);
    void charArrived(QChar ch);
    void scrollAction(int action);
    void focusMoved(QWidget *now);
    void deleteRecordAsked();

    DataSetModel *m_model;
    std::vector<std::unique_ptr<DBGridColumn>> m_columns;
    bool m_defaultColumns = true;
    DBGridOptions m_options;
    bool m_readOnly = false;
    ScrollStyle m_scrollBars = ssBoth;
    QColor m_fixedColor = SysColor::BtnFace;
    int m_col = 0;
    bool m_syncing = false;
    bool m_editorMode = false;
    bool m_focusInside = false;
    GridInplaceEdit *m_editor = nullptr;
    Canvas *m_canvas = nullptr;
    int m_paintRow = -1;
    QMouseEvent *m_mouseEvent = nullptr;
    int m_thumbStart = 0;
    std::vector<std::function<void(Canvas &)>> m_overlay;
    QMetaObject::Connection m_focusConnection;
};

} // namespace plat

Q_DECLARE_OPERATORS_FOR_FLAGS(plat::DBGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(plat::GridDrawState)
