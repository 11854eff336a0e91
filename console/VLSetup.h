#pragma once

#include "platform/ui/form.h"

namespace plat {
class ComboBox;
class SplitViewFrame;
} // namespace plat

class TSetupForm final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSetupForm)

public:
    explicit TSetupForm(QWidget *parent = nullptr);
    ~TSetupForm() override;

    void FormCreate();
    // Fills the list of visual styles and selects the active one.
    void SetupStyleSelect();

    plat::SplitViewFrame *Frame = nullptr;
    plat::ComboBox *StyleSelect = nullptr;
};

extern TSetupForm *SetupForm;
