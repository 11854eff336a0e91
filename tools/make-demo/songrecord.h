#pragma once

#include <QString>

#include <optional>

namespace vltools {

// One row of Songs as the demo writes it; texts of several lines use CR LF.
struct SongRecord
{
    QString name;
    QString label;
    QString author;
    QString licence;
    QString copyright;
    QString verses;
    std::optional<QString> background; // nullopt is stored as NULL
};

} // namespace vltools
