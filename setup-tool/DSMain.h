/*
 * Declares the setup tool's main window with its data components, the controls built in code, the
 * handlers wired to them, and three directory strings kept by the form.
 */
#pragma once

#include "platform/ui/form.h"

#include <memory>

namespace plat {
class Action;
class ClientDataSet;
class Connection;
class Edit;
class Image;
class ImageList;
class Label;
class Panel;
class Query;
class SpeedButton;
class SplitViewFrame;
} // namespace plat

// The setup tool's window: shows and rewrites the presentation program's row of the
// application-data file in the current folder, and the resource directory stored in the song
// database that the row points at.
class TMainForm final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Non-visual components.
    plat::ClientDataSet *RegDataSet;
    // Opened only by the Connect handler, and closed again when the reference query cannot open.
    plat::Connection *VLConnection;
    // Its active state tells the Write handler that a connection has succeeded.
    plat::Query *RefQuery;
    // Owned by the form, unlike the other components, which are its children.
    std::unique_ptr<plat::ImageList> MainImages;
    plat::Action *actExit = nullptr;
    plat::Action *actApply = nullptr;
    plat::Action *actAbout = nullptr;

    plat::SplitViewFrame *Frame = nullptr;
    // Taken from the split-view frame, which creates it.
    plat::Panel *Panel1 = nullptr;
    plat::Panel *Panel2 = nullptr;
    plat::Panel *Panel3 = nullptr;
    plat::Panel *Panel4 = nullptr;
    plat::Label *Label1 = nullptr;
    plat::Edit *Edit1 = nullptr;
    plat::SpeedButton *SpeedButton1 = nullptr;
    plat::Image *Image1 = nullptr;
    // Label3 shares its spot with Label6, and only one of the two is shown.
    plat::Label *Label3 = nullptr;
    plat::Label *Label6 = nullptr;
    plat::Image *Image2 = nullptr;
    plat::Label *Label4 = nullptr;
    plat::Label *Label5 = nullptr;
    plat::Edit *Edit3 = nullptr;
    plat::SpeedButton *SpeedButton2 = nullptr;

    // Published handlers.
    void FormCreate();
    void actApplyExecute();
    void actExitExecute();
    void actAboutExecute();
    void Image1Click();
    void Image2Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void imgMenuClick();
    void SVClosed();
    void SVOpened();
    void SVOpening();

    void LoadFromFile();

    // Holds the directory read by LoadFromFile, or the default; Apply does not update it.
    QString LocalConnectionStr() const { return FLocalConnectionStr; }
    // The last folder chosen with the database folder button, empty until then.
    QString SourceDir() const { return FSourceDir; }
    QString ResourceDir() const { return FResourceDir; }

private:
    void createBand();
    bool locateApplicationRow();

    QString FLocalConnectionStr;
    // Starts empty, so the first folder dialog opens with no start folder.
    QString FSourceDir;
    QString FResourceDir;
};

extern TMainForm *MainForm;
