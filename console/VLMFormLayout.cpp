// The main window's controls, as designed.
#include "VLMForm.h"

#include "platform/ui/action.h"
#include "platform/ui/controls.h"
#include "platform/ui/filelistbox.h"
#include "platform/ui/gridpanel.h"
#include "platform/ui/image.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/listbox.h"
#include "platform/ui/mediaplayer.h"
#include "platform/ui/menubar.h"
#include "platform/ui/pagecontrol.h"
#include "platform/ui/panel.h"
#include "platform/ui/splitter.h"

namespace {

// Creates an action owned by owner. Its image index refers to images, and the category is stored
// as given.
plat::Action *makeAction(QObject *owner, const QString &name, const QString &caption, const QString &hint,
                         int image, const QString &category, const plat::ImageList *images)
{
    auto *a = new plat::Action(name, caption, owner);
    a->setHint(hint);
    a->setCategory(category);
    a->setImageIndex(image, images);
    return a;
}

// A height of zero or less leaves the panel's default height; the width is never changed.
plat::Panel *makePanel(QWidget *parent, const QString &name, int height = 0)
{
    auto *p = new plat::Panel(parent);
    plat::nameControl(p, name);
    if (height > 0)
        p->resize(p->width(), height);
    return p;
}

// Makes a splitter of the given height, linked to the control it resizes.
plat::Splitter *makeSplitter(QWidget *parent, const QString &name, int height, QWidget *resized)
{
    auto *s = new plat::Splitter(parent);
    plat::nameControl(s, name);
    s->resize(s->width(), height);
    s->setControl(resized, true);
    return s;
}

// A file-list tab: the list over a bottom bar with its "Update List" button.
void makeFileTab(plat::PageControl *pages, const QString &caption, const QString &tabName, const QString &listName,
                 const QString &buttonName, plat::FileListBox *&list, plat::Button *&button)
{
    // The bar is docked before the list, so the list's client docking takes the space above the
    // bar. The bar is named after the tab, e.g. TabSheet2Bar.
    plat::Panel *tab = pages->addPage(tabName, caption);
    plat::Panel *bar = makePanel(tab, tabName + QStringLiteral("Bar"), 33);
    tab->dock(bar, plat::Align::Bottom);
    // The button and list are returned through the reference parameters, which is how the form's
    // members get set.
    button = new plat::Button(QStringLiteral("Update List"), bar);
    plat::nameControl(button, buttonName, QStringLiteral("Update List"));
    bar->place(button, QRect(4, 4, 75, 25));
    list = new plat::FileListBox(tab);
    plat::nameControl(list, listName, caption);
    tab->dock(list, plat::Align::Client);
}

} // namespace

// All twelve actions are owned by the form and take their images from MainImages.
void TMainForm::createActions()
{
    const plat::ImageList *images = MainImages.get();
    const QString exitHint = QStringLiteral("Exit|Exit Application");
    const QString aboutHint = QStringLiteral("About|About Application");
    // The m-prefixed exit and about actions differ from actExit and actAbout only in their
    // category; they share hints and images 0 and 8.
    actmExit = makeAction(this, QStringLiteral("actmExit"), QStringLiteral("&Exit"), exitHint, 0, QStringLiteral("File"), images);
    // actQSet has no category yet still appears under File, because createMenu lists the menu
    // contents explicitly.
    actQSet = makeAction(this, QStringLiteral("actQSet"), QStringLiteral("Quick Set"), {}, 7, {}, images);
    actSetup = makeAction(this, QStringLiteral("actSetup"), QStringLiteral("Setup"), {}, 2, QStringLiteral("File"), images);
    actLoad = makeAction(this, QStringLiteral("actLoad"), QStringLiteral("Load"), {}, 6, QStringLiteral("Schedule"), images);
    actSave = makeAction(this, QStringLiteral("actSave"), QStringLiteral("Save"), {}, 16, QStringLiteral("Schedule"), images);
    actmAbout = makeAction(this, QStringLiteral("actmAbout"), QStringLiteral("&About"), aboutHint, 8, QStringLiteral("Help"), images);
    actExit = makeAction(this, QStringLiteral("actExit"), QStringLiteral("&Exit"), exitHint, 0, {}, images);
    actAbout = makeAction(this, QStringLiteral("actAbout"), QStringLiteral("&About"), aboutHint, 8, {}, images);
    // actQSet and actEdit share image 7.
    actEdit = makeAction(this, QStringLiteral("actEdit"), QStringLiteral("Edit Song"), {}, 7, {}, images);
    actNew = makeAction(this, QStringLiteral("actNew"), QStringLiteral("New Song"), {}, 13, {}, images);
    actClone = makeAction(this, QStringLiteral("actClone"), QStringLiteral("Clone"), {}, 4, {}, images);
    actEdsch = makeAction(this, QStringLiteral("actEdsch"), QStringLiteral("Shd Song"), {}, 14, {}, images);

    // Two pairs share handlers: both exit actions run actmExitExecute and both about actions run
    // actmAboutExecute.
    actmExit->OnExecute = [this] { actmExitExecute(); };
    actExit->OnExecute = [this] { actmExitExecute(); };
    actmAbout->OnExecute = [this] { actmAboutExecute(); };
    actAbout->OnExecute = [this] { actmAboutExecute(); };
    actQSet->OnExecute = [this] { actQSetExecute(); };
    actSetup->OnExecute = [this] { actSetupExecute(); };
    actLoad->OnExecute = [this] { actLoadExecute(); };
    actSave->OnExecute = [this] { actSaveExecute(); };
    actEdit->OnExecute = [this] { actEditExecute(); };
    actNew->OnExecute = [this] { actNewExecute(); };
    actClone->OnExecute = [this] { actCloneExecute(); };
    actEdsch->OnExecute = [this] { actEdschExecute(); };
}

