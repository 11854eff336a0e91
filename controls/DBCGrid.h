#pragma once

#include "DBActionEvent.h"
#include "DBCGridColumns.h"

#include "platform/ui/dbgrid.h"
#include "platform/ui/maskedimagelist.h"

#include <functional>
#include <memory>

using TDrawColCellEvent = std::function<void(QObject *Sender, const QRect &Rect, qint32 DataCol,
                                             plat::DBGridColumn *Column, plat::GridDrawState State)>;
using TSetupCellEvent = std::function<void(QObject *Sender, plat::Canvas &ACanvas, const QRect &Rect,
                                           const QString &Value, plat::DBGridColumn *Column,
                                           plat::GridDrawState State)>;
using TDoneMouseDownEvent = std::function<void(QObject *Sender)>;

// The column grid: the data grid with control columns (check, check-box and colour-button
// cells, floating editors, upper-case typing, a per-cell setup event), the editing keys and
// request events of the data-aware controls, the Tab rule, check toggling by Space and mouse,
// its own per-cell drawing event and an event after each left press.
class TDBColGrid final : public plat::DBGrid
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDBColGrid)

public:
    explicit TDBColGrid(QWidget *AOwner = nullptr);
    ~TDBColGrid() override;

    TGridColumns &ControlColumns() { return FColumns; }
    const TGridColumns &ControlColumns() const { return FColumns; }
    void SetControlColumns(const TGridColumns &Value) { FColumns.Assign(Value); }
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool Value) { FDefaultDrawing = Value; }
    // True until the first character reaches the character handling.
    bool FirstEdit() const { return FFirstEdit; }
    const plat::MaskedImageList &Indicators() const { return *FIndicators; }

    TDBActionEvent OnRequestInsert;
    TDBActionEvent OnRequestPost;
    TDBActionEvent OnRequestDelete;
    TDrawColCellEvent OnDrawCol;
    TSetupCellEvent OnSetupCell;
    TDoneMouseDownEvent OnDoneMouseDown;

    // Hands a typed character to the visible, enabled floaters.
    void StartEdit(QChar Key);
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    void KeyPress(QChar &Key);
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    bool CanEditShow() const;
    void WMHScroll(plat::ScrollCode Code, int Pos);
    void WMLButtonDown(Qt::KeyboardModifiers Shift, QPoint Pos);

    // The platform grid's handlers lead here.
    void keyDown(int &key, Qt::KeyboardModifiers shift) override { KeyDown(key, shift); }
    void keyPress(QChar &key) override { KeyPress(key); }
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos) override { MouseDown(button, shift, pos); }
    void lButtonDown(Qt::KeyboardModifiers shift, QPoint pos) override { WMLButtonDown(shift, pos); }
    void hScroll(plat::ScrollCode code, int pos) override { WMHScroll(code, pos); }
    bool canEditShow() const override { return CanEditShow(); }

protected:
    virtual void RequestInsert(bool &Accept);
    virtual void RequestPost(bool &Accept);
    virtual void RequestDelete(bool &Accept);

    void DrawColumnCell(const QRect &Rect, int DataCol, plat::DBGridColumn *Column, plat::GridDrawState State);
    void drawColumnCell(const QRect &rect, int dataCol, plat::DBGridColumn *column, plat::GridDrawState state) override
    {
        DrawColumnCell(rect, dataCol, column, state);
    }
    void doEnter() override;
    void doExit() override;

private:
    void DoInsert();
    void DoPost();
    void DoDelete();
    void AskDelete();
    void DrawCellStyle(plat::Canvas &ACanvas, const QRect &Rect, const QString &Value, plat::DBGridColumn *Column,
                       plat::GridDrawState State);
    void PositionFloater(const QRect &Rect, int Index, plat::DBGridColumn *Column);
    void HideFloater(int Index);
    void HideFloaters();
    QWidget *FloaterControl(int Index) const;
    // Whether a control column whose Title is the selected field's name has the style.
    bool SelectedHasColumn(bool emptyTitleMatchesNothing, const std::function<bool(const TGColumn &)> &style) const;
    bool SelectedHasCheckColumn(bool emptyTitleMatchesNothing) const;
    bool SelectedHasCapsLock() const;
    void ToggleCheck();
    plat::DataSet &ActedDataSet() const;

    std::unique_ptr<plat::MaskedImageList> FIndicators;
    TGridColumns FColumns;
    bool FDefaultDrawing = true;
    bool FFirstEdit = true;
};
