// vl-empty-window: an empty Qt Widgets window of the main window's size, traced like Vellora,
// so tools/measure-startup.sh can set the program's start beside what Qt alone takes.
#include "platform/ui/startuptrace.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty window"));
    window.resize(1043, 598);
    plat::StartupTrace::watch(window);
    window.show();
    return app.exec();
}
