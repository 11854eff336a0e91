/*
 * Implements a database navigator: a panel of ten buttons that move through, edit and refresh the
 * records of a data set reached through data links. Two browse links follow the main data source
 * and an optional separate edit source, and a third link drives the move buttons while a data
 * control is set. Each link calls back into the Update methods, which enable buttons from the data
 * set's position, its state and the navigator's flags. A click goes through BtnClick, which moves
 * the data set directly or routes insert, post, delete, cancel and refresh through Request methods
 * whose handlers can decline when requests are enabled. Layout splits the width evenly among the
 * visible buttons and spreads the leftover pixels among them.
 */
#include "DBANav.h"

#include "DBANavButton.h"

#include "platform/data/datalink.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/ui/application.h"
#include "platform/ui/dbconsts.h"
#include "platform/ui/services.h"

#include <QDir>
#include <QKeyEvent>

// Browse and edit link: the navigator's buttons follow the data set.
class TNavDatLnk final : public plat::DataLink
{
public:
    // Both browse links are of this type, so a change on either source runs the same updates; the
    // Update methods then choose a link by FSeperateEdit.
    explicit TNavDatLnk(TDBNavigate *ANav)
        : FNavigator(ANav)
    {
    }
    // Forget the navigator first: disconnecting updates no buttons.
    ~TNavDatLnk() override { FNavigator = nullptr; }

protected:
    // A change in active state can affect any button, so all of them are recomputed.
    void activeChanged() override
    {
        if (FNavigator)
            FNavigator->UpdateAllButtons();
    }
    // Moves and data changes affect only the move and delete buttons, plus the control buttons
    // that UpdateNavButtons runs.
    void dataSetChanged() override
    {
        if (FNavigator)
            FNavigator->UpdateNavButtons();
    }
    // Entering or leaving edit or insert affects only the edit buttons.
    void editingChanged() override
    {
        if (FNavigator)
            FNavigator->UpdateEditButtons();
    }

private:
    // Not owned; the destructor clears it.
    TDBNavigate *FNavigator;
};

// Control link: the move buttons of the data-control mode.
class TContLnk final : public plat::DataLink
{
public:
    explicit TContLnk(TDBNavigate *ANav)
        : FNavigator(ANav)
    {
    }
    ~TContLnk() override { FNavigator = nullptr; }

protected:
    // This link only sets the four move buttons, from its own data set's position.
    void dataSetChanged() override
    {
        if (FNavigator)
            FNavigator->UpdateControlButtons();
    }

private:
    TDBNavigate *FNavigator;
};

namespace {

// Indexed by TNavigateBtn; each name supplies both the button's object name and its glyph
// resource.
const char *const BtnTypeName[NavigateBtnCount] = {"FIRST", "PRIOR", "NEXT", "LAST", "INSERT",
                                                   "DELETE", "EDIT", "POST", "CANCEL", "REFRESH"};

// Default hints by button index; SetHints overrides them line by line.
const char *const DefaultHint[NavigateBtnCount] = {"First record", "Prior record", "Next record",
                                                   "Last record", "Insert record", "Delete record",
                                                   "Edit record", "Post edit", "Cancel edit",
                                                   "Refresh data"};

// The bitmap resource "dbnv_<name>"; resource names match without regard to case.
QImage LoadButtonGlyph(const char *name)
{
    // For example, "FIRST" first tries the resource dbnv_FIRST.bmp by its exact name.
    const QString file = QStringLiteral("dbnv_%1.bmp").arg(QLatin1String(name));
    QImage image(QStringLiteral(":/bitmaps/") + file);
    if (!image.isNull())
        return image;
    // The fallback scans the directory without regard to case, so dbnv_first.bmp still matches;
    // the result is a null image when nothing matches.
    const QDir dir(QStringLiteral(":/bitmaps"));
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(file, Qt::CaseInsensitive) == 0)
            return QImage(dir.filePath(entry));
    return {};
}

// Edit and Insert are the states in which a record has changes not yet posted.
bool IsEditing(const plat::DataSource *source)
{
    const plat::DataSetState s = source->state();
    return s == plat::DataSetState::Edit || s == plat::DataSetState::Insert;
}

// Returns the parent's align layout only when this control is one of its items; any other parent
// layout, or no parent, counts as undocked.
plat::AlignLayout *DockingLayout(const QWidget *control)
{
    QWidget *parent = control->parentWidget();
    auto *layout = parent ? qobject_cast<plat::AlignLayout *>(parent->layout()) : nullptr;
    return layout && layout->indexOf(control) >= 0 ? layout : nullptr;
}

} // namespace

