/*
 * Constructs the field edit over TDBEditingKeys<plat::DBEdit>, adding nothing else.
 */
#include "Fldxedit.h"

TDBFieldEdit::TDBFieldEdit(QWidget *AOwner)
    : TDBEditingKeys<plat::DBEdit>(AOwner)
{
}

TDBFieldEdit::~TDBFieldEdit() = default;
