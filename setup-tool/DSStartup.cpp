/*
 * Starts and stops the setup tool. The resources and fonts are registered first, then the main
 * window is created and its creation handler runs, then the About box is created. After the
 * message loop ends, the About box and the main window are deleted.
 */
#include "DSStartup.h"

#include "DSAbout.h"
#include "DSMain.h"
#include "resources/vlresources.h"

#include "platform/ui/application.h"
#include "platform/ui/fonts.h"
#include "platform/ui/services.h"

void startVLDataSet(plat::Application &app)
{
    using plat::Application;
    // Must come before the forms, whose constructors load ":/images" pictures.
    vlInitResources();
    plat::registerFonts();
    // No display name: Qt would append it to every window title.
    app.setApplicationName(QStringLiteral("VLDataSet"));
    plat::Services::trySetStyle(QStringLiteral("Auric"), true);

    Application::create(MainForm, [](TMainForm &f) { f.FormCreate(); });
    Application::create(AboutForm, [](TAboutForm &) {});
}

void stopVLDataSet()
{
    // The About box is deleted first, then the main window. Both pointers are reset so nothing
    // refers to a deleted form.
    delete AboutForm;
    AboutForm = nullptr;
    delete MainForm;
    MainForm = nullptr;
}

int runVLDataSet(plat::Application &app)
{
    startVLDataSet(app);
    const int result = app.run(*MainForm);
    stopVLDataSet();
    return result;
}