// The two SetBounds calls set the width to 241 and then the height to 25, each through
// CalcButtonLayout; undocked, the width becomes 240, ten buttons of 24.
TDBNavigate::TDBNavigate(QWidget *AOwner)
    : plat::Panel(AOwner)
{
    setObjectName(QStringLiteral("DBNavigate"));
    setAutoFillBackground(true); // opaque until flat
    setFocusPolicy(Qt::NoFocus);
    FDataLink = std::make_unique<TNavDatLnk>(this);
    FDataLinkEdit = std::make_unique<TNavDatLnk>(this);
    // All buttons are visible, so CreateButtons shows each one.
    FVisibleButtons = AllNavigateButtons;
    CreateButtons();
    SetBounds(x(), y(), 241, height());
    SetBounds(x(), y(), width(), 25);
    FocusedButton = nbFirst;
    FConfirmDelete = true;
    FEnableEdit = true;
    FEditOnly = false;
    FEnableRequests = false;
    SetDarkBackground(true);
    FRefreshEnable = false;
    FSeperateEdit = false;
    FControlLink = std::make_unique<TContLnk>(this);
}

TDBNavigate::~TDBNavigate()
{
    // Disconnecting first means the data control's destruction can no longer call SetDataControl
    // on a navigator that is being destroyed.
    disconnect(FDataControlGone);
    // The links go while the buttons still exist, since the panel frees its children only later.
    FDataLink.reset();
    FDataLinkEdit.reset();
    FControlLink.reset();
    FHints.clear();
    // The panel frees the buttons afterwards, each with its repeat timer.
}

void TDBNavigate::CreateButtons()
{
    // 20 by 18 is the smallest a button may be; CalcButtonLayout widens the panel to fit all
    // visible buttons at this size.
    MinBtnSize = QPoint(20, 18);
    int X = 0;
    for (int i = 0; i < NavigateBtnCount; ++i) {
        const auto I = TNavigateBtn(i);
        auto *Btn = new TNavButton(this);
        const QString name = QString::fromLatin1(BtnTypeName[i]);
        // For example, "FIRST" becomes the object name "nbFirst".
        Btn->setObjectName(QStringLiteral("nb") + name.left(1) + name.mid(1).toLower());
        Btn->setFlat(FFlat);
        Btn->SetIndex(I);
        Btn->setVisible(FVisibleButtons.contains(I));
        Btn->setEnabled(true);
        // These are initial 20-wide slots side by side; CalcButtonLayout repositions them once the
        // bounds are set.
        Btn->setGeometry(X, 0, MinBtnSize.x(), MinBtnSize.y());
        Btn->setGlyph(LoadButtonGlyph(BtnTypeName[i]));
        Btn->setNumGlyphs(2);
        // The index is captured by value, so each button reports its own position.
        Btn->OnClick = [this, I] { ButtonClicked(I); };
        // Mouse-down moves the focus marker to the pressed button before the click arrives.
        Btn->OnMouseDown = [this, I](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { ButtonMouseDown(I); };
        Buttons[I] = Btn;
        X += MinBtnSize.x();
    }
    ApplyHints();
    // Only Prior and Next get the timer style.
    Buttons[nbPrior]->SetNavStyle(Buttons[nbPrior]->NavStyle().with(nsAllowTimer));
    Buttons[nbNext]->SetNavStyle(Buttons[nbNext]->NavStyle().with(nsAllowTimer));
}

void TDBNavigate::ApplyHints()
{
    // Defaults come first, so a short hint list, or an empty line in it, leaves the remaining
    // buttons with their default hints.
    for (int i = 0; i < NavigateBtnCount; ++i)
        Buttons[i]->setHint(QString::fromLatin1(DefaultHint[i]));
    int X = 0;
    for (const QString &line : FHints) {
        if (!line.isEmpty())
            Buttons[X]->setHint(line);
        // The loop stops after the line for the tenth button and ignores any further lines.
        if (X == nbRefresh)
            break;
        ++X;
    }
}

void TDBNavigate::SetHints(const QStringList &Value)
{
    FHints = Value;
    ApplyHints();
}

// ---------------------------------------------------------------- layout

void TDBNavigate::CalcButtonLayout(int &W, int &H)
{
    // Does nothing until CreateButtons has made the last button.
    if (!Buttons[nbRefresh])
        return;
    int Count = 0;
    for (int i = 0; i < NavigateBtnCount; ++i)
        if (FVisibleButtons.contains(TNavigateBtn(i)))
            ++Count;
    // With every button hidden, one slot's width is still reserved.
    if (Count == 0)
        Count = 1;
    // Grows the requested size so every visible button fits at its minimum.
    if (W < Count * MinBtnSize.x())
        W = Count * MinBtnSize.x();
    if (H < MinBtnSize.y())
        H = MinBtnSize.y();
    // For example, W 241 with 10 visible buttons gives 24 each and a total of 240.
    ButtonWidth = W / Count;
    const int Total = ButtonWidth * Count;
    // An undocked navigator shrinks to the exact multiple; a docked one keeps its width and
    // spreads the remainder.
    if (Align() == plat::Align::None)
        W = Total;
    const int Remainder = W - Total;
    // Acc starts at half the count and spreads the extra pixels evenly: W 243 with 10 buttons
    // leaves Remainder 3, and buttons 1, 5 and 8 each get one more pixel.
    int Acc = Count / 2;
    int X = 0;
    for (int i = 0; i < NavigateBtnCount; ++i) {
        TNavButton *Btn = Buttons[i];
        if (FVisibleButtons.contains(TNavigateBtn(i))) {
            int Extra = 0;
            if (Remainder != 0) {
                Acc -= Remainder;
                if (Acc < 0) {
                    Acc += Count;
                    Extra = 1;
                }
            }
            // Buttons take the current height, not H; if H differs, ApplyPanelBounds resizes the
            // panel and SizeChanged lays the buttons out again.
            Btn->setGeometry(X, 0, ButtonWidth + Extra, height());
            X += ButtonWidth + Extra;
        } else {
            // Hidden buttons are parked just past the right edge, so they take no slot.
            Btn->setGeometry(width() + 1, 0, ButtonWidth, height());
        }
    }
}

void TDBNavigate::ApplyPanelBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    QWidget::setGeometry(ALeft, ATop, AWidth, AHeight);
    // A hidden widget hears of its new size only when shown: lay out for it now.
    SizeChanged();
}

