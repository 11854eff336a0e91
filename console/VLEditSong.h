#pragma once

#include "controls/DBANavTypes.h"

#include "platform/ui/form.h"

class TDBFieldEdit;
class TDBMemoEdit;
class TDBNavigate;

namespace plat {
class Button;
class Image;
class Panel;
class SplitViewFrame;
} // namespace plat

// The song editor: data-aware controls on the current row of the data module's song query,
// the navigator, and the song's background. It keeps no state of its own; closing it leaves
// a pending edit pending on the song query.
class TEditSongScreen final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TEditSongScreen)

public:
    explicit TEditSongScreen(QWidget *parent = nullptr);
    ~TEditSongScreen() override;

    // Binds the editor's data-aware controls to the data module's song data source; called
    // once the data module exists.
    void BindDataModule();

    void FormShow();
    // The background dialog on the current song's background; a new choice is stored at once,
    // together with whatever else of this song is being edited.
    void Button3Click();
    void DBNavigate1AfterFind(QObject *Sender, TNavigateBtn Button);

    plat::SplitViewFrame *Frame = nullptr;
    TDBNavigate *DBNavigate1 = nullptr;
    plat::Panel *Panel2 = nullptr; // the labelled fields and the background
    TDBFieldEdit *DBFieldEdit1 = nullptr; // "Song Name"
    TDBFieldEdit *DBFieldEdit2 = nullptr; // "Song Label"
    TDBFieldEdit *DBFieldEdit3 = nullptr; // "Author"
    TDBMemoEdit *DBMemoEdit1 = nullptr;   // "Copyright"
    TDBFieldEdit *DBFieldEdit4 = nullptr; // "Licence"
    plat::Image *Image1 = nullptr;        // the song's background
    plat::Button *Button3 = nullptr;      // "Background"
    TDBMemoEdit *DBMemoEdit2 = nullptr;   // the verses

private:
    void renderBackground();
};

extern TEditSongScreen *EditSongScreen;
