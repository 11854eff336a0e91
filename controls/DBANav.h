#pragma once

#include "DBANavTypes.h"
#include "DBActionEvent.h"

#include "platform/ui/alignlayout.h"
#include "platform/ui/panel.h"

#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <array>
#include <memory>

namespace plat {
class DataSet;
class DataSource;
} // namespace plat

class TNavButton;
class TNavDatLnk;
class TContLnk;

// A row of up to ten picture buttons that move through a data source's data set and insert,
// delete, edit, post, cancel and refresh its records; the editing actions may go to a second
// data source (SeperateEdit, DataSourceEdit). Buttons take whole widths of the navigator;
// with an alignment the leftover pixels widen some of them, spread from left to right.
//
// Open for derivation: the request operations are virtual and the buttons protected.
class TDBNavigate : public plat::Panel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDBNavigate)

public:
    explicit TDBNavigate(QWidget *AOwner = nullptr);
    ~TDBNavigate() override;

    TButtonSet VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(TButtonSet Value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool Value);
    bool DarkBackground() const { return FDarkBackground; }
    void SetDarkBackground(bool Value);
    bool RefreshEnable() const { return FRefreshEnable; }
    void SetRefreshEnable(bool Value) { FRefreshEnable = Value; }
    bool SeperateEdit() const { return FSeperateEdit; }
    void SetSeperateEdit(bool Value) { FSeperateEdit = Value; }
    plat::DataSource *DataSource() const;
    void SetDataSource(plat::DataSource *Value);
    plat::DataSource *DataSourceEdit() const;
    void SetDataSourceEdit(plat::DataSource *Value);
    // The docking of the navigator in its parent (none by default).
    plat::Align Align() const;
    void SetAlign(plat::Align Value);
    // The navigator's own Enabled; changing it updates all buttons.
    bool Enabled() const;
    void SetEnabled(bool Value);
    QStringList Hints() const { return FHints; }
    void SetHints(const QStringList &Value);
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool Value) { FConfirmDelete = Value; }
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    bool EnableEdit() const { return FEnableEdit; }
    void SetEnableEdit(bool Value);
    bool EditOnly() const { return FEditOnly; }
    void SetEditOnly(bool Value) { FEditOnly = Value; }
    bool EnableRequests() const { return FEnableRequests; }
    void SetEnableRequests(bool Value) { FEnableRequests = Value; }
    // The data-aware control the navigator serves. While it is set, the move buttons take
    // their state from the control link, which follows DataSource; clicks act as without it.
    QObject *DataControl() const { return FDataControl; }
    void SetDataControl(QObject *Value);

    // After every click of a button, whatever it did.
    ENavClick OnClick;
    // After a completed First, Prior, Next or Last.
    ENavClick OnAfterFind;
    TDBActionEvent OnRequestInsert;
    TDBActionEvent OnRequestPost;
    TDBActionEvent OnRequestDelete;
    TDBActionEvent OnRequestCancel;
    TDBActionEvent OnRequestRefresh;

    // Lays the buttons out for the requested size, then applies the size that results.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // Performs a button's action as if it were clicked; exceptions of the data set pass out.
    void BtnClick(TNavigateBtn Index);

    // Each sets Accept, asks its request event (only while EnableRequests is on) and acts on
    // the target data set while Accept stays true.
    virtual void RequestInsert(bool &Accept);
    virtual void RequestPost(bool &Accept);
    virtual void RequestDelete(bool &Accept);
    virtual void RequestCancel(bool &Accept);
    virtual void RequestRefresh(bool &Accept);
    void DoInsert();
    void DoPost();
    void DoDelete();
    void DoCancel();
    void DoRefresh();

    TNavButton *NavButton(TNavigateBtn Index) const { return Buttons[Index]; }
    TNavigateBtn GetFocusedButton() const { return FocusedButton; }
    int GetButtonWidth() const { return ButtonWidth; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

    std::array<TNavButton *, NavigateBtnCount> Buttons{};

private:
    friend class TNavDatLnk;
    friend class TContLnk;

    void CreateButtons();
    void ApplyHints();
    void CalcButtonLayout(int &W, int &H);
    // The pass after every resize: layout on the current size, corrected when it differs.
    void SizeChanged();
    void ApplyPanelBounds(int ALeft, int ATop, int AWidth, int AHeight);
    void UpdateAllButtons();
    void UpdateNavButtons();
    void UpdateEditButtons();
    void UpdateControlButtons();
    void PostPendingEdit();
    plat::DataSet *RequestTarget() const;
    void ButtonClicked(TNavigateBtn Index);
    void ButtonMouseDown(TNavigateBtn Index);
    bool KeyDown(int Key);

    std::unique_ptr<TNavDatLnk> FDataLink;
    std::unique_ptr<TNavDatLnk> FDataLinkEdit;
    TButtonSet FVisibleButtons;
    QStringList FHints;
    bool FFlat = false;
    bool FDarkBackground = true;
    bool FRefreshEnable = false;
    int ButtonWidth = 0;
    QPoint MinBtnSize{20, 18};
    TNavigateBtn FocusedButton = nbFirst;
    bool FConfirmDelete = true;
    QPointer<QObject> FDataControl;
    QMetaObject::Connection FDataControlGone;
    std::unique_ptr<TContLnk> FControlLink;
    bool FEnableEdit = true;
    bool FEditOnly = false;
    bool FSeperateEdit = false;
    bool FEnableRequests = false;
    bool FTabStop = false;
    plat::Align FAlign = plat::Align::None;
};
