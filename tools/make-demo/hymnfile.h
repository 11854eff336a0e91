#pragma once

#include "songrecord.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vltools {

// Parses the hymn file format described at the top of hymns.txt (UTF-8). {resources} in a
// background is replaced by resourceDir. Throws plat::IoError naming the line of a fault.
std::vector<SongRecord> parseHymnFile(const QByteArray &utf8, const QString &resourceDir);

} // namespace vltools
