#pragma once

#include "platform/ui/form.h"

namespace plat {
class SplitViewFrame;
}

class TSelectVerse final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSelectVerse)

public:
    explicit TSelectVerse(QWidget *parent = nullptr);
    ~TSelectVerse() override;

    plat::SplitViewFrame *Frame = nullptr;
};

extern TSelectVerse *SelectVerse;