void TDBNavigate::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    int W = AWidth;
    int H = AHeight;
    CalcButtonLayout(W, H);
    ApplyPanelBounds(ALeft, ATop, W, H);
}

void TDBNavigate::SizeChanged()
{
    int W = width();
    int H = height();
    CalcButtonLayout(W, H);
    // The panel is resized only when the layout changed the size, so the resize event that follows
    // finds nothing to change and the recursion stops.
    if (W != width() || H != height())
        ApplyPanelBounds(x(), y(), W, H);
}

void TDBNavigate::resizeEvent(QResizeEvent *event)
{
    plat::Panel::resizeEvent(event);
    SizeChanged();
}

void TDBNavigate::SetVisibleButtons(TButtonSet Value)
{
    // The size is captured before the visibility change so CalcButtonLayout can grow it to suit
    // the new count.
    int W = width();
    int H = height();
    FVisibleButtons = Value;
    for (int i = 0; i < NavigateBtnCount; ++i)
        Buttons[i]->setVisible(Value.contains(TNavigateBtn(i)));
    CalcButtonLayout(W, H);
    if (W != width() || H != height())
        ApplyPanelBounds(x(), y(), W, H);
    update();
}

plat::Align TDBNavigate::Align() const
{
    // The docking layout's alignment takes precedence; FAlign holds the value for an undocked
    // navigator.
    if (plat::AlignLayout *layout = DockingLayout(this))
        return layout->alignOf(this);
    return FAlign;
}

void TDBNavigate::SetAlign(plat::Align Value)
{
    FAlign = Value;
    if (plat::AlignLayout *layout = DockingLayout(this))
        layout->setAlign(this, Value);
    // Lays out again because the alignment decides whether the width is trimmed.
    SizeChanged();
}

// ---------------------------------------------------------------- properties

void TDBNavigate::SetFlat(bool Value)
{
    // An unchanged value repaints nothing.
    if (FFlat == Value)
        return;
    FFlat = Value;
    for (TNavButton *Btn : Buttons)
        Btn->setFlat(Value);
    // Flat: the parent's background shows between and behind the buttons.
    setAutoFillBackground(!Value);
    update();
}

void TDBNavigate::SetDarkBackground(bool Value)
{
    FDarkBackground = Value;
    for (TNavButton *Btn : Buttons) {
        Btn->SetDarkBackground(Value);
        Btn->update();
    }
}

