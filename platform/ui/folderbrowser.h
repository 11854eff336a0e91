#pragma once

#include <QString>

namespace plat {

// The shell's folder browser: file-system folders only, no new-folder button, the whole file
// system as its root. Shown through the dialogs seam, so tests answer it.
class FolderBrowser final
{
public:
    // The text that tells the operator what to choose.
    void setInstruction(const QString &text) { m_instruction = text; }
    // The folder the browser opens at, when it names an existing folder (a program path).
    void setStartFolder(const QString &folder) { m_startFolder = folder; }

    // False when the operator cancelled; folder() then keeps its last value.
    bool execute();
    QString folder() const { return m_folder; }

private:
    QString m_instruction;
    QString m_startFolder;
    QString m_folder;
};

} // namespace plat
