#pragma once

#include "platform/ui/form.h"

namespace plat {
class Image;
class SplitViewFrame;
} // namespace plat

// Background references and the choice of a background picture.
class TBackgroundEdit final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBackgroundEdit)

public:
    explicit TBackgroundEdit(QWidget *parent = nullptr);
    ~TBackgroundEdit() override;

    void FormCreate();

    plat::SplitViewFrame *Frame = nullptr;
    plat::Image *Image1 = nullptr;  // the black system picture
    plat::Image *Image11 = nullptr; // "Default": the default background
};

extern TBackgroundEdit *BackgroundEdit;