// Builds the menu bar from the m-prefixed actions plus Quick Set, Setup, Load and Save.
void TMainForm::createMenu()
{
    ActionMainMenuBar1 = new plat::MenuBar(this);
    plat::nameControl(ActionMainMenuBar1, QStringLiteral("ActionMainMenuBar1"));
    QFont menuFont(QStringLiteral("Segoe UI"));
    // The menu uses its own 12-pixel Segoe UI font instead of the form's Tahoma.
    menuFont.setPixelSize(12);
    ActionMainMenuBar1->setFont(menuFont);
    // Fixed: a style change would give the bar the height of its style's own menu bar.
    ActionMainMenuBar1->setFixedHeight(25);
    const plat::ImageList *images = MainImages.get();
    // Each entry pairs an action with a menu caption; actmExit and actmAbout pass none.
    ActionMainMenuBar1->addActionMenu(QStringLiteral("&File"),
                                      {{actmExit, {}}, {actQSet, QStringLiteral("&Quick Set")},
                                       {actSetup, QStringLiteral("&Setup")}},
                                      images);
    ActionMainMenuBar1->addActionMenu(QStringLiteral("&Schedule"),
                                      {{actLoad, QStringLiteral("&Load")}, {actSave, QStringLiteral("&Save"), 7}},
                                      images);
    ActionMainMenuBar1->addActionMenu(QStringLiteral("&Help"), {{actmAbout, {}}}, images);
    // Docked to the top of the form, above the frame.
    dock(ActionMainMenuBar1, plat::Align::Top);
}

