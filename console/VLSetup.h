#pragma once

#include "platform/ui/form.h"

#include <QString>

namespace plat {
class Action;
class Button;
class ComboBox;
class Edit;
class Image;
class Label;
class Panel;
class SpeedButton;
class SplitViewFrame;
} // namespace plat

// The settings the song database keeps for the whole program: the visual style, the CCLI
// access target, the resource directory and the default background. The last three take
// effect as soon as they are stored; a style takes effect when it is picked and is stored
// only with its "Change".
class TSetupForm final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSetupForm)

public:
    explicit TSetupForm(QWidget *parent = nullptr);
    ~TSetupForm() override;

    void FormCreate();
    void FormShow();
    // Fills the list of visual styles and selects the active one; the main window's first
    // show calls it once, so the selection persists between openings.
    void SetupStyleSelect();

    void StyleSelectChange();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void Button3Click();

    plat::SplitViewFrame *Frame = nullptr;
    plat::Action *actExit = nullptr;
    plat::Panel *Panel2 = nullptr; // the three groups
    plat::Label *Label1 = nullptr; // "Theme"
    plat::ComboBox *StyleSelect = nullptr;
    plat::Button *SpeedButton1 = nullptr;
    plat::Label *Label2 = nullptr; // "Edge Access for CCLI"
    plat::Edit *Edit1 = nullptr;
    plat::Button *SpeedButton4 = nullptr;
    plat::Label *Label3 = nullptr; // "File Location of Program Resources"
    plat::Edit *Edit2 = nullptr;
    plat::SpeedButton *SpeedButton3 = nullptr;
    plat::Button *SpeedButton5 = nullptr;
    plat::Panel *Panel3 = nullptr; // the default background
    plat::Image *Image1 = nullptr;
    plat::Button *Button3 = nullptr;

private:
    QString FDataDir; // the folder last chosen in the browser; only the browser sets it
};

extern TSetupForm *SetupForm;
