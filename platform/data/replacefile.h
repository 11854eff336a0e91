#pragma once

#include <QByteArray>
#include <QString>

namespace plat {

// Writes `bytes` to a temporary file beside `hostPath` and renames it over the old file once
// the data is on the disk, then syncs the folder, so a crash or power cut leaves the old file
// or the new one, never part of either. The new file keeps the old one's permission bits and,
// where the process may change it, its owner; a symbolic link is followed to its target.
// Throws IoError "Cannot create file ..." when no temporary file can be made (a missing
// folder, a folder where the file should be) and "Cannot write file ..." when the old file is
// read-only (no write permission for the process; for root, no write bit at all) or writing
// or the rename fails; the old file is then untouched and no temporary file is left.
void replaceFile(const QString &hostPath, const QByteArray &bytes);

} // namespace plat
