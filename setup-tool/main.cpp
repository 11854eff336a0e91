// VLDataSet: the setup tool.
#include "DSMain.h"
#include "DSStartup.h"

#include "platform/ui/application.h"

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    startVLDataSet(app);
    return app.run(*MainForm);
}
