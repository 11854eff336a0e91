#pragma once

#include "platform/ui/form.h"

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

    plat::SplitViewFrame *Frame = nullptr;
};

extern TEditSongScreen *EditSongScreen;
