#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The song library at its intended size, made once per benchmark run and shared by every
// case: 50,000 songs with varied titles and some 600 characters of verses each, the settings
// rows and the resource folders of an installation.
struct SongLibrary
{
    static constexpr int songs = 50000;

    static const SongLibrary &instance();

    QTemporaryDir dir;
    QString connectionString;
    QStringList titles; // in ID order
    QString lastTitle;  // the last one in the grid's order

private:
    SongLibrary();
};
