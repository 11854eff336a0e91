/*
 * Brings up the program's windows and data module, runs the message loop on the main window, and
 * then tears everything down. Application::create fills each global pointer and runs that object's
 * own setup step in its callback. The data module comes after the main window because it reads its
 * connection string from the main window's registry control, and the main window binds to it only
 * once it exists. stopVellora deletes in the reverse order of creation and clears each pointer.
 */
#include "Startup.h"

#include "VLAbout.h"
#include "VLBGEditScr.h"
#include "VLEditSch.h"
#include "VLEditSong.h"
#include "VLNewSong.h"
#include "VLQSet.h"
#include "VLScreenU.h"
#include "VLSetup.h"
#include "VLVerseSel.h"
#include "controls/QVXMLReg.h"
#include "database/VLData.h"
#include "resources/vlresources.h"

#include "platform/ui/application.h"
#include "platform/ui/fonts.h"

void startVellora(plat::Application &app)
{
    using plat::Application;
    vlInitResources();
    plat::registerFonts();
    // No display name: Qt would append it to every window title.
    app.setApplicationName(QStringLiteral("Vellora"));

    Application::create(MainForm, [](TMainForm &f) { f.FormCreate(); });
    Application::create(DisplayScreen, [](TDisplayScreen &) {});
    Application::create(DM1, [](TDM1 &dm) {
        // The connection string has to be set before DataModuleCreate, which runs right after it.
        dm.SetConnectionStr(MainForm->QVXMLRegister1->ConnectionStr());
        dm.DataModuleCreate();
    });
    // DM1 exists only from here on, so this binding cannot move above the data module's creation.
    MainForm->BindDataModule();
    Application::create(NewSongScreen, [](TNewSongScreen &) {});
    // This comes after DM1 and the main window's binding, so the edit window finds the data module
    // when it binds.
    Application::create(EditSongScreen, [](TEditSongScreen &f) { f.BindDataModule(); });
    Application::create(EditScheduleSong, [](TEditScheduleSong &) {});
    // Its FormCreate reads the default background from DM1, so this creation has to stay after the
    // data module's.
    Application::create(BackgroundEdit, [](TBackgroundEdit &f) { f.FormCreate(); });
    Application::create(AboutForm, [](TAboutForm &) {});
    Application::create(SetupForm, [](TSetupForm &f) { f.FormCreate(); });
    Application::create(SelectVerse, [](TSelectVerse &) {});
    Application::create(QuickSetup, [](TQuickSetup &f) { f.FormCreate(); });
}

void stopVellora()
{
    delete QuickSetup;
    // Each pointer is cleared after its deletion, so later code reading the global sees null
    // rather than a freed window.
    QuickSetup = nullptr;
    delete SelectVerse;
    SelectVerse = nullptr;
    delete SetupForm;
    SetupForm = nullptr;
    delete AboutForm;
    AboutForm = nullptr;
    delete BackgroundEdit;
    BackgroundEdit = nullptr;
    delete EditScheduleSong;
    EditScheduleSong = nullptr;
    delete EditSongScreen;
    EditSongScreen = nullptr;
    delete NewSongScreen;
    NewSongScreen = nullptr;
    delete DM1;
    DM1 = nullptr;
    delete DisplayScreen;
    DisplayScreen = nullptr;
    delete MainForm;
    MainForm = nullptr;
}

int runVellora(plat::Application &app)
{
    startVellora(app);
    // The main window's loop result is kept and returned only after the teardown.
    const int result = app.run(*MainForm);
    stopVellora();
    return result;
}
