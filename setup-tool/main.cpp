// VLDataSet: the setup tool.
#include "DSStartup.h"

#include "platform/ui/application.h"

int main(int argc, char **argv)
{
    plat::Application app(argc, argv);
    return runVLDataSet(app);
}
