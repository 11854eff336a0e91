#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

// Installations that tests make for themselves, laid out as the program expects them.
namespace TestInstallation {

// Vellora.db in `dataDir` with the song database's tables and the given settings rows;
// `songsSql`, when given, runs afterwards (INSERT statements). Returns the connection string.
QString createSongDatabase(const QString &dataDir, const QList<QPair<QString, QString>> &settings = {},
                           const QString &songsSql = {});
// The resource folders Audio, Video, PowerPoint and Bibles below `root`; returns `root`.
QString createResourceFolders(const QString &root);
// An application-data packet in the setup tool's field layout (DApplicationField,
// DConnectionField, DPassField, DLocalConnectionField) with the given rows; nullopt is NULL.
QByteArray applicationDataPacket(const std::vector<std::vector<std::optional<QString>>> &rows);
// KVARegData.xml beside the running program with one application row; returns its path.
QString writeApplicationData(const QString &application, const QString &connectionString,
                             const QString &localDirectory);

} // namespace TestInstallation
