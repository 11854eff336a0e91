#pragma once

#include "dialogs.h"

namespace plat {

// An open or save dialog component: shown through the dialogs seam, it proposes the name
// last chosen in it.
class FileDialog final
{
public:
    explicit FileDialog(FileRequest::Kind kind);

    // Shows the dialog; false when it was cancelled. A chosen name becomes fileName().
    bool execute();

    QString fileName() const { return m_request.fileName; }
    void setFileName(const QString &name) { m_request.fileName = name; }
    void setTitle(const QString &title) { m_request.title = title; }

private:
    FileRequest m_request;
};

} // namespace plat
