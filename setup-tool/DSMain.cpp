/*
 * Runs the setup tool's main window, which edits two stores. One is the application's row in the
 * client data set read from KVARegData.xml. The other is the ProgramData reference in the song
 * database reached through VLConnection and RefQuery. FormCreate opens the data set and
 * LoadFromFile copies the stored directory into Edit1. The Connect picture builds a connection
 * string from Edit1, opens the database and loads the resource directory into Edit3, and the Write
 * picture stores Edit3 back. Apply writes the connection string, the directory and the password
 * marker into the row and saves the file. Apply and Write therefore depend on FormCreate and
 * Connect having run first.
 */
#include "DSMain.h"

#include "DSAbout.h"
#include "controls/AppDataRow.h"
#include "database/RefCodes.h"

#include "platform/data/clientdataset.h"
#include "platform/data/connection.h"
#include "platform/data/convert.h"
#include "platform/data/exception.h"
#include "platform/data/messagetext.h"
#include "platform/data/query.h"
#include "platform/data/xmlpacket.h"
#include "platform/ui/action.h"
#include "platform/ui/categorybuttons.h"
#include "platform/ui/controls.h"
#include "platform/ui/folderbrowser.h"
#include "platform/ui/image.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/panel.h"
#include "platform/ui/services.h"
#include "platform/ui/speedbutton.h"
#include "platform/ui/splitview.h"
#include "platform/ui/splitviewframe.h"

#include <QGuiApplication>
#include <QPalette>

TMainForm *MainForm = nullptr;

namespace {

// Shown in the edits at start, and used again as the database directory when the stored one is
// empty.
const QString DefaultDataDir = QStringLiteral("C:\\Users\\Public\\Documents\\Vellora\\Default\\Data");
const QString DefaultResourceDir = QStringLiteral("C:\\Users\\Public\\Documents\\Vellora\\Default\\Resources");

// The image index points into the image list loaded in the constructor; it holds 17 numbered
// pictures, so valid indices run from 0 to 16.
plat::Action *makeAction(QObject *owner, const QString &name, const QString &caption, int image,
                         const plat::ImageList *images)
{
    auto *a = new plat::Action(name, caption, owner);
    a->setImageIndex(image, images);
    return a;
}

// A height of 0 keeps the default height and leaves sizing to the docking. The highlight option
// colours the panel with the application palette's highlight colour, which the button band uses.
plat::Panel *makePanel(QWidget *parent, const QString &name, int height, bool highlight)
{
    auto *p = new plat::Panel(parent);
    plat::nameControl(p, name);
    p->setFrameShape(QFrame::NoFrame);
    if (height > 0)
        p->resize(p->width(), height);
    if (highlight)
        p->setColor(QGuiApplication::palette().color(QPalette::Highlight));
    return p;
}

plat::Label *makeLabel(plat::Panel *parent, const QString &name, const QString &caption, QPoint at)
{
    auto *l = new plat::Label(caption, parent);
    plat::nameControl(l, name, caption);
    parent->place(l, QRect(at, l->sizeHint()));
    return l;
}

// The band's white and yellow captions: bold, 13 pixels.
plat::Label *makeBandLabel(plat::Panel *band, const QString &name, const QString &caption, QPoint at,
                           const QColor &colour)
{
    auto *l = new plat::Label(caption, band);
    QFont f = l->font();
    f.setPixelSize(13);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    plat::nameControl(l, name, caption);
    band->place(l, QRect(at, l->sizeHint()));
    return l;
}

// Every edit has the same 435 by 21 box. Its accessible name is the caption of the label above it,
// so the field is announced by that caption.
plat::Edit *makeEdit(plat::Panel *parent, const QString &name, const QString &text, QPoint at,
                     const QString &accessibleName)
{
    auto *e = new plat::Edit(parent);
    plat::nameControl(e, name, accessibleName);
    e->setText(text);
    parent->place(e, QRect(at, QSize(435, 21)));
    return e;
}

// 23 by 22 fits the folder glyph. Each button sits just right of its edit: 20 + 435 = 455, and the
// button is at 465.
plat::SpeedButton *makeFolderButton(plat::Panel *parent, const QString &name, QPoint at)
{
    auto *b = new plat::SpeedButton(parent);
    plat::nameControl(b, name);
    b->setGlyph(QImage(QStringLiteral(":/images/folder.png")));
    parent->place(b, QRect(at, QSize(23, 22)));
    return b;
}

// The pointing-hand cursor marks the picture as clickable; the click is wired up by the caller.
plat::Image *makePicture(plat::Panel *band, const QString &name, const QString &resource, QPoint at,
                         const QString &accessibleName)
{
    auto *i = new plat::Image(band);
    plat::nameControl(i, name, accessibleName);
    i->setPicture(QImage(resource));
    i->setCursor(Qt::PointingHandCursor);
    band->place(i, QRect(at, QSize(37, 31)));
    return i;
}

// Beeps, then shows a modal error box with only OK; the caller decides whether to stop afterwards.
void reportError(const QString &message)
{
    plat::Services::beep();
    plat::Services::messageDlg(message, plat::MsgType::Error, plat::MsgButtons::okOnly());
}

// The connection string for the typed directory. A ";" or "=" in it would make the string
// name another file or set a parameter, so such a directory is refused.
QString connectionStringOf(const QString &typed)
{
    // The text is trimmed first, so surrounding spaces are neither checked nor stored. A directory
    // such as D:\songs;x is refused by the exception, which leaves the handler before any
    // connection or row changes.
    const QString directory = plat::Convert::trim(typed);
    if (directory.contains(u';') || directory.contains(u'='))
        throw plat::DataSetError(QStringLiteral("The database directory \"%1\" holds a \";\" or \"=\", which the "
                                                "connection string cannot carry: choose a directory without them")
                                     .arg(plat::quotedValue(directory)));
    return AppDataRow::connectionStringFor(directory);
}

// The writer would cut a longer text to the field's declared width, and the row would then
// name another folder.
void refuseCut(plat::ClientDataSet &data, const AppDataRow::FieldSpec &field, const QString &value, const QString &what)
{
    // The limit is the declared width of the field in the open data set, not a fixed number. Both
    // callers run this check before edit(), so a value that is too long leaves the row exactly as
    // it was.
    const int width = data.fieldByName(field.name).width();
    if (!plat::XmlPacket::fitsWidth(value, width))
        throw plat::DataSetError(QStringLiteral("The database directory is too long: its %1 has more than %2 "
                                                "characters, the width of %3 in the application-data file")
                                     .arg(what)
                                     .arg(width)
                                     .arg(field.name));
}

} // namespace

