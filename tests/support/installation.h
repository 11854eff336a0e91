#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Installations that tests make for themselves, laid out as the program expects them.
namespace TestInstallation {

// Vellora.db in `dataDir` with the song database's tables and the given settings rows;
// `songsSql`, when given, runs afterwards (INSERT statements). Returns the connection string.
QString createSongDatabase(const QString &dataDir, const QList<QPair<QString, QString>> &settings = {},
                           const QString &songsSql = {});
// The resource folders Audio, Video, PowerPoint and Bibles below `root`; returns `root`.
QString createResourceFolders(const QString &root);
// KVARegData.xml beside the running program with one application row; returns its path.
QString writeApplicationData(const QString &application, const QString &connectionString,
                             const QString &localDirectory);

} // namespace TestInstallation