plat::DataSource *TDBNavigate::DataSource() const
{
    return FDataLink->dataSource();
}

void TDBNavigate::SetDataSource(plat::DataSource *Value)
{
    FDataLink->setDataSource(Value);
    // The control link follows the data source only while a data control is set.
    if (FDataControl)
        FControlLink->setDataSource(Value);
    UpdateAllButtons();
}

plat::DataSource *TDBNavigate::DataSourceEdit() const
{
    return FDataLinkEdit->dataSource();
}

void TDBNavigate::SetDataSourceEdit(plat::DataSource *Value)
{
    FDataLinkEdit->setDataSource(Value);
    UpdateAllButtons();
}

bool TDBNavigate::Enabled() const
{
    // Qt sets WA_ForceDisabled only when this widget itself is disabled, so a disabled parent does
    // not count here.
    return !testAttribute(Qt::WA_ForceDisabled);
}

void TDBNavigate::SetEnabled(bool Value)
{
    setEnabled(Value);
}

void TDBNavigate::SetTabStop(bool Value)
{
    FTabStop = Value;
    // With a tab stop the panel itself takes focus, and KeyDown moves a marker between the
    // buttons.
    setFocusPolicy(Value ? Qt::StrongFocus : Qt::NoFocus);
}

void TDBNavigate::SetEnableEdit(bool Value)
{
    if (FEnableEdit == Value)
        return;
    FEnableEdit = Value;
    UpdateEditButtons();
}

void TDBNavigate::SetDataControl(QObject *Value)
{
    // Dropping the earlier connection means an old control's destruction can no longer clear the
    // new one.
    disconnect(FDataControlGone);
    FDataControl = Value;
    if (Value) {
        // A freed control ends the mode instead of leaving a dangling reference.
        FDataControlGone = connect(Value, &QObject::destroyed, this, [this] { SetDataControl(nullptr); });
        FControlLink->setDataSource(DataSource());
        UpdateControlButtons();
    } else {
        FControlLink->setDataSource(nullptr);
        // Without a control, the browse link sets the move buttons again.
        UpdateNavButtons();
    }
}

void TDBNavigate::changeEvent(QEvent *event)
{
    plat::Panel::changeEvent(event);
    // Enabling or disabling the panel recomputes every button.
    if (event->type() == QEvent::EnabledChange)
        UpdateAllButtons();
}

// ---------------------------------------------------------------- enabling

void TDBNavigate::UpdateAllButtons()
{
    if (Enabled() && FDataLink->active()) {
        UpdateNavButtons();
        UpdateEditButtons();
        return;
    }
    // Disabled or inactive, all ten buttons go off, Refresh included.
    for (TNavButton *Btn : Buttons)
        Btn->setEnabled(false);
}

void TDBNavigate::UpdateNavButtons()
{
    const bool E = Enabled();
    const bool browse = E && FDataLink->active();
    // A data set at Bof disables First and Prior; one at Eof disables Next and Last.
    const bool UpEnable = browse && !FDataLink->dataSet()->bof();
    const bool DnEnable = browse && !FDataLink->dataSet()->eof();
    Buttons[nbFirst]->setEnabled(UpEnable);
    Buttons[nbPrior]->setEnabled(UpEnable);
    Buttons[nbNext]->setEnabled(DnEnable);
    Buttons[nbLast]->setEnabled(DnEnable);
    // Delete follows the separate edit source when FSeperateEdit is set, and the browse source
    // otherwise.
    const TNavDatLnk *L = FSeperateEdit ? FDataLinkEdit.get() : FDataLink.get();
    bool CanDelete = E && L->active();
    if (CanDelete) {
        const plat::DataSet *set = L->dataSet();
        // A set that is at Bof and Eof at once is empty and has nothing to delete.
        CanDelete = set->canModify() && FEnableEdit && !FEditOnly && !(set->bof() && set->eof());
    }
    Buttons[nbDelete]->setEnabled(CanDelete);
    // When a data control is set, its link then overrides the four move buttons.
    UpdateControlButtons();
}

