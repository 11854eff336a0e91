/*
 * Implements the editing keys and request events for both data-aware bases, instantiated at the
 * end for plat::DBEdit and plat::DBMemo. KeyDown maps Esc, F2, Shift+F2 and F5 to cancel, post,
 * delete and append, the last three through the Do helpers, which call the virtual Request
 * methods. Each request raises its event and acts only if Accept stays true, a data set exists and
 * the control is writable or its rules allow. ReadOnlyRules holds the two compile-time
 * differences.
 */
#include "DBEditingKeys.h"

#include "platform/data/datasource.h"
#include "platform/ui/dbedit.h"
#include "platform/ui/dbmemo.h"
#include "platform/ui/fieldtextlink.h"
#include "platform/ui/services.h"

namespace {

// Where the twins differ, on a read-only control only.
template<typename Base>
struct ReadOnlyRules;

// Only these two specializations exist, so any other Base fails to compile.
template<>
struct ReadOnlyRules<plat::DBEdit>
{
    static constexpr bool posts = false;          // RequestPost raises its event, posts nothing
    static constexpr bool handlesShiftF2 = false; // Shift+F2: no question, no event
};

template<>
struct ReadOnlyRules<plat::DBMemo>
{
    static constexpr bool posts = true;          // posts an edit pending in the set
    static constexpr bool handlesShiftF2 = true; // asks, raises the event, deletes nothing
};

bool isEditing(const plat::DataSet &set)
{
    return set.state() == plat::DataSetState::Edit || set.state() == plat::DataSetState::Insert;
}

} // namespace

template<typename Base>
TDBEditingKeys<Base>::TDBEditingKeys(QWidget *AOwner)
    : Base(AOwner)
{
    FConfirmDelete = true;
}

template<typename Base>
TDBEditingKeys<Base>::~TDBEditingKeys() = default;

template<typename Base>
void TDBEditingKeys<Base>::RequestInsert(bool &Accept)
{
    Accept = true;
    if (FOnRequestInsert)
        FOnRequestInsert(this, Accept);
    plat::DataSet *set = this->dataSource() ? this->dataSource()->dataSet() : nullptr;
    if (Accept && !this->readOnly() && set) {
        // The pending edit is discarded before appending, so F5 during an edit loses it rather
        // than posting it.
        set->cancel();
        set->append();
    }
}

template<typename Base>
void TDBEditingKeys<Base>::RequestPost(bool &Accept)
{
    Accept = true;
    if (FOnRequestPost)
        FOnRequestPost(this, Accept);
    plat::DataSet *set = this->dataSource() ? this->dataSource()->dataSet() : nullptr;
    // For the memo posts is true, so readOnly is not consulted.
    if (Accept && (ReadOnlyRules<Base>::posts || !this->readOnly()) && set)
        set->post();
}

template<typename Base>
void TDBEditingKeys<Base>::RequestDelete(bool &Accept)
{
    Accept = true;
    if (FOnRequestDelete)
        FOnRequestDelete(this, Accept);
    plat::DataSet *set = this->dataSource() ? this->dataSource()->dataSet() : nullptr;
    // The memo's Shift+F2 reaches this point on a read-only control and stops at this test.
    if (Accept && !this->readOnly() && set)
        set->remove();
}

template<typename Base>
void TDBEditingKeys<Base>::DoInsert()
{
    bool accept = true;
    // The Accept value left by the request is not used.
    RequestInsert(accept);
}

template<typename Base>
void TDBEditingKeys<Base>::DoPost()
{
    bool accept = true;
    RequestPost(accept);
}

template<typename Base>
void TDBEditingKeys<Base>::DoDelete()
{
    bool accept = true;
    RequestDelete(accept);
}

template<typename Base>
void TDBEditingKeys<Base>::KeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    plat::DataSource *source = this->dataSource();
    if (!source || !source->dataSet())
        return;
    plat::DataSet &set = *source->dataSet();
    // Any extra modifier breaks the exact match, so Ctrl+Shift+F2 takes the plain F2 branch and
    // posts.
    const bool exactlyShift = plat::FieldTextLink::shiftState(Shift) == Qt::ShiftModifier;

    if (Key == Qt::Key_Escape) {
        if (isEditing(set))
            set.cancel();
    } else if (Key == Qt::Key_F2 && !exactlyShift) {
        // F2 posts only in Edit or Insert state, while F5 below appends in any state.
        if (isEditing(set))
            DoPost();
    } else if (Key == Qt::Key_F2) {
        if (!ReadOnlyRules<Base>::handlesShiftF2 && this->readOnly())
            return;
        if (!FConfirmDelete)
            DoDelete();
        else if (plat::Services::messageDlg(QStringLiteral("Delete Record?"), plat::MsgType::Confirmation,
                                            plat::MsgButtons::yesCancel(), 0)
                 == plat::ModalResult::Yes)
            DoDelete();
    } else if (Key == Qt::Key_F5) {
        DoInsert();
    }
}

template<typename Base>
void TDBEditingKeys<Base>::keyDown(int &key, Qt::KeyboardModifiers shift)
{
    KeyDown(key, shift);
}

template class TDBEditingKeys<plat::DBEdit>;
template class TDBEditingKeys<plat::DBMemo>;
