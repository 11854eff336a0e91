/*
 * Builds the setup tool's About box at a fixed size. A left panel holds a picture, a version label
 * and a Close button. A right panel holds headings, notes and two read-only memos that explain the
 * database and resource directories. Two local helpers create each label or memo and place it on a
 * panel, so the constructor supplies only names, texts and rectangles. The startup code creates
 * the single instance kept in AboutForm, and the main window only shows it.
 */
#include "DSAbout.h"

#include "platform/ui/controls.h"
#include "platform/ui/image.h"
#include "platform/ui/memo.h"
#include "platform/ui/panel.h"

#include <QPalette>

// Set by the startup code's creation call and deleted there again. The main window's About action
// dereferences it without a check, so it must exist before that action runs.
TAboutForm *AboutForm = nullptr;

namespace {

// A rectangle with an empty size means the label is sized to fit: it is placed at the rectangle's
// corner with its own size hint, as for the version label given (14, 272, 0, 0). Headings get bold
// blue text. Other labels wrap their words, so a body text given a fixed box such as 204 by 30
// breaks onto a second line.
plat::Label *makeLabel(plat::Panel *parent, const QString &name, const QString &caption, const QRect &place,
                       int pixelHeight, bool heading)
{
    auto *l = new plat::Label(caption, parent);
    plat::nameControl(l, name, caption);
    QFont f = l->font();
    f.setPixelSize(pixelHeight);
    f.setBold(heading);
    l->setFont(f);
    if (heading) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(p);
    } else {
        l->setWordWrap(true);
    }
    parent->place(l, place.size().isEmpty() ? QRect(place.topLeft(), l->sizeHint()) : place);
    return l;
}

// The lines are joined with CR LF, so each empty entry in the list shows as a blank line between
// paragraphs. Read-only and frameless, the memo reads as plain centred text on the white form.
plat::Memo *makeMemo(plat::Panel *parent, const QString &name, const QStringList &lines, const QRect &place)
{
    auto *m = new plat::Memo(parent);
    plat::nameControl(m, name);
    m->setReadOnly(true);
    m->setFrameShape(QFrame::NoFrame);
    m->setText(lines.join(QStringLiteral("\r\n")));
    m->setCentred(true);
    parent->place(m, place);
    return m;
}

} // namespace

TAboutForm::TAboutForm(QWidget *parent)
    : plat::Form(parent)
{
    plat::nameControl(this, QStringLiteral("AboutForm"), QStringLiteral("About Vellora"));
    setCaption(QStringLiteral("About Vellora"));
    // CustomizeWindowHint drops the default decorations, so only the listed title, system menu and
    // close button appear, with no minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // Client size and fixed size are both 693 by 344, so the hand-placed rectangles below never
    // have to reflow on a resize.
    setClientSize(693, 344);
    setFixedSize(693, 344);
    setFormFont(QStringLiteral("Tahoma"), 11);
    setPosition(Position::ScreenCenter);
    // White window and base colours with black text; the auto-fill below makes the form actually
    // paint the Window colour behind its children.
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);

    Panel1 = new plat::Panel(this);
    plat::nameControl(Panel1, QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::NoFrame);
    // Only the width matters here, because the dock to the left gives the panel the form's height.
    // 265 is the picture's x of 8, plus its width of 249, plus an 8-pixel margin on the right.
    Panel1->resize(265, height());
    dock(Panel1, plat::Align::Left);
    Image1 = new plat::Image(Panel1);
    plat::nameControl(Image1, QStringLiteral("Image1"));
    Image1->setPicture(QImage(QStringLiteral(":/images/about.png")));
    // Stretching scales the picture into its 249 by 250 box whatever the image's own size.
    Image1->setStretch(true);
    Panel1->place(Image1, QRect(8, 8, 249, 250));
    Label1 = makeLabel(Panel1, QStringLiteral("Label1"), QStringLiteral("Version: 1.0.0"), QRect(14, 272, 0, 0), 11,
                       false);
    BitBtn1 = new plat::Button(QStringLiteral("Close"), Panel1);
    plat::nameControl(BitBtn1, QStringLiteral("BitBtn1"), QStringLiteral("Close"));
    Panel1->place(BitBtn1, QRect(14, 304, 75, 25));
    // Closes only this About box; the main window stays open.
    BitBtn1->OnClick = [this] { close(); };

    Panel2 = new plat::Panel(this);
    plat::nameControl(Panel2, QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::NoFrame);
    // Panel2 takes the remaining width, 693 - 265 = 428 pixels, so a 412-wide memo at x 8 leaves
    // an 8-pixel margin on its right.
    dock(Panel2, plat::Align::Client);
    Label2 = makeLabel(Panel2, QStringLiteral("Label2"), QStringLiteral("Edit Location of Resources"),
                       QRect(12, 10, 0, 0), 21, true);
    Label3 = makeLabel(Panel2, QStringLiteral("Label3"), QStringLiteral("Directory for Database File:"),
                       QRect(12, 52, 0, 0), 13, true);
    // Sits on the same line as the heading at y 52, to its right. Its fixed width of 204 ends at
    // 212 + 204 = 416, inside the panel.
    Label4 = makeLabel(Panel2,
                       QStringLiteral("Label4"),
                       QStringLiteral("This needs to be the directory where the  Database file Vellora.db is located."),
                       QRect(212, 52, 204, 30), 11, false);
    // The empty QString entries become the blank lines that separate the three paragraphs.
    Memo1 = makeMemo(Panel2, QStringLiteral("Memo1"),
                     {QStringLiteral("Once the Database File location has been set then try to connect to the "),
                      QStringLiteral("Database by clicking on the Connect Icon "), QString(),
                      QStringLiteral("Once the connection has been made sucessfully then the directory location of "),
                      QStringLiteral("where the resources are stored should be entered."), QString(),
                      QStringLiteral("Any changes made may be saved using the Apply button on the left panel.")},
                     QRect(8, 88, 412, 128));
    Label5 = makeLabel(Panel2, QStringLiteral("Label5"), QStringLiteral("Directory for the Resource Files"),
                       QRect(12, 228, 0, 0), 13, true);
    // Like Label4, it ends at 232 + 184 = 416 so it lines up with the text above it.
    Label6 = makeLabel(Panel2, QStringLiteral("Label6"),
                       QStringLiteral("This needs to be the directory where the  Resource Files are located."),
                       QRect(232, 228, 184, 30), 11, false);
    // Starts at y 266 and is 66 high, so it ends at 332, inside the 344-pixel form.
    Memo2 = makeMemo(Panel2, QStringLiteral("Memo2"),
                     {QStringLiteral("If a change is made to the location of the Resource Files then update the "),
                      QStringLiteral("Database by clicking on the Write New Resource Directory Icon ")},
                     QRect(8, 266, 412, 66));
}

TAboutForm::~TAboutForm() = default;
