/*
 * Applies the background reference rules. A "SYSIMAGE" prefix marks a system image, whose number
 * is read from the text after that prefix. Any other text is a program path, which is turned into
 * a host path before the file check.
 */
#include "BackgroundReference.h"

#include "platform/data/hostpath.h"
#include "platform/data/textlines.h"

#include <QFileInfo>

namespace BackgroundReference {
namespace {
constexpr QLatin1StringView prefix{"SYSIMAGE"};
}

bool IsSystem(const QString &reference)
{
    return plat::TextLines::hasAsciiPrefix(reference, prefix);
}

int SystemImageNumber(const QString &reference)
{
    if (!IsSystem(reference))
        return 0;
    // Cuts the eight prefix characters whatever their case, since IsSystem ignores ASCII case.
    const QString rest = reference.mid(int(prefix.size()));
    for (int n = 1; n <= 9; ++n)
        if (rest == QStringLiteral("Image%1").arg(n))
            return n;
    return 0;
}

QString SystemReference(const QString &imageName)
{
    return prefix + imageName;
}

QString HostPath(const QString &reference)
{
    return plat::HostPath::fromProgramPath(reference);
}

bool FileExists(const QString &reference)
{
    if (reference.isEmpty())
        return false;
    return QFileInfo(HostPath(reference)).isFile();
}

} // namespace BackgroundReference
