#pragma once

#include "platform/ui/form.h"

#include <QString>

namespace plat {
class Button;
class CheckBox;
class Edit;
class Label;
class Panel;
} // namespace plat

// The copyright setting in effect for the run: the state of its two controls, read by the
// live column for every section sent. "Make Default" stores it for later runs.
class TQuickSetup final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TQuickSetup)

public:
    explicit TQuickSetup(QWidget *parent = nullptr);
    ~TQuickSetup() override;

    void FormCreate();
    // The size in effect: 0 when the box is clear or the edit holds no integer (which is
    // reported every time, until the text is corrected).
    qint32 GetCopyrightSize();
    void BitBtn1Click();
    void BitBtn2Click();

    plat::Panel *Panel1 = nullptr;
    plat::Label *Label2 = nullptr;
    plat::Panel *Panel2 = nullptr;
    plat::CheckBox *CheckBox1 = nullptr;
    plat::Label *Label1 = nullptr;
    plat::Edit *Edit1 = nullptr;
    plat::Button *BitBtn2 = nullptr;
    plat::Button *BitBtn1 = nullptr;
};

extern TQuickSetup *QuickSetup;
