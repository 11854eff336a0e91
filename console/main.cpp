// Vellora: the presentation program.
#include "Startup.h"

#include "platform/office/officeautomation.h"
#include "platform/ui/application.h"

// The application object is created before office automation is registered and Vellora runs.
int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    plat::office::registerOfficeAutomation();
    return runVellora(app);
}
