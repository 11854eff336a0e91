#pragma once

#include "platform/ui/form.h"

namespace plat {
class Action;
class Edit;
class Label;
class Memo;
class Panel;
class SplitViewFrame;
} // namespace plat

// The new-song dialog: the operator types a song, pastes a song sheet or receives a copy of
// the current song, and stores it as a new row. Its fields are kept between shows.
class TNewSongScreen final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TNewSongScreen)

public:
    explicit TNewSongScreen(QWidget *parent = nullptr);
    ~TNewSongScreen() override;

    // Copies the current song into the fields (the main window's Clone); the background is
    // not copied. A song query that cannot be read changes no field.
    void LoadCurrent();

    void actExitExecute();
    void actCCLIExecute();
    void actPasteExecute();
    void actClearExecute();
    // Inserts a new song from the fields; the dialog keeps them, so a second Save inserts
    // another song. A failing Save stores nothing and leaves no insert pending.
    void actSaveExecute();
    void FormShow();

    plat::SplitViewFrame *Frame = nullptr;
    plat::Action *actExit = nullptr;
    plat::Action *actCCLI = nullptr;
    plat::Action *actPaste = nullptr;
    plat::Action *actClear = nullptr;
    plat::Action *actSave = nullptr;
    plat::Panel *Panel2 = nullptr; // the labelled fields
    plat::Edit *Edit1 = nullptr;   // "Song Name"
    plat::Edit *Edit2 = nullptr;   // "Song Label"
    plat::Edit *Edit3 = nullptr;   // "Author"
    plat::Memo *Memo2 = nullptr;   // "Copyright"
    plat::Edit *Edit4 = nullptr;   // "Licence"
    plat::Memo *Memo1 = nullptr;   // the verses
};

extern TNewSongScreen *NewSongScreen;
