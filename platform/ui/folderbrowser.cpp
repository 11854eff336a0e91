#include "folderbrowser.h"

#include "dialogs.h"

#include "platform/data/hostpath.h"

#include <QFileInfo>

namespace plat {

bool FolderBrowser::execute()
{
    FileRequest request;
    request.kind = FileRequest::Kind::Folder;
    request.title = m_instruction;
    if (!m_startFolder.isEmpty() && QFileInfo(HostPath::fromProgramPath(m_startFolder)).isDir())
        request.initialDir = m_startFolder;
    const std::optional<QString> chosen = Dialogs::file(request);
    if (!chosen)
        return false;
    m_folder = *chosen;
    return true;
}

} // namespace plat
