#pragma once

#include "listbox.h"

namespace plat {

// The ordinary files of one folder (no folders, no hidden files), names only, sorted by name,
// single selection.
class FileListBox final : public ListBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FileListBox)

public:
    explicit FileListBox(QWidget *parent = nullptr);
    ~FileListBox() override;

    // Changes to the folder (a program path) and lists it; a missing folder throws IoError and
    // leaves the list as it was.
    void setDirectory(const QString &programPath);
    QString directory() const { return m_directory; }
    // Reads the folder again; the selection is dropped.
    void refresh();
    // The selected file's name, or "" when none is selected.
    QString selectedFileName() const;

private:
    QString m_directory;
};

} // namespace plat
