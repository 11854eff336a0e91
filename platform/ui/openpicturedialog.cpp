/*
 * Wraps the shared file dialog for opening pictures: execute builds a FileRequest from the public
 * fields and the last chosen name, and only a confirmed choice replaces that name.
 */
#include "openpicturedialog.h"

#include "dialogs.h"

namespace plat {

OpenPictureDialog::OpenPictureDialog(QObject *parent)
    : QObject(parent)
{
}

OpenPictureDialog::~OpenPictureDialog() = default;

bool OpenPictureDialog::execute()
{
    FileRequest request;
    request.kind = FileRequest::Kind::OpenPicture;
    request.title = title;
    request.filter = filter;
    request.initialDir = initialDir;
    request.fileName = m_fileName; // the dialog opens where the last pick was
    const std::optional<QString> chosen = Dialogs::file(request);
    if (!chosen)
        return false;
    m_fileName = *chosen;
    return true;
}

} // namespace plat
