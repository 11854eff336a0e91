#pragma once

#include "platform/ui/form.h"

namespace plat {
class Button;
class Image;
class Label;
class Memo;
class Panel;
} // namespace plat

// The setup tool's About box: what the two directories are and how to set them.
class TAboutForm final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TAboutForm)

public:
    explicit TAboutForm(QWidget *parent = nullptr);
    ~TAboutForm() override;

    plat::Panel *Panel1 = nullptr;
    plat::Image *Image1 = nullptr;
    plat::Button *BitBtn1 = nullptr;
    plat::Label *Label1 = nullptr;
    plat::Panel *Panel2 = nullptr;
    plat::Label *Label2 = nullptr;
    plat::Label *Label3 = nullptr;
    plat::Label *Label4 = nullptr;
    plat::Memo *Memo1 = nullptr;
    plat::Label *Label5 = nullptr;
    plat::Label *Label6 = nullptr;
    plat::Memo *Memo2 = nullptr;
};

extern TAboutForm *AboutForm;
