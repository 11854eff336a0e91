#pragma once

#include "platform/ui/form.h"

namespace plat {
class Button;
class Edit;
class Label;
class ListBox;
class Memo;
class Panel;
class SplitViewFrame;
} // namespace plat

// Browses the books, chapters and verses of the open Bible file; the operator puts a passage
// together in Memo2 and adds it to the schedule. Its contents stay between showings and
// across files; each opening refills the book list only.
class TSelectVerse final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TSelectVerse)

public:
    explicit TSelectVerse(QWidget *parent = nullptr);
    ~TSelectVerse() override;

    // Lists the books of the data module's open Bible file, in BookID order.
    void SetupDisplay();
    void ListBox1Click();
    void ListBox2Click();
    void Button3Click();

    plat::SplitViewFrame *Frame = nullptr;
    plat::Panel *Panel2 = nullptr; // "Book"
    plat::ListBox *ListBox1 = nullptr;
    plat::Panel *Panel3 = nullptr; // "Chapter"
    plat::ListBox *ListBox2 = nullptr;
    plat::Panel *Panel4 = nullptr; // "Verses"
    plat::Memo *Memo1 = nullptr;
    plat::Panel *Panel5 = nullptr; // the passage
    plat::Label *Label1 = nullptr; // "Selected Verses"
    plat::Edit *Edit1 = nullptr;   // the heading
    plat::Memo *Memo2 = nullptr;
    plat::Button *Button3 = nullptr; // "Add To Schedule"

private:
    // Puts BookQuery on the selected book; false when no book is selected or found.
    bool locateSelectedBook();
};

extern TSelectVerse *SelectVerse;
