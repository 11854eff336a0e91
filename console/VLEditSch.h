#pragma once

#include "platform/ui/form.h"

#include <QString>
#include <array>

namespace plat {
class Action;
class Button;
class Edit;
class Image;
class Label;
class Memo;
class Panel;
class SplitViewFrame;
} // namespace plat

// Edits the schedule's copy of a song or Bible passage: its item text, never the song
// database.
class TEditScheduleSong final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TEditScheduleSong)

public:
    explicit TEditScheduleSong(QWidget *parent = nullptr);
    ~TEditScheduleSong() override;

    // Takes a schedule item text; only its first five "#D" count, so a "#D" in a title or
    // text shifts the later fields. GetSource returns it unchanged until Save or a new
    // background rebuilds it.
    void SetSource(const QString &aSong);
    QString GetSource() const { return FSourceString; }

    void FormShow();
    void actClearExecute();
    void actSaveExecute();
    void Button3Click();

    plat::SplitViewFrame *Frame = nullptr;
    plat::Action *actExit = nullptr;
    plat::Action *actClear = nullptr;
    plat::Action *actSave = nullptr;
    plat::Label *Label1 = nullptr; // "Name"
    plat::Edit *Edit1 = nullptr;
    plat::Memo *Memo1 = nullptr;
    plat::Panel *Panel2 = nullptr; // the right-hand pane
    plat::Image *Image1 = nullptr;
    plat::Button *Button3 = nullptr; // "Background"
    plat::Label *Label2 = nullptr;   // "Copyright"
    plat::Memo *Memo2 = nullptr;
    plat::Panel *Panel3 = nullptr; // the empty bar along the bottom

private:
    void rebuildSource();

    QString FSourceString;
    std::array<QString, 7> FSongArray;
};

extern TEditScheduleSong *EditScheduleSong;
