#pragma once

#include "DBEditingKeys.h"

#include "platform/ui/dbmemo.h"

extern template class TDBEditingKeys<plat::DBMemo>;

// The data-aware memo with the editing keys and request events of the data-aware controls.
// On a read-only control F2 still posts a pending edit, and Shift+F2 asks and raises
// OnRequestDelete but deletes nothing.
class TDBMemoEdit final : public TDBEditingKeys<plat::DBMemo>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDBMemoEdit)

public:
    explicit TDBMemoEdit(QWidget *AOwner = nullptr);
    ~TDBMemoEdit() override;
};
