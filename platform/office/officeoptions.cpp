/*
 * Fills in an office's options. The pipe name is built from the application name and the user id.
 * The profile folder goes under the cache location, or under the temporary folder when there is
 * none.
 */
#include "officeautomation.h"
#include "officeoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

namespace plat::office {

QString defaultPipeName()
{
    QString program = QCoreApplication::applicationName();
    // The name becomes part of a socket's file name.
    program.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("-"));
    if (program.isEmpty())
        program = QStringLiteral("program");
    // An application named "My App" run by user id 1000 gives "My-App-office-1000". The user id
    // keeps two users' pipes apart on one machine.
    return QStringLiteral("%1-office-%2").arg(program).arg(getuid());
}

OfficeOptions resolvedOptions(const OfficeOptions &options)
{
    OfficeOptions resolved = options;
    if (resolved.pipeName.isEmpty())
        resolved.pipeName = defaultPipeName();
    if (resolved.profileFolder.isEmpty()) {
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        // Without a cache location, the folder is named after the pipe, so each pipe gets a
        // profile of its own.
        resolved.profileFolder = cache.isEmpty() ? QDir::temp().filePath(resolved.pipeName + QStringLiteral("-profile"))
                                                 : QDir(cache).filePath(QStringLiteral("office-profile"));
    }
    return resolved;
}

} // namespace plat::office
