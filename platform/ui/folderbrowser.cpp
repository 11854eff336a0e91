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
    const QString start = HostPath::fromProgramPath(startFolder);
    if (!start.isEmpty() && QFileInfo(start).isDir())
        request.initialDir = start;
    return Dialogs::file(request);
}

bool FolderBrowser::execute()
{
    const std::optional<QString> chosen = browseForFolder(m_instruction, m_startFolder);
    if (!chosen)
        return false;
    m_folder = *chosen;
    return true;
}

} // namespace plat
