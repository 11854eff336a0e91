/*
 * Declares the About dialog form with its picture, version label and Close button public, and the
 * global pointer that startup fills.
 */
#pragma once

#include "platform/ui/form.h"

namespace plat {
class Button;
class Image;
class Label;
} // namespace plat

class TAboutForm final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAboutForm)

public:
    explicit TAboutForm(QWidget *parent = nullptr);
    ~TAboutForm() override;

    plat::Image *Image1 = nullptr;
    plat::Label *Label1 = nullptr;
    plat::Button *BitBtn1 = nullptr;
};

extern TAboutForm *AboutForm;
