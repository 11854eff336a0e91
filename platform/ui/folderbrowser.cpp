/*
 * Opens a folder-only file request through the dialogs seam, starting at the given folder when it
 * exists.
 */
#include "folderbrowser.h"

#include "dialogs.h"

#include "platform/data/hostpath.h"

#include <QFileInfo>

namespace plat {

std::optional<QString> browseForFolder(const QString &prompt, const QString &startFolder)
{
    FileRequest request;
    request.kind = FileRequest::Kind::Folder;
    request.title = prompt;
    // A start that is empty or not a directory leaves the initial folder unset.
    const QString start = HostPath::fromProgramPath(startFolder);
    if (!start.isEmpty() && QFileInfo(start).isDir())
        request.initialDir = start;
    return Dialogs::file(request);
}

} // namespace plat