// The three data components are children of the form. The image list is owned by the unique_ptr
// and holds 32 by 32 pictures.
TMainForm::TMainForm(QWidget *parent)
    : plat::Form(parent)
    , RegDataSet(new plat::ClientDataSet(this))
    , VLConnection(new plat::Connection(this))
    , RefQuery(new plat::Query(this))
    , MainImages(std::make_unique<plat::ImageList>(32, 32))
{
    plat::nameControl(this, QStringLiteral("MainForm"), QStringLiteral("Setup Vellora Data File"));
    setCaption(QStringLiteral("Setup Vellora Data File"));
    setClientSize(627, 335);
    setPosition(Position::ScreenCenter);
    setFormFont(QStringLiteral("Tahoma"), 11);

    RegDataSet->setObjectName(QStringLiteral("RegDataSet"));
    // A bare file name, so the application-data file is looked for in the current folder when the
    // data set is opened.
    RegDataSet->setFileName(QStringLiteral("KVARegData.xml"));
    VLConnection->setObjectName(QStringLiteral("VLConnection"));
    // Connecting to a folder without a song database must not leave an empty one there.
    VLConnection->setCreateIfMissing(false);
    RefQuery->setObjectName(QStringLiteral("RefQuery"));
    RefQuery->setConnection(VLConnection);
    // Ordered by RefCode; Connect and Write both search this result for the ProgramData code.
    RefQuery->setSql(QStringLiteral("select * from VLRef order by RefCode"));

    // Reads from the resource bundle, so vlInitResources must have run before this constructor;
    // the startup code calls it before creating the form.
    MainImages->loadNumbered(QStringLiteral(":/images/setup/"), 17);
    actExit = makeAction(this, QStringLiteral("actExit"), QStringLiteral("Exit"), 0, MainImages.get());
    actApply = makeAction(this, QStringLiteral("actApply"), QStringLiteral("Apply"), 16, MainImages.get());
    actAbout = makeAction(this, QStringLiteral("actAbout"), QStringLiteral("About"), 8, MainImages.get());
    actExit->OnExecute = [this] { actExitExecute(); };
    actApply->OnExecute = [this] { actApplyExecute(); };
    actAbout->OnExecute = [this] { actAboutExecute(); };

    // 41 pixels for the top bar, and a side menu 55 pixels wide when compact and 105 when opened.
    // The three actions become its buttons in this order.
    plat::SplitViewFrameSettings frame;
    frame.topBarHeight = 41;
    frame.compactWidth = 55;
    frame.openedWidth = 105;
    frame.animated = true;
    frame.boldCaptions = true;
    frame.images = MainImages.get();
    frame.actions = {actExit, actApply, actAbout};
    Frame = new plat::SplitViewFrame(*this, frame);
    Frame->CategoryButtons1->setCategoryColor(QColor(255, 235, 234));
    Panel1 = Frame->Panel1;
    // The menu image and the split view's three events are only forwarded to the frame, which does
    // the opening and closing itself.
    Frame->imgMenu->OnClick = [this] { imgMenuClick(); };
    Frame->SV->OnOpening = [this] { SVOpening(); };
    Frame->SV->OnOpened = [this] { SVOpened(); };
    Frame->SV->OnClosed = [this] { SVClosed(); };

    // Panel3 fills the client area. Panel2 (144 high) and then the band (46 high) are docked to
    // its top, so the resource row placed at y 209 sits below both: 144 + 46 = 190.
    Panel3 = makePanel(this, QStringLiteral("Panel3"), 0, false);
    dock(Panel3, plat::Align::Client);
    Panel2 = makePanel(Panel3, QStringLiteral("Panel2"), 144, false);
    Panel3->dock(Panel2, plat::Align::Top);
    Label1 = makeLabel(Panel2, QStringLiteral("Label1"), QStringLiteral("Directory for Database File:"), {20, 72});
    Edit1 = makeEdit(Panel2, QStringLiteral("Edit1"), DefaultDataDir, {20, 91}, Label1->text());
    SpeedButton1 = makeFolderButton(Panel2, QStringLiteral("SpeedButton1"), {465, 91});
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };

    createBand();

    Label5 = makeLabel(Panel3, QStringLiteral("Label5"), QStringLiteral("Directory for the Resource Files:"), {21, 209});
    Edit3 = makeEdit(Panel3, QStringLiteral("Edit3"), DefaultResourceDir, {21, 232}, Label5->text());
    SpeedButton2 = makeFolderButton(Panel3, QStringLiteral("SpeedButton2"), {466, 232});
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
}

