#pragma once

#include "platform/ui/form.h"

namespace plat {
class SplitViewFrame;
}

class TEditScheduleSong final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TEditScheduleSong)

public:
    explicit TEditScheduleSong(QWidget *parent = nullptr);
    ~TEditScheduleSong() override;

    plat::SplitViewFrame *Frame = nullptr;
};

extern TEditScheduleSong *EditScheduleSong;
