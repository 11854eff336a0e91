#include "screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace plat::Screens {

QList<QRect> monitors()
{
    QList<QRect> result;
    for (QScreen *screen : QGuiApplication::screens())
        result << screen->geometry();
    return result;
}

int monitorCount()
{
    return int(QGuiApplication::screens().size());
}

} // namespace plat::Screens
