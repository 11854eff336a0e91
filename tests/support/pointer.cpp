/*
 * Runs xdotool as a child process for each pointer action and reports success only when it
 * finishes within ten seconds, exits normally and returns code zero.
 */
#include "pointer.h"

#include <QProcess>
#include <QString>
#include <QStringList>

namespace Pointer {
namespace {

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

bool moveTo(QPoint global)
{
    // --sync makes xdotool wait until the server has moved the pointer, so true means the move
    // happened.
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()), QString::number(global.y())});
}

bool click()
{
    return xdotool({QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace Pointer