TMainForm::~TMainForm() = default;

void TMainForm::createBand()
{
    // Label3 ("Connect") and Label6 ("Connected") share the same spot on the band, and only one of
    // them is visible at a time. Label6 starts hidden and is shown only after a connection has
    // found the ProgramData entry.
    Panel4 = makePanel(Panel3, QStringLiteral("Panel4"), 46, true);
    Panel3->dock(Panel4, plat::Align::Top);
    Image1 = makePicture(Panel4, QStringLiteral("Image1"), QStringLiteral(":/images/setup/connect.png"), {26, 6},
                         QStringLiteral("Connect"));
    Label3 = makeBandLabel(Panel4, QStringLiteral("Label3"), QStringLiteral("Connect"), {69, 14}, Qt::white);
    Label6 = makeBandLabel(Panel4, QStringLiteral("Label6"), QStringLiteral("Connected"), {69, 14}, Qt::yellow);
    Label6->setAttribute(Qt::WA_TranslucentBackground);
    Label6->hide();
    Image2 = makePicture(Panel4, QStringLiteral("Image2"), QStringLiteral(":/images/setup/write.png"), {172, 6},
                         QStringLiteral("Write New Resource Directory"));
    Label4 = makeBandLabel(Panel4, QStringLiteral("Label4"), QStringLiteral("Write New Resource Directory"), {225, 14},
                           Qt::white);
    Image1->OnClick = [this] { Image1Click(); };
    Image2->OnClick = [this] { Image2Click(); };
}

// Opening the data set loads the file, and LoadFromFile then needs the row cursor; Apply needs the
// open data set as well. The compact close style makes the side menu shrink to its 55-pixel width
// rather than vanish.
void TMainForm::FormCreate()
{
    Frame->SV->setCloseStyle(plat::SplitView::CloseStyle::Compact);
    RegDataSet->open();
    LoadFromFile();
}

// Matches the application name in any letter case and moves the data set's current row to it.
// Apply then edits whichever row this leaves current.
bool TMainForm::locateApplicationRow()
{
    plat::LocateOptions anyCase;
    anyCase.caseInsensitive = true;
    return RegDataSet->locate(AppDataRow::ApplicationField.name, AppDataRow::applicationName(), anyCase);
}

// With no matching row, the error is shown and Edit1 keeps the default text set by the
// constructor.
void TMainForm::LoadFromFile()
{
    if (!locateApplicationRow()) {
        reportError(QStringLiteral("Application Name Not Found in File"));
        return;
    }
    FLocalConnectionStr = RegDataSet->fieldByName(AppDataRow::LocalConnectionField.name).asString();
    // An empty stored directory falls back to the default, and the stored string itself becomes
    // that default too.
    if (FLocalConnectionStr.isEmpty())
        FLocalConnectionStr = DefaultDataDir;
    Edit1->setText(FLocalConnectionStr);
}

