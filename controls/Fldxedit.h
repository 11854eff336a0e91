#pragma once

#include "DBEditingKeys.h"

#include "platform/ui/dbedit.h"

extern template class TDBEditingKeys<plat::DBEdit>;

// The data-aware edit with the editing keys and request events of the data-aware controls.
// On a read-only control F2 raises OnRequestPost and posts nothing; Shift+F2 does nothing.
class TDBFieldEdit final : public TDBEditingKeys<plat::DBEdit>
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDBFieldEdit)

public:
    explicit TDBFieldEdit(QWidget *AOwner = nullptr);
    ~TDBFieldEdit() override;
};