void TMainForm::createTopBar()
{
    // Each spec holds a reference to a member pointer, so the loop below assigns Button4, Button5
    // and Button3 directly.
    struct Spec
    {
        plat::Button *&button;
        const char *name;
        const char *caption;
        int left;
    };
    // Lefts of 706, 781 and 856 with width 75 put the buttons edge to edge: 706 + 75 = 781 and 781
    // + 75 = 856.
    const Spec specs[] = {{Button4, "Button4", "Show", 706}, {Button5, "Button5", "Hide", 781}, {Button3, "Button3", "Black", 856}};
    for (const Spec &s : specs) {
        s.button = new plat::Button(QString::fromLatin1(s.caption), Panel1);
        plat::nameControl(s.button, QString::fromLatin1(s.name), QString::fromLatin1(s.caption));
        // The last argument, 1043, matches the client width set in the constructor.
        Panel1->place(s.button, QRect(s.left, 8, 75, 25), true, 1043);
    }
    // Only Black is styled, with bold text and a black colour.
    QFont bold = Button3->font();
    bold.setBold(true);
    Button3->setFont(bold);
    Button3->setStyleSheet(QStringLiteral("color: black;"));
    // The handlers are wired after the loop, once all three buttons exist.
    Button3->OnClick = [this] { Button3Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    Button5->OnClick = [this] { Button5Click(); };
}

void TMainForm::createColumns()
{
    // Panel2 fills the form below the menu and frame bar, and GridPanel1 fills Panel2.
    Panel2 = makePanel(this, QStringLiteral("Panel2"));
    dock(Panel2, plat::Align::Client);
    GridPanel1 = new plat::GridPanel(Panel2);
    plat::nameControl(GridPanel1, QStringLiteral("GridPanel1"));
    Panel2->dock(GridPanel1, plat::Align::Client);
    // All three columns are built before being added to the grid, because addColumn takes their
    // finished panels.
    createScheduleColumn();
    createPreviewColumn();
    createLiveColumn();
    // Columns are added left to right. The percentages sum to 100: 33.92 + 33.73 + 32.35.
    GridPanel1->addColumn(Panel3, 33.92);
    GridPanel1->addColumn(PreviewPanel, 33.73);
    GridPanel1->addColumn(MainDisplayPanel, 32.35);
}

void TMainForm::createScheduleColumn()
{
    Panel3 = makePanel(GridPanel1, QStringLiteral("Panel3"));
    // A 22-pixel title bar at the top holding the Schedule label.
    Panel12 = makePanel(Panel3, QStringLiteral("Panel12"), 22);
    Panel3->dock(Panel12, plat::Align::Top);
    Label3 = new plat::Label(QStringLiteral("Schedule"), Panel12);
    plat::nameControl(Label3, QStringLiteral("Label3"), QStringLiteral("Schedule"));
    Panel12->dock(Label3, plat::Align::Client);

    // The 267-pixel library pane at the bottom, resized by Splitter1.
    Panel4 = makePanel(Panel3, QStringLiteral("Panel4"), 267);
    Panel3->dock(Panel4, plat::Align::Bottom);
    Splitter1 = makeSplitter(Panel3, QStringLiteral("Splitter1"), 4, Panel4);
    Panel3->dock(Splitter1, plat::Align::Bottom);
    // The schedule list is docked last, so it fills the space between the title bar and the
    // library pane.
    ListBox1 = new plat::ListBox(Panel3);
    plat::nameControl(ListBox1, QStringLiteral("ListBox1"), QStringLiteral("Schedule"));
    Panel3->dock(ListBox1, plat::Align::Client);

    PageControl1 = new plat::PageControl(Panel4);
    plat::nameControl(PageControl1, QStringLiteral("PageControl1"));
    Panel4->dock(PageControl1, plat::Align::Client);

    // Songs is added first and so becomes page 0, the page FormCreate selects.
    plat::Panel *songs = PageControl1->addPage(QStringLiteral("TabSheet1"), QStringLiteral("Songs"));
    plat::Panel *findBar = makePanel(songs, QStringLiteral("Panel13"), 30);
    songs->dock(findBar, plat::Align::Top);
    // The title label is kept only as a child of findBar; no member points to it.
    auto *title = new plat::Label(QStringLiteral("Title"), findBar);
    plat::nameControl(title, QStringLiteral("Label1"), QStringLiteral("Title"));
    findBar->place(title, QRect(8, 7, 30, 16));
    DBFind = new plat::Edit(findBar);
    plat::nameControl(DBFind, QStringLiteral("DBFind"), QStringLiteral("Title"));
    findBar->place(DBFind, QRect(44, 4, 225, 21));

    plat::Panel *searchBar = makePanel(songs, QStringLiteral("Panel14"), 30);
    songs->dock(searchBar, plat::Align::Bottom);
    DBSearch = new plat::Edit(searchBar);
    plat::nameControl(DBSearch, QStringLiteral("DBSearch"));
    searchBar->place(DBSearch, QRect(8, 4, 225, 21));
    SpeedButton1 = new plat::Button(QStringLiteral("Find"), searchBar);
    plat::nameControl(SpeedButton1, QStringLiteral("SpeedButton1"), QStringLiteral("Find"));
    searchBar->place(SpeedButton1, QRect(239, 4, 41, 22));

    // Called after both bars are docked on the Songs tab.
    createSongGrid(songs);

    // The file tabs are added in the order Bibles, Audio, Video, PowerPoint, making them pages 1
    // to 4 of PageControl1.
    makeFileTab(PageControl1, QStringLiteral("Bibles"), QStringLiteral("TabSheet2"), QStringLiteral("FileListBox4"),
                QStringLiteral("Button7"), FileListBox4, Button7);
    makeFileTab(PageControl1, QStringLiteral("Audio"), QStringLiteral("TabSheet3"), QStringLiteral("FileListBox1"),
                QStringLiteral("Button1"), FileListBox1, Button1);
    makeFileTab(PageControl1, QStringLiteral("Video"), QStringLiteral("TabSheet4"), QStringLiteral("FileListBox2"),
                QStringLiteral("Button2"), FileListBox2, Button2);
    makeFileTab(PageControl1, QStringLiteral("PowerPoint"), QStringLiteral("TabSheet5"), QStringLiteral("FileListBox3"),
                QStringLiteral("Button6"), FileListBox3, Button6);
}

void TMainForm::createPreviewColumn()
{
    PreviewPanel = makePanel(GridPanel1, QStringLiteral("PreviewPanel"));
    // The 223-pixel lower tabs are docked to the bottom and resized by the 3-pixel Splitter2.
    // PageControl3 fills the space above them.
    PageControl2 = new plat::PageControl(PreviewPanel);
    plat::nameControl(PageControl2, QStringLiteral("PageControl2"));
    PageControl2->resize(PageControl2->width(), 223);
    PreviewPanel->dock(PageControl2, plat::Align::Bottom);
    Splitter2 = makeSplitter(PreviewPanel, QStringLiteral("Splitter2"), 3, PageControl2);
    PreviewPanel->dock(Splitter2, plat::Align::Bottom);
    PageControl3 = new plat::PageControl(PreviewPanel);
    plat::nameControl(PageControl3, QStringLiteral("PageControl3"));
    PreviewPanel->dock(PageControl3, plat::Align::Client);

    // The add order fixes the indices used elsewhere: song 0, video 1, presentation 2.
    SongPreviewPage = PageControl3->addPage(QStringLiteral("SongPreviewPage"), QStringLiteral("Song Preview Page"));
    VideoPreviewPage = PageControl3->addPage(QStringLiteral("VideoPreviewPage"), QStringLiteral("Video Preview Page"));
    PPTPreviewPage = PageControl3->addPage(QStringLiteral("PPTPreviewPage"), QStringLiteral("PPT Preview"));
    // Both fillers run after the three pages exist, since they place controls on them.
    createSongPreviewPage();
    createMediaPreviewBars();

    // Verses is added first, making it tab 0 of PageControl2.
    createVerseMemo(PageControl2->addPage(QStringLiteral("TabSheet6"), QStringLiteral("Verses")));
    plat::Panel *backgroundTab = PageControl2->addPage(QStringLiteral("TabSheet7"), QStringLiteral("Background"));
    Image1 = new plat::Image(backgroundTab);
    plat::nameControl(Image1, QStringLiteral("Image1"), QStringLiteral("Background"));
    Image1->setStretch(true);
    backgroundTab->dock(Image1, plat::Align::Client);
    // Default is tab 2 and Audio is tab 3.
    plat::Panel *defaultTab = PageControl2->addPage(QStringLiteral("TabSheet8"), QStringLiteral("Default"));
    plat::Panel *audioTab = PageControl2->addPage(QStringLiteral("TabSheet9"), QStringLiteral("Audio"));
    WindowsMediaPlayer1 = new plat::MediaPlayer(audioTab);
    plat::nameControl(WindowsMediaPlayer1, QStringLiteral("WindowsMediaPlayer1"));
    audioTab->dock(WindowsMediaPlayer1, plat::Align::Client);
    // This player goes on VideoPreviewPage of PageControl3, not on a PageControl2 tab.
    WindowsMediaPlayer2 = new plat::MediaPlayer(VideoPreviewPage);
    plat::nameControl(WindowsMediaPlayer2, QStringLiteral("WindowsMediaPlayer2"));
    VideoPreviewPage->dock(WindowsMediaPlayer2, plat::Align::Client);
    Image3 = new plat::Image(defaultTab);
    plat::nameControl(Image3, QStringLiteral("Image3"), QStringLiteral("Default"));
    Image3->setStretch(true);
    defaultTab->dock(Image3, plat::Align::Client);
}

void TMainForm::createLiveColumn()
{
    MainDisplayPanel = makePanel(GridPanel1, QStringLiteral("MainDisplayPanel"));
    // The live column mirrors the preview column: a 224-pixel PageControl4 at the bottom, the
    // 3-pixel Splitter3, and PageControl5 filling the rest.
    PageControl4 = new plat::PageControl(MainDisplayPanel);
    plat::nameControl(PageControl4, QStringLiteral("PageControl4"));
    PageControl4->resize(PageControl4->width(), 224);
    MainDisplayPanel->dock(PageControl4, plat::Align::Bottom);
    Splitter3 = makeSplitter(MainDisplayPanel, QStringLiteral("Splitter3"), 3, PageControl4);
    MainDisplayPanel->dock(Splitter3, plat::Align::Bottom);
    PageControl5 = new plat::PageControl(MainDisplayPanel);
    plat::nameControl(PageControl5, QStringLiteral("PageControl5"));
    MainDisplayPanel->dock(PageControl5, plat::Align::Client);

    // Same page order as the preview: song 0, video 1, presentation 2.
    SongViewPage = PageControl5->addPage(QStringLiteral("SongViewPage"), QStringLiteral("Song View Page"));
    VideoViewPage = PageControl5->addPage(QStringLiteral("VideoViewPage"), QStringLiteral("Video View Page"));
    PPTView = PageControl5->addPage(QStringLiteral("PPTView"), QStringLiteral("PPT View"));
    createSongViewPage();
    createMediaViewPages();

    // PageControl4's only tab, so its index 0 is always this live background.
    plat::Panel *background = PageControl4->addPage(QStringLiteral("TabSheet10"), QStringLiteral("Background"));
    Image2 = new plat::Image(background);
    plat::nameControl(Image2, QStringLiteral("Image2"), QStringLiteral("Background"));
    Image2->setStretch(true);
    background->dock(Image2, plat::Align::Client);
}
