/*
 * Keeps one FileRequest across executions, so the name chosen last is proposed the next time.
 */
#include "filedialog.h"

namespace plat {

FileDialog::FileDialog(FileRequest::Kind kind)
{
    m_request.kind = kind;
}

bool FileDialog::execute()
{
    const std::optional<QString> chosen = Dialogs::file(m_request);
    if (!chosen)
        return false;
    m_request.fileName = *chosen;
    return true;
}

} // namespace plat
