#pragma once

#include "DBActionEvent.h"

#include <QWidget>
#include <utility>

// The editing keys (Esc, F2, Shift+F2, F5) and request events that the field edit and the
// memo edit add to their data-aware base, plat::DBEdit or plat::DBMemo. Written once for both;
// how they differ on a read-only control is told in DBEditingKeys.cpp, which instantiates it.
template<typename Base>
class TDBEditingKeys : public Base
{
public:
    explicit TDBEditingKeys(QWidget *AOwner);
    ~TDBEditingKeys() override;

    // Shift+F2 asks "Delete Record?" first.
    bool ConfirmDelete() const { return FConfirmDelete; }
    void SetConfirmDelete(bool value) { FConfirmDelete = value; }
    const TDBActionEvent &OnRequestInsert() const { return FOnRequestInsert; }
    void SetOnRequestInsert(TDBActionEvent handler) { FOnRequestInsert = std::move(handler); }
    const TDBActionEvent &OnRequestPost() const { return FOnRequestPost; }
    void SetOnRequestPost(TDBActionEvent handler) { FOnRequestPost = std::move(handler); }
    const TDBActionEvent &OnRequestDelete() const { return FOnRequestDelete; }
    void SetOnRequestDelete(TDBActionEvent handler) { FOnRequestDelete = std::move(handler); }

    // Replaces the base key-down handling entirely: no OnKeyDown event, no edit state on
    // Delete or Shift+Insert. The key is never cleared, so the window still processes it.
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift);

protected:
    // Each raises its request event with Accept true, then acts only while Accept stays true.
    virtual void RequestInsert(bool &Accept);
    virtual void RequestPost(bool &Accept);
    virtual void RequestDelete(bool &Accept);

    void keyDown(int &key, Qt::KeyboardModifiers shift) override;

private:
    void DoInsert();
    void DoPost();
    void DoDelete();

    bool FConfirmDelete = true;
    TDBActionEvent FOnRequestInsert;
    TDBActionEvent FOnRequestPost;
    TDBActionEvent FOnRequestDelete;
};
