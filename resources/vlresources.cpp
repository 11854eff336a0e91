/*
 * Registers the compiled-in resource bundle vlresources with Qt's resource system.
 */
#include "vlresources.h"

#include <QtCore/qglobal.h>

void vlInitResources()
{
    Q_INIT_RESOURCE(vlresources);
}
