#pragma once

#include <QString>

#include <optional>

namespace plat {

// The shell's folder browser, through the dialogs seam: file-system folders only, `prompt` as
// its instruction text, starting at `startFolder` when that names an existing folder. The
// chosen folder, or nothing when the browser was cancelled.
std::optional<QString> browseForFolder(const QString &prompt, const QString &startFolder);

// The same browser as a component that keeps its settings and the folder last chosen.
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
