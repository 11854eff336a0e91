/*
 * Declares the main window: three columns (schedule and libraries, preview, live) under a menu bar
 * and a split-view frame. The designer-named controls, actions and per-item state are all public
 * members. Construction builds and wires everything. After that, FormCreate sets the working
 * state, FormShow does first-show setup, and BindDataModule adds the data bindings. Layout,
 * schedule, preview and live media each define their own private create, bind and wire methods in
 * separate source files.
 */
#pragma once

#include "platform/ui/form.h"

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <array>
#include <memory>

class QPainter;

namespace plat {
struct ListDrawState;
class Action;
class Button;
class CategoryPanelGroup;
class Edit;
class FileDialog;
class FileListBox;
class GridPanel;
class Image;
class ImageList;
class Label;
class ListBox;
class MediaPlayer;
class Memo;
class MenuBar;
class PageControl;
class Panel;
class Splitter;
class SplitViewFrame;
} // namespace plat

class TDBColGrid;
class TDBMemoEdit;
class TQVXMLRegister;

// The main window: schedule and libraries, preview column, live column.
class TMainForm final : public plat::Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TMainForm)

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Creation and first show.
    void FormCreate();
    // Its body runs only on the first show; see m_shown.
    void FormShow();
    // Also closes the display screen.
    void FormClose();
    // Binds the controls that name the data module's song data source, once it exists.
    void BindDataModule();

    // Frame.
    void imgMenuClick();
    // These three split-view events, like imgMenuClick, forward to the frame.
    void SVOpening();
    void SVOpened();
    void SVClosed();

    // Actions.
    void actmExitExecute();
    // Both actmAbout and actAbout run this; actmExit and actExit likewise share actmExitExecute.
    void actmAboutExecute();
    void actNewExecute();
    void actCloneExecute();
    // Opens EditSongScreen modally.
    void actEditExecute();
    void actQSetExecute();
    void actSetupExecute();
    void actEdschExecute();
    void actLoadExecute();
    void actSaveExecute();

    // Display screen buttons of the top bar.
    void Button3Click();
    // Button4 is Show, Button5 is Hide and Button3 is Black, all on the top bar.
    void Button4Click();
    void Button5Click();

    // The schedule: item texts and their readers.
    void LoadBibleToSchedule(const QString &Heading, const QString &Verses);
    qint32 GetItemType(const QString &Item) const;
    void ParseSongItem(const QString &Item);
    void ParseAudioItem(const QString &Item);
    void ParseVideoItem(const QString &Item);
    void ParsePPTItem(const QString &Item);

    // The schedule list and the libraries it is filled from.
    void DBColGrid1DblClick();
    void DBColGrid1DoneMouseDown();
    void DBFindKeyUp(int Key, Qt::KeyboardModifiers Shift);
    void SpeedButton1Click();
    void FileListBox1DblClick();
    void FileListBox2DblClick();
    void FileListBox3DblClick();
    void FileListBox4DblClick();
    void FileListBox1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void FileListBox2MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void FileListBox3MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void Button1Click();
    void Button2Click();
    void Button6Click();
    void Button7Click();
    // Height is passed by reference so the handler can set it.
    void ListBox1MeasureItem(int Index, int &Height);
    void ListBox1DrawItem(QPainter &Surface, int Index, const QRect &Rect, plat::ListDrawState State);
    void ListBox1MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    // Accept is passed by reference so the handler can set it.
    void ListBox1DragOver(QObject *Source, QPoint Pos, bool &Accept);
    void ListBox1DragDrop(QObject *Source, QPoint Pos);
    void ListBox1KeyDown(int Key, Qt::KeyboardModifiers Shift);

    // The preview and live columns: loading an item, taking it live, sending a section.
    void ListBox1DblClick(QObject *Sender);
    void ShowSongPreview();
    plat::Memo *AddPreviewPanel(const QString &Caption);
    void AddLivePanel(const QString &Caption, const QString &Text);
    void ClearPreviewPanels();
    void ClearLivePanels();
    void CopyPreviewToLive();
    void MemoDblClick(QObject *Sender);
    void MemoClick(QObject *Sender);
    void CategoryPanelCollapse(QObject *Sender);
    void Panel16DblClick(QObject *Sender);
    void Button11Click(QObject *Sender);
    void Button8Click(QObject *Sender);
    // Live video and slide shows: the hand-overs and the live pages' buttons.
    void Panel6DblClick(QObject *Sender);
    void Button12Click(QObject *Sender);
    void Panel8DblClick(QObject *Sender);
    void Button13Click(QObject *Sender);
    void PlayBtnClick();
    void PauseBtnClick();
    void ResumeBtnClick();
    void RestartBtnClick();
    void ShowBtnClick();
    void HideBtnClick();
    void StopBtnClick();
    void PPTOpenBtnClick();
    void PPTNextBtnClick();
    void PPTPreviousBtnClick();
    void PPTGotoBtnClick();
    void PPTCloseBtnClick();
    // Handled is passed by reference so the handler can set it.
    void FormMouseWheel(QObject *Sender, Qt::KeyboardModifiers Shift, int WheelDelta, QPoint MousePos, bool &Handled);

    // Components (designer names).
    TQVXMLRegister *QVXMLRegister1 = nullptr;
    // The three image lists are owned by the form and freed with it. MainImages also supplies the
    // action images and the frame's images.
    std::unique_ptr<plat::ImageList> MainImages;
    std::unique_ptr<plat::ImageList> ScheduleImages;
    std::unique_ptr<plat::ImageList> BtnImageList;
    // Neither dialog is created by the constructor; both stay null until set.
    std::unique_ptr<plat::FileDialog> OpenDialog1;
    std::unique_ptr<plat::FileDialog> SaveDialog1;

    // Docked to the top with a fixed height.
    plat::MenuBar *ActionMainMenuBar1 = nullptr;
    plat::SplitViewFrame *Frame = nullptr;
    // A second pointer to Frame->Panel1, not a separate panel.
    plat::Panel *Panel1 = nullptr;
    plat::Button *Button3 = nullptr;
    plat::Button *Button4 = nullptr;
    plat::Button *Button5 = nullptr;
    plat::Panel *Panel2 = nullptr;
    // Holds the three columns at 33.92, 33.73 and 32.35 percent.
    plat::GridPanel *GridPanel1 = nullptr;

    // Column 1: schedule and libraries.
    plat::Panel *Panel3 = nullptr;
    plat::Panel *Panel12 = nullptr;
    plat::Label *Label3 = nullptr;
    // The schedule list, filling whatever Panel3 space the title bar and library pane leave.
    plat::ListBox *ListBox1 = nullptr;
    plat::Splitter *Splitter1 = nullptr;
    plat::Panel *Panel4 = nullptr;
    // Pages in order: Songs 0, Bibles 1, Audio 2, Video 3, PowerPoint 4.
    plat::PageControl *PageControl1 = nullptr;
    // DBFind sits in the Songs tab's top bar beside the Title label; DBSearch and SpeedButton1
    // (Find) sit in its bottom bar.
    plat::Edit *DBFind = nullptr;
    plat::Edit *DBSearch = nullptr;
    plat::Button *SpeedButton1 = nullptr;
    TDBColGrid *DBColGrid1 = nullptr;
    // FileListBox1 lists Audio, 2 Video, 3 PowerPoint and 4 Bibles. Button1, Button2, Button6 and
    // Button7 are their Update List buttons, in that same order.
    plat::FileListBox *FileListBox1 = nullptr;
    plat::FileListBox *FileListBox2 = nullptr;
    plat::FileListBox *FileListBox3 = nullptr;
    plat::FileListBox *FileListBox4 = nullptr;
    plat::Button *Button1 = nullptr;
    plat::Button *Button2 = nullptr;
    plat::Button *Button6 = nullptr;
    plat::Button *Button7 = nullptr;

    // Column 2: preview.
    plat::Panel *PreviewPanel = nullptr;
    // Pages: SongPreviewPage 0, VideoPreviewPage 1, PPTPreviewPage 2; FormCreate hides the tabs.
    plat::PageControl *PageControl3 = nullptr;
    plat::Panel *SongPreviewPage = nullptr;
    plat::Panel *VideoPreviewPage = nullptr;
    plat::Panel *PPTPreviewPage = nullptr;
    plat::Splitter *Splitter2 = nullptr;
    plat::CategoryPanelGroup *CategoryPanelGroup1 = nullptr;
    plat::Panel *Panel16 = nullptr;
    plat::Button *Button8 = nullptr;
    plat::Button *Button11 = nullptr;
    plat::Panel *Panel6 = nullptr;
    plat::Button *Button9 = nullptr;
    plat::Button *Button12 = nullptr;
    plat::Panel *Panel8 = nullptr;
    plat::Button *Button10 = nullptr;
    plat::Button *Button13 = nullptr;
    plat::Panel *Panel9 = nullptr;
    plat::Label *Label4 = nullptr;
    // The lower tabs: Verses 0, Background 1 (Image1), Default 2 (Image3), Audio 3.
    plat::PageControl *PageControl2 = nullptr;
    plat::Image *Image1 = nullptr;
    plat::Image *Image3 = nullptr;
    plat::MediaPlayer *WindowsMediaPlayer1 = nullptr; // "Audio" tab
    plat::MediaPlayer *WindowsMediaPlayer2 = nullptr; // video preview page
    TDBMemoEdit *DBMemoEdit1 = nullptr;

    // Column 3: live.
    plat::Panel *MainDisplayPanel = nullptr;
    // Pages: SongViewPage 0, VideoViewPage 1, PPTView 2; FormCreate hides the tabs.
    plat::PageControl *PageControl5 = nullptr;
    plat::Panel *SongViewPage = nullptr;
    plat::CategoryPanelGroup *CategoryPanelGroup2 = nullptr;
    plat::Panel *VideoViewPage = nullptr;
    plat::Panel *PPTView = nullptr;
    plat::Panel *Panel7 = nullptr;
    plat::Label *Label6 = nullptr;
    plat::Label *Label2 = nullptr;
    plat::Button *PlayBtn = nullptr;
    plat::Button *PauseBtn = nullptr;
    plat::Button *ResumeBtn = nullptr;
    plat::Button *StopBtn = nullptr;
    plat::Button *ShowBtn = nullptr;
    plat::Button *HideBtn = nullptr;
    plat::Button *RestartBtn = nullptr;
    plat::Panel *Panel18 = nullptr;
    plat::Label *Label5 = nullptr;
    plat::Label *Label7 = nullptr;
    plat::Button *PPTOpenBtn = nullptr;
    plat::Button *PPTNextBtn = nullptr;
    plat::Button *PPTPreviousBtn = nullptr;
    plat::Button *PPTCloseBtn = nullptr;
    plat::Edit *Edit1 = nullptr;
    plat::Button *PPTGotoBtn = nullptr;
    plat::Splitter *Splitter3 = nullptr;
    // A single Background tab holding Image2, the picture that FormShow and Button4Click check.
    plat::PageControl *PageControl4 = nullptr;
    plat::Image *Image2 = nullptr;

    // Actions.
    plat::Action *actmExit = nullptr;
    // The menus take actQSet, actSetup, actLoad, actSave, actmExit and actmAbout. The frame's side
    // menu takes actExit, actEdit, actClone, actNew, actEdsch, actLoad, actSave and actAbout, so
    // Load and Save appear in both.
    plat::Action *actQSet = nullptr;
    plat::Action *actSetup = nullptr;
    plat::Action *actLoad = nullptr;
    plat::Action *actSave = nullptr;
    plat::Action *actmAbout = nullptr;
    plat::Action *actExit = nullptr;
    plat::Action *actAbout = nullptr;
    plat::Action *actEdit = nullptr;
    plat::Action *actNew = nullptr;
    plat::Action *actClone = nullptr;
    plat::Action *actEdsch = nullptr;

    // Fields.
    qint32 FRowHeight = 0;
    QPoint FSTPoint;
    QString FCurrentFile;
    // Seven slots, the same size as TEditScheduleSong's FSongArray.
    std::array<QString, 7> FSongArray;
    std::array<QString, 5> FAudioArray;
    std::array<QString, 5> FVideoArray;
    std::array<QString, 5> FPPTArray;
    qint32 FWantedPageIndex = 0;
    qint32 FWantedMediaPage = 0;
    QString FMemoString;
    // A QPointer turns null when its memo is destroyed, so every use must check it first.
    QPointer<plat::Memo> FLastMemo;
    qint32 FListNextUp = 0;
    QString FPreviewImage;
    QString FTransferImage;
    QString FPreviewCR;
    QString FTransferCR;
    QString FCurrentPPT;
    QString FCurrentVideo;
    float FVideoPosition = 0;
    // Both flags are reset to false by FormCreate.
    bool FPowerPointLoaded = false;
    bool FVideoLoaded = false;

