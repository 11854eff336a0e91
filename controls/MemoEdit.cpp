/*
 * Constructs the memo edit over TDBEditingKeys<plat::DBMemo>, adding nothing else.
 */
#include "MemoEdit.h"

TDBMemoEdit::TDBMemoEdit(QWidget *AOwner)
    : TDBEditingKeys<plat::DBMemo>(AOwner)
{
}

TDBMemoEdit::~TDBMemoEdit() = default;