void TDBNavigate::UpdateEditButtons()
{
    const TNavDatLnk *L = FSeperateEdit ? FDataLinkEdit.get() : FDataLink.get();
    const bool C = Enabled() && L->active() && L->dataSet()->canModify();
    const bool editing = L->editing();
    // Insert is blocked in edit-only mode, Edit is off while editing, and Post and Cancel work
    // only while editing.
    Buttons[nbInsert]->setEnabled(C && FEnableEdit && !FEditOnly);
    Buttons[nbEdit]->setEnabled(C && FEnableEdit && !editing);
    Buttons[nbPost]->setEnabled(C && editing);
    Buttons[nbCancel]->setEnabled(C && editing);
    // Refresh depends only on FRefreshEnable here; UpdateAllButtons still turns it off when the
    // link is inactive.
    Buttons[nbRefresh]->setEnabled(FRefreshEnable);
}

void TDBNavigate::UpdateControlButtons()
{
    if (!FDataControl)
        return;
    const bool active = Enabled() && FControlLink->active();
    const bool UpEnable = active && !FControlLink->dataSet()->bof();
    const bool DnEnable = active && !FControlLink->dataSet()->eof();
    Buttons[nbFirst]->setEnabled(UpEnable);
    Buttons[nbPrior]->setEnabled(UpEnable);
    Buttons[nbNext]->setEnabled(DnEnable);
    Buttons[nbLast]->setEnabled(DnEnable);
}

// ---------------------------------------------------------------- actions

void TDBNavigate::ButtonClicked(TNavigateBtn Index)
{
    BtnClick(Index);
}

void TDBNavigate::BtnClick(TNavigateBtn Index)
{
    plat::DataSource *source = DataSource();
    // An absent or inactive source skips the action, but OnClick below still fires.
    if (source && source->state() != plat::DataSetState::Inactive) {
        switch (Index) {
        case nbFirst:
        case nbPrior:
        case nbNext:
        case nbLast: {
            // A pending edit is posted, or dropped if the post is declined, before the move.
            PostPendingEdit();
            // The post request may have changed the data source: look again.
            plat::DataSet *D = DataSource() ? DataSource()->dataSet() : nullptr;
            if (!D)
                break;
            if (Index == nbFirst)
                D->first();
            else if (Index == nbPrior)
                D->prior();
            else if (Index == nbNext)
                D->next();
            else
                D->last();
            // A move that only reaches Bof or Eof may go unannounced by the data set.
            UpdateNavButtons();
            // OnAfterFind fires after every move, even one that left the data set where it was.
            if (OnAfterFind)
                OnAfterFind(this, Index);
            break;
        }
        case nbInsert:
            DoInsert();
            break;
        case nbDelete:
            // Only Cancel in the confirmation stops the delete; any other result deletes.
            if (!FConfirmDelete
                || plat::Services::messageDlg(plat::DbConsts::deleteRecordQuestion(), plat::MsgType::Confirmation,
                                              plat::MsgButtons::okCancel(), 0)
                       != plat::ModalResult::Cancel)
                DoDelete();
            break;
        case nbEdit:
            // With FSeperateEdit set but no edit source, Edit falls back to the browse source's
            // data set.
            if (FSeperateEdit && DataSourceEdit())
                DataSourceEdit()->edit();
            else
                source->dataSet()->edit();
            break;
        case nbPost:
            DoPost();
            break;
        case nbCancel:
            DoCancel();
            break;
        case nbRefresh:
            DoRefresh();
            break;
        }
    }
    if (OnClick)
        OnClick(this, Index);
}

plat::DataSet *TDBNavigate::RequestTarget() const
{
    // Falls back to the browse source when separate editing has no edit source, as nbEdit does.
    plat::DataSource *source = FSeperateEdit && DataSourceEdit() ? DataSourceEdit() : DataSource();
    return source ? source->dataSet() : nullptr;
}

void TDBNavigate::RequestInsert(bool &Accept)
{
    Accept = true;
    // Handlers are consulted only while FEnableRequests is set; a handler declines by setting
    // Accept to false. Without a target the request does nothing.
    if (OnRequestInsert && FEnableRequests)
        OnRequestInsert(this, Accept);
    if (Accept)
        if (plat::DataSet *target = RequestTarget())
            target->insert();
}

void TDBNavigate::RequestPost(bool &Accept)
{
    Accept = true;
    if (OnRequestPost && FEnableRequests)
        OnRequestPost(this, Accept);
    if (Accept)
        if (plat::DataSet *target = RequestTarget())
            target->post();
}

void TDBNavigate::RequestDelete(bool &Accept)
{
    Accept = true;
    if (OnRequestDelete && FEnableRequests)
        OnRequestDelete(this, Accept);
    if (Accept)
        if (plat::DataSet *target = RequestTarget())
            target->remove();
}

