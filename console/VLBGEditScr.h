#pragma once

#include "platform/ui/form.h"

#include <QString>
#include <array>
#include <optional>

namespace plat {
class Action;
class GridPanel;
class Image;
class Label;
class OpenPictureDialog;
class PageControl;
class Panel;
class SplitViewFrame;
} // namespace plat

// The owner and only resolver of background references, and the dialog in which the operator
// chooses a background: one of the nine system images or a picture file.
class TBackgroundEdit final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TBackgroundEdit)

public:
    explicit TBackgroundEdit(QWidget *parent = nullptr);
    ~TBackgroundEdit() override;

    void FormCreate();

    // Puts the picture that AnImage names into DestImage; a reference that resolves to nothing
    // leaves DestImage as it was. Every resolution changes the dialog's selection, whichever
    // window asked. A file that exists but does not load raises plat::PictureError and
    // changes nothing.
    void GetImage(const QString &AnImage, plat::Image *DestImage);

    // Written by a caller before it shows the dialog, read after it closed; while the dialog
    // is shown only "Save" changes it.
    QString UseImage() const { return FUseImage; }
    void SetUseImage(const QString &value);

    // The one way a window lets the operator choose a background. Shows the dialog modally on
    // the caller's reference and returns the adopted reference when it differs from `old`
    // (exactly, case included), else nothing. When a reference comes back, Image10 shows its
    // picture. Raises when `old` names a file that does not load, before the dialog shows.
    std::optional<QString> ChooseBackground(const QString &old);

    void ImageClick(plat::Image *Sender);
    void actExitExecute();
    void actImageExecute();
    void actSaveExecute();
    void actDefaultExecute();

    // The selection state, for whoever needs to look at it.
    QString CurrentFileImage() const { return FCurrentFileImage; }
    QString CurrentSysImage() const { return FCurrentSysImage; }
    bool IsFile() const { return FIsFile; }
    bool IsSys() const { return FIsSys; }

    plat::SplitViewFrame *Frame = nullptr;
    plat::Action *actExit = nullptr;
    plat::Action *actImage = nullptr;
    plat::Action *actSave = nullptr;
    plat::Action *actDefault = nullptr;
    plat::OpenPictureDialog *OpenPictureDialog1 = nullptr;
    plat::GridPanel *GridPanel1 = nullptr;
    plat::Panel *Panel2 = nullptr; // the title and the two pictures, on black
    plat::Label *Label1 = nullptr; // "Image"
    plat::PageControl *PageControl1 = nullptr;
    plat::Panel *TabSheet1 = nullptr; // "Selected"
    plat::Panel *TabSheet2 = nullptr; // "Default"
    plat::Panel *Panel3 = nullptr;    // the grid of system images
    plat::Image *Image1 = nullptr;    // the system images, row by row from the top left
    plat::Image *Image2 = nullptr;
    plat::Image *Image3 = nullptr;
    plat::Image *Image4 = nullptr;
    plat::Image *Image5 = nullptr;
    plat::Image *Image6 = nullptr;
    plat::Image *Image7 = nullptr;
    plat::Image *Image8 = nullptr;
    plat::Image *Image9 = nullptr;
    plat::Image *Image10 = nullptr; // "Selected"
    plat::Image *Image11 = nullptr; // "Default": the default background

    // The system image `number` (1 to 9) at full size, decoded once per run and shared by
    // every copy; the dialog's own controls hold it undecoded until it is needed.
    static QImage SystemPicture(int number);

private:
    void arrangeSystemImages();
    void selectionChangedByResolution();

    QString FCurrentFileImage;
    QString FCurrentSysImage;
    QString FUseImage;
    bool FIsFile = false;
    bool FIsSys = false;
    // The selection is one the operator made (a click or a load) since the dialog was last
    // given a reference, and nothing changed it since: only then has "Save" something to adopt.
    bool FOperatorChose = false;
    std::array<plat::Image *, 9> m_systemImages{};
};

extern TBackgroundEdit *BackgroundEdit;
