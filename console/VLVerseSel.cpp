/*
 * Builds the verse-selection window as four columns and fills them one after another from the data
 * module's queries. Opening calls SetupDisplay to list the books. A click on a book positions
 * BookQuery on it and lists its chapter numbers. A click on a chapter finds the book again, has
 * the data module run the verse query and writes the verses into Memo1 and a heading into Edit1.
 * Each click finds the book by its Description text rather than keeping a row. Add To Schedule
 * hands the heading and whatever passage Memo2 holds to the main window.
 */
#include "VLVerseSel.h"

#include "DialogFrame.h"
#include "VLMForm.h"
#include "database/VLData.h"

#include "platform/data/convert.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/listbox.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"

#include <QStringList>

// The single instance the other windows reach; it stays null until something assigns it.
TSelectVerse *SelectVerse = nullptr;

namespace {

// A column of the dialog: a caption panel 32 high over the control that fills the rest.
plat::Panel *makeColumn(QWidget *parent, const QString &name, const QString &caption, int width, QWidget *content)
{
    auto *column = new plat::Panel(parent);
    plat::nameControl(column, name, caption);
    // Only the width counts here; the left dock the caller applies decides the height.
    column->resize(width, column->height());
    auto *captionPanel = new plat::Panel(column);
    plat::nameControl(captionPanel, name + QStringLiteral("Caption"), caption);
    captionPanel->resize(captionPanel->width(), 32);
    column->dock(captionPanel, plat::Align::Top);
    auto *label = new plat::Label(caption, captionPanel);
    plat::nameControl(label, name + QStringLiteral("Label"), caption);
    label->setAlignment(Qt::AlignCenter);
    captionPanel->dock(label, plat::Align::Client);
    // The caller creates the content without a parent, and reparenting it here makes the column
    // its owner.
    content->setParent(column);
    column->dock(content, plat::Align::Client);
    return column;
}

} // namespace

// Columns dock left in creation order, so Book, Chapter and Verses sit left to right at 112, 62
// and 279 pixels wide, and the passage panel takes the width that remains.
TSelectVerse::TSelectVerse(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("SelectVerse"), QStringLiteral("Select Verse"));
    setCaption(QStringLiteral("Select Verse"));
    setClientSize(897, 493);
    setPosition(Position::ScreenCenter);
    setStayOnTop(true);
    setFormFont(QStringLiteral("Tahoma"), 11);
    Frame = makeDialogFrame(*this, {makeExitAction(*this)});

    // Made without a parent; makeColumn reparents it.
    ListBox1 = new plat::ListBox;
    plat::nameControl(ListBox1, QStringLiteral("ListBox1"), QStringLiteral("Book"));
    ListBox1->OnClick = [this] { ListBox1Click(); };
    Panel2 = makeColumn(this, QStringLiteral("Panel2"), QStringLiteral("Book"), 112, ListBox1);
    dock(Panel2, plat::Align::Left);

    ListBox2 = new plat::ListBox;
    plat::nameControl(ListBox2, QStringLiteral("ListBox2"), QStringLiteral("Chapter"));
    ListBox2->OnClick = [this] { ListBox2Click(); };
    Panel3 = makeColumn(this, QStringLiteral("Panel3"), QStringLiteral("Chapter"), 62, ListBox2);
    dock(Panel3, plat::Align::Left);

    Memo1 = new plat::Memo;
    plat::nameControl(Memo1, QStringLiteral("Memo1"), QStringLiteral("Verses"));
    Memo1->setScrollBars(plat::Memo::ScrollBars::Vertical);
    Panel4 = makeColumn(this, QStringLiteral("Panel4"), QStringLiteral("Verses"), 279, Memo1);
    dock(Panel4, plat::Align::Left);

    Panel5 = new plat::Panel(this);
    plat::nameControl(Panel5, QStringLiteral("Panel5"), QStringLiteral("Selected Verses"));
    dock(Panel5, plat::Align::Client);
    auto *headingStrip = new plat::Panel(Panel5);
    plat::nameControl(headingStrip, QStringLiteral("Panel6"), QStringLiteral("Selected Verses"));
    headingStrip->resize(headingStrip->width(), 32);
    Panel5->dock(headingStrip, plat::Align::Top);
    Label1 = new plat::Label(QStringLiteral("Selected Verses"), headingStrip);
    plat::nameControl(Label1, QStringLiteral("Label1"), QStringLiteral("Selected Verses"));
    headingStrip->place(Label1, QRect(8, 9, 90, 13));
    Edit1 = new plat::Edit(headingStrip);
    plat::nameControl(Edit1, QStringLiteral("Edit1"), QStringLiteral("Selected Verses"));
    headingStrip->place(Edit1, QRect(104, 5, 223, 21));

    auto *buttonStrip = new plat::Panel(Panel5);
    plat::nameControl(buttonStrip, QStringLiteral("Panel7"));
    buttonStrip->resize(buttonStrip->width(), 37);
    // The button strip docks before Memo2, so Memo2's client dock fills only the space between the
    // heading strip and the buttons.
    Panel5->dock(buttonStrip, plat::Align::Bottom);
    Button3 = new plat::Button(QStringLiteral("Add To Schedule"), buttonStrip);
    plat::nameControl(Button3, QStringLiteral("Button3"), QStringLiteral("Add To Schedule"));
    Button3->OnClick = [this] { Button3Click(); };
    buttonStrip->place(Button3, QRect(8, 6, 97, 25));

    Memo2 = new plat::Memo(Panel5);
    plat::nameControl(Memo2, QStringLiteral("Memo2"), QStringLiteral("Selected Verses"));
    // The passage uses 15-pixel Calibri, apart from the form font.
    QFont passage(QStringLiteral("Calibri"));
    passage.setPixelSize(15);
    Memo2->setFont(passage);
    Memo2->setScrollBars(plat::Memo::ScrollBars::Vertical);
    Panel5->dock(Memo2, plat::Align::Client);
}

