#pragma once

#include <QList>
#include <QRect>

namespace plat {

// The monitors in the platform's order, as bounds in virtual desktop coordinates.
namespace Screens {

QList<QRect> monitors();
int monitorCount();

} // namespace Screens
} // namespace plat