void TDBNavigate::RequestCancel(bool &Accept)
{
    Accept = true;
    if (OnRequestCancel && FEnableRequests)
        OnRequestCancel(this, Accept);
    if (Accept)
        if (plat::DataSet *target = RequestTarget())
            target->cancel();
}

void TDBNavigate::RequestRefresh(bool &Accept)
{
    Accept = true;
    if (OnRequestRefresh && FEnableRequests)
        OnRequestRefresh(this, Accept);
    if (Accept)
        if (plat::DataSet *target = RequestTarget())
            target->refresh();
}

void TDBNavigate::DoInsert()
{
    bool Accept = true;
    RequestInsert(Accept);
}

void TDBNavigate::DoPost()
{
    bool Accept = true;
    RequestPost(Accept);
}

void TDBNavigate::DoDelete()
{
    bool Accept = true;
    RequestDelete(Accept);
}

void TDBNavigate::DoCancel()
{
    bool Accept = true;
    RequestCancel(Accept);
}

void TDBNavigate::DoRefresh()
{
    bool Accept = true;
    RequestRefresh(Accept);
}

void TDBNavigate::PostPendingEdit()
{
    // A QPointer, so the checks below see the source as gone if the post request destroys it.
    const QPointer<plat::DataSource> S = FSeperateEdit ? DataSourceEdit() : DataSource();
    // Without requests enabled, a move neither posts nor cancels anything here.
    if (!FEnableRequests || !S || !IsEditing(S))
        return;
    DoPost();
    // A declined post leaves the edit pending: the move discards it.
    if (S && IsEditing(S) && S->dataSet())
        S->dataSet()->cancel();
}

// ---------------------------------------------------------------- keyboard and mouse

void TDBNavigate::keyPressEvent(QKeyEvent *event)
{
    bool handled = false;
    plat::Application::guard([&] { handled = KeyDown(event->key()); });
    // Keys that are not handled stay unaccepted, so Qt passes them to the parent.
    event->setAccepted(handled);
}

bool TDBNavigate::KeyDown(int Key)
{
    const TNavigateBtn OldFocus = FocusedButton;
    int NewFocus = FocusedButton;
    switch (Key) {
    case Qt::Key_Space:
        // Space clicks the focused button only if it is enabled, but counts as handled either way.
        if (Buttons[FocusedButton]->isEnabled())
            Buttons[FocusedButton]->click();
        return true;
    case Qt::Key_Left:
        // Left skips hidden buttons but stops at nbFirst even when that button is hidden; with
        // Prior hidden, focus on Next moves to First.
        do {
            if (NewFocus > nbFirst)
                --NewFocus;
        } while (NewFocus != nbFirst && Buttons[NewFocus]->isHidden());
        break;
    case Qt::Key_Right:
        // Right skips hidden buttons the same way and stops at nbRefresh.
        do {
            if (NewFocus < nbRefresh)
                ++NewFocus;
        } while (NewFocus != nbRefresh && Buttons[NewFocus]->isHidden());
        break;
    default:
        return false;
    }
    if (NewFocus != FocusedButton) {
        FocusedButton = TNavigateBtn(NewFocus);
        // The old and new buttons both repaint so the focus marker moves.
        Buttons[OldFocus]->update();
        Buttons[FocusedButton]->update();
    }
    return true;
}

void TDBNavigate::focusInEvent(QFocusEvent *event)
{
    plat::Panel::focusInEvent(event);
    // Repaints the focused button so it follows the panel gaining focus; focusOutEvent does the
    // same on losing it.
    Buttons[FocusedButton]->update();
}

void TDBNavigate::focusOutEvent(QFocusEvent *event)
{
    plat::Panel::focusOutEvent(event);
    Buttons[FocusedButton]->update();
}

void TDBNavigate::ButtonMouseDown(TNavigateBtn Index)
{
    const TNavigateBtn OldFocus = FocusedButton;
    FocusedButton = Index;
    // Without a tab stop the panel never takes focus, so the marker moves without a repaint.
    if (!FTabStop)
        return;
    if (!hasFocus() && isVisible() && isEnabled()) {
        setFocus(Qt::MouseFocusReason); // repaints the focused button
        return;
    }
    // Already focused, only a change of button needs the two repaints.
    if (hasFocus() && OldFocus != FocusedButton) {
        Buttons[OldFocus]->update();
        Buttons[FocusedButton]->update();
    }
}