TSelectVerse::~TSelectVerse() = default;

void TSelectVerse::SetupDisplay()
{
    ListBox1->clear(); // a failing walk leaves no books of another file behind
    QStringList books;
    plat::Query &bookQuery = *DM1->BookQuery;
    // Walking moves BookQuery's current row and leaves it past the last book; the click handlers
    // locate a book again before they use it.
    for (bookQuery.first(); !bookQuery.eof(); bookQuery.next())
        books << bookQuery.fieldByName(QStringLiteral("Description")).asString();
    ListBox1->setItems(books);
}

bool TSelectVerse::locateSelectedBook()
{
    const int book = ListBox1->selectedIndex();
    if (book < 0)
        return false;
    plat::LocateOptions options;
    // Case is ignored, so a Description that differs from the list text only in case still
    // matches.
    options.caseInsensitive = true;
    return DM1->BookQuery->locate(QStringLiteral("Description"), ListBox1->itemText(book), options);
}

void TSelectVerse::ListBox1Click()
{
    if (!locateSelectedBook())
        return;
    // The chapter list runs from 1 to the count; a count of zero or less gives an empty list.
    const int chapters = DM1->CountChapters(DM1->BookQuery->fieldByName(QStringLiteral("BookID")).asInteger());
    QStringList numbers;
    for (int n = 1; n <= chapters; ++n)
        numbers << QString::number(n);
    // The verses and heading are left alone, so they go on showing the earlier chapter until a
    // chapter is clicked.
    ListBox2->setItems(numbers);
}

void TSelectVerse::ListBox2Click()
{
    const int chapter = ListBox2->selectedIndex();
    if (ListBox1->selectedIndex() < 0 || chapter < 0)
        return;
    // Cleared before locating, so a book that can no longer be found leaves the verse list empty
    // and the heading unchanged.
    Memo1->clear();
    if (!locateSelectedBook())
        return;
    const QString chapterText = ListBox2->itemText(chapter);
    // The chapter number is parsed back from the item text, which ListBox1Click wrote as plain
    // digits.
    DM1->FindVerses(DM1->BookQuery->fieldByName(QStringLiteral("BookID")).asInteger(),
                    plat::Convert::toInteger(chapterText));
    QStringList lines;
    plat::Query &verses = *DM1->VerseQuery;
    // Each line reads as the verse number, ". " and the content, e.g. verse 16 starts with "16. ".
    for (verses.first(); !verses.eof(); verses.next())
        lines << QString::number(verses.fieldByName(QStringLiteral("Verse")).asInteger()) + QStringLiteral(". ")
                     + verses.fieldByName(QStringLiteral("Content")).asString();
    // CR LF goes between lines, with none after the last line.
    Memo1->setText(lines.join(QStringLiteral("\r\n")));
    // Puts the caret at the start so the first verse is in view.
    Memo1->caretToStart();
    // For example, book "Genesis" and chapter "3" give "Genesis Chapter 3".
    Edit1->setText(ListBox1->itemText(ListBox1->selectedIndex()) + QStringLiteral(" Chapter ") + chapterText);
}

void TSelectVerse::Button3Click()
{
    // The heading and passage are sent as they stand, even when empty; both stay in the dialog for
    // the next addition.
    MainForm->LoadBibleToSchedule(Edit1->text(), Memo2->text());
}
