#pragma once

#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A song database of the test's own, opened by a data module (DM1) as start-up opens it.
class SongLibrary final
{
public:
    // `songsSql`: INSERT statements; `counter`: the "Song" key counter, none for no row.
    explicit SongLibrary(const QString &songsSql = DefaultSongs, std::optional<int> counter = 2);
    ~SongLibrary();
    SongLibrary(const SongLibrary &) = delete;
    SongLibrary &operator=(const SongLibrary &) = delete;

    // Every stored song in ID order, "ID|Name|Label|Author|Licence|Copyright|Verses|Background"
    // with line breaks shown as \r and \n and NULL as <null>; read through DM1's connection.
    QStringList storedSongs() const;
    QString storedCounter() const;

    static const QString DefaultSongs;

private:
    QTemporaryDir m_dir;
};

// Line breaks shown, so that a compared text reads well.
QString visibleBreaks(QString text);
