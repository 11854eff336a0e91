/*
 * Works out what a target text is and opens it. classify accepts only http or https addresses and
 * existing executable files. The default SystemOpener starts xdg-open for an address, or the
 * program file itself, each as a detached process. open uses the opener installed by setOpener;
 * when none is installed it falls back to the static SystemOpener. The installed pointer is only
 * stored and never deleted here.
 */
#include "desktop.h"

#include "platform/data/hostpath.h"

#include <QFileInfo>
#include <QProcess>

namespace plat::Desktop {

namespace {

// A scheme needs at least two characters before the first colon, so "C:\dir" (colon at index 1)
// stays a path while "ab:x" passes. The first character must be an ASCII letter and the rest
// letters, digits, '+', '-' or '.'.
bool hasScheme(const QString &target)
{
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    if (colon < 2)
        return false;
    const auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (!isAsciiLetter(target.at(0)))
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = target.at(i);
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

QFileInfo hostFile(const QString &target)
{
    return QFileInfo(HostPath::fromProgramPath(target));
}

// Started directly, never through a shell: the target is one argument whatever it holds.
class SystemOpener final : public DesktopOpener
{
public:
    void open(const QString &target) override
    {
        switch (classify(target)) {
        case TargetKind::Nothing:
            return;
        case TargetKind::WebAddress:
            QProcess::startDetached(QStringLiteral("xdg-open"), {target});
            return;
        case TargetKind::Program:
            QProcess::startDetached(hostFile(target).absoluteFilePath(), {});
            return;
        }
    }
};

SystemOpener systemOpener;
DesktopOpener *installed = nullptr;

} // namespace

TargetKind classify(const QString &target)
{
    if (target.isEmpty())
        return TargetKind::Nothing;
    // Only a web page: any other scheme (file:, smb:, javascript:) would open a document.
    if (hasScheme(target)) {
        const QStringView scheme = QStringView(target).left(target.indexOf(u':'));
        return scheme.compare(u"http", Qt::CaseInsensitive) == 0 || scheme.compare(u"https", Qt::CaseInsensitive) == 0
                   ? TargetKind::WebAddress
                   : TargetKind::Nothing;
    }
    const QFileInfo file = hostFile(target);
    return file.isFile() && file.isExecutable() ? TargetKind::Program : TargetKind::Nothing;
}

void setOpener(DesktopOpener *opener)
{
    installed = opener;
}

void open(const QString &target)
{
    (installed ? *installed : static_cast<DesktopOpener &>(systemOpener)).open(target);
}

} // namespace plat::Desktop
