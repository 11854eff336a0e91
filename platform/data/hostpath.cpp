#include "hostpath.h"

#include <QCoreApplication>

namespace plat::HostPath {

QString fromProgramPath(const QString &programPath)
{
    QString path = programPath;
    path.replace(u'\\', u'/');
    return path;
}

QString fromFileUrl(const QString &url)
{
    static const QString scheme = QStringLiteral("file://");
    if (url.startsWith(scheme, Qt::CaseInsensitive))
        return fromProgramPath(url.mid(scheme.size()));
    return fromProgramPath(url);
}

QString executableFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    // Append the slash only when it is missing, so that joining a file name never gives "//".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace plat::HostPath