// connectionStringOf may throw before anything is touched. The directory is trimmed the same way,
// so the two stored values always agree. Only after the row is found and both widths are checked
// does the edit begin. The change log is merged before the save.
void TMainForm::actApplyExecute()
{
    const QString connection = connectionStringOf(Edit1->text());
    const QString directory = plat::Convert::trim(Edit1->text());
    if (!locateApplicationRow()) {
        reportError(QStringLiteral("Application Name Not Found in File"));
        return;
    }
    refuseCut(*RegDataSet, AppDataRow::ConnectionField, connection, QStringLiteral("connection string"));
    refuseCut(*RegDataSet, AppDataRow::LocalConnectionField, directory, QStringLiteral("directory"));
    RegDataSet->edit();
    RegDataSet->fieldByName(AppDataRow::ConnectionField.name).setAsString(connection);
    RegDataSet->fieldByName(AppDataRow::LocalConnectionField.name).setAsString(directory);
    // The password field always receives the no-login-prompt marker, whatever it held before.
    RegDataSet->fieldByName(AppDataRow::PassField.name).setAsString(AppDataRow::NoLoginPrompt);
    RegDataSet->post();
    RegDataSet->mergeChangeLog();
    RegDataSet->saveToFile();
}

void TMainForm::actExitExecute()
{
    close();
}

// Reuses the single About box made at start-up: show, raise and activate bring it forward even
// when it is already open.
void TMainForm::actAboutExecute()
{
    AboutForm->show();
    AboutForm->raise();
    AboutForm->activateWindow();
}

// The labels are reset first, so a failed attempt leaves "Connect" showing. A refused directory
// throws before the current connection is closed. The connection requires the VLRef table, and the
// query is opened only after the connection opens.
void TMainForm::Image1Click()
{
    Label6->hide();
    Label3->show();
    const QString connection = connectionStringOf(Edit1->text());
    if (VLConnection->connected())
        VLConnection->close();
    VLConnection->setConnectionString(QString());
    VLConnection->setConnectionString(connection);
    VLConnection->setRequiredTables({QStringLiteral("VLRef")});
    VLConnection->open();
    try {
        RefQuery->open();
    } catch (...) {
        // Not a song database: let go of it rather than hold its lock.
        VLConnection->close();
        throw;
    }
    // When the ProgramData code is missing, Edit3 keeps its text and the band keeps "Connect",
    // although the connection stays open.
    if (locateCode(*RefQuery, RefCode::ProgramData)) {
        Edit3->setText(referenceValue(*RefQuery));
        Label3->hide();
        Label6->show();
    }
}

void TMainForm::Image2Click()
{
    // An active query is what marks a successful connect; without one, nothing is written.
    if (!RefQuery->isActive()) {
        reportError(QStringLiteral("You need to connect before updating"));
        return;
    }
    if (plat::Services::messageDlg(QStringLiteral("Do you really want to update?"), plat::MsgType::Confirmation,
                                   plat::MsgButtons::okCancel())
        != plat::ModalResult::Ok)
        return;
    if (!locateCode(*RefQuery, RefCode::ProgramData))
        return;
    // A pending edit is dropped before a new one starts, so only Edit3's trimmed text is posted to
    // ReferenceValue.
    if (RefQuery->state() == plat::DataSetState::Edit)
        RefQuery->cancel();
    RefQuery->edit();
    RefQuery->fieldByName(QStringLiteral("ReferenceValue")).setAsString(plat::Convert::trim(Edit3->text()));
    RefQuery->post();
}

void TMainForm::SpeedButton1Click()
{
    // The dialog opens at the last folder chosen here, not at the text typed in Edit1. A cancelled
    // dialog changes nothing.
    if (const auto chosen = plat::browseForFolder(FSourceDir, FSourceDir)) {
        FSourceDir = *chosen;
        Edit1->setText(FSourceDir);
    }
}

void TMainForm::SpeedButton2Click()
{
    // Same as the database folder, but keeps its own last folder and fills Edit3.
    if (const auto chosen = plat::browseForFolder(FResourceDir, FResourceDir)) {
        FResourceDir = *chosen;
        Edit3->setText(FResourceDir);
    }
}

void TMainForm::imgMenuClick()
{
    Frame->imgMenuClick();
}

void TMainForm::SVClosed()
{
    Frame->SVClosed();
}

void TMainForm::SVOpened()
{
    Frame->SVOpened();
}

void TMainForm::SVOpening()
{
    Frame->SVOpening();
}
