#pragma once

#include "platform/ui/form.h"

// The copyright setting in effect for the run.
class TQuickSetup final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TQuickSetup)

public:
    explicit TQuickSetup(QWidget *parent = nullptr);
    ~TQuickSetup() override;

    void FormCreate();
};

extern TQuickSetup *QuickSetup;
