/*
 * Lists the files of a folder given as a program path, turning it into a host path for QDir at
 * each read. setDirectory checks the folder before storing it, then refreshes the list.
 */
#include "filelistbox.h"

#include "platform/data/exception.h"
#include "platform/data/hostpath.h"
#include "platform/data/messagetext.h"

#include <QDir>

namespace plat {

FileListBox::FileListBox(QWidget *parent)
    : ListBox(parent)
{
}

FileListBox::~FileListBox() = default;

void FileListBox::setDirectory(const QString &programPath)
{
    const QDir dir(HostPath::fromProgramPath(programPath));
    // An empty path is refused outright, since QDir would otherwise read it as the current folder.
    if (programPath.isEmpty() || !dir.exists())
        throw IoError(QStringLiteral("I/O error: folder not found: %1").arg(quotedValue(programPath)));
    m_directory = programPath;
    refresh();
}

void FileListBox::refresh()
{
    clear();
    if (m_directory.isEmpty())
        return;
    QDir dir(HostPath::fromProgramPath(m_directory));
    // Every file, also those without a dot.
    const QStringList names = dir.entryList({QStringLiteral("*")}, QDir::Files | QDir::NoDotAndDotDot,
                                            QDir::Name | QDir::IgnoreCase);
    addItems(names);
}

QString FileListBox::selectedFileName() const
{
    return itemText(selectedIndex());
}

} // namespace plat
