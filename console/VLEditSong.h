#pragma once

#include "platform/ui/form.h"

class TDBNavigate;

namespace plat {
class SplitViewFrame;
}

class TEditSongScreen final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TEditSongScreen)

public:
    explicit TEditSongScreen(QWidget *parent = nullptr);
    ~TEditSongScreen() override;

    // Binds the editor's data-aware controls to the data module's song data source; called
    // once the data module exists.
    void BindDataModule();

    plat::SplitViewFrame *Frame = nullptr;
    TDBNavigate *DBNavigate1 = nullptr;
};

extern TEditSongScreen *EditSongScreen;