private:
    // Called only by the constructor, in the order it lists.
    void createActions();
    void createMenu();
    void createTopBar();
    void createColumns();
    // These three are called by createColumns before their panels are added to GridPanel1.
    void createScheduleColumn();
    void createPreviewColumn();
    void createLiveColumn();
    // Each concern places and binds its own controls, in files of its own.
    void createSongGrid(plat::Panel *songsTab);
    void bindSongGrid();
    void createVerseMemo(plat::Panel *versesTab);
    void bindVerseMemo();
    // The schedule's controls and events, in VLMFormSchedule.cpp.
    void wireSchedule();
    void wireSongGridSchedule();
    void addFileItem(plat::FileListBox *list, qint32 type);
    // The preview and live columns' controls and events, in VLMFormPreview.cpp.
    void createSongPreviewPage();
    void createSongViewPage();
    void wirePreview();
    // The video and presentation pages' controls and events, in VLMFormLiveMedia.cpp.
    void createMediaPreviewBars();
    void createMediaViewPages();
    void wireLiveMedia();
    // Stops a live video, then ends a running slide show, before another item goes live.
    void StopLiveMedia();
    // Set by the first FormShow, which returns at once on every later show.
    bool m_shown = false;
};

// Defined as null in VLMForm.cpp.
extern TMainForm *MainForm;
