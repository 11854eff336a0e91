#pragma once

#include "platform/ui/form.h"

namespace plat {
class SplitViewFrame;
}

class TNewSongScreen final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNewSongScreen)

public:
    explicit TNewSongScreen(QWidget *parent = nullptr);
    ~TNewSongScreen() override;

    // Copies the current song into the dialog (the main window's Clone).
    void LoadCurrent();

    plat::SplitViewFrame *Frame = nullptr;
};

extern TNewSongScreen *NewSongScreen;
